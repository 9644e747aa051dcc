#include "HalvaneApp/UI/ErrorBanner.h"

#include <QBoxLayout>
#include <QLabel>

#include "HalvaneApp/UI/Palette.h"
#include "HalvaneApp/UI/SymbolLabel.h"
#include "HalvaneApp/UI/TextLabel.h"
#include "HalvaneApp/UI/TextStyles.h"

namespace halvane {

ErrorBanner::ErrorBanner(QWidget *parent)
    : Card(Direction::horizontal, 12, 8, parent)
{
    setFill(Palette::withOpacity(Palette::red(), 0.1));
    layout()->setSpacing(8);
    layout()->addWidget(new SymbolLabel(QStringLiteral("exclamationmark.triangle.fill"), 16, Palette::red(), this), 0,
                        Qt::AlignVCenter);
    m_message = TextLabel::make(TextStyles::subheadline(), Palette::red(), this, {}, true);
    m_message->setTextFormat(Qt::PlainText);
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse);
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
