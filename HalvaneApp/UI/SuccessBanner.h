#pragma once

#include "HalvaneApp/UI/Card.h"

class QLabel;

namespace halvane {

// The green strip that reports a finished run: a check mark, a title and a line of detail
// under it, across the whole width.
class SuccessBanner final : public Card
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SuccessBanner)

public:
    explicit SuccessBanner(QWidget *parent = nullptr);

    void setTexts(const QString &title, const QString &detail);
    QString title() const;
    QString detail() const;

private:
    QLabel *m_title = nullptr;
    QLabel *m_detail = nullptr;
};

} // namespace halvane
