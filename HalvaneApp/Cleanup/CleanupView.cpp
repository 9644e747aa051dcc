#include "HalvaneApp/Cleanup/CleanupView.h"

#include <QBoxLayout>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeView>

#include "HalvaneApp/AppState.h"
#include "HalvaneApp/Cleanup/CleanupController.h"
#include "HalvaneApp/Cleanup/CleanupItemDelegate.h"
#include "HalvaneApp/Cleanup/CleanupItemsModel.h"
#include "HalvaneApp/Cleanup/SpacePreview.h"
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

enum class ButtonStyle { prominent, prominentRed, bordered };

QPushButton *makeButton(const QString &symbol, ButtonStyle style, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    const bool prominent = style != ButtonStyle::bordered;
    const QColor fill = style == ButtonStyle::prominent      ? Palette::accent()
                        : style == ButtonStyle::prominentRed ? Palette::red()
                                                             : Palette::withOpacity(Palette::primaryText(), 0.07);
    const QColor text = prominent ? QColor(Qt::white) : Palette::primaryText();
    button->setIcon(SymbolIcons::icon(symbol, text));
    button->setFont(TextStyles::body());
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 6px; padding: 5px 12px; }"
                       "QPushButton:pressed { background: %3; }"
                       "QPushButton:disabled { background: %4; color: %5; }")
            .arg(Palette::css(fill), Palette::css(text), Palette::css(fill.darker(115)),
                 Palette::css(Palette::withOpacity(fill, 0.4)),
                 Palette::css(Palette::withOpacity(text, prominent ? 0.8 : 0.4))));
    return button;
}

QLabel *makeLabel(const QFont &font, const QColor &color, QWidget *parent)
{
    return TextLabel::make(font, color, parent);
}

} // namespace

CleanupView::CleanupView(AppState &appState, LocalizationManager &localization, QWidget *parent)
    : CleanupView(CleanupController::shared(), localization, parent)
{
    // The one controller writes the shared state the window hands in.
    Q_ASSERT(&appState == &CleanupController::shared().appState());
}

CleanupView::CleanupView(CleanupController &controller, LocalizationManager &localization, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_model(new CleanupItemsModel(controller, this))
    , m_delegate(new CleanupItemDelegate(this))
{
    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    stack->addWidget(makeToolbar());
    auto *divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setStyleSheet(QStringLiteral("color: %1;").arg(Palette::css(Palette::withOpacity(Palette::secondaryText(), 0.3))));
    stack->addWidget(divider);

    auto *previewArea = new QWidget(this);
    auto *previewMargins = new QVBoxLayout(previewArea);
    previewMargins->setContentsMargins(16, 12, 16, 0);
    m_preview = new SpacePreview(previewArea);
    previewMargins->addWidget(m_preview);
    stack->addWidget(previewArea);
    stack->addWidget(makeStatusRow());

    m_content = new QStackedWidget(this);
    m_content->addWidget(makeEmptyState());
    m_list = new QTreeView(m_content);
    m_list->setModel(m_model);
    m_list->setItemDelegate(m_delegate);
    m_list->setHeaderHidden(true);
    m_list->setRootIsDecorated(false);
    m_list->setItemsExpandable(false);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setIndentation(0);
    m_list->setUniformRowHeights(false);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setMouseTracking(true);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->expandAll();
    // New categories open as they come in, so every item is in sight.
    connect(m_model, &QAbstractItemModel::rowsInserted, m_list, [this](const QModelIndex &where, int first, int last) {
        if (where.isValid())
            return;
        for (int row = first; row <= last; ++row)
            m_list->expand(m_model->index(row, 0));
    });
    connect(m_model, &QAbstractItemModel::modelReset, m_list, [this] { m_list->expandAll(); });
    m_content->addWidget(m_list);
    stack->addWidget(m_content, 1);

    AppState &appState = m_controller.appState();
    connect(&appState, &AppState::scannedItemsChanged, this, &CleanupView::refresh);
    connect(&appState, &AppState::scanningChanged, this, &CleanupView::refresh);
    connect(&appState, &AppState::storageSummaryChanged, this, &CleanupView::refresh);
    connect(&m_controller, &CleanupController::cleaningChanged, this, &CleanupView::refresh);
    connect(&m_controller, &CleanupController::statusTextChanged, this, &CleanupView::refreshStatus);
    connect(&m_controller, &CleanupController::cleanResultChanged, this, &CleanupView::showResultAlert);
    connect(&localization, &LocalizationManager::currentLanguageChanged, this, &CleanupView::retranslate);

    retranslate();
    // A clean that ended while the screen was away still shows its result.
    QMetaObject::invokeMethod(this, &CleanupView::showResultAlert, Qt::QueuedConnection);
}

QWidget *CleanupView::makeToolbar()
{
    auto *toolbar = new QWidget(this);
    toolbar->setAutoFillBackground(true);
    QPalette colors = toolbar->palette();
    colors.setColor(QPalette::Window, Palette::controlBackground());
    toolbar->setPalette(colors);
    auto *row = new QHBoxLayout(toolbar);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(12);
    m_scanButton = makeButton(QStringLiteral("magnifyingglass"), ButtonStyle::prominent, toolbar);
    m_selectRecommendedButton = makeButton(QStringLiteral("checkmark.shield"), ButtonStyle::bordered, toolbar);
    m_deselectAllButton = makeButton(QStringLiteral("xmark.circle"), ButtonStyle::bordered, toolbar);
    m_cleanButton = makeButton(QStringLiteral("trash"), ButtonStyle::prominentRed, toolbar);
    row->addWidget(m_scanButton);
    row->addWidget(m_selectRecommendedButton);
    row->addWidget(m_deselectAllButton);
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
    column->addWidget(m_emptyText);
    m_emptyScanButton = makeButton(QStringLiteral("magnifyingglass"), ButtonStyle::prominent, empty);
    connect(m_emptyScanButton, &QPushButton::clicked, &m_controller, &CleanupController::startScan);
    column->addWidget(m_emptyScanButton, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return empty;
}

bool CleanupView::showsEmptyState() const
{
    return m_content->currentIndex() == 0;
}

void CleanupView::refresh()
{
    m_scanButton->setText(m_controller.scanButtonText());
    m_scanButton->setEnabled(m_controller.canScan());
    m_emptyScanButton->setText(localized("action.scan"));
    m_emptyScanButton->setEnabled(m_controller.canScan());
    m_selectRecommendedButton->setEnabled(m_controller.canChangeSelectionInBulk());
    m_deselectAllButton->setEnabled(m_controller.canChangeSelectionInBulk());
    m_cleanButton->setText(m_controller.cleanButtonText());
    m_cleanButton->setEnabled(m_controller.canClean());
    m_preview->setFigures(m_controller.freeDiskBytes(), m_controller.selectedBytes());
    m_content->setCurrentIndex(m_controller.showsEmptyState() ? 0 : 1);
    refreshStatus();
}

void CleanupView::refreshStatus()
{
    m_statusRow->setVisible(m_controller.isScanning());
    m_statusLabel->setText(m_controller.statusRowText());
}

void CleanupView::retranslate()
{
    m_selectRecommendedButton->setText(localized("action.select_recommended"));
    m_deselectAllButton->setText(localized("action.deselect_all"));
    m_preview->retranslate();
    refresh();
}

void CleanupView::showResultAlert()
{
    const std::optional<QString> &result = m_controller.cleanResult();
    if (!result) {
        if (m_alert)
            m_alert->close();
        return;
    }
    if (m_alert) {
        m_alert->setText(*result);
        return;
    }
    auto *alert = new QMessageBox(QMessageBox::Information, QStringLiteral("Cleanup Complete"), *result,
                                  QMessageBox::Ok, this);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    connect(alert, &QMessageBox::finished, &m_controller, &CleanupController::dismissCleanResult);
    m_alert = alert;
    alert->open();
}

} // namespace halvane
