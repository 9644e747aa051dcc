#pragma once

#include <QAction>
#include <QMenu>

namespace halvane::testing {

// The menu's entry of that text; null when it has none.
inline QAction *menuEntry(const QMenu &menu, const QString &text)
{
    for (QAction *action : menu.actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

} // namespace halvane::testing
