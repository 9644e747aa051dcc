/*
 * Pulls the span from the first "{" to the last "}" out of a model reply and parses it as JSON.
 * Only members named in allowedNames are kept, and only when their string value passes
 * TopicNames::sanitize.
 */
#include "HalvaneCore/AutoOrganize/TopicResponseParser.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "HalvaneCore/AutoOrganize/TopicNames.h"

namespace halvane {

QHash<QString, QString> TopicResponseParser::parse(const QString &reply, const QSet<QString> &allowedNames)
{
    QString text = reply.trimmed();
    // Prose or a code fence around the object is cut away.
    const qsizetype open = text.indexOf(u'{');
    const qsizetype close = text.lastIndexOf(u'}');
    // Without a "{" before a "}", the whole trimmed reply is parsed as it stands.
    if (open >= 0 && close >= 0 && open < close)
        text = text.mid(open, close - open + 1);

    QHash<QString, QString> topics;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    // Invalid JSON, or JSON that is not an object, gives an empty map.
    if (!document.isObject())
        return topics;
    const QJsonObject object = document.object();
    for (auto member = object.begin(); member != object.end(); ++member) {
        if (!allowedNames.contains(member.key()) || !member.value().isString())
            continue;
        if (const std::optional<QString> name = TopicNames::sanitize(member.value().toString()))
            topics.insert(member.key(), *name);
    }
    return topics;
}

} // namespace halvane
