#pragma once

#include <QStyledItemDelegate>

namespace halvane {

// Paints the duplicate list: a group's heading ("N Identical Files • size each" and what it
// frees) and each copy (checkbox, ORIGINAL or DUPLICATE badge, name over full path, reveal
// button), the rows of a group on one rounded panel. A click on the checkbox or the reveal
// button goes to the model; Space ticks the copy the keyboard is on.
class DuplicateItemDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DuplicateItemDelegate)

public:
    // One height for every row, so that the view finds a row by arithmetic, not by adding
    // up the heights of the thousands above it. A group's row holds the gap above its card.
    static constexpr int rowHeight = 48;

    explicit DuplicateItemDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // Where the parts of a copy row lie within the row's rectangle.
    static QRect checkboxRect(const QRect &row);
    static QRect revealRect(const QRect &row);

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;
};

} // namespace halvane
