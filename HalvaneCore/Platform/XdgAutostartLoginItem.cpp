#include "HalvaneCore/Platform/XdgAutostartLoginItem.h"

#include <memory>

#include <glib.h>

#include <QFile>
#include <QSaveFile>

#include "HalvaneCore/Foundation/PathText.h"
#include "HalvaneCore/Platform/FileSystem.h"
#include "HalvaneCore/Platform/HomeLayout.h"
#include "HalvaneCore/Platform/PlatformError.h"
#include "HalvaneCore/Platform/ProgramExecutable.h"

namespace halvane {

namespace {

struct KeyFileDeleter
{
    void operator()(GKeyFile *file) const { g_key_file_free(file); }
};

// A boolean key of the entry, when it is there and reads as one.
std::optional<bool> booleanKey(GKeyFile *file, const char *key)
{
    GError *error = nullptr;
    const gboolean value = g_key_file_get_boolean(file, G_KEY_FILE_DESKTOP_GROUP, key, &error);
    if (error) {
        g_error_free(error);
        return std::nullopt;
    }
    return value != FALSE;
}

} // namespace

XdgAutostartLoginItem::XdgAutostartLoginItem(std::optional<QString> executablePath)
    : m_executablePath(std::move(executablePath))
{
}

QString XdgAutostartLoginItem::entryPath()
{
    return PathText::joined(HomeLayout::current().configHome(), QStringLiteral("autostart/") + entryFileName);
}

QString XdgAutostartLoginItem::execValue(const QString &executablePath)
{
    QString argument;
    for (const QChar character : executablePath) {
        // Inside double quotes these four keep their meaning only behind a backslash.
        if (character == u'"' || character == u'`' || character == u'$' || character == u'\\')
            argument += u'\\';
        argument += character;
    }
    // "%" starts a field code.
    argument.replace(QLatin1Char('%'), QStringLiteral("%%"));
    argument = QLatin1Char('"') + argument + QLatin1Char('"');

    // The line is a string value, whose own escapes are undone before the quoting is read.
    QString value;
    for (const QChar character : std::as_const(argument)) {
        switch (character.unicode()) {
        case u'\\':
            value += QStringLiteral("\\\\");
            break;
        case u'\n':
            value += QStringLiteral("\\n");
            break;
        case u'\t':
            value += QStringLiteral("\\t");
            break;
        case u'\r':
            value += QStringLiteral("\\r");
            break;
        default:
            value += character;
        }
    }
    // GLib checks that the program exists before it turns "%%" back into "%": a path with a
    // "%" is started through env, whose own path has none.
    if (executablePath.contains(QLatin1Char('%')))
        value.prepend(QStringLiteral("/usr/bin/env "));
    return value;
}

QString XdgAutostartLoginItem::entryContent(const QString &executablePath)
{
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Halvane\n"
                          "Exec=%1\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(execValue(executablePath));
}

bool XdgAutostartLoginItem::isEnabled() const
{
    const std::lock_guard lock(m_mutex);
    const std::unique_ptr<GKeyFile, KeyFileDeleter> file(g_key_file_new());
    if (!g_key_file_load_from_file(file.get(), QFile::encodeName(entryPath()).constData(), G_KEY_FILE_NONE, nullptr)
        || !g_key_file_has_group(file.get(), G_KEY_FILE_DESKTOP_GROUP))
        return false;
    // The desktop's own switch for an autostart entry writes one of these two keys. (Not
    // DesktopEntry: an entry kept out of menus with NoDisplay still starts at login.)
    return !booleanKey(file.get(), G_KEY_FILE_DESKTOP_KEY_HIDDEN).value_or(false)
           && booleanKey(file.get(), "X-GNOME-Autostart-enabled").value_or(true);
}

void XdgAutostartLoginItem::registerItem()
{
    const std::lock_guard lock(m_mutex);
    const std::optional<QString> executable = m_executablePath ? m_executablePath : ProgramExecutable::path();
    if (!executable)
        throw PlatformError(QStringLiteral("The program's own location cannot be read"));
    for (const QChar character : *executable) {
        // Other control characters have no escape in a desktop entry.
        if (character.category() == QChar::Other_Control && character != u'\n' && character != u'\t'
            && character != u'\r')
            throw PlatformError(QStringLiteral("The program's location %1 cannot be written in an autostart entry")
                                    .arg(*executable));
    }
    const QString path = entryPath();
    const QString folder = PathText::parentFolder(path).toString();
    if (!FileSystem::createFolder(folder))
        throw PlatformError(QStringLiteral("The folder %1 cannot be created").arg(folder));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(entryContent(*executable).toUtf8()) < 0 || !file.commit())
        throw PlatformError(QStringLiteral("The autostart entry %1 cannot be written: %2").arg(path, file.errorString()));
}

void XdgAutostartLoginItem::unregisterItem()
{
    const std::lock_guard lock(m_mutex);
    const QString path = entryPath();
    QFile file(path);
    if (!file.exists() && !FileSystem::isSymbolicLink(path))
        return;
    if (!file.remove())
        throw PlatformError(QStringLiteral("The autostart entry %1 cannot be removed: %2").arg(path, file.errorString()));
}

} // namespace halvane
