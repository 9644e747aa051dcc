#pragma once

#include <QString>

namespace halvane {

// The key's text in the current interface language, else its English text, else the key.
// Safe to call from any thread.
QString localized(const QString &key);

inline QString localized(const char *key)
{
    return localized(QString::fromLatin1(key));
}

} // namespace halvane
