#pragma once

#include "HalvaneApp/UI/Card.h"

class QLabel;

namespace halvane {

// The banner a screen reports a finished run in: the green check, a title in the headline
// style and a detail line under it, on green at opacity 0.1, inset 16, corners of radius 12.
class SuccessBanner final : public Card
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SuccessBanner)

public:
    explicit SuccessBanner(const QString &title, QWidget *parent = nullptr);

    void setDetail(const QString &detail);
    QString title() const;
    QString detail() const;

private:
    QLabel *m_title = nullptr;
    QLabel *m_detail = nullptr;
};

} // namespace halvane
