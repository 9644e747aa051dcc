/*
 * Turns a Style and a Size into one QPushButton style sheet. fillOf and textOf pick the colours,
 * isFilled separates the two solid styles, and apply writes rules for the normal, pressed, focused
 * and disabled states. make creates the button, tints its optional symbol in the text colour, then
 * calls apply. Calling apply again replaces the whole sheet.
 */
#include "HalvaneApp/UI/Buttons.h"

#include <QPushButton>

#include "HalvaneApp/UI/Palette.h"
#include "HalvaneApp/UI/SymbolIcons.h"
#include "HalvaneApp/UI/TextStyles.h"

namespace halvane {

namespace {

QColor fillOf(Buttons::Style style)
{
    switch (style) {
    case Buttons::Style::prominent:
        return Palette::accent();
    case Buttons::Style::destructive:
        return Palette::red();
    case Buttons::Style::bordered:
        return Palette::contentBackground();
    case Buttons::Style::quiet:
        return Palette::withOpacity(Palette::primaryText(), 0.07);
    case Buttons::Style::capsule:
        return Palette::controlBackground();
    }
    // Every enumerator returns above, so this is reached only with a value outside the enum.
    Q_UNREACHABLE();
}

bool isFilled(Buttons::Style style)
{
    // Filled styles get white text, a darker pressed fill and a faded fill when disabled.
    return style == Buttons::Style::prominent || style == Buttons::Style::destructive;
}

QColor textOf(Buttons::Style style)
{
    return isFilled(style) ? QColor(Qt::white) : Palette::primaryText();
}

} // namespace

QPushButton *Buttons::make(Style style, QWidget *parent, const QString &text, const QString &symbol, Size size)
{
    auto *button = new QPushButton(text, parent);
    if (!symbol.isEmpty())
        button->setIcon(SymbolIcons::icon(symbol, textOf(style)));
    apply(button, style, size);
    return button;
}

void Buttons::apply(QPushButton *button, Style style, Size size)
{
    const QColor fill = fillOf(style);
    const QColor text = textOf(style);
    // Only the bordered style gets a visible edge. The others still have a 2px border,
    // transparent, so every style has the same border width.
    const QColor edge = style == Style::bordered ? Palette::withOpacity(Palette::primaryText(), 0.18)
                                                 : QColor(Qt::transparent);
    // darker(115) divides the fill's lightness by 1.15. Unfilled styles instead get a faint
    // primary-text wash at opacity 0.14.
    const QColor pressed = isFilled(style) ? fill.darker(115) : Palette::withOpacity(Palette::primaryText(), 0.14);
    // The ring takes the place of the edge, so the button keeps its size when it gets focus.
    const QString padding = style == Style::capsule ? QStringLiteral("4px 8px")
                            : size == Size::large   ? QStringLiteral("6px 16px")
                            : size == Size::small   ? QStringLiteral("1px 8px")
                                                    : QStringLiteral("3px 10px");
    // Small buttons use the caption font, and every other size uses body. The capsule's padding
    // ignores size, so a small capsule still gets "4px 8px".
    button->setFont(size == Size::small ? TextStyles::caption() : TextStyles::body());
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::StrongFocus);
    // Corner radius is 12 for capsule, 8 for large and 6 otherwise. When disabled, a filled button
    // keeps its text at 0.8 on its fill at 0.4, and any other style keeps its fill with text at
    // 0.4.
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; border: 2px solid %3; border-radius: %4px;"
                       " padding: %5; }"
                       "QPushButton:pressed { background: %6; }"
                       "QPushButton:focus { border-color: %7; }"
                       "QPushButton:disabled { background: %8; color: %9; }")
            .arg(Palette::css(fill), Palette::css(text), Palette::css(edge),
                 QString::number(style == Style::capsule ? 12 : size == Size::large ? 8 : 6), padding,
                 Palette::css(pressed),
                 Palette::css(Palette::focusRing()),
                 Palette::css(isFilled(style) ? Palette::withOpacity(fill, 0.4) : fill),
                 Palette::css(Palette::withOpacity(text, isFilled(style) ? 0.8 : 0.4))));
}

QString Buttons::literalText(const QString &text)
{
    // Works on a copy, so the argument is unchanged. For example, "R&D" becomes "R&&D", which the
    // button shows as "R&D" with no mnemonic.
    return QString(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace halvane
