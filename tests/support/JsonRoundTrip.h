#pragma once

#include <QJsonObject>

#include "HalvaneCore/Foundation/Json.h"

namespace halvane::testing {

// The object as another process would read it back: written to compact bytes and parsed.
inline QJsonObject throughBytes(const QJsonObject &object)
{
    return json::objectFromBytes(json::toBytes(object));
}

// A copy of the object with one key taken out or replaced.
inline QJsonObject without(QJsonObject object, const QString &key)
{
    object.remove(key);
    return object;
}

inline QJsonObject with(QJsonObject object, const QString &key, const QJsonValue &value)
{
    object.insert(key, value);
    return object;
}

} // namespace halvane::testing
