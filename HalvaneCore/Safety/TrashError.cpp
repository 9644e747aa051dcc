/*
 * Holds a trash failure's kind and one text, and builds its message by putting a fixed prefix for
 * that kind in front of the text.
 */
#include "HalvaneCore/Safety/TrashError.h"

namespace halvane {

TrashError::TrashError(Kind kind, QString payload)
    : m_kind(kind)
    , m_payload(std::move(payload))
{
}

QString TrashError::description() const
{
    switch (m_kind) {
    case Kind::fileNotFound:
        return QStringLiteral("File not found at path: ") + m_payload;
    case Kind::pathValidationFailed:
        return QStringLiteral("Safety validation failed: ") + m_payload;
    case Kind::trashedURLMissing:
        return QStringLiteral("Item was moved to Trash but macOS did not return a valid resulting URL for '")
               + m_payload + QStringLiteral("'.");
    case Kind::underlyingError:
        return QStringLiteral("Trash operation failed: ") + m_payload;
    }
    // A kind outside the enumerators falls back to the bare payload.
    return m_payload;
}

} // namespace halvane
