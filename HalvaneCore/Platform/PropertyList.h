#pragma once

#include <optional>

#include <QByteArray>
#include <QString>
#include <QVariantMap>

namespace halvane {

// Reads property lists (the information dictionaries of application bundles) in XML and
// binary form. Values become Qt values: text QString, Boolean bool, integer qint64, real
// double, data QByteArray, array QVariantList, dictionary QVariantMap; dates are left out.
// Safe on any thread.
class PropertyList final
{
public:
    PropertyList() = delete;

    // The top-level dictionary; absent when the data is not a property list or its top
    // level is not a dictionary.
    static std::optional<QVariantMap> fromData(const QByteArray &data);
    // As fromData, from a file; absent when the file is missing or cannot be read.
    static std::optional<QVariantMap> readFile(const QString &path);

    // A localized strings table ("InfoPlist.strings"): a property list dictionary, or the
    // text form of lines such as "CFBundleDisplayName" = "Name"; in UTF-8 or UTF-16.
    // Only text values are kept; absent when the file is missing or cannot be read.
    static std::optional<QVariantMap> readStringsFile(const QString &path);

    // The value for key when it is text; absent otherwise.
    static std::optional<QString> text(const QVariantMap &dictionary, const QString &key);
};

} // namespace halvane
