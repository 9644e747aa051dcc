#pragma once

#include "HalvaneCore/Foundation/Error.h"

namespace halvane {

// A JSON record that cannot be read: a missing required key, a value of the wrong type,
// an integer that is not integral or out of range, an unknown enumeration text.
class JsonError final : public Error
{
public:
    explicit JsonError(QString key, QString reason);
    // A value of another shape than the reader expects, with the reader's own sentence as
    // the whole description ("Invalid number of keys found, expected one.").
    static JsonError typeMismatch(QString key, QString description);

    const QString &key() const { return m_key; }
    const QString &reason() const { return m_reason; }
    QString description() const override;

private:
    QString m_key;
    QString m_reason;
    bool m_reasonIsDescription = false;
};

} // namespace halvane
