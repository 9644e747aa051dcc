#pragma once

#include "HalvaneApp/UI/Card.h"

class QLabel;

namespace halvane {

// The red strip a screen shows an error's sentence in: a warning symbol and the message,
// which wraps and is never cut, across the whole width. It has no button: it goes when the
// screen clears the message.
class ErrorBanner final : public Card
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ErrorBanner)

public:
    explicit ErrorBanner(QWidget *parent = nullptr);

    void setMessage(const QString &message);
    QString message() const;

private:
    QLabel *m_message = nullptr;
};

} // namespace halvane
