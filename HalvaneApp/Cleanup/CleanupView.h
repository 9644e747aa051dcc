#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTreeView;

namespace halvane {

class CleanupController;
class CleanupItemDelegate;
class CleanupItemsModel;
class LocalizationManager;
class SpacePreview;
class Spinner;

// The storage cleanup screen: a toolbar (scan, select recommended, deselect all, clean), the
// free-space preview, a status row while a scan runs, and the scanned items grouped by
// category (or the empty state), with the result alert of the last clean. It only draws from
// the controller and forwards the buttons to it; the controller outlives the screen, so a
// screen built during a scan or a clean shows its progress and its result.
class CleanupView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CleanupView)

public:
    // The controller outlives the screen: the window keeps it.
    CleanupView(CleanupController &controller, LocalizationManager &localization, QWidget *parent = nullptr);

    CleanupController &controller() const { return m_controller; }
    CleanupItemsModel *itemsModel() const { return m_model; }
    QTreeView *list() const { return m_list; }
    QPushButton *scanButton() const { return m_scanButton; }
    QPushButton *selectRecommendedButton() const { return m_selectRecommendedButton; }
    QPushButton *deselectAllButton() const { return m_deselectAllButton; }
    QPushButton *cleanButton() const { return m_cleanButton; }
    QPushButton *emptyStateScanButton() const { return m_emptyScanButton; }
    SpacePreview *spacePreview() const { return m_preview; }
    QWidget *statusRow() const { return m_statusRow; }
    QLabel *statusLabel() const { return m_statusLabel; }
    // What the screen says when no file browser could show an item; empty when nothing.
    QString notice() const;
    bool showsEmptyState() const;
    // The result alert while it is open, else null.
    QMessageBox *resultAlert() const { return m_alert; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *makeToolbar();
    QWidget *makeStatusRow();
    QWidget *makeEmptyState();
    void refresh();
    void refreshStatus();
    void retranslate();
    void showResultAlert();
    void showNotice();

    CleanupController &m_controller;
    CleanupItemsModel *m_model = nullptr;
    CleanupItemDelegate *m_delegate = nullptr;
    QPushButton *m_scanButton = nullptr;
    QPushButton *m_selectRecommendedButton = nullptr;
    QPushButton *m_deselectAllButton = nullptr;
    QPushButton *m_cleanButton = nullptr;
    QPushButton *m_emptyScanButton = nullptr;
    SpacePreview *m_preview = nullptr;
    QWidget *m_statusRow = nullptr;
    Spinner *m_spinner = nullptr;
    QLabel *m_statusLabel = nullptr;
    QStackedWidget *m_content = nullptr;
    QTreeView *m_list = nullptr;
    QLabel *m_emptyTitle = nullptr;
    QLabel *m_emptyText = nullptr;
    QPointer<QMessageBox> m_alert;
    QWidget *m_noticeArea = nullptr;
    QLabel *m_noticeText = nullptr;
};

} // namespace halvane
