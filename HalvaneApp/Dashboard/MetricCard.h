#pragma once

#include "HalvaneApp/UI/Card.h"

class QLabel;

namespace halvane {

// A figure of the overview: a symbol on a tinted tile, a caption title and a large value.
class MetricCard final : public Card
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MetricCard)

public:
    MetricCard(const QString &symbolName, const QColor &color, QWidget *parent = nullptr);

    QString title() const;
    void setTitle(const QString &title);
    QString value() const;
    void setValue(const QString &value);

private:
    QLabel *m_title = nullptr;
    QLabel *m_value = nullptr;
};

} // namespace halvane
