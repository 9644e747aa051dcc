#pragma once

class QDialog;
class QWidget;

namespace halvane {

// How a sheet opens over a window: window-modal (the window takes no input until it
// closes), the window dimmed behind it, the sheet placed within the window below its top
// edge, and the keyboard inside the sheet on its first control.
class Sheets final
{
public:
    Sheets() = delete;

    static void present(QDialog *sheet, QWidget *over);
};

} // namespace halvane
