#pragma once

#include <QList>
#include <QStyledItemDelegate>

namespace halvane {

// Paints one dry-run row of the agent screen: the switch, the file's name (wrapping, never
// cut) over its full path (one line, cut in the middle), its size and the badge, on a
// rounded tile with a gap to the next row. One delegate draws every row, so a plan of
// thousands of matches has no widget per row. A click on the switch of a row that may be
// carried out sets it through the model; Space does the same for the current row.
class PlanMatchRowDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PlanMatchRowDelegate)

public:
    // Between one row's tile and the next.
    static constexpr int rowGap = 8;

    explicit PlanMatchRowDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // The row's height at the width of the view's viewport.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The height of the row at that width, its gap included (the last row has none). Each
    // row's name width and path height are measured once, until forgetRows().
    int rowHeight(const QModelIndex &index, int width) const;
    // The rows changed: their names are measured anew.
    void forgetRows();
    // Where the switch lies within the row's rectangle.
    static QRect checkboxRect(const QModelIndex &index, const QRect &row);

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    // What a row's texts take whatever the width.
    struct Measured
    {
        qreal nameWidth = -1; // infinite for a name that is always laid out; negative until measured
        int pathHeight = 0;
    };

    const Measured &measured(const QModelIndex &index) const;
    int nameHeight(const QModelIndex &index, int width) const;

    mutable QList<Measured> m_measured; // by row
};

} // namespace halvane
