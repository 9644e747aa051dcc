#pragma once

#include <QLabel>

namespace halvane {

// One line of text that asks for its full width but, when the layout has less to give,
// ends in "…" instead of pushing its neighbours out of view. text() stays the full text.
class TruncatingLabel final : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TruncatingLabel)

public:
    explicit TruncatingLabel(const QString &text = {}, QWidget *parent = nullptr);

    // The text as drawn at the current width.
    QString shownText() const;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace halvane
