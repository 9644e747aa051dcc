#include "HalvaneApp/History/HistoryView.h"

#include <QScrollArea>
#include <QBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>

#include "HalvaneApp/History/HistoryRunCard.h"
#include "HalvaneApp/UI/Palette.h"
#include "HalvaneApp/UI/ScreenParts.h"
#include "HalvaneApp/UI/SymbolLabel.h"
#include "HalvaneApp/UI/TextLabel.h"
#include "HalvaneApp/UI/TextStyles.h"
#include "HalvaneCore/Localization/LocalizationManager.h"
#include "HalvaneCore/Localization/Localized.h"

namespace halvane {

namespace {

constexpr int headerInset = 24;
// The inset list: its margin around the cards and the gap between sections.
constexpr int listInset = 20;
constexpr int sectionGap = 12;

QLabel *label(const QFont &font, const QColor &color, QWidget *parent)
{
    return TextLabel::make(font, color, parent);
}

} // namespace

HistoryView::HistoryView(QWidget *parent)
    : HistoryView(std::make_unique<HistoryViewModel>(), parent)
{
}

HistoryView::HistoryView(std::unique_ptr<HistoryViewModel> viewModel, QWidget *parent)
    : QWidget(parent)
    , m_viewModel(std::move(viewModel))
{
    ScreenParts::fillBackground(this, Palette::contentBackground());

    m_content = new QStackedWidget(this);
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

    connect(m_viewModel.get(), &HistoryViewModel::runsChanged, this, &HistoryView::rebuildCards);
    connect(m_viewModel.get(), &HistoryViewModel::entriesChanged, this, &HistoryView::showEntries);
    connect(m_viewModel.get(), &HistoryViewModel::restoringChanged, this, &HistoryView::showRestoring);
    connect(m_viewModel.get(), &HistoryViewModel::alertMessageChanged, this, &HistoryView::showAlert);
    connect(&LocalizationManager::shared(), &LocalizationManager::currentLanguageChanged, this,
            &HistoryView::retitle);

    rebuildCards();
    retitle();
}

// The view-model goes first, taking its pending answers and its connections with it; the
// widgets go after.
HistoryView::~HistoryView() = default;

QWidget *HistoryView::makeHeader()
{
    auto *header = new QWidget(this);
    m_title = label(TextStyles::bold(TextStyles::largeTitle()), Palette::primaryText(), header);
    QLabel *subtitle = label(TextStyles::subheadline(), Palette::secondaryText(), header);
    subtitle->setText(QStringLiteral("Review past cleanup batches and restore files with one click."));

    m_refreshButton = new QPushButton(QStringLiteral("Refresh"), header);
    m_refreshButton->setFont(TextStyles::body());
    m_refreshButton->setCursor(Qt::PointingHandCursor);
    m_refreshButton->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 6px; padding: 4px 12px; }"
                       "QPushButton:pressed { background: %3; }")
            .arg(Palette::css(Palette::withOpacity(Palette::primaryText(), 0.07)), Palette::css(Palette::primaryText()),
                 Palette::css(Palette::withOpacity(Palette::primaryText(), 0.14))));
    connect(m_refreshButton, &QPushButton::clicked, m_viewModel.get(), &HistoryViewModel::loadRuns);

    auto *titles = new QVBoxLayout;
    titles->setSpacing(4);
    titles->addWidget(m_title);
    titles->addWidget(subtitle);

    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(headerInset, headerInset, headerInset, headerInset);
    row->addLayout(titles);
    row->addStretch(1);
    row->addWidget(m_refreshButton, 0, Qt::AlignVCenter);
    return header;
}

QWidget *HistoryView::makeEmptyState()
{
    m_emptyState = new QWidget(m_content);
    auto *symbol = new SymbolLabel(QStringLiteral("clock.arrow.circlepath"), 48, Palette::secondaryText(), m_emptyState);
    QLabel *heading = label(TextStyles::bold(TextStyles::title2()), Palette::primaryText(), m_emptyState);
    heading->setText(QStringLiteral("No Cleanup History Yet"));
    QLabel *note = label(TextStyles::subheadline(), Palette::secondaryText(), m_emptyState);
    note->setText(QStringLiteral("Cleanups you perform will appear here with full undo capabilities."));
    note->setWordWrap(true);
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

QString HistoryView::title() const
{
    return m_title->text();
}

bool HistoryView::showsEmptyState() const
{
    return m_content->currentWidget() == m_emptyState;
}

QMessageBox *HistoryView::alert() const
{
    return m_alert && m_alert->isVisible() ? m_alert : nullptr;
}

void HistoryView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A window coming back from the dock is no new appearance of the screen.
    if (!event->spontaneous())
        m_viewModel->loadRuns();
}

void HistoryView::rebuildCards()
{
    for (HistoryRunCard *card : std::as_const(m_cards)) {
        m_listLayout->removeWidget(card);
        card->hide();
        card->deleteLater();
    }
    m_cards.clear();

    const QList<CleanupRunSummary> &runs = m_viewModel->runs();
    for (const CleanupRunSummary &run : runs) {
        auto *card = new HistoryRunCard(run, m_listPage);
        const QUuid runId = run.runId();
        card->setRestoring(m_viewModel->isRestoring());
        card->setEntries(m_viewModel->entries(runId));
        card->setExpanded(m_viewModel->isExpanded(runId));
        HistoryViewModel *viewModel = m_viewModel.get();
        connect(card, &HistoryRunCard::restoreClicked, viewModel, [viewModel, card] { viewModel->undoRun(card->run()); });
        connect(card, &HistoryRunCard::expansionToggled, viewModel,
                [viewModel, runId](bool expanded) { viewModel->setExpanded(runId, expanded); });
        // Before the closing stretch.
        m_listLayout->insertWidget(m_listLayout->count() - 1, card);
        m_cards.append(card);
    }
    m_content->setCurrentIndex(runs.isEmpty() ? 0 : 1);
}

void HistoryView::showEntries(const QUuid &runId)
{
    for (HistoryRunCard *card : std::as_const(m_cards)) {
        if (card->run().runId() == runId)
            card->setEntries(m_viewModel->entries(runId));
    }
}

void HistoryView::showRestoring(bool restoring)
{
    for (HistoryRunCard *card : std::as_const(m_cards))
        card->setRestoring(restoring);
}

void HistoryView::showAlert()
{
    const std::optional<QString> &message = m_viewModel->alertMessage();
    if (!message) {
        if (m_alert)
            m_alert->hide();
        return;
    }
    if (!m_alert) {
        m_alert = new QMessageBox(QMessageBox::NoIcon, QStringLiteral("Undo Status"), QString(), QMessageBox::Ok, this);
        // Closed by OK, Escape or the window's close button alike.
        connect(m_alert, &QDialog::finished, m_viewModel.get(), &HistoryViewModel::dismissAlert);
    }
    m_alert->setText(*message);
    m_alert->open();
}

void HistoryView::retitle()
{
    m_title->setText(localized("nav.history"));
    for (HistoryRunCard *card : std::as_const(m_cards))
        card->retitle();
}

} // namespace halvane
