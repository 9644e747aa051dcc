#pragma once

#include "HalvaneCore/Foundation/Error.h"

namespace halvane {

// A refusal by the path-safety gate. Each case carries the path it concerns and reads as
// one fixed English sentence.
class SecurityError final : public Error
{
public:
    enum class Kind {
        protectedPath,                 // payload: the canonical path
        pathTraversalAttempt,          // payload: the path as given
        symlinkEscapesAllowedBoundary, // payload: the path as given, then its canonical path
        emptyPath,
        permanentDeletionForbidden,
    };

    static SecurityError protectedPath(QString canonicalPath);
    static SecurityError pathTraversalAttempt(QString path);
    static SecurityError symlinkEscapesAllowedBoundary(QString path, QString canonicalPath);
    static SecurityError emptyPath();
    static SecurityError permanentDeletionForbidden();

    Kind kind() const { return m_kind; }
    const QString &path() const { return m_path; }
    const QString &canonicalPath() const { return m_canonicalPath; }
    QString description() const override;

    friend bool operator==(const SecurityError &a, const SecurityError &b)
    {
        return a.m_kind == b.m_kind && a.m_path == b.m_path && a.m_canonicalPath == b.m_canonicalPath;
    }

private:
    SecurityError(Kind kind, QString path, QString canonicalPath);

    Kind m_kind;
    QString m_path;
    QString m_canonicalPath;
};

} // namespace halvane
