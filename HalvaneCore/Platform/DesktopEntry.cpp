/*
 * Reads one .desktop file through GLib's key-file parser and turns it into a DesktopEntry. The
 * file must load, have Type Application, not be Hidden or NoDisplay, and carry a Name. The id
 * comes from the file name, and the version from X-AppImage-Version or else Version. TryExec
 * decides whether a program is looked for, and Exec's first word supplies it, resolved through
 * PATH by absoluteProgram. The deleters free every string and list GLib hands back on each return
 * path.
 */
#include "HalvaneCore/Platform/DesktopEntry.h"

#include <memory>

#include <glib.h>

#include <QDir>
#include <QFileInfo>
#include <QFile>

#include "HalvaneCore/Foundation/PathText.h"

namespace halvane {

namespace {

constexpr const char *group = G_KEY_FILE_DESKTOP_GROUP;

struct KeyFileDeleter
{
    void operator()(GKeyFile *file) const { g_key_file_free(file); }
};

struct ArgumentsDeleter
{
    void operator()(gchar **arguments) const { g_strfreev(arguments); }
};

struct TextDeleter
{
    void operator()(gchar *text) const { g_free(text); }
};
using Text = std::unique_ptr<gchar, TextDeleter>;

// Takes ownership of raw, so the GLib string is freed even when it is empty; an empty value counts
// as absent, like a missing key.
std::optional<QString> textOf(gchar *raw)
{
    const Text text(raw);
    if (!text || !*text)
        return std::nullopt;
    return QString::fromUtf8(text.get());
}

bool flag(GKeyFile *file, const char *key)
{
    // Errors are ignored, so a missing key or a non-boolean value reads as false.
    return g_key_file_get_boolean(file, group, key, nullptr) == TRUE;
}

// The program as an absolute path: an absolute Exec is taken as it stands, a bare name is
// looked up the way the desktop starts it (PATH).
QString absoluteProgram(const char *executable)
{
    if (!executable || !*executable)
        return {};
    const Text found(g_find_program_in_path(executable));
    const char *path = found ? found.get() : executable;
    // When PATH has no such program, the name as given is kept only if it is already absolute.
    if (!g_path_is_absolute(path))
        return {};
    return QDir::cleanPath(QFile::decodeName(path));
}

} // namespace

std::optional<DesktopEntry> DesktopEntry::read(const QString &path)
{
    const std::unique_ptr<GKeyFile, KeyFileDeleter> file(g_key_file_new());
    // Keeping translations lets the locale-string reads below pick the user's language for Name
    // and Icon.
    if (!g_key_file_load_from_file(file.get(), QFile::encodeName(path).constData(), G_KEY_FILE_KEEP_TRANSLATIONS,
                                   nullptr))
        return std::nullopt;
    const std::optional<QString> type = textOf(g_key_file_get_string(file.get(), group, G_KEY_FILE_DESKTOP_KEY_TYPE, nullptr));
    if (type != QLatin1String("Application") || flag(file.get(), G_KEY_FILE_DESKTOP_KEY_HIDDEN)
        || flag(file.get(), G_KEY_FILE_DESKTOP_KEY_NO_DISPLAY))
        return std::nullopt;
    const std::optional<QString> name =
        textOf(g_key_file_get_locale_string(file.get(), group, G_KEY_FILE_DESKTOP_KEY_NAME, nullptr, nullptr));
    if (!name)
        return std::nullopt;

    DesktopEntry entry;
    entry.path = path;
    entry.fileId = PathText::lastComponent(path).toString();
    if (entry.fileId.endsWith(QLatin1String(".desktop")))
        entry.fileId.chop(8);
    entry.name = *name;
    entry.version = textOf(g_key_file_get_string(file.get(), group, "X-AppImage-Version", nullptr));
    if (!entry.version)
        entry.version = textOf(g_key_file_get_string(file.get(), group, G_KEY_FILE_DESKTOP_KEY_VERSION, nullptr));
    entry.iconName = textOf(g_key_file_get_locale_string(file.get(), group, G_KEY_FILE_DESKTOP_KEY_ICON, nullptr, nullptr));

    // An entry whose TryExec program is missing starts nothing.
    if (const Text tryExec{g_key_file_get_string(file.get(), group, G_KEY_FILE_DESKTOP_KEY_TRY_EXEC, nullptr)};
        tryExec && *tryExec) {
        const QString program = absoluteProgram(tryExec.get());
        // The entry is still returned, with program left empty, so it is listed but not known to
        // start anything.
        if (program.isEmpty() || !QFileInfo(program).isExecutable())
            return entry;
    }
    // The program is Exec's first word, its quoting undone as the desktop does it; field
    // codes (%U, %f, …) only ever follow it.
    const Text exec(g_key_file_get_string(file.get(), group, G_KEY_FILE_DESKTOP_KEY_EXEC, nullptr));
    gchar **rawArguments = nullptr;
    // A parse failure, such as unbalanced quotes, leaves program empty.
    if (exec && g_shell_parse_argv(exec.get(), nullptr, &rawArguments, nullptr)) {
        const std::unique_ptr<gchar *, ArgumentsDeleter> arguments(rawArguments);
        // A first word that is itself a field code names no program, so program stays empty.
        if (arguments.get()[0] && arguments.get()[0][0] != '%')
            entry.program = absoluteProgram(arguments.get()[0]);
    }
    return entry;
}

} // namespace halvane
