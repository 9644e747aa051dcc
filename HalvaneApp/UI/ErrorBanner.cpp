/*
 * A card in red at 10% opacity that holds a triangle symbol and a message label taking the spare
 * width. setMessage and message go straight through that label. The constants set the padding,
 * corner radius and symbol size.
 */
#include "HalvaneApp/UI/ErrorBanner.h"

#include <QBoxLayout>
#include <QLabel>

#include "HalvaneApp/UI/Palette.h"
#include "HalvaneApp/UI/SymbolLabel.h"
#include "HalvaneApp/UI/TextLabel.h"
#include "HalvaneApp/UI/TextStyles.h"

namespace halvane {

namespace {

constexpr int padding = 12;
constexpr int radius = 8;
constexpr int symbolSize = 14;

} // namespace

ErrorBanner::ErrorBanner(QWidget *parent)
    : Card(Direction::horizontal, padding, radius, parent)
{
    setFill(Palette::withOpacity(Palette::red(), 0.1));
    layout()->setSpacing(8);
    m_message = TextLabel::make(TextStyles::subheadline(), Palette::red(), this, {}, true);
    // A path in the message is shown as it is, never read as markup.
    m_message->setTextFormat(Qt::PlainText);
    // Mouse selection lets the user copy the message, while keyboard focus stays off the label.
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout()->addWidget(new SymbolLabel(QStringLiteral("exclamationmark.triangle.fill"), symbolSize, Palette::red(), this),
                        0, Qt::AlignVCenter);
    // Stretch 1 gives the message all the spare width, and the symbol keeps its natural size,
    // centred vertically.
    layout()->addWidget(m_message, 1);
}

void ErrorBanner::setMessage(const QString &message)
{
    m_message->setText(message);
}

QString ErrorBanner::message() const
{
    return m_message->text();
}

} // namespace halvane
