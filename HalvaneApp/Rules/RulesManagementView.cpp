/*
 * Builds the rules screen and owns the RulesViewModel behind it. The layout is a fixed header with
 * a Reset Defaults button, a divider, and one scrolling column holding the schedule section, the
 * success and error banners, and the rules list. The list model and card delegate forward switch
 * clicks, Run Now clicks and Enter to the view-model. The view-model's signals update the list
 * header, the banners and the title, and every non-spontaneous show loads the data again.
 */
#include "HalvaneApp/Rules/RulesManagementView.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>

#include "HalvaneApp/Rules/RuleCardDelegate.h"
#include "HalvaneApp/Rules/RuleListView.h"
#include "HalvaneApp/Rules/RulesListModel.h"
#include "HalvaneApp/Rules/ScheduleSectionView.h"
#include "HalvaneApp/UI/Buttons.h"
#include "HalvaneApp/UI/ErrorBanner.h"
#include "HalvaneApp/UI/Palette.h"
#include "HalvaneApp/UI/ScreenParts.h"
#include "HalvaneApp/UI/SuccessBanner.h"
#include "HalvaneApp/UI/SymbolLabel.h"
#include "HalvaneApp/UI/TextLabel.h"
#include "HalvaneApp/UI/TextStyles.h"
#include "HalvaneCore/Localization/LocalizationManager.h"
#include "HalvaneCore/Localization/Localized.h"

namespace halvane {

RulesManagementView::RulesManagementView(const AppServices &services, QWidget *parent)
    : QWidget(parent)
    , m_viewModel(services)
    , m_localization(services.localization)
    , m_model(new RulesListModel(m_viewModel, this))
{
    ScreenParts::fillBackground(this, Palette::windowBackground());
    // The four numbers are this column's margins, passed to ScreenParts::scrollingList.
    ScreenParts::ScrollingList column = ScreenParts::scrollingList(this, 24, 24, 24, 20);
    m_scrollArea = column.scrollArea;
    ScreenParts::fillBackground(column.page, Palette::windowBackground());
    ScreenParts::fillBackground(m_scrollArea->viewport(), Palette::windowBackground());
    // The scroll bar always shows, so the column's width does not jump when the content starts or
    // stops needing to scroll. A change in width would make the cards reflow.
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    m_schedule = new ScheduleSectionView(m_viewModel.schedule(), ScheduleSectionView::Screen::rules,
                                         services.appState, column.page);
    m_executionBanner = new SuccessBanner(column.page);
    m_errorBanner = new ErrorBanner(column.page);

    auto *rulesSection = new QWidget(column.page);
    auto *rulesLayout = new QVBoxLayout(rulesSection);
    rulesLayout->setContentsMargins(0, 0, 0, 0);
    rulesLayout->setSpacing(12);
    m_listHeader = TextLabel::make(TextStyles::headline(), Palette::primaryText(), rulesSection);
    m_list = new RuleListView(rulesSection);
    auto *delegate = new RuleCardDelegate(m_list);
    m_list->setItemDelegate(delegate);
    m_list->setModel(m_model);
    rulesLayout->addWidget(m_listHeader);
    rulesLayout->addWidget(m_list);

    for (QWidget *part : {static_cast<QWidget *>(m_schedule), static_cast<QWidget *>(m_executionBanner),
                          static_cast<QWidget *>(m_errorBanner), rulesSection})
        column.layout->insertWidget(column.layout->count() - 1, part);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(makeHeader());
    layout->addWidget(ScreenParts::divider(this));
    // Only the scroll area stretches; the header and the divider keep their own heights.
    layout->addWidget(m_scrollArea, 1);

    connect(delegate, &RuleCardDelegate::runRequested, m_model, &RulesListModel::runRule);
    // Enter on a card runs its rule.
    connect(m_list, &QListView::activated, m_model, &RulesListModel::runRule);
    // The column scrolls the list: the card the keyboard moves to comes into sight.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &current) {
        const QRect card = m_list->visualRect(current);
        if (card.isValid()) {
            // The card's centre is mapped from the list's viewport into the scrolled page, because
            // the list never scrolls and only the column around it does.
            const QPoint middle = m_list->viewport()->mapTo(m_scrollArea->widget(), card.center());
            // The vertical margin is half the card's height plus 8 px, so the whole card comes
            // into view with 8 px to spare. For example, a card 120 px tall asks for a margin of
            // 68.
            m_scrollArea->ensureVisible(middle.x(), middle.y(), 0, card.height() / 2 + 8);
        }
    });
    connect(&m_viewModel, &RulesViewModel::rulesChanged, this, &RulesManagementView::showRules);
    connect(&m_viewModel, &RulesViewModel::outcomeChanged, this, &RulesManagementView::showOutcome);
    connect(&m_localization, &LocalizationManager::currentLanguageChanged, this, &RulesManagementView::retitle);

    // The three handlers run once here, so the screen shows the current state before the
    // view-model sends its first signal.
    showRules();
    showOutcome();
    retitle();
}

// The view-model goes last, after the widgets that show it.
RulesManagementView::~RulesManagementView() = default;

QWidget *RulesManagementView::makeHeader()
{
    auto *header = new QWidget(this);
    m_title = TextLabel::make(TextStyles::bold(TextStyles::title2()), Palette::primaryText(), header);
    auto *titleLine = new QHBoxLayout;
    titleLine->setSpacing(8);
    titleLine->addWidget(new SymbolLabel(QStringLiteral("checklist.checked"), 22, Palette::accent(), header));
    titleLine->addWidget(m_title);
    titleLine->addStretch(1);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(4);
    titles->addLayout(titleLine);
    titles->addWidget(TextLabel::make(
        TextStyles::subheadline(), Palette::secondaryText(), header,
        QStringLiteral("Automate recurring cleanups with approved rule templates and continuous schedules."), true));

    // Always enabled, also while a rule runs, and asks nothing.
    m_resetButton = Buttons::make(Buttons::Style::bordered, header, QStringLiteral("Reset Defaults"));
    connect(m_resetButton, &QPushButton::clicked, &m_viewModel, &RulesViewModel::resetToDefaults);

    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(24, 16, 24, 16);
    row->addLayout(titles, 1);
    row->addWidget(m_resetButton, 0, Qt::AlignVCenter);
    return header;
}

QString RulesManagementView::title() const
{
    return m_title->text();
}

void RulesManagementView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A window coming back from the panel is no new appearance of the screen.
    if (!event->spontaneous())
        m_viewModel.loadData();
}

void RulesManagementView::showRules()
{
    m_listHeader->setText(m_viewModel.listHeaderText());
}

void RulesManagementView::showOutcome()
{
    const std::optional<PlanExecutionSummary> &summary = m_viewModel.executionSummary();
    // The banner texts are set only when a summary exists. Without one, the banner is just hidden
    // and keeps its old texts.
    if (summary)
        m_executionBanner->setTexts(QStringLiteral("Rule Execution Complete!"), RulesViewModel::executionDetailText(*summary));
    m_executionBanner->setVisible(summary.has_value());
    // With no error, the message is cleared to an empty string and the banner is hidden.
    m_errorBanner->setMessage(m_viewModel.errorMessage().value_or(QString()));
    m_errorBanner->setVisible(m_viewModel.errorMessage().has_value());
}

void RulesManagementView::retitle()
{
    // Only the screen title follows the interface language; the subtitle and the button keep their
    // fixed English texts.
    m_title->setText(localized("nav.rules"));
}

} // namespace halvane
