/*
 * Builds a lived-in temporary home for tests: cache files of different sizes, user documents, an
 * executable AppImage with the desktop entry, data, cache and settings that go with it, and a
 * program installed as a folder and started through a symbolic link in ~/.local/bin. It also adds
 * desktop entries that point outside the home, are hidden, or name a file that does not exist.
 * Every file goes through TemporaryHome::makeFile, which creates the parent folders, so order
 * matters only where a step uses an earlier path. appImage and installRoot are kept so tests can
 * compare against them.
 */
#include "support/LinuxHomeFixture.h"

#include <sys/stat.h>

#include <QFile>

namespace halvane::testing {

namespace {

// Sets mode 0755 through the path's local 8-bit encoding, so the AppImage and the editor binary
// count as runnable programs.
void makeExecutable(const QString &path)
{
    ::chmod(QFile::encodeName(path).constData(), 0755);
}

} // namespace

LinuxHomeFixture::LinuxHomeFixture()
{
    // The cache folder: one item per folder in it.
    home.makeFile(QStringLiteral(".cache/thumbnails/normal/3f2a.png"), QByteArray(4000, 't'));
    home.makeFile(QStringLiteral(".cache/thumbnails/large/3f2a.png"), QByteArray(9000, 't'));
    home.makeFile(QStringLiteral(".cache/fontconfig/b1c2-le64.cache-8"), QByteArray(700, 'f'));
    // Nested several folders deep, so the size of its top cache folder comes only from this one
    // 5000-byte file.
    home.makeFile(QStringLiteral(".cache/mozilla/firefox/x1y2.default-release/cache2/entries/E1"), QByteArray(5000, 'm'));
    home.makeFile(QStringLiteral(".cache/pip/http-v2/a/b/c"), QByteArray(3000, 'p'));
    home.makeFile(QStringLiteral(".cache/go-build/0a/0a1b-d"), QByteArray(2000, 'g'));
    // A file directly in .cache, not in a subfolder, next to the folders above.
    home.makeFile(QStringLiteral(".cache/event-sound-cache.tdb.x86_64-pc-linux-gnu"), QByteArray(100, 'e'));
    // Lies under the state folder that TemporaryHome points XDG_STATE_HOME at.
    home.makeFile(QStringLiteral(".local/state/wireplumber/logs/wireplumber.txt"), QByteArray(50, 'l'));

    home.makeFile(QStringLiteral("Documents/report.pdf"), QByteArray(300, 'r'));
    home.makeFile(QStringLiteral("Pictures/Screenshots/Screenshot from 2024-05-01 10-00-00.png"), QByteArray(800, 's'));
    // A name with a double dot before its extension.
    home.makeFile(QStringLiteral("Desktop/notes..txt"), QByteArray(20, 'n'));
    home.makeFile(QStringLiteral("Downloads/tool-source.tar.gz"), QByteArray(600, 'a'));

    // An AppImage with its desktop entry, data, cache and settings.
    appImage = home.makeFile(QStringLiteral("Applications/Tool-1.2.AppImage"), QByteArray(12000, 'A'));
    // Made executable before any entry refers to it.
    makeExecutable(appImage);
    // Exec quotes the encoded AppImage path and ends with the %U field code. The entry also has a
    // translated Name and an AppImage version key.
    home.makeFile(QStringLiteral(".local/share/applications/org.example.Tool.desktop"),
                  "[Desktop Entry]\n"
                  "Type=Application\n"
                  "Name=Tool\n"
                  "Name[de]=Werkzeug\n"
                  "Exec=\"" + QFile::encodeName(appImage) + "\" %U\n"
                  "Icon=org.example.Tool\n"
                  "X-AppImage-Version=1.2\n"
                  "Categories=Utility;\n");
    // The data, cache and settings use three spellings of the program: the entry's reverse-domain
    // identifier here, a lower-case name under .cache and a capitalised one under .config.
    home.makeFile(QStringLiteral(".local/share/org.example.Tool/library.db"), QByteArray(1500, 'd'));
    home.makeFile(QStringLiteral(".cache/tool/blobs/1"), QByteArray(400, 'c'));
    home.makeFile(QStringLiteral(".config/Tool/settings.json"), QByteArray(30, 's'));

    // A program installed as a folder, started through a link in ~/.local/bin.
    installRoot = home.makeFolder(QStringLiteral(".local/opt/Editor"));
    // The executable lies inside the install root, one folder down in bin.
    const QString editor = home.makeFile(QStringLiteral(".local/opt/Editor/bin/editor"), QByteArray(5000, 'E'));
    makeExecutable(editor);
    home.makeFolder(QStringLiteral(".local/bin"));
    // The link is what editor.desktop's Exec names, so reaching ~/.local/opt/Editor means
    // following the link to its target.
    QFile::link(editor, home.filePath(QStringLiteral(".local/bin/editor")));
    // Gives the version through the standard Version key rather than an AppImage key, with the %F
    // field code.
    home.makeFile(QStringLiteral(".local/share/applications/editor.desktop"),
                  "[Desktop Entry]\nType=Application\nName=Editor\nVersion=1.5\nExec="
                      + QFile::encodeName(home.filePath(QStringLiteral(".local/bin/editor"))) + " %F\n");

    // Entries of programs that moving files cannot remove, or that are not shown.
    home.makeFile(QStringLiteral(".local/share/applications/text-editor-custom.desktop"),
                  "[Desktop Entry]\nType=Application\nName=Text Editor\nExec=/usr/bin/env %F\n");
    // Marked NoDisplay, yet it points at the same AppImage as the Tool entry.
    home.makeFile(QStringLiteral(".local/share/applications/hidden.desktop"),
                  "[Desktop Entry]\nType=Application\nName=Hidden\nNoDisplay=true\nExec=\""
                      + QFile::encodeName(appImage) + "\"\n");
    // Both TryExec and Exec name Applications/Gone.AppImage, which is never created.
    home.makeFile(QStringLiteral(".local/share/applications/gone.desktop"),
                  "[Desktop Entry]\nType=Application\nName=Gone\nTryExec=" + QFile::encodeName(home.filePath(QStringLiteral("Applications/Gone.AppImage")))
                      + "\nExec=" + QFile::encodeName(home.filePath(QStringLiteral("Applications/Gone.AppImage"))) + "\n");
}

} // namespace halvane::testing
