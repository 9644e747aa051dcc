/*
 * Builds the organizer's row of category pills and its three bulk-selection buttons from a
 * FolderOrganizerViewModel, and keeps them in step with it. Group signals call showPills(), which
 * rebuilds the pills only when names or counts differ and then calls showFilter(). Filter changes
 * only redo the highlights and the "Select Only" button. Applying changes switch the buttons on or
 * off through canEditProposal(). The pills sit in a non-resizable scroll area with hidden scroll
 * bars, so the row moves only when a pressed pill is brought into view.
 */
#include "HalvaneApp/Organizer/CategoryFilterBar.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QScrollArea>

#include "HalvaneApp/Organizer/FilterPill.h"
#include "HalvaneApp/Organizer/FolderOrganizerViewModel.h"
#include "HalvaneApp/UI/Buttons.h"
#include "HalvaneApp/UI/TextStyles.h"

namespace halvane {

namespace {

constexpr int pillMargin = 4;

} // namespace

CategoryFilterBar::CategoryFilterBar(FolderOrganizerViewModel &viewModel, QWidget *parent)
    : QWidget(parent)
    , m_viewModel(viewModel)
{
    m_pillArea = new QScrollArea(this);
    m_pillArea->setFrameShape(QFrame::NoFrame);
    m_pillArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pillArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The row keeps its own width instead of being squeezed to the viewport. A wider row is
    // clipped and shifted by ensureWidgetVisible.
    m_pillArea->setWidgetResizable(false);
    // With no focus on the area, Tab goes straight to the pills inside it.
    m_pillArea->setFocusPolicy(Qt::NoFocus);
    m_pillRow = new QWidget(m_pillArea);
    m_pillLayout = new QHBoxLayout(m_pillRow);
    m_pillLayout->setContentsMargins(0, pillMargin, 0, pillMargin);
    m_pillLayout->setSpacing(8);
    m_pillArea->setWidget(m_pillRow);
    // The bar lies on the section's card; the area must not paint over it.
    m_pillArea->setAutoFillBackground(false);
    m_pillArea->viewport()->setAutoFillBackground(false);
    m_pillRow->setAutoFillBackground(false);

    m_selectOnly = Buttons::make(Buttons::Style::prominent, this, {}, QStringLiteral("checkmark.circle.fill"),
                                 Buttons::Size::small);
    QFont selectOnlyFont = TextStyles::caption();
    selectOnlyFont.setWeight(QFont::DemiBold);
    m_selectOnly->setFont(selectOnlyFont);
    m_selectAll = Buttons::make(Buttons::Style::bordered, this, QStringLiteral("Select All"), {}, Buttons::Size::small);
    m_deselectAll =
        Buttons::make(Buttons::Style::bordered, this, QStringLiteral("Deselect All"), {}, Buttons::Size::small);
    // The button is shown only while a filter is set, but this check keeps a late click from
    // reading an empty optional.
    connect(m_selectOnly, &QPushButton::clicked, this, [this] {
        if (m_viewModel.selectedCategoryFilter())
            m_viewModel.selectOnlyCategory(*m_viewModel.selectedCategoryFilter());
    });
    connect(m_selectAll, &QPushButton::clicked, &m_viewModel, &FolderOrganizerViewModel::selectAllItems);
    connect(m_deselectAll, &QPushButton::clicked, &m_viewModel, &FolderOrganizerViewModel::deselectAllItems);

    auto *actions = new QHBoxLayout;
    actions->setSpacing(10);
    actions->addWidget(m_selectOnly);
    actions->addWidget(m_selectAll);
    actions->addWidget(m_deselectAll);
    actions->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(8);
    layout->addWidget(m_pillArea);
    layout->addLayout(actions);

    connect(&m_viewModel, &FolderOrganizerViewModel::groupsReplaced, this, &CategoryFilterBar::showPills);
    connect(&m_viewModel, &FolderOrganizerViewModel::groupsChanged, this, &CategoryFilterBar::showPills);
    connect(&m_viewModel, &FolderOrganizerViewModel::filterChanged, this, &CategoryFilterBar::showFilter);
    connect(&m_viewModel, &FolderOrganizerViewModel::applyingChanged, this, &CategoryFilterBar::showEnabled);
    showPills();
    showEnabled();
}

void CategoryFilterBar::showPills()
{
    const QList<OrganizationCategoryGroup> &groups = m_viewModel.categoryGroups();
    // The pills are "All" plus one per group, so a match needs groups + 1 pills and an "All" count
    // equal to the total moves. For example, 3 groups need 4 pills.
    bool same = m_pills.size() == groups.size() + 1 && !m_pills.isEmpty()
                && m_pills.constFirst()->count() == m_viewModel.totalMovesCount();
    // Groups are compared in order against pills 1 onwards. The first title or count that differs
    // ends the loop and forces a rebuild.
    for (qsizetype index = 0; same && index < groups.size(); ++index) {
        const FilterPill *pill = m_pills.at(index + 1);
        same = pill->title() == groups.at(index).name() && pill->count() == groups.at(index).moves().size();
    }
    if (!same) {
        qDeleteAll(m_pills);
        m_pills.clear();
        // The filter is captured by value: nullopt for "All", the group's name for the others.
        const auto addPill = [this](const QString &title, int count, std::optional<QString> filter) {
            auto *pill = new FilterPill(title, count, m_pillRow);
            // A pill already highlighted sets the same name again; only "All" clears the filter.
            connect(pill, &QAbstractButton::clicked, this, [this, filter] { m_viewModel.setCategoryFilter(filter); });
            // On press rather than click, so a half-hidden pill scrolls into view before the
            // button is released.
            connect(pill, &QAbstractButton::pressed, this, [this, pill] { m_pillArea->ensureWidgetVisible(pill); });
            m_pillLayout->addWidget(pill);
            // A child added to a row already on screen stays hidden until shown, and a
            // hidden pill takes no room when the row is sized below.
            pill->show();
            m_pills.append(pill);
        };
        addPill(QStringLiteral("All"), m_viewModel.totalMovesCount(), std::nullopt);
        for (const OrganizationCategoryGroup &group : groups)
            addPill(group.name(), int(group.moves().size()), group.name());
        // The area does not size its row, so adjustSize fits the row to its pills. The area's
        // height is then fixed to the row's, leaving no vertical room to scroll.
        m_pillRow->adjustSize();
        m_pillArea->setFixedHeight(m_pillRow->sizeHint().height());
    }
    // Highlights are refreshed even when the pills were kept, because the filter may have changed
    // along with the groups.
    showFilter();
}

void CategoryFilterBar::showFilter()
{
    const std::optional<QString> &filter = m_viewModel.selectedCategoryFilter();
    for (qsizetype index = 0; index < m_pills.size(); ++index) {
        FilterPill *pill = m_pills.at(index);
        // Pill 0 is "All" and is lit only when there is no filter. Any other pill is lit when its
        // title matches the filter under isSameCategoryName, not plain equality.
        pill->setHighlighted(index == 0 ? !filter : filter && FolderOrganizerViewModel::isSameCategoryName(pill->title(), *filter));
    }
    // A highlight switches the title to bold and so widens the pill, so the row is resized again.
    m_pillRow->adjustSize();
    m_selectOnly->setVisible(filter.has_value());
    if (filter)
        m_selectOnly->setText(Buttons::literalText(QStringLiteral("Select Only \"%1\"").arg(*filter)));
}

void CategoryFilterBar::showEnabled()
{
    // All three buttons follow canEditProposal(), so they are enabled or disabled together.
    for (QPushButton *button : {m_selectOnly, m_selectAll, m_deselectAll})
        button->setEnabled(m_viewModel.canEditProposal());
}

} // namespace halvane
