#pragma once

#include <QSet>
#include <QString>

namespace halvane {

// Words of a text, as the request parser and the category tables read them.
class TextWords final
{
public:
    TextWords() = delete;

    // The pieces between characters that are neither letters nor numbers, in every script.
    static QSet<QString> of(const QString &text);
};

} // namespace halvane
