#pragma once

#include <QListView>

namespace halvane {

// The rules list inside the rules screen's scrolling column: a list view without a scroll
// area of its own, as tall as its cards at its width, so that the column scrolls it with the
// schedule section above it. Its rows are painted, never widgets.
class RuleListView final : public QListView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RuleListView)

public:
    explicit RuleListView(QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model) override;
    // The height its rows need at the current width.
    int contentHeight() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitHeight();
};

} // namespace halvane
