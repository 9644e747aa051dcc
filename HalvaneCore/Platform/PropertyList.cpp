/*
 * Turns property lists into Qt values and parses the text form of strings tables. fromData picks
 * libplist's binary or XML reader, hands the root to PlistPointer, and converts the tree through
 * toMap and toVariant, which call each other and drop node types they do not know as well as nodes
 * deeper than 64. readFile and readStringsFile both go through readSmallFile's 16 MiB limit.
 * readStringsFile tries a property list first when the leading bytes look like one, otherwise
 * decodes the bytes and runs StringsTextParser, then keeps only text values.
 */
#include "HalvaneCore/Platform/PropertyList.h"

#include <cstdlib>
#include <memory>

#include <plist/plist.h>

#include <QFile>
#include <QStringDecoder>
#include <QVariantList>

namespace halvane {

namespace {

// An information dictionary is a few kilobytes; anything this large is not one.
constexpr qint64 maximumFileSize = 16 * 1024 * 1024;

struct PlistDeleter
{
    // Lets unique_ptr free a whole libplist tree, children included, on every return path.
    void operator()(void *node) const { plist_free(static_cast<plist_t>(node)); }
};
using PlistPointer = std::unique_ptr<void, PlistDeleter>;

// libplist hands out strings allocated with malloc.
QString takeText(char *text)
{
    // A null pointer gives a null QString; std::free of null does nothing, so both cases are
    // released the same way.
    QString result = text ? QString::fromUtf8(text) : QString();
    std::free(text);
    return result;
}

// Declared ahead because toMap and toVariant call each other.
std::optional<QVariant> toVariant(plist_t node, int depth);

// The dictionary keeps the depth of its caller; each value is converted at depth plus one. A value
// that does not convert drops its key from the map.
QVariantMap toMap(plist_t dictionary, int depth)
{
    QVariantMap map;
    plist_dict_iter iterator = nullptr;
    plist_dict_new_iter(dictionary, &iterator);
    // No iterator means nothing can be walked: an empty map, not a failure.
    if (!iterator)
        return map;
    for (;;) {
        char *key = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(dictionary, iterator, &key, &value);
        // A null key marks the end of the dictionary.
        if (!key) {
            break;
        }
        const QString name = takeText(key);
        if (std::optional<QVariant> converted = toVariant(value, depth + 1))
            map.insert(name, std::move(*converted));
    }
    std::free(iterator);
    return map;
}

std::optional<QVariant> toVariant(plist_t node, int depth)
{
    // Deeply nested input is not an information dictionary; stop before the stack does.
    if (!node || depth > 64)
        return std::nullopt;
    switch (plist_get_node_type(node)) {
    case PLIST_STRING: {
        char *text = nullptr;
        plist_get_string_val(node, &text);
        return QVariant(takeText(text));
    }
    case PLIST_BOOLEAN: {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return QVariant(value != 0);
    }
    case PLIST_UINT: {
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        // Negative integers are stored in two's complement.
        return QVariant(static_cast<qint64>(value));
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return QVariant(value);
    }
    case PLIST_DATA: {
        char *bytes = nullptr;
        uint64_t length = 0;
        plist_get_data_val(node, &bytes, &length);
        // The bytes are copied into the QByteArray before the buffer is freed.
        QByteArray data(bytes, static_cast<qsizetype>(length));
        std::free(bytes);
        return QVariant(data);
    }
    case PLIST_ARRAY: {
        QVariantList list;
        const uint32_t size = plist_array_get_size(node);
        for (uint32_t index = 0; index < size; ++index) {
            if (std::optional<QVariant> converted = toVariant(plist_array_get_item(node, index), depth + 1))
                list.append(std::move(*converted));
        }
        return QVariant(list);
    }
    case PLIST_DICT:
        return QVariant(toMap(node, depth));
    // Dates and any other node type give nullopt, and the caller leaves them out.
    default:
        return std::nullopt;
    }
}

std::optional<QByteArray> readSmallFile(const QString &path)
{
    QFile file(path);
    // The size is checked first to refuse a large file without reading it.
    if (!file.open(QIODevice::ReadOnly) || file.size() > maximumFileSize)
        return std::nullopt;
    // Reading one byte past the limit catches a file that grew after open or reported a smaller
    // size: 16 MiB plus one byte read means refused.
    QByteArray data = file.read(maximumFileSize + 1);
    if (data.size() > maximumFileSize)
        return std::nullopt;
    return data;
}

QString decodeText(const QByteArray &data)
{
    // The encoding is taken from a byte order mark; with none it is UTF-8.
    const auto encoding = QStringConverter::encodingForData(data);
    QStringDecoder decoder(encoding.value_or(QStringConverter::Utf8));
    QString text = decoder.decode(data);
    // A mark the decoder kept would otherwise become part of the first key.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

// The text form of a strings table: "key" = "value"; pairs, with C-style comments. Stops
// at the first thing it does not understand and keeps what came before.
class StringsTextParser final
{
public:
    explicit StringsTextParser(QString text) : m_text(std::move(text)) {}

    // Each round reads one key, an optional "=" and value, then the ";". A break ends the loop but
    // keeps the pairs already inserted: "a" = "b"; "c" = gives {a: b}.
    QVariantMap parse()
    {
        QVariantMap map;
        for (;;) {
            skipSpaceAndComments();
            if (atEnd())
                break;
            const std::optional<QString> key = token();
            if (!key)
                break;
            skipSpaceAndComments();
            std::optional<QString> value;
            if (accept(QLatin1Char('='))) {
                skipSpaceAndComments();
                value = token();
                skipSpaceAndComments();
            } else {
                // With no "=", the key is its own value, so "Name"; gives Name = Name.
                value = key; // "key"; is shorthand for "key" = "key";
            }
            // A missing value or ";" ends the parse here, so "a" = "b" "c" = "d"; keeps nothing.
            if (!value || !accept(QLatin1Char(';')))
                break;
            // A repeated key replaces the earlier value.
            map.insert(*key, *value);
        }
        return map;
    }

private:
    bool atEnd() const { return m_position >= m_text.size(); }
    QChar current() const { return m_text.at(m_position); }

    bool accept(QChar character)
    {
        if (atEnd() || current() != character)
            return false;
        ++m_position;
        return true;
    }

    void skipSpaceAndComments()
    {
        while (!atEnd()) {
            if (current().isSpace()) {
                ++m_position;
            } else if (m_text.mid(m_position, 2) == QLatin1String("/*")) {
                const qsizetype end = m_text.indexOf(QLatin1String("*/"), m_position + 2);
                // An unclosed comment consumes the rest of the text.
                m_position = end < 0 ? m_text.size() : end + 2;
            } else if (m_text.mid(m_position, 2) == QLatin1String("//")) {
                const qsizetype end = m_text.indexOf(QLatin1Char('\n'), m_position);
                // A line comment runs to its newline; on the last line, to the end.
                m_position = end < 0 ? m_text.size() : end + 1;
            } else {
                return;
            }
        }
    }

    std::optional<QString> token()
    {
        if (accept(QLatin1Char('"')))
            return quoted();
        const qsizetype start = m_position;
        // Unquoted tokens take letters, digits, "_", "." and "-"; any other character ends the
        // token.
        while (!atEnd() && (current().isLetterOrNumber() || current() == QLatin1Char('_')
                            || current() == QLatin1Char('.') || current() == QLatin1Char('-')))
            ++m_position;
        // No token characters here, for example a stray "=", gives nullopt and stops the parse.
        if (m_position == start)
            return std::nullopt;
        return m_text.mid(start, m_position - start);
    }

    std::optional<QString> quoted()
    {
        QString result;
        while (!atEnd()) {
            const QChar character = current();
            ++m_position;
            if (character == QLatin1Char('"'))
                return result;
            if (character != QLatin1Char('\\')) {
                result.append(character);
                continue;
            }
            // A backslash at the very end leaves the string unclosed.
            if (atEnd())
                return std::nullopt;
            const QChar escaped = current();
            ++m_position;
            switch (escaped.unicode()) {
            case 'n': result.append(QLatin1Char('\n')); break;
            case 't': result.append(QLatin1Char('\t')); break;
            case 'r': result.append(QLatin1Char('\r')); break;
            case 'U':
            case 'u': {
                bool ok = false;
                const uint code = m_text.mid(m_position, 4).toUInt(&ok, 16);
                if (!ok || m_position + 4 > m_text.size())
                    return std::nullopt;
                m_position += 4;
                // One UTF-16 unit per escape; a character beyond the BMP needs two escapes, one
                // per surrogate.
                result.append(QChar(static_cast<char16_t>(code)));
                break;
            }
            default: result.append(escaped); break;
            }
        }
        // The text ended before the closing quote.
        return std::nullopt;
    }

    QString m_text;
    qsizetype m_position = 0;
};

} // namespace

std::optional<QVariantMap> PropertyList::fromData(const QByteArray &data)
{
    // Empty data is not a property list, and the limit also keeps the size within the uint32_t
    // that libplist takes.
    if (data.isEmpty() || data.size() > maximumFileSize)
        return std::nullopt;
    const auto length = static_cast<uint32_t>(data.size());
    plist_t root = nullptr;
    if (plist_is_binary(data.constData(), length))
        plist_from_bin(data.constData(), length, &root);
    else
        plist_from_xml(data.constData(), length, &root);
    // Owns the tree from here on, so a root that is not a dictionary is freed too.
    const PlistPointer owner(root);
    if (!root || plist_get_node_type(root) != PLIST_DICT)
        return std::nullopt;
    return toMap(root, 0);
}

std::optional<QVariantMap> PropertyList::readFile(const QString &path)
{
    const std::optional<QByteArray> data = readSmallFile(path);
    if (!data)
        return std::nullopt;
    return fromData(*data);
}

std::optional<QVariantMap> PropertyList::readStringsFile(const QString &path)
{
    const std::optional<QByteArray> data = readSmallFile(path);
    if (!data)
        return std::nullopt;
    QVariantMap strings;
    // The first six bytes after leading space: the "bplist" magic, or the start of XML.
    const QByteArray start = data->trimmed().left(6);
    const bool isPropertyList = start.startsWith("<?xml") || start.startsWith("<plist") || start == "bplist";
    // Data that looks like a property list but does not parse, or whose top level is not a
    // dictionary, is still tried as text.
    if (std::optional<QVariantMap> dictionary = isPropertyList ? fromData(*data) : std::nullopt) {
        strings = std::move(*dictionary);
    } else {
        strings = StringsTextParser(decodeText(*data)).parse();
    }
    // Arrays, numbers and nested dictionaries are dropped, so every value left is a QString.
    for (auto iterator = strings.begin(); iterator != strings.end();) {
        if (iterator->typeId() == QMetaType::QString)
            ++iterator;
        else
            iterator = strings.erase(iterator);
    }
    return strings;
}

std::optional<QString> PropertyList::text(const QVariantMap &dictionary, const QString &key)
{
    const auto found = dictionary.constFind(key);
    // A missing key and a value of another type both give nullopt.
    if (found == dictionary.constEnd() || found->typeId() != QMetaType::QString)
        return std::nullopt;
    return found->toString();
}

} // namespace halvane
