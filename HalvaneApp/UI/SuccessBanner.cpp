/*
 * Builds a card filled with a faint green and laid out as a row: the check-mark symbol, vertically
 * centred, then a column of title over detail that takes the remaining width. setTexts fills both
 * labels, and title and detail read them back.
 */
#include "HalvaneApp/UI/SuccessBanner.h"

#include <QBoxLayout>
#include <QLabel>

#include "HalvaneApp/UI/Palette.h"
#include "HalvaneApp/UI/SymbolLabel.h"
#include "HalvaneApp/UI/TextLabel.h"
#include "HalvaneApp/UI/TextStyles.h"

namespace halvane {

namespace {

constexpr int padding = 16;
constexpr int radius = 12;
constexpr int symbolSize = 22; // as tall as the title-2 text

} // namespace

SuccessBanner::SuccessBanner(QWidget *parent)
    : Card(Direction::horizontal, padding, radius, parent)
{
    setFill(Palette::withOpacity(Palette::green(), 0.1));
    // Gap between the symbol and the text column; 2 pixels separate the title from the detail
    // below it.
    layout()->setSpacing(12);
    m_title = TextLabel::make(TextStyles::headline(), Palette::primaryText(), this, {}, true);
    m_detail = TextLabel::make(TextStyles::subheadline(), Palette::secondaryText(), this, {}, true);
    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(2);
    texts->addWidget(m_title);
    texts->addWidget(m_detail);
    layout()->addWidget(new SymbolLabel(QStringLiteral("checkmark.circle.fill"), symbolSize, Palette::green(), this), 0,
                        Qt::AlignVCenter);
    // Stretch 1 gives the texts all spare width, so the symbol keeps its own size.
    layout()->addLayout(texts, 1);
}

void SuccessBanner::setTexts(const QString &title, const QString &detail)
{
    m_title->setText(title);
    m_detail->setText(detail);
}

QString SuccessBanner::title() const
{
    return m_title->text();
}

QString SuccessBanner::detail() const
{
    return m_detail->text();
}

} // namespace halvane
