/*
 * Builds and paints the free-space strip: three stat columns for current free space, selected size
 * and projected free space, joined by plus and arrow symbols and centred by stretches on both
 * sides. statItem creates each column and returns its caption and figure labels through reference
 * parameters, which the constructor stores in the members. setFigures keeps the two byte counts
 * and formats all three figures, taking the projected one from projectedFreeBytes. retranslate
 * fills the captions from localized keys; it runs at construction and again whenever the owner
 * calls it.
 */
#include "HalvaneApp/Cleanup/SpacePreview.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include "HalvaneApp/UI/Palette.h"
#include "HalvaneApp/UI/SymbolLabel.h"
#include "HalvaneApp/UI/TextStyles.h"
#include "HalvaneCore/Localization/Localized.h"
#include "HalvaneCore/Foundation/ByteCountFormatter.h"

namespace halvane {

namespace {

void setTextColor(QLabel *label, const QColor &color)
{
    // Setting WindowText, the role QLabel draws its text in, recolours only this label.
    QPalette colors = label->palette();
    colors.setColor(QPalette::WindowText, color);
    label->setPalette(colors);
}

} // namespace

SpacePreview::SpacePreview(QWidget *parent)
    : QFrame(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 14, 14, 14);
    row->setSpacing(24);
    row->addStretch(1);
    // The current figure's colour is the secondary one, which draws its figure in the primary.
    row->addWidget(statItem(QStringLiteral("internaldrive"), Palette::secondaryText(), m_currentCaption,
                            m_currentFigure));
    // This overrides the column colour that statItem gave the figure, while the symbol keeps the
    // secondary colour.
    setTextColor(m_currentFigure, Palette::primaryText());
    row->addWidget(new SymbolLabel(QStringLiteral("plus"), 16, Palette::secondaryText(), this));
    row->addWidget(statItem(QStringLiteral("trash.circle.fill"), Palette::orange(), m_selectedCaption,
                            m_selectedFigure));
    row->addWidget(new SymbolLabel(QStringLiteral("arrow.right"), 16, Palette::secondaryText(), this));
    row->addWidget(statItem(QStringLiteral("arrow.triangle.2.circlepath"), Palette::green(), m_projectedCaption,
                            m_projectedFigure));
    row->addStretch(1);
    retranslate();
    // The labels show formatted zeros instead of nothing until the owner supplies real figures.
    setFigures(0, 0);
}

// The labels are parented to the returned column, and the caller receives pointers to them through
// caption and figure. The symbol and figure take the column colour, while the caption is always
// secondary.
QWidget *SpacePreview::statItem(const QString &symbol, const QColor &color, QLabel *&caption, QLabel *&figure)
{
    auto *item = new QWidget(this);
    auto *column = new QVBoxLayout(item);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto *top = new QHBoxLayout;
    top->setSpacing(6);
    top->addStretch(1);
    top->addWidget(new SymbolLabel(symbol, 14, color, item));
    caption = new QLabel(item);
    caption->setFont(TextStyles::caption());
    setTextColor(caption, Palette::secondaryText());
    top->addWidget(caption);
    top->addStretch(1);
    column->addLayout(top);
    figure = new QLabel(item);
    figure->setFont(TextStyles::bold(TextStyles::headline()));
    figure->setAlignment(Qt::AlignCenter);
    setTextColor(figure, color);
    column->addWidget(figure);
    return item;
}

// For example, setFigures(10000000000, 2500000000) stores both values and shows a projected figure
// of 12500000000 bytes. Each of the three figures passes through formattedByteCount.
void SpacePreview::setFigures(qint64 currentFreeBytes, qint64 selectedCleanupBytes)
{
    m_currentFreeBytes = currentFreeBytes;
    m_selectedCleanupBytes = selectedCleanupBytes;
    m_currentFigure->setText(formattedByteCount(currentFreeBytes));
    m_selectedFigure->setText(formattedByteCount(selectedCleanupBytes));
    m_projectedFigure->setText(formattedByteCount(projectedFreeBytes()));
}

void SpacePreview::retranslate()
{
    m_currentCaption->setText(localized("preview.current_free"));
    m_selectedCaption->setText(localized("preview.selected_size"));
    m_projectedCaption->setText(localized("preview.projected_free"));
}

void SpacePreview::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The rectangle is inset by half a pixel so that the 1-pixel outline falls on whole pixels and
    // is not clipped at the edges.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    // The fill is the control background at 80% opacity, and the outline is secondary text at 20%.
    painter.fillPath(shape, Palette::withOpacity(Palette::controlBackground(), 0.8));
    painter.setPen(QPen(Palette::withOpacity(Palette::secondaryText(), 0.2), 1));
    painter.drawPath(shape);
}

} // namespace halvane
