#pragma once

#include <QIcon>
#include <QStyledItemDelegate>

namespace halvane {

class InstalledApp;

// Paints the uninstaller's rows: the application's icon, its name with its version and the
// "SYSTEM PROTECTED" badge, when it was last modified, its size, and its button
// ("Uninstall", or the disabled "Protected"). A click on the button (or Enter on the row)
// opens the review.
class InstalledAppDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InstalledAppDelegate)

public:
    static constexpr int rowHeight = 60;

    explicit InstalledAppDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    static QRect buttonRect(const QRect &row, const InstalledApp &app);

Q_SIGNALS:
    void uninstallRequested(const QModelIndex &index);

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    QIcon m_appIcon;
};

} // namespace halvane
