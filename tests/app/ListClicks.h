#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QMouseEvent>
#include <QTreeView>
#include <QWidget>

namespace halvane::testing {

// A press and release at a point of a widget, as the pointer would give them.
inline void click(QWidget &widget, const QPoint &point)
{
    QMouseEvent press(QEvent::MouseButtonPress, point, widget.mapToGlobal(point), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, point, widget.mapToGlobal(point), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&widget, &release);
}

// A click on the part of a painted row that part() finds in the row's rectangle.
template<typename Part>
void clickRowPart(QAbstractItemView &list, const QModelIndex &row, Part part)
{
    list.scrollTo(row);
    click(*list.viewport(), part(list.visualRect(row)).center());
}

} // namespace halvane::testing
