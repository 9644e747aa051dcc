/*
 * Slices and joins slash-separated path text without touching the disk. The slicing helpers return
 * views into the caller's text, so that text must outlive them; joined and fromFileSystemBytes
 * make new strings.
 */
#include "HalvaneCore/Foundation/PathText.h"

#include <algorithm>

namespace halvane {

QStringView PathText::withoutTrailingSeparators(QStringView path)
{
    // size() > 1 keeps a lone "/": "//" trims to "/", and "/a/" trims to "/a".
    while (path.size() > 1 && path.back() == u'/')
        path.chop(1);
    return path;
}

QStringView PathText::lastComponent(QStringView path)
{
    const QStringView trimmed = withoutTrailingSeparators(path);
    if (trimmed == QLatin1String("/"))
        return trimmed;
    // With no slash, lastIndexOf gives -1, so index 0 is used: "a/b/" yields "b", and a plain
    // "name" yields itself.
    return trimmed.sliced(trimmed.lastIndexOf(u'/') + 1);
}

QStringView PathText::parentFolder(QStringView path)
{
    const QStringView trimmed = withoutTrailingSeparators(path);
    const qsizetype slash = trimmed.lastIndexOf(u'/');
    // slash is 0 for "/a" and -1 for a relative "a"; both get the root as their parent.
    if (slash <= 0)
        return QStringView(u"/");
    return withoutTrailingSeparators(trimmed.left(slash));
}

bool PathText::isInsideOrEqual(QStringView path, QStringView folder)
{
    folder = withoutTrailingSeparators(folder);
    if (folder.isEmpty() || !path.startsWith(folder))
        return false;
    // After trimming, folder ends in "/" only when it is the root, and the root holds every
    // absolute path.
    return path.size() == folder.size() || folder.endsWith(u'/') || path.at(folder.size()) == u'/';
}

QString PathText::joined(QStringView folder, QStringView name)
{
    const QStringView base = withoutTrailingSeparators(folder);
    // An empty folder still gets a slash, so joined("", "x") gives "/x".
    const bool needsSlash = base.isEmpty() || base.back() != u'/';
    // Made at its final size and filled in place: every entry of a walk gets its path here.
    QString result(base.size() + (needsSlash ? 1 : 0) + name.size(), Qt::Uninitialized);
    QChar *out = std::copy(base.begin(), base.end(), result.data());
    if (needsSlash)
        *out++ = u'/';
    std::copy(name.begin(), name.end(), out);
    return result;
}

std::optional<QString> PathText::fromFileSystemBytes(QByteArrayView bytes)
{
    // Plain ASCII, by far the most common, needs no check.
    bool ascii = true;
    for (const char byte : bytes) {
        if (static_cast<unsigned char>(byte) >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii)
        return QString::fromLatin1(bytes);
    QString text = QString::fromUtf8(bytes);
    // fromUtf8 replaces bad sequences, so a round trip that changes the bytes shows they were not
    // valid UTF-8.
    if (text.toUtf8() != bytes)
        return std::nullopt;
    return text;
}

} // namespace halvane
