/*
 * Builds a horizontal card: a fixed square tile holding a symbol in the given colour, then a
 * column with a small caption above a bold value, both centred vertically and held to the left.
 * The title and value accessors read and write the two labels' text directly, so the card keeps no
 * copy of either string.
 */
#include "HalvaneApp/Dashboard/MetricCard.h"

#include <QBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "HalvaneApp/UI/Palette.h"
#include "HalvaneApp/UI/SymbolLabel.h"
#include "HalvaneApp/UI/TextStyles.h"

namespace halvane {

namespace {

// The symbol is centred in the tile, so a 32-pixel symbol in a 48-pixel tile leaves 8 pixels on
// each side.
constexpr int tileSize = 48;
constexpr int symbolSize = 32;

// Changes only the WindowText role of a copy of the label's palette, so every other role keeps
// what the label already had.
void setTextColor(QLabel *label, const QColor &color)
{
    QPalette colors = label->palette();
    colors.setColor(QPalette::WindowText, color);
    label->setPalette(colors);
}

} // namespace

MetricCard::MetricCard(const QString &symbolName, const QColor &color, QWidget *parent)
    : Card(Direction::horizontal, 16, 12, parent)
    , m_title(new QLabel(this))
    , m_value(new QLabel(this))
{
    auto *tile = new Card(Direction::horizontal, 0, 10, this);
    // The tile is the symbol's own colour at 12% opacity, which keeps the symbol readable on top
    // of it.
    tile->setFill(Palette::withOpacity(color, 0.12));
    tile->setFixedSize(tileSize, tileSize);
    tile->layout()->addWidget(new SymbolLabel(symbolName, symbolSize, color, tile), 0, Qt::AlignCenter);

    m_title->setFont(TextStyles::caption());
    setTextColor(m_title, Palette::secondaryText());
    m_value->setFont(TextStyles::bold(TextStyles::title2()));
    setTextColor(m_value, Palette::primaryText());

    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(m_title);
    texts->addWidget(m_value);

    // layout() is the card's own horizontal layout. The stretch added last keeps the tile and the
    // texts at the left when the card is wider than they need.
    layout()->setSpacing(16);
    layout()->addWidget(tile, 0, Qt::AlignVCenter);
    layout()->addLayout(texts);
    layout()->setAlignment(texts, Qt::AlignVCenter);
    layout()->addStretch(1);
}

QString MetricCard::title() const
{
    return m_title->text();
}

void MetricCard::setTitle(const QString &title)
{
    m_title->setText(title);
}

QString MetricCard::value() const
{
    return m_value->text();
}

void MetricCard::setValue(const QString &value)
{
    m_value->setText(value);
}

} // namespace halvane
