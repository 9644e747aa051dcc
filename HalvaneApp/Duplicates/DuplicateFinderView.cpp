#include "HalvaneApp/Duplicates/DuplicateFinderView.h"

#include <algorithm>

#include <QScrollArea>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QToolButton>

#include "HalvaneApp/UI/Badge.h"
#include "HalvaneApp/UI/Card.h"
#include "HalvaneApp/UI/ElidedLabel.h"
#include "HalvaneApp/UI/Palette.h"
#include "HalvaneApp/UI/ScreenParts.h"
#include "HalvaneApp/UI/Spinner.h"
#include "HalvaneApp/UI/SymbolIcons.h"
#include "HalvaneApp/UI/SymbolLabel.h"
#include "HalvaneApp/UI/TextLabel.h"
#include "HalvaneApp/UI/TextStyles.h"
#include "HalvaneCore/Localization/Localized.h"
#include "HalvaneCore/Foundation/ByteCountFormatter.h"
#include "HalvaneCore/Platform/Clock.h"
#include "HalvaneCore/Storage/UndoJournal.h"

namespace halvane {

namespace {

constexpr int headerInset = 16;
constexpr int listInset = 20;
constexpr int sectionGap = 12;

QPushButton *makeProminentButton(const QString &symbol, const QColor &fill, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    const QColor text(Qt::white);
    button->setIcon(SymbolIcons::icon(symbol, text));
    button->setFont(TextStyles::body());
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 6px; padding: 5px 12px; }"
                       "QPushButton:pressed { background: %3; }"
                       "QPushButton:disabled { background: %4; color: %5; }")
            .arg(Palette::css(fill), Palette::css(text), Palette::css(fill.darker(115)),
                 Palette::css(Palette::withOpacity(fill, 0.4)), Palette::css(Palette::withOpacity(text, 0.8))));
    return button;
}

QString badgeText(bool selected)
{
    return selected ? QStringLiteral("DUPLICATE") : QStringLiteral("ORIGINAL");
}

QColor badgeColor(bool selected)
{
    return selected ? Palette::red() : Palette::green();
}

} // namespace

DuplicateFinderView::DuplicateFinderView(QWidget *parent)
    : DuplicateFinderView(std::make_unique<DuplicateFinderViewModel>(DuplicateFinderViewModel::systemServices(),
                                                                     UndoJournal::shared(), Clock::system()),
                          parent)
{
}

DuplicateFinderView::DuplicateFinderView(std::unique_ptr<DuplicateFinderViewModel> viewModel, QWidget *parent)
    : QWidget(parent)
    , m_viewModel(std::move(viewModel))
{
    ScreenParts::fillBackground(this, Palette::contentBackground());

    m_content = new QStackedWidget(this);
    m_content->addWidget(makeScanningState());
    m_content->addWidget(makeEmptyState());
    const ScreenParts::ScrollingList list = ScreenParts::scrollingList(m_content, listInset, listInset, listInset, sectionGap);
    m_listPage = list.page;
    m_listLayout = list.layout;
    m_content->addWidget(list.scrollArea);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(makeHeader());
    layout->addWidget(ScreenParts::divider(this));
    layout->addWidget(m_content, 1);

    DuplicateFinderViewModel *model = m_viewModel.get();
    connect(model, &DuplicateFinderViewModel::groupsChanged, this, &DuplicateFinderView::rebuildCards);
    connect(model, &DuplicateFinderViewModel::selectionChanged, this, &DuplicateFinderView::showSelection);
    connect(model, &DuplicateFinderViewModel::scanningChanged, this, [this] {
        showContent();
        showButtons();
    });
    connect(model, &DuplicateFinderViewModel::cleaningChanged, this, &DuplicateFinderView::showButtons);
    connect(model, &DuplicateFinderViewModel::cleanAlertMessageChanged, this, &DuplicateFinderView::showAlert);
    connect(model, &DuplicateFinderViewModel::strategyChanged, this, [this](DuplicateKeepStrategy strategy) {
        const QSignalBlocker quiet(m_strategyPicker);
        m_strategyPicker->setCurrentIndex(int(DuplicateKeepStrategies::allCases().indexOf(strategy)));
    });

    rebuildCards();
}

// The view-model goes first, taking its pending answers and its connections with it.
DuplicateFinderView::~DuplicateFinderView() = default;

QWidget *DuplicateFinderView::makeHeader()
{
    auto *header = new QWidget(this);
    header->setAutoFillBackground(true);
    QPalette colors = header->palette();
    colors.setColor(QPalette::Window, Palette::controlBackground());
    header->setPalette(colors);

    m_scanButton = makeProminentButton(QStringLiteral("doc.on.doc"), Palette::accent(), header);
    connect(m_scanButton, &QPushButton::clicked, m_viewModel.get(), &DuplicateFinderViewModel::scanDuplicates);

    QLabel *ruleTitle = TextLabel::make(TextStyles::body(), Palette::primaryText(), header, QStringLiteral("Rule:"));
    m_strategyPicker = new QComboBox(header);
    m_strategyPicker->setFont(TextStyles::body());
    m_strategyPicker->setFixedWidth(200);
    for (DuplicateKeepStrategy strategy : DuplicateKeepStrategies::allCases())
        m_strategyPicker->addItem(DuplicateKeepStrategies::rawValue(strategy));
    m_strategyPicker->setCurrentIndex(
        int(DuplicateKeepStrategies::allCases().indexOf(m_viewModel->selectedStrategy())));
    ruleTitle->setBuddy(m_strategyPicker);
    connect(m_strategyPicker, &QComboBox::currentIndexChanged, m_viewModel.get(), [this](int index) {
        if (index >= 0 && index < DuplicateKeepStrategies::allCases().size())
            m_viewModel->setStrategy(DuplicateKeepStrategies::allCases().at(index));
    });

    m_cleanButton = makeProminentButton(QStringLiteral("trash"), Palette::red(), header);
    connect(m_cleanButton, &QPushButton::clicked, m_viewModel.get(), &DuplicateFinderViewModel::cleanDuplicates);

    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(headerInset, headerInset, headerInset, headerInset);
    row->setSpacing(16);
    row->addWidget(m_scanButton);
    auto *picker = new QHBoxLayout;
    picker->setSpacing(6);
    picker->addWidget(ruleTitle);
    picker->addWidget(m_strategyPicker);
    row->addLayout(picker);
    row->addStretch(1);
    row->addWidget(m_cleanButton);
    return header;
}

QWidget *DuplicateFinderView::makeScanningState()
{
    m_scanningState = new QWidget(m_content);
    auto *spinner = new Spinner(24, m_scanningState);
    QLabel *note = TextLabel::make(
        TextStyles::subheadline(), Palette::secondaryText(), m_scanningState,
        QStringLiteral("Scanning files for duplicates (Size grouping -> Partial hash -> Full SHA-256)..."));
    auto *stack = new QVBoxLayout(m_scanningState);
    stack->setSpacing(16);
    stack->addStretch(1);
    stack->addWidget(spinner, 0, Qt::AlignHCenter);
    stack->addWidget(note, 0, Qt::AlignHCenter);
    stack->addStretch(1);
    return m_scanningState;
}

QWidget *DuplicateFinderView::makeEmptyState()
{
    m_emptyState = new QWidget(m_content);
    auto *symbol = new SymbolLabel(QStringLiteral("doc.on.doc.fill"), 48, Palette::secondaryText(), m_emptyState);
    QLabel *heading = TextLabel::make(TextStyles::bold(TextStyles::title2()), Palette::primaryText(), m_emptyState,
                                      QStringLiteral("No Duplicates Discovered"));
    QLabel *note = TextLabel::make(
        TextStyles::subheadline(), Palette::secondaryText(), m_emptyState,
        QStringLiteral("Click 'Scan Duplicates' to discover identical files across your managed folders."), true);
    note->setAlignment(Qt::AlignCenter);
    auto *stack = new QVBoxLayout(m_emptyState);
    stack->setSpacing(16);
    stack->addStretch(1);
    stack->addWidget(symbol, 0, Qt::AlignHCenter);
    stack->addWidget(heading, 0, Qt::AlignHCenter);
    stack->addWidget(note, 0, Qt::AlignHCenter);
    stack->addStretch(1);
    return m_emptyState;
}

DuplicateFinderView::CardWidgets DuplicateFinderView::makeGroupCard(int groupIndex)
{
    // Built from a copy: the list may be replaced while the card lives.
    const DuplicateGroup group = m_viewModel->duplicateGroups().at(groupIndex);
    CardWidgets widgets;
    auto *card = new Card(Card::Direction::vertical, 12, 10, m_listPage);
    card->setFill(Palette::controlBackground());
    widgets.card = card;

    auto *header = new QHBoxLayout;
    header->addWidget(TextLabel::make(TextStyles::headline(), Palette::primaryText(), card,
                                      QStringLiteral("%1 Identical Files • %2 each")
                                          .arg(group.items().size())
                                          .arg(formattedByteCount(group.fileSize()))));
    header->addStretch(1);
    widgets.reclaimable = TextLabel::make(TextStyles::caption(), Palette::orange(), card);
    header->addWidget(widgets.reclaimable);
    card->layout()->addLayout(header);

    for (const FileItem &item : group.items()) {
        RowWidgets row;
        row.checkBox = new QCheckBox(card);
        row.checkBox->setCursor(Qt::PointingHandCursor);
        row.badge = new Badge(badgeText(item.isSelected()), badgeColor(item.isSelected()), card);
        row.badge->setFont(TextStyles::bold(TextStyles::caption2()));
        // One width for both words, so the names line up whichever badge a row shows.
        const QFontMetrics metrics(row.badge->font());
        row.badge->setMinimumWidth(
            std::max(metrics.horizontalAdvance(badgeText(true)), metrics.horizontalAdvance(badgeText(false))) + 12);

        QLabel *name = TextLabel::make(TextStyles::body(), Palette::primaryText(), card, QFileInfo(item.url()).fileName());
        auto *path = new ElidedLabel(item.url(), card);
        path->setFont(TextStyles::caption2());
        QPalette pathColors = path->palette();
        pathColors.setColor(QPalette::WindowText, Palette::secondaryText());
        path->setPalette(pathColors);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(name);
        texts->addWidget(path);

        auto *revealButton = new QToolButton(card);
        revealButton->setAutoRaise(true);
        revealButton->setCursor(Qt::PointingHandCursor);
        revealButton->setIcon(SymbolIcons::icon(QStringLiteral("magnifyingglass"), Palette::secondaryText()));
        revealButton->setToolTip(localized("action.reveal_in_finder"));

        const QUuid itemId = item.id();
        const QString itemPath = item.url();
        DuplicateFinderViewModel *model = m_viewModel.get();
        connect(row.checkBox, &QCheckBox::toggled, model,
                [model, groupIndex, itemId](bool checked) { model->setSelection(groupIndex, itemId, checked); });
        connect(revealButton, &QToolButton::clicked, model, [model, itemPath] { model->reveal(itemPath); });

        auto *line = new QHBoxLayout;
        line->setContentsMargins(0, 4, 0, 4);
        line->setSpacing(12);
        line->addWidget(row.checkBox, 0, Qt::AlignVCenter);
        line->addWidget(row.badge, 0, Qt::AlignVCenter);
        line->addLayout(texts, 1);
        line->addWidget(revealButton, 0, Qt::AlignVCenter);
        card->layout()->addLayout(line);
        widgets.rows.append(row);
    }
    return widgets;
}

void DuplicateFinderView::rebuildCards()
{
    for (const CardWidgets &widgets : std::as_const(m_cards)) {
        m_listLayout->removeWidget(widgets.card);
        widgets.card->hide();
        widgets.card->deleteLater();
    }
    m_cards.clear();
    const int count = int(m_viewModel->duplicateGroups().size());
    for (int groupIndex = 0; groupIndex < count; ++groupIndex) {
        CardWidgets widgets = makeGroupCard(groupIndex);
        m_listLayout->insertWidget(m_listLayout->count() - 1, widgets.card);
        m_cards.append(widgets);
        showCardSelection(groupIndex);
    }
    showContent();
    showButtons();
}

void DuplicateFinderView::showSelection(int groupIndex)
{
    if (groupIndex < 0) {
        for (int index = 0; index < m_cards.size(); ++index)
            showCardSelection(index);
    } else {
        showCardSelection(groupIndex);
    }
    showButtons();
}

void DuplicateFinderView::showCardSelection(int groupIndex)
{
    const QList<DuplicateGroup> &groups = m_viewModel->duplicateGroups();
    if (groupIndex < 0 || groupIndex >= m_cards.size() || groupIndex >= groups.size())
        return;
    const DuplicateGroup &group = groups.at(groupIndex);
    CardWidgets &widgets = m_cards[groupIndex];
    widgets.reclaimable->setText(QStringLiteral("Reclaimable: ") + formattedByteCount(group.selectedWastedBytes()));
    for (int itemIndex = 0; itemIndex < widgets.rows.size() && itemIndex < group.items().size(); ++itemIndex) {
        const bool selected = group.items().at(itemIndex).isSelected();
        const RowWidgets &row = widgets.rows.at(itemIndex);
        const QSignalBlocker quiet(row.checkBox);
        row.checkBox->setChecked(selected);
        row.badge->setText(badgeText(selected));
        row.badge->setColor(badgeColor(selected));
    }
}

void DuplicateFinderView::showContent()
{
    if (m_viewModel->isScanning())
        m_content->setCurrentWidget(m_scanningState);
    else if (m_viewModel->duplicateGroups().isEmpty())
        m_content->setCurrentWidget(m_emptyState);
    else
        m_content->setCurrentIndex(2);
}

void DuplicateFinderView::showButtons()
{
    m_scanButton->setText(m_viewModel->scanButtonText());
    m_scanButton->setEnabled(m_viewModel->canScan());
    m_cleanButton->setText(m_viewModel->cleanButtonText());
    m_cleanButton->setEnabled(m_viewModel->canClean());
}

bool DuplicateFinderView::showsScanning() const
{
    return m_content->currentWidget() == m_scanningState;
}

bool DuplicateFinderView::showsEmptyState() const
{
    return m_content->currentWidget() == m_emptyState;
}

QCheckBox *DuplicateFinderView::checkBox(int groupIndex, int itemIndex) const
{
    if (groupIndex < 0 || groupIndex >= m_cards.size())
        return nullptr;
    const QList<RowWidgets> &rows = m_cards.at(groupIndex).rows;
    return itemIndex >= 0 && itemIndex < rows.size() ? rows.at(itemIndex).checkBox : nullptr;
}

Badge *DuplicateFinderView::badge(int groupIndex, int itemIndex) const
{
    if (groupIndex < 0 || groupIndex >= m_cards.size())
        return nullptr;
    const QList<RowWidgets> &rows = m_cards.at(groupIndex).rows;
    return itemIndex >= 0 && itemIndex < rows.size() ? rows.at(itemIndex).badge : nullptr;
}

QMessageBox *DuplicateFinderView::alert() const
{
    return m_alert && m_alert->isVisible() ? m_alert : nullptr;
}

void DuplicateFinderView::showAlert()
{
    const std::optional<QString> &message = m_viewModel->cleanAlertMessage();
    if (!message) {
        if (m_alert)
            m_alert->hide();
        return;
    }
    if (!m_alert) {
        m_alert = new QMessageBox(QMessageBox::NoIcon, QStringLiteral("Duplicate Cleanup"), QString(), QMessageBox::Ok,
                                  this);
        // Closed by OK, Escape or the window's close button alike.
        connect(m_alert, &QDialog::finished, m_viewModel.get(), &DuplicateFinderViewModel::dismissCleanAlert);
    }
    m_alert->setText(*message);
    m_alert->open();
}

} // namespace halvane
