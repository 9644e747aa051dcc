#pragma once

#include <QWidget>

namespace halvane {

// A veil over a window while a sheet is open on it: it dims what is behind the sheet and
// follows the window's size. The sheet's window modality keeps the window from input.
class DimOverlay final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DimOverlay)

public:
    static constexpr qreal opacity = 0.28;

    explicit DimOverlay(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

} // namespace halvane
