#pragma once

#include <optional>

#include <QString>

class QWidget;

namespace halvane {

// The desktop's folder chooser, modal over a window: folders only, one of them, with the
// confirm button's text given.
class FolderChooserDialog final
{
public:
    FolderChooserDialog() = delete;

    // The folder chosen; absent when the user cancels.
    static std::optional<QString> choose(QWidget *over, const QString &title, const QString &confirmText);
};

} // namespace halvane
