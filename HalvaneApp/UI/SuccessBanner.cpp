#include "HalvaneApp/UI/SuccessBanner.h"

#include <QBoxLayout>
#include <QLabel>

#include "HalvaneApp/UI/Palette.h"
#include "HalvaneApp/UI/SymbolLabel.h"
#include "HalvaneApp/UI/TextLabel.h"
#include "HalvaneApp/UI/TextStyles.h"

namespace halvane {

SuccessBanner::SuccessBanner(const QString &title, QWidget *parent)
    : Card(Direction::horizontal, 16, 12, parent)
{
    setFill(Palette::withOpacity(Palette::green(), 0.1));
    layout()->setSpacing(12);
    layout()->addWidget(new SymbolLabel(QStringLiteral("checkmark.circle.fill"), 22, Palette::green(), this), 0,
                        Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(2);
    m_title = TextLabel::make(TextStyles::headline(), Palette::primaryText(), this, title, true);
    m_detail = TextLabel::make(TextStyles::subheadline(), Palette::secondaryText(), this, {}, true);
    texts->addWidget(m_title);
    texts->addWidget(m_detail);
    layout()->addLayout(texts, 1);
}

void SuccessBanner::setDetail(const QString &detail)
{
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
