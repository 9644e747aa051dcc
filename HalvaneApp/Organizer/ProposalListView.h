#pragma once

#include <QTreeView>

namespace halvane {

// The list of the proposal's cards inside the organizer's scrolling page: as tall as the
// cards it shows, so that the page scrolls it with everything above and below it, while it
// still paints only the rows in sight. A turn of the wheel over it scrolls the page.
class ProposalListView final : public QTreeView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProposalListView)

public:
    explicit ProposalListView(QWidget *parent = nullptr);

    // The height of every shown card: a sum of the delegate's fixed row heights.
    int contentHeight() const;
    // Takes that height; call after cards were shown, hidden, opened or closed.
    void fitToContent();

protected:
    void wheelEvent(QWheelEvent *event) override;
};

} // namespace halvane
