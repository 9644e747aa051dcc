#include "HalvaneApp/Dashboard/CategoryCard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "HalvaneApp/Dashboard/TruncatingLabel.h"
#include "HalvaneApp/UI/Badge.h"
#include "HalvaneApp/UI/Palette.h"
#include "HalvaneApp/UI/SymbolLabel.h"
#include "HalvaneApp/UI/TextStyles.h"

namespace halvane {

namespace {

constexpr int padding = 14;
constexpr qreal cornerRadius = 10;
constexpr int symbolSize = 20;

} // namespace

CategoryCard::CategoryCard(ScanCategory category, const QString &badgeWord, const QColor &badgeColor,
                           QWidget *parent)
    : QAbstractButton(parent)
    , m_category(category)
    , m_badge(new Badge(badgeWord, badgeColor, this))
    , m_name(new TruncatingLabel(ScanCategories::displayName(category), this))
    , m_bytes(new QLabel(this))
{
    // Free to shrink (see minimumSizeHint), of the height its content needs.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(ScanCategories::displayName(category));

    auto *symbol = new SymbolLabel(ScanCategories::systemImage(category), symbolSize, Palette::accent(), this);
    m_name->setFont(TextStyles::subheadline());
    m_bytes->setFont(TextStyles::bold(TextStyles::headline()));

    auto *topRow = new QHBoxLayout;
    topRow->addWidget(symbol, 0, Qt::AlignVCenter);
    topRow->addStretch(1);
    topRow->addWidget(m_badge, 0, Qt::AlignVCenter);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(10);
    layout->addLayout(topRow);
    layout->addWidget(m_name);
    layout->addWidget(m_bytes);

    // The labels are only drawing: a press anywhere on the panel belongs to the card.
    for (QWidget *child : {static_cast<QWidget *>(symbol), static_cast<QWidget *>(m_badge),
                           static_cast<QWidget *>(m_name), static_cast<QWidget *>(m_bytes)})
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (QLabel *text : {static_cast<QLabel *>(m_name), m_bytes}) {
        QPalette colors = text->palette();
        colors.setColor(QPalette::WindowText, Palette::primaryText());
        text->setPalette(colors);
    }
}

QString CategoryCard::displayName() const
{
    return m_name->text();
}

QString CategoryCard::badgeWord() const
{
    return m_badge->text();
}

QColor CategoryCard::badgeColor() const
{
    return m_badge->color();
}

QString CategoryCard::bytesText() const
{
    return m_bytes->text();
}

void CategoryCard::setBytesText(const QString &text)
{
    m_bytes->setText(text);
}

QSize CategoryCard::sizeHint() const
{
    return QSize(minimumWidth, layout()->sizeHint().height());
}

// No minimum width of its own: the grid picks its column count from the width it gets,
// which must therefore be free to shrink below the current columns.
QSize CategoryCard::minimumSizeHint() const
{
    return QSize(0, layout()->minimumSize().height());
}

void CategoryCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    painter.fillPath(shape, Palette::controlBackground());
    // A plain button shows only that it is held down.
    if (isDown())
        painter.fillPath(shape, Palette::withOpacity(Palette::primaryText(), 0.06));
    if (hasFocus()) {
        painter.setPen(QPen(Palette::withOpacity(Palette::accent(), 0.6), 2));
        painter.drawPath(shape);
    }
}

} // namespace halvane
