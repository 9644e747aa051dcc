#pragma once

#include <QString>

class QPushButton;
class QWidget;

namespace halvane {

// The button looks every screen shares, each with the same focus ring, so that a keyboard
// user always sees which button Space or Enter presses.
class Buttons final
{
public:
    Buttons() = delete;

    enum class Style {
        prominent,   // filled with the accent colour
        destructive, // filled with red
        bordered,    // light, with an outline
        quiet,       // a faint fill, no outline
        capsule,     // the control background, no outline, round ends, its own insets
    };
    enum class Size { small, regular, large };

    // A button of that style with its text and, when given, the symbol drawn in the
    // button's text colour.
    static QPushButton *make(Style style, QWidget *parent, const QString &text = {}, const QString &symbol = {},
                             Size size = Size::regular);
    static void apply(QPushButton *button, Style style, Size size = Size::regular);
    // The text as a button shows it literally: an "&" in it is no keyboard shortcut.
    static QString literalText(const QString &text);
};

} // namespace halvane
