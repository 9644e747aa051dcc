#pragma once

#include <QStringList>
#include <QWidget>

class QHBoxLayout;
class QLabel;

namespace halvane {

class LocalizationManager;

// The disk as one bar of three segments (system and apps, reclaimable, free) with a legend
// line below. It holds the counts it was built with; its owner builds a new bar when the
// counts change.
class DiskUsageBar final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DiskUsageBar)

public:
    static constexpr int barHeight = 24;
    static constexpr int segmentSpacing = 2;
    static constexpr qreal cornerRadius = 8;

    // Widths of the three segments in a bar of a given width. The free segment takes what
    // the first two and the two gaps leave, down to 0; the first two are not capped, so
    // their excess is cut off at the bar's right end.
    struct Segments
    {
        qreal system = 0;
        qreal reclaimable = 0;
        qreal free = 0;
    };

    // Clamps the counts as the constructor does. The free byte count plays no part: it is
    // only shown in the legend.
    static Segments segmentWidths(qint64 totalBytes, qint64 usedBytes, qint64 reclaimableBytes, qreal width);

    // The total becomes at least 1 (no division by zero), the other counts at least 0.
    DiskUsageBar(qint64 totalBytes, qint64 usedBytes, qint64 reclaimableBytes, qint64 freeBytes,
                 LocalizationManager &localization, QWidget *parent = nullptr);

    qint64 totalBytes() const { return m_totalBytes; }
    qint64 usedBytes() const { return m_usedBytes; }
    qint64 reclaimableBytes() const { return m_reclaimableBytes; }
    qint64 freeBytes() const { return m_freeBytes; }
    // Used minus reclaimable, at least 0.
    qint64 systemBytes() const;

    Segments segments() const;
    QRect barRect() const;

    // What the legend shows, in legend order (system and apps, reclaimable, free).
    QStringList legendTitles() const;
    QStringList legendValues() const;
    QString totalText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct LegendEntry
    {
        QLabel *title = nullptr;
        QLabel *value = nullptr;
    };

    LegendEntry addLegendItem(QHBoxLayout *row, qint64 bytes, const QColor &color);
    void retitle();

    LocalizationManager &m_localization;
    qint64 m_totalBytes;
    qint64 m_usedBytes;
    qint64 m_reclaimableBytes;
    qint64 m_freeBytes;
    LegendEntry m_systemEntry;
    LegendEntry m_reclaimableEntry;
    LegendEntry m_freeEntry;
    QLabel *m_total = nullptr;
};

} // namespace halvane
