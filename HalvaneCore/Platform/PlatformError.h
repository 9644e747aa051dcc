#pragma once

#include "HalvaneCore/Foundation/Error.h"

namespace halvane {

// A failure reported by the operating system, with its own description.
class PlatformError final : public Error
{
public:
    explicit PlatformError(QString description, int code = 0);
    // The description of errno value code ("No such file or directory"), after a context.
    static PlatformError fromErrno(int code, const QString &context);

    int code() const { return m_code; }
    QString description() const override { return m_description; }

private:
    QString m_description;
    int m_code;
};

} // namespace halvane
