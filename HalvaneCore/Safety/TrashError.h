#pragma once

#include "HalvaneCore/Foundation/Error.h"

namespace halvane {

// A failed move to the Trash. Each case carries one text and reads as a fixed prefix
// followed by it.
class TrashError final : public Error
{
public:
    enum class Kind {
        fileNotFound,         // payload: the item's path
        pathValidationFailed, // payload: the path-safety error's description
        trashedURLMissing,    // payload: the item's path
        underlyingError,      // payload: the platform error's description
    };

    TrashError(Kind kind, QString payload);

    Kind kind() const { return m_kind; }
    const QString &payload() const { return m_payload; }
    QString description() const override;

    friend bool operator==(const TrashError &a, const TrashError &b)
    {
        return a.m_kind == b.m_kind && a.m_payload == b.m_payload;
    }

private:
    Kind m_kind;
    QString m_payload;
};

} // namespace halvane
