#pragma once

#include <QStyledItemDelegate>

namespace halvane {

class FileItem;

// Paints the cleanup list's rows: a category header (name, symbol, "N items • size"), and an
// item row (checkbox, category symbol, name over relative path, risk badge, size, reveal
// button). One delegate draws every row, so a list of 100,000 items has no widget per row.
// A click on the checkbox or the reveal button goes to the model.
class CleanupItemDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CleanupItemDelegate)

public:
    static constexpr int itemRowHeight = 46;
    static constexpr int headerRowHeight = 34;

    explicit CleanupItemDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

    // Where the parts of an item row lie within the row's rectangle.
    static QRect checkboxRect(const QRect &row);
    static QRect revealRect(const QRect &row);
    static QRect badgeRect(const QRect &row, const FileItem &item);

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    void paintHeader(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;
    void paintItem(QPainter *painter, const QStyleOptionViewItem &option, const FileItem &item) const;
};

} // namespace halvane
