#pragma once

#include "HalvaneApp/UI/Card.h"

namespace halvane {

// A warning strip: a horizontal card on the colour at opacity 0.1, outlined in the colour
// at opacity 0.3, inset 12, corners of radius 10.
class Banner final : public Card
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Banner)

public:
    explicit Banner(const QColor &color, QWidget *parent = nullptr);
};

} // namespace halvane
