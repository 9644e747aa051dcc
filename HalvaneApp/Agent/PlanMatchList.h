#pragma once

#include <QHash>
#include <QListView>

namespace halvane {

class PlanMatchRowDelegate;

// The dry-run rows inside the results card: a list that is always as tall as its rows, so
// that the screen's own scroll area scrolls the card as a whole, while the rows are still
// painted by the delegate and only where they are seen. It takes keyboard focus; the arrow
// keys move between rows, and the screen keeps the current row in sight.
class PlanMatchList final : public QListView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PlanMatchList)

public:
    explicit PlanMatchList(QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model) override;

    bool hasHeightForWidth() const override { return true; }
    // The rows' heights at that width, added up; remembered until the rows change.
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // The current row moved to rect, in the list's own coordinates.
    void currentRowMoved(const QRect &rect);

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void rowsChanged();

    PlanMatchRowDelegate *m_delegate = nullptr;
    mutable QHash<int, int> m_heights; // width → height
};

} // namespace halvane
