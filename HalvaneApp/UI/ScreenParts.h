#pragma once

#include <QColor>

class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace halvane {

// The pieces every list screen is put together from: its background, the line under its
// header, and a scrolling page of cards.
class ScreenParts final
{
public:
    ScreenParts() = delete;

    static void fillBackground(QWidget *widget, const QColor &color);
    // A one-point line in the primary colour at opacity 0.12.
    static QWidget *divider(QWidget *parent);
    // Layouts without margins, with the spacing given (the style's own for -1), to nest.
    static QVBoxLayout *column(int spacing = -1);
    static QHBoxLayout *row(int spacing = -1);

    struct ScrollingList
    {
        QScrollArea *scrollArea = nullptr;
        QWidget *page = nullptr;
        // Cards go in before its final stretch.
        QVBoxLayout *layout = nullptr;
    };
    // A vertical scroll area on the content background whose page lays its cards out
    // top to bottom with the given insets and spacing, and a stretch after them.
    static ScrollingList scrollingList(QWidget *parent, int horizontalInset, int topInset, int bottomInset,
                                       int spacing);
};

} // namespace halvane
