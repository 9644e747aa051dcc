/*
 * Builds the three kinds of restore error and words each for the user. m_first and m_second carry
 * different payloads per kind, as the factories set them, and operator== compares all four fields.
 */
#include "HalvaneCore/Storage/UndoError.h"

namespace halvane {

UndoError::UndoError(Kind kind, QUuid runId, QString first, QString second)
    : m_kind(kind)
    , m_runId(runId)
    , m_first(std::move(first))
    , m_second(std::move(second))
{
}

UndoError UndoError::runNotFound(const QUuid &runId)
{
    return UndoError(Kind::runNotFound, runId, {}, {});
}

UndoError UndoError::fileNoLongerInTrash(QString path)
{
    return UndoError(Kind::fileNoLongerInTrash, {}, std::move(path), {});
}

UndoError UndoError::restorationFailed(QString name, QString reason)
{
    return UndoError(Kind::restorationFailed, {}, std::move(name), std::move(reason));
}

QString UndoError::description() const
{
    switch (m_kind) {
    // The run identifier is shown in upper case without braces.
    case Kind::runNotFound:
        return QStringLiteral("No recorded cleanup run found for ID: ")
            + m_runId.toString(QUuid::WithoutBraces).toUpper();
    case Kind::fileNoLongerInTrash:
        return QStringLiteral("File is no longer in the Trash: '%1'. It may have been permanently emptied by Finder.")
            .arg(m_first);
    case Kind::restorationFailed:
        return QStringLiteral("Could not restore '%1': %2").arg(m_first, m_second);
    }
    // Reached only for a Kind value outside the enumerators.
    return {};
}

} // namespace halvane
