#pragma once

#include <QColor>
#include <QFrame>

class QBoxLayout;

namespace halvane {

// A rounded panel on the control background. Lay its content out in layout(), which is
// inset by the card's padding.
class Card : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Card)

public:
    enum class Direction { vertical, horizontal };

    Card(Direction direction, int padding, int cornerRadius, QWidget *parent = nullptr);

    QBoxLayout *layout() const { return m_layout; }
    void setFill(const QColor &fill);
    // An outline drawn along the card's edge (no outline when invalid).
    void setOutline(const QColor &outline);
    int cornerRadius() const { return m_cornerRadius; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QBoxLayout *m_layout = nullptr;
    int m_cornerRadius;
    QColor m_fill;
    QColor m_outline;
};

} // namespace halvane
