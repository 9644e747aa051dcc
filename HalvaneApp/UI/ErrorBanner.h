#pragma once

#include "HalvaneApp/UI/Card.h"

class QLabel;

namespace halvane {

// The banner a screen shows a failure in: the warning symbol and the message, both in red,
// on red at opacity 0.1, inset 12, corners of radius 8. It has no button: the screen hides
// it when it clears the message.
class ErrorBanner final : public Card
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ErrorBanner)

public:
    explicit ErrorBanner(QWidget *parent = nullptr);

    // Shown verbatim, never looked up as a key.
    void setMessage(const QString &message);
    QString message() const;

private:
    QLabel *m_message = nullptr;
};

} // namespace halvane
