#pragma once

#include <QColor>
#include <QLabel>

namespace halvane {

// A short word in a capsule: the text in the colour, on the colour at opacity 0.15.
class Badge final : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Badge)

public:
    Badge(const QString &text, const QColor &color, QWidget *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
};

} // namespace halvane
