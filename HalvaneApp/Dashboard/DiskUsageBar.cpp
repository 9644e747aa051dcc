/*
 * Draws disk usage as a three-segment bar painted straight into the widget's top barHeight pixels,
 * with a laid-out legend row underneath. The constructor clamps the counts once and formats the
 * legend values once. segmentWidths turns the counts into pixel widths, and paintEvent fills the
 * segments from the left inside a rounded clip. The reclaimable and free titles follow the
 * interface language through retitle; the system title is set once.
 */
#include "HalvaneApp/Dashboard/DiskUsageBar.h"

#include <algorithm>
#include <cmath>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "HalvaneApp/Dashboard/TruncatingLabel.h"
#include "HalvaneApp/UI/Palette.h"
#include "HalvaneApp/UI/TextStyles.h"
#include "HalvaneCore/Localization/LocalizationManager.h"
#include "HalvaneCore/Foundation/ByteCountFormatter.h"

namespace halvane {

namespace {

constexpr int dotDiameter = 10;
constexpr int legendSpacing = 10;

QColor systemColor() { return Palette::withOpacity(Palette::primaryText(), 0.7); }
QColor freeSegmentColor() { return Palette::withOpacity(Palette::secondaryText(), 0.2); }
// The legend's dot is darker than the free segment, so that it stays visible on its own.
QColor freeDotColor() { return Palette::withOpacity(Palette::secondaryText(), 0.4); }

// Scales a byte count to a width in pixels. Example: 250 of 1000 bytes in a 400 px bar gives 100
// px. A NaN or negative result becomes 0.
qreal shareOf(qint64 bytes, qint64 totalBytes, qreal width)
{
    const double share = static_cast<double>(bytes) / static_cast<double>(totalBytes) * width;
    return std::isnan(share) || share < 0 ? 0.0 : share;
}

QLabel *dot(const QColor &color, QWidget *parent)
{
    // The dot is drawn at twice its size (20 × 20 px), and the device pixel ratio of 2 shows it at
    // 10 logical pixels, so its edge stays sharp on high-density screens.
    constexpr qreal scale = 2;
    QPixmap pixmap(qRound(dotDiameter * scale), qRound(dotDiameter * scale));
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawEllipse(QRectF(0, 0, pixmap.width(), pixmap.height()));
    }
    pixmap.setDevicePixelRatio(scale);
    auto *label = new QLabel(parent);
    label->setPixmap(pixmap);
    label->setFixedSize(dotDiameter, dotDiameter);
    return label;
}

void setTextColor(QLabel *label, const QColor &color)
{
    QPalette colors = label->palette();
    colors.setColor(QPalette::WindowText, color);
    label->setPalette(colors);
}

} // namespace

// Example: total 1000, used 600, reclaimable 200, width 400. System is 400 bytes → 160 px,
// reclaimable is 80 px, and free is 400 − 160 − 80 − 4 = 156 px. If reclaimable exceeds used,
// system becomes 0.
DiskUsageBar::Segments DiskUsageBar::segmentWidths(qint64 totalBytes, qint64 usedBytes, qint64 reclaimableBytes,
                                                   qreal width)
{
    totalBytes = std::max<qint64>(totalBytes, 1);
    usedBytes = std::max<qint64>(usedBytes, 0);
    reclaimableBytes = std::max<qint64>(reclaimableBytes, 0);
    // Both are non-negative here, so the difference cannot overflow.
    const qint64 systemBytes = std::max<qint64>(usedBytes - reclaimableBytes, 0);

    Segments segments;
    segments.system = shareOf(systemBytes, totalBytes, width);
    segments.reclaimable = shareOf(reclaimableBytes, totalBytes, width);
    // The two 2 px gaps between segments come out of the free segment's width.
    segments.free = std::max<qreal>(width - segments.system - segments.reclaimable - 2 * segmentSpacing, 0);
    return segments;
}

DiskUsageBar::DiskUsageBar(qint64 totalBytes, qint64 usedBytes, qint64 reclaimableBytes, qint64 freeBytes,
                           LocalizationManager &localization, QWidget *parent)
    : QWidget(parent)
    , m_localization(localization)
    , m_totalBytes(std::max<qint64>(totalBytes, 1))
    , m_usedBytes(std::max<qint64>(usedBytes, 0))
    , m_reclaimableBytes(std::max<qint64>(reclaimableBytes, 0))
    , m_freeBytes(std::max<qint64>(freeBytes, 0))
{
    // Each legend entry is created with the count it shows formatted at once. Only the titles
    // change later.
    auto *legend = new QHBoxLayout;
    legend->setSpacing(20);
    m_systemEntry = addLegendItem(legend, systemBytes(), systemColor());
    m_reclaimableEntry = addLegendItem(legend, m_reclaimableBytes, Palette::orange());
    m_freeEntry = addLegendItem(legend, m_freeBytes, freeDotColor());
    legend->addStretch(1);
    m_total = new QLabel(QStringLiteral("Total: ") + formattedByteCount(m_totalBytes), this);
    m_total->setFont(TextStyles::caption());
    setTextColor(m_total, Palette::secondaryText());
    legend->addWidget(m_total, 0, Qt::AlignVCenter);

    // The bar itself is painted into the space kept free at the top.
    auto *layout = new QVBoxLayout(this);
    // The top margin reserves the painted bar plus a gap, 24 + 10 = 34 px, so the legend starts
    // below the bar.
    layout->setContentsMargins(0, barHeight + legendSpacing, 0, 0);
    layout->addLayout(legend);

    // The system title is set only here and is not part of retitle, so it stays English after a
    // language change.
    m_systemEntry.title->setText(QStringLiteral("System & Apps"));
    retitle();
    connect(&m_localization, &LocalizationManager::currentLanguageChanged, this, &DiskUsageBar::retitle);
}

qint64 DiskUsageBar::systemBytes() const
{
    // The same subtraction as in segmentWidths, so the legend and the bar agree.
    return std::max<qint64>(m_usedBytes - m_reclaimableBytes, 0);
}

DiskUsageBar::LegendEntry DiskUsageBar::addLegendItem(QHBoxLayout *row, qint64 bytes, const QColor &color)
{
    auto *item = new QHBoxLayout;
    item->setSpacing(6);
    LegendEntry entry;
    // Titles give way first when the row is short, the figures stay whole.
    entry.title = new TruncatingLabel({}, this);
    entry.title->setFont(TextStyles::caption());
    setTextColor(entry.title, Palette::secondaryText());
    entry.value = new QLabel(formattedByteCount(bytes), this);
    entry.value->setFont(TextStyles::bold(TextStyles::caption()));
    setTextColor(entry.value, Palette::primaryText());
    item->addWidget(dot(color, this), 0, Qt::AlignVCenter);
    item->addWidget(entry.title, 0, Qt::AlignVCenter);
    item->addWidget(entry.value, 0, Qt::AlignVCenter);
    row->addLayout(item);
    return entry;
}

void DiskUsageBar::retitle()
{
    m_reclaimableEntry.title->setText(m_localization.string(QStringLiteral("dashboard.reclaimable_now")));
    m_freeEntry.title->setText(m_localization.string(QStringLiteral("preview.current_free")));
}

DiskUsageBar::Segments DiskUsageBar::segments() const
{
    // The bar spans the widget's full width, so the segments are recomputed at each paint for the
    // current width.
    return segmentWidths(m_totalBytes, m_usedBytes, m_reclaimableBytes, barRect().width());
}

QRect DiskUsageBar::barRect() const
{
    return QRect(0, 0, width(), barHeight);
}

QStringList DiskUsageBar::legendTitles() const
{
    return {m_systemEntry.title->text(), m_reclaimableEntry.title->text(), m_freeEntry.title->text()};
}

QStringList DiskUsageBar::legendValues() const
{
    return {m_systemEntry.value->text(), m_reclaimableEntry.value->text(), m_freeEntry.value->text()};
}

QString DiskUsageBar::totalText() const
{
    return m_total->text();
}

void DiskUsageBar::paintEvent(QPaintEvent *)
{
    const QRectF bar = barRect();
    const Segments widths = segments();

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(bar, cornerRadius, cornerRadius);
    painter.setClipPath(clip);

    // Side by side from the left edge; whatever passes the right edge is clipped away.
    qreal x = bar.left();
    painter.fillRect(QRectF(x, bar.top(), widths.system, bar.height()), systemColor());
    // x advances by the gap even when a segment is 0 wide. With no system bytes, the orange
    // segment therefore starts at x = 2.
    x += widths.system + segmentSpacing;
    painter.fillRect(QRectF(x, bar.top(), widths.reclaimable, bar.height()), Palette::orange());
    x += widths.reclaimable + segmentSpacing;
    painter.fillRect(QRectF(x, bar.top(), widths.free, bar.height()), freeSegmentColor());
}

} // namespace halvane
