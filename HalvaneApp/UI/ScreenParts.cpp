/*
 * Builds the plain widgets and layouts that screens are assembled from; scrollingList wires a
 * scroll area, its page and the page's column together and returns all three, so callers can add
 * cards to the layout.
 */
#include "HalvaneApp/UI/ScreenParts.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "HalvaneApp/UI/Palette.h"

namespace halvane {

void ScreenParts::fillBackground(QWidget *widget, const QColor &color)
{
    // Without auto-fill the widget would not paint its Window colour, and the parent would show
    // through.
    widget->setAutoFillBackground(true);
    QPalette colors = widget->palette();
    colors.setColor(QPalette::Window, color);
    widget->setPalette(colors);
}

QWidget *ScreenParts::divider(QWidget *parent)
{
    auto *line = new QWidget(parent);
    line->setFixedHeight(1);
    fillBackground(line, Palette::withOpacity(Palette::primaryText(), 0.12));
    return line;
}

QVBoxLayout *ScreenParts::column(int spacing)
{
    auto *layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    // A negative spacing leaves the layout's default untouched.
    if (spacing >= 0)
        layout->setSpacing(spacing);
    return layout;
}

QHBoxLayout *ScreenParts::row(int spacing)
{
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    if (spacing >= 0)
        layout->setSpacing(spacing);
    return layout;
}

ScreenParts::ScrollingList ScreenParts::scrollingList(QWidget *parent, int horizontalInset, int topInset,
                                                      int bottomInset, int spacing)
{
    ScrollingList list;
    list.scrollArea = new QScrollArea(parent);
    list.scrollArea->setFrameShape(QFrame::NoFrame);
    // Resizable, so the page follows the viewport's width; horizontal scrolling is off.
    list.scrollArea->setWidgetResizable(true);
    list.scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list.page = new QWidget(list.scrollArea);
    fillBackground(list.page, Palette::contentBackground());
    list.layout = new QVBoxLayout(list.page);
    list.layout->setContentsMargins(horizontalInset, topInset, horizontalInset, bottomInset);
    list.layout->setSpacing(spacing);
    // The stretch keeps cards packed at the top; a card goes before it, at index count() - 1.
    list.layout->addStretch(1);
    list.scrollArea->setWidget(list.page);
    // The viewport is filled too, so any area the page does not cover matches it.
    fillBackground(list.scrollArea->viewport(), Palette::contentBackground());
    return list;
}

} // namespace halvane
