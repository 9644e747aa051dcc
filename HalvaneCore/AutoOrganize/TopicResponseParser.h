#pragma once

#include <QHash>
#include <QSet>
#include <QString>

namespace halvane {

// Reads the language model's reply to a topic request: one JSON object mapping item names
// to folder names, possibly wrapped in prose or a code fence.
class TopicResponseParser final
{
public:
    TopicResponseParser() = delete;

    // The members whose name is exactly one of allowedNames and whose value is a text that
    // TopicNames accepts, mapped to the accepted name. Everything else, and a reply that is
    // not a JSON object, gives nothing. Never fails.
    static QHash<QString, QString> parse(const QString &reply, const QSet<QString> &allowedNames);
};

} // namespace halvane
