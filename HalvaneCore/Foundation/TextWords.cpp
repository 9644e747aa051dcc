/*
 * Collects the distinct runs of letters and digits, walking code points so that a letter beyond
 * U+FFFF counts as one character; any other character ends a word.
 */
#include "HalvaneCore/Foundation/TextWords.h"

namespace halvane {

QSet<QString> TextWords::of(const QString &text)
{
    QSet<QString> words;
    QString word;
    for (const char32_t codePoint : text.toUcs4()) {
        if (QChar::isLetterOrNumber(codePoint)) {
            word.append(QChar::fromUcs4(codePoint));
        } else if (!word.isEmpty()) {
            words.insert(word);
            word.clear();
        }
    }
    if (!word.isEmpty())
        words.insert(word);
    return words;
}

} // namespace halvane
