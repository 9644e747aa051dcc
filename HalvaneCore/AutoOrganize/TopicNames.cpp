/*
 * Turns a model's text into one folder name. sanitize splits the text into words at separator and
 * white-space characters, rejoins them with single spaces and trims dots and spaces from both
 * ends. It refuses an empty result, or one whose length in graphemes (counted by graphemeCount)
 * exceeds maxLength.
 */
#include "HalvaneCore/AutoOrganize/TopicNames.h"

#include <QStringList>
#include <QTextBoundaryFinder>

namespace halvane {

namespace {

bool becomesSpace(char32_t character)
{
    switch (character) {
    case U'/':
    case U':':
    case U'\\':
    case U'\u0085':
    case U'\u2028':
    case U'\u2029':
        return true;
    default:
        break;
    }
    // Cc holds NUL and the line feed to carriage return; Cf the invisible format marks.
    const QChar::Category category = QChar::category(character);
    return category == QChar::Other_Control || category == QChar::Other_Format;
}

qsizetype graphemeCount(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    // Each boundary after the start closes one grapheme. "ab" gives boundaries 1 and 2 and a count
    // of 2, while an "e" followed by a combining accent counts as 1. toNextBoundary returns -1
    // past the end, which ends the loop.
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

} // namespace

std::optional<QString> TopicNames::sanitize(const QString &text)
{
    QStringList words;
    QString word;
    // Whole code points come from toUcs4, so a surrogate pair is tested as one character.
    for (const char32_t character : text.toUcs4()) {
        // QChar::isSpace is Unicode's White_Space property.
        if (becomesSpace(character) || QChar::isSpace(character)) {
            if (!word.isEmpty())
                words.append(std::exchange(word, QString()));
            continue;
        }
        word += QString::fromUcs4(&character, 1);
    }
    if (!word.isEmpty())
        words.append(word);
    QString name = words.join(QLatin1Char(' '));

    qsizetype first = 0;
    qsizetype end = name.size();
    const auto isTrimmed = [](QChar character) { return character == u'.' || character == u' '; };
    // For example, "..Travel.." becomes "Travel"; inner dots stay.
    while (first < end && isTrimmed(name.at(first)))
        ++first;
    while (end > first && isTrimmed(name.at(end - 1)))
        --end;
    name = name.mid(first, end - first);

    // Length is checked after trimming, so trimmed dots do not count toward maxLength.
    if (name.isEmpty() || graphemeCount(name) > maxLength)
        return std::nullopt;
    return name;
}

} // namespace halvane
