/*
 * Builds the cleanup history screen: a header with its title and a Refresh button, then a
 * ListScreen whose tree shows HistoryRunsModel, painted by HistoryRunDelegate. The view owns its
 * HistoryViewModel and turns tree events into view-model calls. The restore button and Enter ask
 * for undoRun. Opening or closing a run records it, and opening it loads its entries. After each
 * model reset the runs that were open are opened again. The view-model's signals switch between
 * the empty state and the list and show the restore alert. A change of language retitles the
 * screen.
 */
#include "HalvaneApp/History/HistoryView.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeView>

#include "HalvaneApp/History/HistoryRunDelegate.h"
#include "HalvaneApp/History/HistoryRunsModel.h"
#include "HalvaneApp/UI/Buttons.h"
#include "HalvaneApp/UI/ListScreen.h"
#include "HalvaneApp/UI/Palette.h"
#include "HalvaneApp/UI/TextLabel.h"
#include "HalvaneApp/UI/TextStyles.h"
#include "HalvaneCore/Localization/LocalizationManager.h"
#include "HalvaneCore/Localization/Localized.h"

namespace halvane {

namespace {

constexpr int headerInset = 24;

} // namespace

// m_viewModel is declared before m_model and so is built first, which the model's reference to it
// needs.
HistoryView::HistoryView(const AppServices &services, QWidget *parent)
    : QWidget(parent)
    , m_viewModel(services)
    , m_model(new HistoryRunsModel(m_viewModel, this))
{
    m_screen = new ListScreen(makeHeader(), this);
    m_screen->setEmptyState(QStringLiteral("clock.arrow.circlepath"), Palette::secondaryText(),
                            QStringLiteral("No Cleanup History Yet"),
                            QStringLiteral("Cleanups you perform will appear here with full undo capabilities."));
    QTreeView *view = m_screen->list();
    view->setModel(m_model);
    // The delegate's parent is the tree, so it is destroyed together with the tree.
    auto *delegate = new HistoryRunDelegate(view);
    view->setItemDelegate(delegate);

    // The button path checks only that the index is a run.
    connect(delegate, &HistoryRunDelegate::restoreRequested, &m_viewModel, [this](const QModelIndex &index) {
        if (const CleanupRunSummary *run = m_model->run(index))
            m_viewModel.undoRun(*run);
    });
    // Enter on a run that can still be restored restores it.
    connect(view, &QTreeView::activated, &m_viewModel, [this](const QModelIndex &index) {
        // run() is null for entry rows. Restored runs are skipped, and so are requests made while
        // a restore is already under way.
        const CleanupRunSummary *run = m_model->run(index);
        if (run && !run->isRestored() && !m_viewModel.isRestoring())
            m_viewModel.undoRun(*run);
    });
    // Only run rows are recorded. Opening a run that was closed starts a fresh load of its
    // entries.
    connect(view, &QTreeView::expanded, &m_viewModel, [this](const QModelIndex &index) {
        if (const CleanupRunSummary *run = m_model->run(index))
            m_viewModel.setExpanded(run->runId(), true);
    });
    connect(view, &QTreeView::collapsed, &m_viewModel, [this](const QModelIndex &index) {
        if (const CleanupRunSummary *run = m_model->run(index))
            m_viewModel.setExpanded(run->runId(), false);
    });
    // A reload keeps the runs that were open.
    connect(m_model, &QAbstractItemModel::modelReset, view, [this, view] {
        for (const CleanupRunSummary &run : m_viewModel.runs()) {
            if (m_viewModel.isExpanded(run.runId()))
                view->setExpanded(m_model->indexOf(run.runId()), true);
        }
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_screen);

    // Connected after the model's own runsChanged handler, so the model has already reset when the
    // page is chosen.
    connect(&m_viewModel, &HistoryViewModel::runsChanged, this, &HistoryView::showContent);
    connect(&m_viewModel, &HistoryViewModel::alertMessageChanged, this, &HistoryView::showAlert);
    connect(&services.localization, &LocalizationManager::currentLanguageChanged, this, &HistoryView::retitle);

    // No runs are loaded yet, so the empty state shows until the first load answers.
    showContent();
    retitle();
}

// The view-model goes last, after the widgets that show it.
HistoryView::~HistoryView() = default;

QWidget *HistoryView::makeHeader()
{
    auto *header = new QWidget(this);
    m_title = TextLabel::make(TextStyles::bold(TextStyles::largeTitle()), Palette::primaryText(), header);
    QLabel *subtitle = TextLabel::make(TextStyles::subheadline(), Palette::secondaryText(), header,
                                       QStringLiteral("Review past cleanup batches and restore files with one click."));
    m_refreshButton = Buttons::make(Buttons::Style::quiet, header, QStringLiteral("Refresh"));
    // Refresh reloads the runs directly, and the open runs' entries follow with them.
    connect(m_refreshButton, &QPushButton::clicked, &m_viewModel, &HistoryViewModel::loadRuns);

    auto *titles = new QVBoxLayout;
    titles->setSpacing(4);
    titles->addWidget(m_title);
    titles->addWidget(subtitle);

    auto *row = new QHBoxLayout(header);
    // 24 px of padding on each side of the header.
    row->setContentsMargins(headerInset, headerInset, headerInset, headerInset);
    row->addLayout(titles);
    row->addStretch(1);
    row->addWidget(m_refreshButton, 0, Qt::AlignVCenter);
    return header;
}

QTreeView *HistoryView::list() const
{
    return m_screen->list();
}

QString HistoryView::title() const
{
    return m_title->text();
}

bool HistoryView::showsEmptyState() const
{
    return m_screen->page() == ListScreen::Page::empty;
}

QMessageBox *HistoryView::alert() const
{
    return m_screen->alert();
}

void HistoryView::showEvent(QShowEvent *event)
{
    // A show that Qt sends itself, such as this page being put in place, reloads the runs.
    QWidget::showEvent(event);
    // A window coming back from the panel is no new appearance of the screen.
    if (!event->spontaneous())
        m_viewModel.loadRuns();
}

void HistoryView::showContent()
{
    // The page depends only on whether the last loaded runs list is empty.
    m_screen->showPage(m_viewModel.runs().isEmpty() ? ListScreen::Page::empty : ListScreen::Page::list);
}

void HistoryView::showAlert()
{
    // Also called when dismissAlert clears the message, because that clear emits
    // alertMessageChanged too.
    m_screen->showAlert(QStringLiteral("Undo Status"), m_viewModel.alertMessage(), [this] { m_viewModel.dismissAlert(); });
}

void HistoryView::retitle()
{
    // The title comes from the localized "nav.history" string.
    m_title->setText(localized("nav.history"));
    // The restore buttons are painted with the current language's words.
    m_screen->list()->viewport()->update();
}

} // namespace halvane
