#pragma once

#include <QUuid>

#include "HalvaneCore/Foundation/Error.h"

namespace halvane {

// A failed restore. Only runNotFound is thrown; the other cases word per-item problems.
class UndoError final : public Error
{
public:
    enum class Kind {
        runNotFound,         // payload: the run identifier
        fileNoLongerInTrash, // payload: a path
        restorationFailed,   // payload: an item name and a reason
    };

    static UndoError runNotFound(const QUuid &runId);
    static UndoError fileNoLongerInTrash(QString path);
    static UndoError restorationFailed(QString name, QString reason);

    Kind kind() const { return m_kind; }
    QString description() const override;

    friend bool operator==(const UndoError &a, const UndoError &b)
    {
        return a.m_kind == b.m_kind && a.m_runId == b.m_runId && a.m_first == b.m_first && a.m_second == b.m_second;
    }

private:
    UndoError(Kind kind, QUuid runId, QString first, QString second);

    Kind m_kind;
    QUuid m_runId;
    QString m_first;
    QString m_second;
};

} // namespace halvane
