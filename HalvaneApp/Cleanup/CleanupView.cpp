/*
 * Builds the cleanup screen and keeps it in step with the controller and the app state. The
 * constructor lays the sections out top to bottom: toolbar, divider, free-space preview, status
 * row, a hidden notice banner, and a stacked page that holds the empty state at index 0 and the
 * item tree at index 1. State changes arrive as signals. refresh re-reads every figure and button
 * state from the controller, and refreshStatus updates only the status row. retranslate sets the
 * localized texts and then calls refresh, so it must run only after every widget pointer has been
 * set. The result of a clean is shown in a single message box tracked by a QPointer, and closing
 * that box tells the controller to dismiss the result.
 */
#include "HalvaneApp/Cleanup/CleanupView.h"

#include <QBoxLayout>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTreeView>

#include "HalvaneApp/AppState.h"
#include "HalvaneApp/Cleanup/CleanupController.h"
#include "HalvaneApp/Cleanup/CleanupItemDelegate.h"
#include "HalvaneApp/Cleanup/CleanupItemsModel.h"
#include "HalvaneApp/Cleanup/SpacePreview.h"
#include "HalvaneApp/UI/Banner.h"
#include "HalvaneApp/UI/Buttons.h"
#include "HalvaneApp/UI/Palette.h"
#include "HalvaneApp/UI/Spinner.h"
#include "HalvaneApp/UI/SymbolIcons.h"
#include "HalvaneApp/UI/SymbolLabel.h"
#include "HalvaneApp/UI/TextLabel.h"
#include "HalvaneApp/UI/TextStyles.h"
#include "HalvaneCore/Localization/LocalizationManager.h"
#include "HalvaneCore/Localization/Localized.h"

namespace halvane {

namespace {

QLabel *makeLabel(const QFont &font, const QColor &color, QWidget *parent)
{
    return TextLabel::make(font, color, parent);
}

} // namespace

// The model and delegate are parented to the view, so they are deleted with it. The model is built
// in the initializer list so that it exists before the tree view is given it.
CleanupView::CleanupView(CleanupController &controller, LocalizationManager &localization, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_model(new CleanupItemsModel(controller, this))
    , m_delegate(new CleanupItemDelegate(this))
{
    auto *stack = new QVBoxLayout(this);
    // Zero margins and spacing let the sections sit directly against each other, with the divider
    // flush between the toolbar and the preview.
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    stack->addWidget(makeToolbar());
    auto *divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    // A plain HLine frame draws in the foreground colour, which this style sheet colour sets to
    // the secondary text colour at 30% opacity.
    divider->setStyleSheet(QStringLiteral("color: %1;").arg(Palette::css(Palette::withOpacity(Palette::secondaryText(), 0.3))));
    stack->addWidget(divider);

    auto *previewArea = new QWidget(this);
    auto *previewMargins = new QVBoxLayout(previewArea);
    // There is no bottom margin here; the row below brings its own top margin.
    previewMargins->setContentsMargins(16, 12, 16, 0);
    m_preview = new SpacePreview(previewArea);
    previewMargins->addWidget(m_preview);
    stack->addWidget(previewArea);
    stack->addWidget(makeStatusRow());

    // Where no file browser could show an item, the screen says so here.
    m_noticeArea = new QWidget(this);
    auto *noticeMargins = new QVBoxLayout(m_noticeArea);
    noticeMargins->setContentsMargins(16, 8, 16, 0);
    auto *notice = new Banner(Palette::orange(), m_noticeArea);
    notice->layout()->addWidget(new SymbolLabel(QStringLiteral("exclamationmark.triangle.fill"), 16, Palette::orange(),
                                                notice),
                                0, Qt::AlignVCenter);
    m_noticeText = makeLabel(TextStyles::subheadline(), Palette::primaryText(), notice);
    m_noticeText->setWordWrap(true);
    notice->layout()->addWidget(m_noticeText, 1);
    noticeMargins->addWidget(notice);
    // The banner stays hidden until showNotice receives a non-empty failure text.
    m_noticeArea->hide();
    stack->addWidget(m_noticeArea);

    // The order of the addWidget calls fixes the page indexes: the empty state is 0 and the list
    // is 1. Both refresh and showsEmptyState rely on these numbers.
    m_content = new QStackedWidget(this);
    m_content->addWidget(makeEmptyState());
    m_list = new QTreeView(m_content);
    m_list->setModel(m_model);
    m_list->setItemDelegate(m_delegate);
    // The tree is flattened so that category rows read as section headers with their items
    // beneath: no header, no root decoration, no user expanding and no indentation.
    m_list->setHeaderHidden(true);
    m_list->setRootIsDecorated(false);
    m_list->setItemsExpandable(false);
    // Row selection is off because ticking an item goes through the model's check state rather
    // than through the view's selection.
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setFocusPolicy(Qt::StrongFocus);
    m_list->setIndentation(0);
    // This lets the delegate give header rows and item rows different heights.
    m_list->setUniformRowHeights(false);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Mouse tracking sends hover moves to the view even when no button is held.
    m_list->setMouseTracking(true);
    m_list->setFrameShape(QFrame::NoFrame);
    // This expands whatever the model already holds, which matters when the screen is built during
    // a scan.
    m_list->expandAll();
    // New categories open as they come in, so every item is in sight.
    connect(m_model, &QAbstractItemModel::rowsInserted, m_list, [this](const QModelIndex &where, int first, int last) {
        // A valid parent means items were added under an existing category, which is already open.
        // Only top-level insertions, which are new category headers, need expanding. For example,
        // rowsInserted(root, 2, 2) expands row 2.
        if (where.isValid())
            return;
        for (int row = first; row <= last; ++row)
            m_list->expand(m_model->index(row, 0));
    });
    // After a reset every index is new and collapsed, so the whole tree is expanded again.
    connect(m_model, &QAbstractItemModel::modelReset, m_list, [this] { m_list->expandAll(); });
    // Enter on an item shows it in the file browser; Space ticks it.
    connect(m_list, &QTreeView::activated, m_model, [this](const QModelIndex &index) { m_model->reveal(index); });
    m_content->addWidget(m_list);
    // A stretch factor of 1 gives the content all the height that is left over.
    stack->addWidget(m_content, 1);

    AppState &appState = m_controller.appState();
    // Any change to the items, the scanning state, the storage summary or the cleaning state
    // triggers a full refresh. Status text changes go only to refreshStatus, which is called often
    // during a scan.
    connect(&appState, &AppState::scannedItemsChanged, this, &CleanupView::refresh);
    connect(&appState, &AppState::scanningChanged, this, &CleanupView::refresh);
    connect(&appState, &AppState::storageSummaryChanged, this, &CleanupView::refresh);
    connect(&m_controller, &CleanupController::cleaningChanged, this, &CleanupView::refresh);
    connect(&m_controller, &CleanupController::statusTextChanged, this, &CleanupView::refreshStatus);
    connect(&m_controller, &CleanupController::cleanResultChanged, this, &CleanupView::showResultAlert);
    connect(&m_controller, &CleanupController::revealFailureChanged, this, &CleanupView::showNotice);
    connect(&localization, &LocalizationManager::currentLanguageChanged, this, &CleanupView::retranslate);

    // retranslate finishes with refresh, so this single call fills the whole screen from the
    // controller's current state.
    retranslate();
    // A clean that ended while the screen was away still shows its result.
    QMetaObject::invokeMethod(this, &CleanupView::showResultAlert, Qt::QueuedConnection);
}

QWidget *CleanupView::makeToolbar()
{
    auto *toolbar = new QWidget(this);
    toolbar->setAutoFillBackground(true);
    // The Window colour is painted only because autoFillBackground is on.
    QPalette colors = toolbar->palette();
    colors.setColor(QPalette::Window, Palette::controlBackground());
    toolbar->setPalette(colors);
    auto *row = new QHBoxLayout(toolbar);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(12);
    // The buttons start with no text. refresh sets the scan and clean texts from the controller,
    // and retranslate sets the two selection texts.
    m_scanButton = Buttons::make(Buttons::Style::prominent, toolbar, {}, QStringLiteral("magnifyingglass"));
    m_selectRecommendedButton = Buttons::make(Buttons::Style::quiet, toolbar, {}, QStringLiteral("checkmark.shield"));
    m_deselectAllButton = Buttons::make(Buttons::Style::quiet, toolbar, {}, QStringLiteral("xmark.circle"));
    m_cleanButton = Buttons::make(Buttons::Style::destructive, toolbar, {}, QStringLiteral("trash"));
    row->addWidget(m_scanButton);
    row->addWidget(m_selectRecommendedButton);
    row->addWidget(m_deselectAllButton);
    // The stretch pushes the clean button to the far right, apart from the others.
    row->addStretch(1);
    row->addWidget(m_cleanButton);
    connect(m_scanButton, &QPushButton::clicked, &m_controller, &CleanupController::startScan);
    connect(m_selectRecommendedButton, &QPushButton::clicked, &m_controller, &CleanupController::selectRecommended);
    connect(m_deselectAllButton, &QPushButton::clicked, &m_controller, &CleanupController::deselectAll);
    connect(m_cleanButton, &QPushButton::clicked, &m_controller, &CleanupController::cleanSelected);
    return toolbar;
}

QWidget *CleanupView::makeStatusRow()
{
    m_statusRow = new QWidget(this);
    auto *row = new QHBoxLayout(m_statusRow);
    row->setContentsMargins(16, 8, 16, 8);
    row->setSpacing(12);
    // The whole row, spinner included, is shown or hidden by refreshStatus.
    m_spinner = new Spinner(14, m_statusRow);
    m_statusLabel = makeLabel(TextStyles::caption(), Palette::secondaryText(), m_statusRow);
    row->addWidget(m_spinner);
    row->addWidget(m_statusLabel, 1);
    return m_statusRow;
}

QWidget *CleanupView::makeEmptyState()
{
    auto *empty = new QWidget(this);
    auto *column = new QVBoxLayout(empty);
    column->setSpacing(16);
    // The stretches above and below centre the empty state vertically.
    column->addStretch(1);
    auto *symbol = new SymbolLabel(QStringLiteral("arrow.triangle.2.circlepath"), 48, Palette::accent(), empty);
    column->addWidget(symbol, 0, Qt::AlignHCenter);
    m_emptyTitle = makeLabel(TextStyles::bold(TextStyles::title2()), Palette::primaryText(), empty);
    m_emptyTitle->setText(QStringLiteral("No Scanned Items Yet"));
    column->addWidget(m_emptyTitle, 0, Qt::AlignHCenter);
    m_emptyText = makeLabel(TextStyles::subheadline(), Palette::secondaryText(), empty);
    m_emptyText->setText(
        QStringLiteral("Click 'Scan Now' to search for temporary caches, old installers, and unused files."));
    m_emptyText->setWordWrap(true);
    m_emptyText->setAlignment(Qt::AlignCenter);
    // Across the page, so that the layout gives the wrapped lines their height.
    column->addWidget(m_emptyText);
    m_emptyScanButton = Buttons::make(Buttons::Style::prominent, empty, {}, QStringLiteral("magnifyingglass"));
    // This button calls the same startScan as the toolbar button. refresh sets its text and
    // enabled state.
    connect(m_emptyScanButton, &QPushButton::clicked, &m_controller, &CleanupController::startScan);
    column->addWidget(m_emptyScanButton, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return empty;
}

void CleanupView::showEvent(QShowEvent *event)
{
    // The base handler runs first. Only non-spontaneous shows, the ones that come from the program
    // rather than the window system, prune the list.
    QWidget::showEvent(event);
    // A window coming back from the panel is no new appearance of the screen.
    if (!event->spontaneous())
        m_controller.dropVanishedItems();
}

QString CleanupView::notice() const
{
    // isVisibleTo(this) tests the banner relative to the view, so the answer holds even while the
    // view itself is hidden.
    return m_noticeArea->isVisibleTo(this) ? m_noticeText->text() : QString();
}

void CleanupView::showNotice()
{
    // The text is set even when it is empty, and the banner is shown only when there is text, so a
    // cleared failure hides it.
    m_noticeText->setText(m_controller.revealFailure());
    m_noticeArea->setVisible(!m_controller.revealFailure().isEmpty());
}

bool CleanupView::showsEmptyState() const
{
    return m_content->currentIndex() == 0;
}

void CleanupView::refresh()
{
    // Every value is read again from the controller and nothing is compared with the old state, so
    // calling refresh on any signal is harmless.
    m_scanButton->setText(m_controller.scanButtonText());
    m_scanButton->setEnabled(m_controller.canScan());
    // The empty-state button always shows the localized scan action, while the toolbar button's
    // text comes from the controller.
    m_emptyScanButton->setText(localized("action.scan"));
    m_emptyScanButton->setEnabled(m_controller.canScan());
    m_selectRecommendedButton->setEnabled(m_controller.canChangeSelectionInBulk());
    m_deselectAllButton->setEnabled(m_controller.canChangeSelectionInBulk());
    m_cleanButton->setText(m_controller.cleanButtonText());
    m_cleanButton->setEnabled(m_controller.canClean());
    m_preview->setFigures(m_controller.freeDiskBytes(), m_controller.selectedBytes());
    // The empty state is page 0 and the item list is page 1.
    m_content->setCurrentIndex(m_controller.showsEmptyState() ? 0 : 1);
    refreshStatus();
}

void CleanupView::refreshStatus()
{
    // The status row is visible only while a scan runs.
    m_statusRow->setVisible(m_controller.isScanning());
    m_statusLabel->setText(m_controller.statusRowText());
}

void CleanupView::retranslate()
{
    // retranslate sets only the texts that refresh does not set, then the preview captions, then
    // calls refresh for the texts the controller supplies.
    m_selectRecommendedButton->setText(localized("action.select_recommended"));
    m_deselectAllButton->setText(localized("action.deselect_all"));
    m_preview->retranslate();
    refresh();
}

void CleanupView::showResultAlert()
{
    const std::optional<QString> &result = m_controller.cleanResult();
    // When there is no result, any open alert is closed.
    if (!result) {
        if (m_alert)
            m_alert->close();
        return;
    }
    // If an alert is already open, a new result replaces its text instead of opening a second box.
    if (m_alert) {
        m_alert->setText(*result);
        return;
    }
    auto *alert = new QMessageBox(QMessageBox::Information, QStringLiteral("Cleanup Complete"), *result,
                                  QMessageBox::Ok, this);
    // The box deletes itself on close, and the QPointer then reads null, so the next result builds
    // a new box.
    alert->setAttribute(Qt::WA_DeleteOnClose);
    // Closing the box in any way clears the controller's result.
    connect(alert, &QMessageBox::finished, &m_controller, &CleanupController::dismissCleanResult);
    m_alert = alert;
    // open() shows the box window-modal and returns at once, so the event loop keeps running.
    alert->open();
}

} // namespace halvane
