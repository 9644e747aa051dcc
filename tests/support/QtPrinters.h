/*
 * Lets GoogleTest show QString and QStringList in failure messages as quoted UTF-8 text, lists in
 * brackets separated by commas.
 */
#pragma once

#include <ostream>

#include <QString>
#include <QStringList>

// Readable GoogleTest failure messages for Qt's text types.
inline void PrintTo(const QString &text, std::ostream *stream)
{
    *stream << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList &texts, std::ostream *stream)
{
    *stream << '[';
    for (qsizetype index = 0; index < texts.size(); ++index)
        *stream << (index ? ", " : "") << '"' << texts.at(index).toStdString() << '"';
    *stream << ']';
}
