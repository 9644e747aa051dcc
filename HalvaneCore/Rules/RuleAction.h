#pragma once

#include <QJsonObject>
#include <QString>

namespace halvane {

// What a cleanup rule does to a matching item: move it into a folder, move it to the Trash,
// or nothing beyond flagging it for review.
class RuleAction final
{
public:
    enum class Kind {
        moveToFolder,
        moveToTrash,
        reviewOnly,
    };

    // path is the destination folder as written; it may begin with "~".
    static RuleAction moveToFolder(QString path);
    static RuleAction moveToTrash();
    static RuleAction reviewOnly();

    Kind kind() const { return m_kind; }
    // The destination folder of moveToFolder; empty for the other cases.
    const QString &path() const { return m_path; }

    // {"type": "moveToFolder", "path": …}, {"type": "moveToTrash"} or {"type": "reviewOnly"}.
    QJsonObject toJson() const;
    // "type" must be text; "moveToTrash" and "moveToFolder" (which then needs a text "path")
    // name their cases, and every other word reads as reviewOnly, so an action a later
    // version adds is never carried out by this one. Throws JsonError.
    static RuleAction fromJson(const QJsonObject &object);

    friend bool operator==(const RuleAction &, const RuleAction &) = default;

private:
    RuleAction(Kind kind, QString path);

    Kind m_kind;
    QString m_path;
};

} // namespace halvane
