/*
 * Tests AppUninstallerEngine end to end against real files in a temporary home. makeBundle lays
 * out a ".app" folder with an Info.plist written by libplist in XML or binary form and a 1000-byte
 * executable. The listing tests cover the default and caller-given folders, natural sorting, which
 * entries count, and where the name, version and identifier come from. They also cover localized
 * names, size and date, and system protection. The leftover tests check the Library row order,
 * identifier-versus-name matching and the refusal of unsafe names. A second block checks the Linux
 * desktop-entry listing and XDG-folder leftovers.
 */
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStringEncoder>
#include <QTimeZone>

#include "HalvaneCore/Uninstaller/AppUninstallerEngine.h"
#include "support/QtPrinters.h"
#include "support/LinuxHomeFixture.h"
#include "support/TemporaryHome.h"

namespace halvane {
namespace {

enum class Form { xml, binary };

// Writes an information dictionary of text values with libplist, in the given form.
QByteArray infoData(const QMap<QString, QString> &values, Form form)
{
    // The root dictionary owns the string nodes added to it, so the single plist_free at the end
    // releases the whole tree.
    plist_t root = plist_new_dict();
    for (auto it = values.begin(); it != values.end(); ++it)
        plist_dict_set_item(root, it.key().toUtf8().constData(), plist_new_string(it.value().toUtf8().constData()));
    // libplist allocates the output buffer itself; it must be released with the free call that
    // matches the form it was written in.
    char *bytes = nullptr;
    uint32_t length = 0;
    if (form == Form::binary)
        plist_to_bin(root, &bytes, &length);
    else
        plist_to_xml(root, &bytes, &length);
    // The bytes are copied into a QByteArray first, because the buffer is freed on the next lines.
    QByteArray data(bytes, static_cast<qsizetype>(length));
    if (form == Form::binary)
        plist_to_bin_free(bytes);
    else
        plist_to_xml_free(bytes);
    plist_free(root);
    return data;
}

// A bundle "<folder>/<fileName>" with Contents/Info.plist and a 1000-byte executable.
QString makeBundle(const testing::TemporaryHome &home, const QString &folder, const QString &fileName,
                   const QMap<QString, QString> &info, Form form = Form::xml)
{
    // folder is relative to the temporary home; the returned absolute path is what the tests
    // compare with InstalledApp::url.
    const QString bundle = folder + QLatin1Char('/') + fileName;
    home.makeFile(bundle + QStringLiteral("/Contents/Info.plist"), infoData(info, form));
    // This fixed 1000-byte file is part of the size sum checked in
    // SizeAndDateComeFromTheBundleOnDisk.
    home.makeFile(bundle + QStringLiteral("/Contents/MacOS/tool"), QByteArray(1000, 'x'));
    return home.filePath(bundle);
}

QStringList namesOf(const QList<InstalledApp> &apps)
{
    QStringList names;
    for (const InstalledApp &app : apps)
        names << app.name();
    return names;
}

// Returns a pointer into apps, which is valid only while that list lives and is unchanged; nullptr
// means no entry has that url.
const InstalledApp *findByUrl(const QList<InstalledApp> &apps, const QString &url)
{
    for (const InstalledApp &app : apps) {
        if (app.url() == url)
            return &app;
    }
    return nullptr;
}

// Sets the process-wide default QLocale for one scope and restores the previous one on
// destruction, so later tests see the original locale.
class LocaleOverride final
{
public:
    explicit LocaleOverride(const QLocale &locale) { QLocale::setDefault(locale); }
    ~LocaleOverride() { QLocale::setDefault(m_saved); }
    LocaleOverride(const LocaleOverride &) = delete;
    LocaleOverride &operator=(const LocaleOverride &) = delete;

private:
    // m_saved is default-constructed before the constructor body runs, so it captures the default
    // locale that was in effect before the override.
    QLocale m_saved;
};

// TemporaryHome is expected to become the home for the engine, which is why its Applications
// folder appears second in the standard list.
TEST(AppUninstallerEngineTest, DefaultFoldersAreTheSystemFolderThenTheHomeFolder)
{
    testing::TemporaryHome home;
    EXPECT_EQ(AppUninstallerEngine::standardApplicationFolders(),
              (QStringList{QStringLiteral("/Applications"), home.filePath(QStringLiteral("Applications"))}));

    const QString notes = makeBundle(home, QStringLiteral("Applications"), QStringLiteral("Notes.app"),
                                     {{QStringLiteral("CFBundleName"), QStringLiteral("Notes")}});
    AppUninstallerEngine engine;
    const QList<InstalledApp> found = engine.listInstalledApps();
    // The real "/Applications" is normally absent here; when present its apps come too.
    EXPECT_NE(findByUrl(found, notes), nullptr);
    // The exact count can only be checked when the machine has no real /Applications to add
    // entries.
    if (!QFileInfo::exists(QStringLiteral("/Applications"))) {
        EXPECT_EQ(found.size(), 1);
    }
    // An empty list searches nothing; the home folder is read at each listing.
    EXPECT_TRUE(engine.listInstalledApps(QStringList{}).isEmpty());
    // otherHome is created after the engine, so a miss here shows the default folders are not
    // fixed when the engine is constructed.
    testing::TemporaryHome otherHome;
    EXPECT_EQ(findByUrl(engine.listInstalledApps(), notes), nullptr);
}

// Natural order compares digit runs as numbers and ignores case: "app 1" < "App 9" < "App 10".
// "Mail" and "mail" tie and stay in folder order.
TEST(AppUninstallerEngineTest, SortsNaturallyAndKeepsTheFolderOrderForEqualNames)
{
    testing::TemporaryHome home;
    const QString system = home.makeFolder(QStringLiteral("System Applications"));
    const QString user = home.makeFolder(QStringLiteral("Applications"));
    const auto named = [](const char *name) {
        return QMap<QString, QString>{{QStringLiteral("CFBundleName"), QString::fromUtf8(name)}};
    };
    const QString systemMail = makeBundle(home, QStringLiteral("System Applications"), QStringLiteral("Mail.app"), named("Mail"));
    makeBundle(home, QStringLiteral("System Applications"), QStringLiteral("A10.app"), named("App 10"));
    makeBundle(home, QStringLiteral("System Applications"), QStringLiteral("Zed.app"), named("zed"));
    const QString userMail = makeBundle(home, QStringLiteral("Applications"), QStringLiteral("mail.app"), named("mail"));
    makeBundle(home, QStringLiteral("Applications"), QStringLiteral("A9.app"), named("App 9"));
    makeBundle(home, QStringLiteral("Applications"), QStringLiteral("a1.app"), named("app 1"));
    makeBundle(home, QStringLiteral("Applications"), QStringLiteral("Beta.app"), named("Beta"));

    // The folders passed to the constructor are the ones a no-argument listing searches.
    AppUninstallerEngine engine(QStringList{system, user});
    const QList<InstalledApp> apps = engine.listInstalledApps();
    // App 9 comes before App 10 only because 9 < 10 is compared as a number; plain text order
    // would put "App 10" first.
    EXPECT_EQ(namesOf(apps), (QStringList{QStringLiteral("app 1"), QStringLiteral("App 9"), QStringLiteral("App 10"),
                                          QStringLiteral("Beta"), QStringLiteral("Mail"), QStringLiteral("mail"),
                                          QStringLiteral("zed")}));
    // Names equal but for case keep the order their folders were searched in.
    ASSERT_EQ(apps.size(), 7);
    EXPECT_EQ(apps.at(4).url(), systemMail);
    EXPECT_EQ(apps.at(5).url(), userMail);
    // A list passed to listInstalledApps replaces the constructor's folders for that call, so
    // swapping them swaps the tied Mail entries.
    const QList<InstalledApp> reversed = engine.listInstalledApps(QStringList{user, system});
    ASSERT_EQ(reversed.size(), 7);
    EXPECT_EQ(reversed.at(4).url(), userMail);
    EXPECT_EQ(reversed.at(5).url(), systemMail);
}

// Only a direct, non-hidden child whose name ends in a lower-case ".app" is listed; a plain file
// with that ending counts as well.
TEST(AppUninstallerEngineTest, ListsOnlyVisibleDotAppEntriesDirectlyInTheFolder)
{
    testing::TemporaryHome home;
    const QString folder = home.makeFolder(QStringLiteral("Applications"));
    makeBundle(home, QStringLiteral("Applications"), QStringLiteral("Shown.app"), {});
    makeBundle(home, QStringLiteral("Applications"), QStringLiteral("Capital.APP"), {});
    makeBundle(home, QStringLiteral("Applications"), QStringLiteral(".Hidden.app"), {});
    makeBundle(home, QStringLiteral("Applications"), QStringLiteral("Shown.app.bak"), {});
    makeBundle(home, QStringLiteral("Applications/Utilities"), QStringLiteral("Inner.app"), {});
    // A plain file with the extension is listed too, named after itself and sized as a file.
    home.makeFile(QStringLiteral("Applications/Loose.app"), QByteArray(321, 'x'));
    // A name that is not valid UTF-8 would be listed under a look-alike that names nothing.
    home.makeFileNamedBytes(QStringLiteral("Applications"), QByteArrayLiteral("Odd\xff.app/Contents/x"), "x");

    AppUninstallerEngine engine;
    const QList<InstalledApp> apps = engine.listInstalledApps(QStringList{folder});
    // Capital.APP is missing, so the ending is matched case-sensitively. The hidden, ".bak",
    // nested and non-UTF-8 entries are all left out.
    EXPECT_EQ(namesOf(apps), (QStringList{QStringLiteral("Loose"), QStringLiteral("Shown")}));
    ASSERT_EQ(apps.size(), 2);
    // Loose sorts first; a plain file has no Info.plist, so its size is its own 321 bytes and it
    // has no identifier.
    EXPECT_EQ(apps.at(0).appSize(), 321);
    EXPECT_EQ(apps.at(0).bundleIdentifier(), std::nullopt);

    // A subfolder counts only when it is itself searched; missing folders are skipped.
    EXPECT_EQ(namesOf(engine.listInstalledApps(QStringList{home.filePath(QStringLiteral("Missing")),
                                                           folder + QStringLiteral("/Utilities")})),
              QStringList{QStringLiteral("Inner")});
}

// One row of the name table: the Info.plist keys, the form they are written in, the bundle's file
// name and the expected name and version.
struct NameCase
{
    const char *label;
    QMap<QString, QString> info;
    Form form;
    QString fileName;
    QString expectedName;
    std::optional<QString> expectedVersion;
};

TEST(AppUninstallerEngineTest, ReadsNameIdentifierAndVersionFromTheInfoDictionary)
{
    const QString display = QStringLiteral("CFBundleDisplayName");
    const QString bundleName = QStringLiteral("CFBundleName");
    const QString shortVersion = QStringLiteral("CFBundleShortVersionString");
    const QString buildVersion = QStringLiteral("CFBundleVersion");
    // The rows expect CFBundleDisplayName before CFBundleName, then the file name minus only its
    // final ".app" ("My.Tool.app" gives "My.Tool"). They also expect the short version string
    // before CFBundleVersion, with "210" used when the short version is absent.
    const std::vector<NameCase> cases{
        {"display name first",
         {{display, QStringLiteral("Shown")}, {bundleName, QStringLiteral("Inner")},
          {shortVersion, QStringLiteral("2.1")}, {buildVersion, QStringLiteral("210")}},
         Form::xml, QStringLiteral("One.app"), QStringLiteral("Shown"), QStringLiteral("2.1")},
        {"binary dictionary", {{display, QStringLiteral("Shown")}, {buildVersion, QStringLiteral("210")}},
         Form::binary, QStringLiteral("Two.app"), QStringLiteral("Shown"), QStringLiteral("210")},
        {"bundle name without display name", {{bundleName, QStringLiteral("Inner")}},
         Form::binary, QStringLiteral("Three.app"), QStringLiteral("Inner"), std::nullopt},
        {"neither name: the file name without its extension", {},
         Form::xml, QStringLiteral("My.Tool.app"), QStringLiteral("My.Tool"), std::nullopt},
    };
    testing::TemporaryHome home;
    const QString folder = home.makeFolder(QStringLiteral("Applications"));
    for (const NameCase &testCase : cases) {
        QMap<QString, QString> info = testCase.info;
        // Each identifier is "com.example." plus the label's first three letters, e.g. "display
        // name first" gives "com.example.dis"; the four labels give four distinct identifiers.
        info.insert(QStringLiteral("CFBundleIdentifier"), QStringLiteral("com.example.") + QLatin1String(testCase.label).left(3));
        makeBundle(home, QStringLiteral("Applications"), testCase.fileName, info, testCase.form);
    }
    // A bundle whose dictionary cannot be read still lists, named after its file.
    home.makeFile(QStringLiteral("Applications/Broken.app/Contents/Info.plist"), QByteArrayLiteral("<plist><dict>"));

    AppUninstallerEngine engine;
    const QList<InstalledApp> apps = engine.listInstalledApps(QStringList{folder});
    for (const NameCase &testCase : cases) {
        SCOPED_TRACE(testCase.label);
        // Bundles are found by url and not by position, because the expected names here do not
        // follow the sort order.
        const InstalledApp *app = findByUrl(apps, folder + QLatin1Char('/') + testCase.fileName);
        ASSERT_NE(app, nullptr);
        EXPECT_EQ(app->name(), testCase.expectedName);
        EXPECT_EQ(app->version(), testCase.expectedVersion);
        EXPECT_EQ(app->bundleIdentifier(), QStringLiteral("com.example.") + QLatin1String(testCase.label).left(3));
        // All of these bundles are expected to be unprotected.
        EXPECT_FALSE(app->isSystemProtected());
    }
    const InstalledApp *broken = findByUrl(apps, folder + QStringLiteral("/Broken.app"));
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->name(), QStringLiteral("Broken"));
    EXPECT_EQ(broken->bundleIdentifier(), std::nullopt);
    EXPECT_EQ(broken->version(), std::nullopt);
}

// With a German locale, de.lproj's CFBundleName replaces the dictionary's. With a locale that has
// no table, the table of CFBundleDevelopmentRegion ("en") is used, and its display name takes
// precedence.
TEST(AppUninstallerEngineTest, NamesComeInTheUsersLanguageWhereTheBundleLocalizesThem)
{
    testing::TemporaryHome home;
    const QString folder = home.makeFolder(QStringLiteral("Applications"));
    const QString localized = makeBundle(home, QStringLiteral("Applications"), QStringLiteral("Preview.app"),
                                         {{QStringLiteral("CFBundleName"), QStringLiteral("Preview")},
                                          {QStringLiteral("CFBundleDevelopmentRegion"), QStringLiteral("en")}});
    // The German table is UTF-16LE with a byte-order mark and starts with a comment, while the
    // English one is plain ASCII bytes, so the reader has to handle both encodings.
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    home.makeFile(QStringLiteral("Applications/Preview.app/Contents/Resources/de.lproj/InfoPlist.strings"),
                  utf16.encode(QStringLiteral("/* German */\n\"CFBundleName\" = \"Vorschau\";\n")));
    home.makeFile(QStringLiteral("Applications/Preview.app/Contents/Resources/en.lproj/InfoPlist.strings"),
                  QByteArrayLiteral("\"CFBundleDisplayName\" = \"Preview (English)\";\n"));
    const QString unlocalized = makeBundle(home, QStringLiteral("Applications"), QStringLiteral("Plain.app"),
                                           {{QStringLiteral("CFBundleName"), QStringLiteral("Plain")}});

    // One engine serves both locales, so the locale is expected to be read at each listing and not
    // once at construction.
    AppUninstallerEngine engine;
    {
        const LocaleOverride german(QLocale(QLocale::German, QLocale::Germany));
        const QList<InstalledApp> apps = engine.listInstalledApps(QStringList{folder});
        ASSERT_NE(findByUrl(apps, localized), nullptr);
        EXPECT_EQ(findByUrl(apps, localized)->name(), QStringLiteral("Vorschau"));
        ASSERT_NE(findByUrl(apps, unlocalized), nullptr);
        EXPECT_EQ(findByUrl(apps, unlocalized)->name(), QStringLiteral("Plain"));
    }
    {
        // No table for the user's language: the development region's table.
        const LocaleOverride japanese(QLocale(QLocale::Japanese, QLocale::Japan));
        // Japanese has no .lproj here, so the en table from the development region supplies
        // "Preview (English)" and not the dictionary's "Preview".
        const QList<InstalledApp> apps = engine.listInstalledApps(QStringList{folder});
        ASSERT_NE(findByUrl(apps, localized), nullptr);
        EXPECT_EQ(findByUrl(apps, localized)->name(), QStringLiteral("Preview (English)"));
    }
}

// The bundle's size is the sum of every file beneath it, hidden ones included, and its date is
// taken from the bundle folder's own timestamps.
TEST(AppUninstallerEngineTest, SizeAndDateComeFromTheBundleOnDisk)
{
    testing::TemporaryHome home;
    const QString folder = home.makeFolder(QStringLiteral("Applications"));
    const QString bundle = makeBundle(home, QStringLiteral("Applications"), QStringLiteral("Sized.app"), {});
    home.makeFile(QStringLiteral("Applications/Sized.app/Contents/Resources/icon.png"), QByteArray(2345, 'i'));
    home.makeFile(QStringLiteral("Applications/Sized.app/Contents/Resources/.hidden"), QByteArray(11, 'h'));
    // The XML length of the empty dictionary comes from libplist, so it is measured on disk
    // instead of written into the test.
    const qint64 infoSize = QFileInfo(bundle + QStringLiteral("/Contents/Info.plist")).size();
    // Access and modification times are both set to the same second, so the test holds whichever
    // of the two the engine reads.
    const timespec times[2] = {{1700000000, 0}, {1700000000, 0}};
    // The timestamps are set last, because creating files inside the folder would change its
    // modification time.
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(bundle).constData(), times, 0), 0);

    AppUninstallerEngine engine;
    const QList<InstalledApp> apps = engine.listInstalledApps(QStringList{folder});
    ASSERT_EQ(apps.size(), 1);
    // 1000 (executable) + 2345 (icon) + 11 (hidden file) + the Info.plist's size.
    EXPECT_EQ(apps.first().appSize(), 1000 + 2345 + 11 + infoSize);
    EXPECT_EQ(apps.first().lastOpenedDate(), QDateTime::fromSecsSinceEpoch(1700000000, QTimeZone::utc()));
}

// One protection row: a path, an optional bundle identifier and the expected isAppProtected
// result.
struct ProtectionCase
{
    QString path;
    std::optional<QString> identifier;
    bool expected;
};

TEST(AppUninstallerEngineTest, ProtectsSystemApplicationsByPlaceAndIdentifier)
{
    // The rows expect the "/System/" prefix to include its slash, so "/SystemTools" is not
    // protected, while the Utilities prefix does not, so "UtilitiesExtra" is. Identifiers match
    // whole and case-sensitively. The last four rows expect certain bundle names to match anywhere
    // in the path, case-sensitively.
    const std::vector<ProtectionCase> cases{
        {QStringLiteral("/System/Applications/Calculator.app"), std::nullopt, true},
        {QStringLiteral("/Applications/Utilities/Console.app"), std::nullopt, true},
        {QStringLiteral("/Applications/UtilitiesExtra/Tool.app"), std::nullopt, true}, // a prefix of the text
        {QStringLiteral("/SystemTools/Tool.app"), std::nullopt, false},
        {QStringLiteral("/system/Tool.app"), std::nullopt, false},
        {QStringLiteral("/Users/me/Applications/Tool.app"), QStringLiteral("com.apple.Safari"), true},
        {QStringLiteral("/Applications/Tool.app"), QStringLiteral("com.apple.keychainaccess"), true},
        {QStringLiteral("/Applications/Tool.app"), QStringLiteral("com.apple.safari"), false},
        {QStringLiteral("/Applications/Tool.app"), QStringLiteral("com.apple.Safari.helper"), false}, // whole, not prefix
        {QStringLiteral("/Applications/Tool.app"), QStringLiteral("com.example.tool"), false},
        {QStringLiteral("/opt/Old Safari.app"), std::nullopt, true},
        {QStringLiteral("/Applications/Finder.app/Contents"), std::nullopt, true},
        {QStringLiteral("/Applications/System Settings.app"), std::nullopt, true},
        {QStringLiteral("/Applications/safari.app"), std::nullopt, false},
    };
    for (const ProtectionCase &testCase : cases) {
        SCOPED_TRACE(testCase.path.toStdString() + " " + testCase.identifier.value_or(QStringLiteral("-")).toStdString());
        // isAppProtected is static, so it is called with no engine and no files on disk.
        EXPECT_EQ(AppUninstallerEngine::isAppProtected(testCase.path, testCase.identifier), testCase.expected);
    }
    // The identifier list is pinned at nine entries, so adding or removing one must change this
    // count.
    EXPECT_EQ(AppUninstallerEngine::protectedBundleIdentifiers().size(), 9);

    // The listing flags what it finds and still lists it.
    testing::TemporaryHome home;
    const QString folder = home.makeFolder(QStringLiteral("Applications"));
    // Written in binary form, so the identifier check also goes through the binary plist reader
    // during a listing.
    const QString browser = makeBundle(home, QStringLiteral("Applications"), QStringLiteral("Browser.app"),
                                       {{QStringLiteral("CFBundleIdentifier"), QStringLiteral("com.apple.Safari")}},
                                       Form::binary);
    const QString lower = makeBundle(home, QStringLiteral("Applications"), QStringLiteral("Lower.app"),
                                     {{QStringLiteral("CFBundleIdentifier"), QStringLiteral("com.apple.safari")}});
    // No identifier at all: only the file name can mark this one as protected.
    const QString byName = makeBundle(home, QStringLiteral("Applications"), QStringLiteral("Safari.app"), {});
    AppUninstallerEngine engine;
    const QList<InstalledApp> apps = engine.listInstalledApps(QStringList{folder});
    ASSERT_EQ(apps.size(), 3);
    // Protected apps are still listed, with isSystemProtected set; the lower-case identifier is
    // not matched.
    EXPECT_TRUE(findByUrl(apps, browser)->isSystemProtected());
    EXPECT_FALSE(findByUrl(apps, lower)->isSystemProtected());
    EXPECT_TRUE(findByUrl(apps, byName)->isSystemProtected());
}

// Only the name and identifier matter to findLeftovers here; the app size of 0 keeps totalSize
// equal to the leftovers alone.
InstalledApp appNamed(const QString &name, std::optional<QString> identifier)
{
    return InstalledApp(QUuid::createUuid(), name, std::move(identifier), std::nullopt,
                        QStringLiteral("/Applications/") + name + QStringLiteral(".app"), 0, std::nullopt, false);
}

// Returns the leftover urls in the order the bundle holds them, so the tests check order as well
// as membership.
QStringList pathsOf(const AppUninstallBundle &bundle)
{
    QStringList paths;
    for (const FileItem &item : bundle.leftovers())
        paths << item.url();
    return paths;
}

// The leftovers are expected in row order: Application Support, Caches, Containers, Logs,
// HTTPStorages, Preferences, Saved Application State. Within a folder row, the identifier's entry
// comes before the name's.
TEST(AppUninstallerEngineTest, FindsLeftoversInLibraryRowOrder)
{
    testing::TemporaryHome home;
    const QString library = home.filePath(QStringLiteral("Library"));
    const QString id = QStringLiteral("com.example.Editor");
    // Made out of row order, so that the order found is the rows'.
    home.makeFile(QStringLiteral("Library/Saved Application State/com.example.Editor.savedState/data"), QByteArray(7, 's'));
    home.makeFile(QStringLiteral("Library/Preferences/com.example.Editor.plist"), QByteArray(77, 'p'));
    // Editor.plist is made so that a name-based match in Preferences would show up as a wrong
    // extra entry.
    home.makeFile(QStringLiteral("Library/Preferences/Editor.plist")); // only the identifier names preferences
    home.makeFile(QStringLiteral("Library/HTTPStorages/com.example.Editor"), QByteArray(5, 'h'));
    home.makeFile(QStringLiteral("Library/Logs/Editor/today.log"), QByteArray(30, 'l'));
    home.makeFolder(QStringLiteral("Library/Containers/Other"));
    home.makeFolder(QStringLiteral("Library/Caches/com.example.Editor"));
    home.makeFile(QStringLiteral("Library/Application Support/Editor/settings.json"), QByteArray(200, 'e'));
    home.makeFile(QStringLiteral("Library/Application Support/com.example.Editor/a.db"), QByteArray(1000, 'a'));
    home.makeFile(QStringLiteral("Library/Application Support/com.example.Editor/sub/b.db"), QByteArray(24, 'b'));
    // Everything below a leftover counts, hidden and dependency folders too; the inside of a
    // package below it does not.
    home.makeFile(QStringLiteral("Library/Application Support/com.example.Editor/.state"), QByteArray(300, 's'));
    home.makeFile(QStringLiteral("Library/Application Support/com.example.Editor/node_modules/m.js"),
                  QByteArray(4000, 'm'));
    home.makeFile(QStringLiteral("Library/Application Support/com.example.Editor/Plugin.bundle/p"), QByteArray(99, 'p'));

    // Containers/Other exists but matches neither name nor identifier, so the Containers row adds
    // nothing.
    AppUninstallerEngine engine;
    const InstalledApp app = appNamed(QStringLiteral("Editor"), id);
    const QDateTime before = QDateTime::currentDateTimeUtc();
    const AppUninstallBundle bundle = engine.findLeftovers(app);
    const QDateTime after = QDateTime::currentDateTimeUtc();

    EXPECT_EQ(bundle.app(), app);
    EXPECT_EQ(pathsOf(bundle), (QStringList{
                                   library + QStringLiteral("/Application Support/com.example.Editor"),
                                   library + QStringLiteral("/Application Support/Editor"),
                                   library + QStringLiteral("/Caches/com.example.Editor"),
                                   library + QStringLiteral("/Logs/Editor"),
                                   library + QStringLiteral("/HTTPStorages/com.example.Editor"),
                                   library + QStringLiteral("/Preferences/com.example.Editor.plist"),
                                   library + QStringLiteral("/Saved Application State/com.example.Editor.savedState"),
                               }));
    // 5324 = 1000 (a.db) + 24 (sub/b.db) + 300 (.state) + 4000 (node_modules/m.js); the 99 bytes
    // inside Plugin.bundle are left out. The empty Caches folder is 0.
    const QList<qint64> expectedSizes{5324, 200, 0, 30, 5, 77, 7};
    ASSERT_EQ(bundle.leftovers().size(), expectedSizes.size());
    for (qsizetype index = 0; index < expectedSizes.size(); ++index) {
        const FileItem &item = bundle.leftovers().at(index);
        SCOPED_TRACE(item.url().toStdString());
        EXPECT_EQ(item.fileSize(), expectedSizes.at(index));
        // relativePath is just the leftover's last path component.
        EXPECT_EQ(item.relativePath(), QFileInfo(item.url()).fileName());
        EXPECT_TRUE(item.isSelected());
        EXPECT_EQ(item.riskLabel(), RiskLabel::review);
        EXPECT_EQ(item.category(), ScanCategory::appLeftovers);
        EXPECT_FALSE(item.isCloudPlaceholder());
        EXPECT_EQ(item.lastOpenedDate(), std::nullopt);
        // createdDate is expected no earlier than the call's start, although the files were made
        // before it; lastModifiedDate is only bounded from above.
        EXPECT_GE(item.createdDate(), before);
        EXPECT_LE(item.lastModifiedDate(), after);
    }
    // 5324 + 200 + 30 + 5 + 77 + 7 = 5643; the app built by appNamed adds 0.
    EXPECT_EQ(bundle.totalSize(), 5324 + 200 + 30 + 5 + 77 + 7);

    // A Library given by the caller is searched in place of the home folder's.
    const QString elsewhere = home.makeFolder(QStringLiteral("Other Library/Caches/Editor"));
    // Only the given Library is searched, so the home's matches disappear and only Caches/Editor
    // there is found.
    EXPECT_EQ(pathsOf(engine.findLeftovers(app, home.filePath(QStringLiteral("Other Library")))),
              QStringList{elsewhere});
    // Every findLeftovers call makes a bundle with a new id, even for the same app and files.
    EXPECT_NE(engine.findLeftovers(app).id(), bundle.id());
}

// An identifier equal to the name must give each folder entry once, not twice. An absent
// identifier must not act as an empty one and match ".plist" or ".savedState".
TEST(AppUninstallerEngineTest, NameEqualToIdentifierOrNoIdentifierAtAll)
{
    testing::TemporaryHome home;
    const QString library = home.filePath(QStringLiteral("Library"));
    home.makeFolder(QStringLiteral("Library/Caches/Tool"));
    home.makeFolder(QStringLiteral("Library/Logs/Tool"));
    // What an empty identifier would name in the file rows.
    home.makeFile(QStringLiteral("Library/Preferences/.plist"));
    // These entries are what an empty identifier would produce in the Preferences and Saved
    // Application State rows.
    home.makeFolder(QStringLiteral("Library/Saved Application State/.savedState"));

    AppUninstallerEngine engine;
    // The identifier and name rows both name Caches/Tool and Logs/Tool, yet each appears only
    // once.
    EXPECT_EQ(pathsOf(engine.findLeftovers(appNamed(QStringLiteral("Tool"), QStringLiteral("Tool")))),
              (QStringList{library + QStringLiteral("/Caches/Tool"), library + QStringLiteral("/Logs/Tool")}));
    EXPECT_EQ(pathsOf(engine.findLeftovers(appNamed(QStringLiteral("Tool"), std::nullopt))),
              (QStringList{library + QStringLiteral("/Caches/Tool"), library + QStringLiteral("/Logs/Tool")}));
    // No identifier and no matching folder gives an empty bundle and not an error.
    EXPECT_TRUE(engine.findLeftovers(appNamed(QStringLiteral("Absent"), std::nullopt)).leftovers().isEmpty());
}

// Each row gets an "a/b" entry, so joining "a/b" onto a row would find something. "...plist" is
// what ".." joined with ".plist" would name.
TEST(AppUninstallerEngineTest, RefusesNamesThatAreNotOnePathComponent)
{
    testing::TemporaryHome home;
    const QString library = home.filePath(QStringLiteral("Library"));
    // The folder rows get "a/b" as nested folders; the file rows get "a/b.plist" and
    // "a/b.savedState" on the next lines.
    for (const char *row : {"Application Support", "Caches", "Containers", "Logs", "HTTPStorages"})
        home.makeFolder(QStringLiteral("Library/%1/a/b").arg(QLatin1String(row)));
    home.makeFile(QStringLiteral("Library/Preferences/a/b.plist"));
    home.makeFolder(QStringLiteral("Library/Saved Application State/a/b.savedState"));
    home.makeFile(QStringLiteral("Library/Preferences/...plist"));
    home.makeFolder(QStringLiteral("Library/Caches/com.example.safe"));

    AppUninstallerEngine engine;
    // The empty, ".", ".." and "a/b" names must be refused; an empty name joined onto a row would
    // name the row folder itself.
    for (const QString &unsafe : {QString(), QStringLiteral("."), QStringLiteral(".."), QStringLiteral("a/b")}) {
        SCOPED_TRACE(unsafe.toStdString());
        EXPECT_FALSE(AppUninstallerEngine::isSafeLeftoverName(unsafe));
        // As identifier and name: nothing, least of all a Library folder itself.
        EXPECT_EQ(pathsOf(engine.findLeftovers(appNamed(unsafe, unsafe))), QStringList{});
        // An unsafe name beside a safe identifier drops the name alone, and the other way round.
        EXPECT_EQ(pathsOf(engine.findLeftovers(appNamed(unsafe, QStringLiteral("com.example.safe")))),
                  QStringList{library + QStringLiteral("/Caches/com.example.safe")});
        // An unsafe identifier beside a safe name is dropped alone, so the safe name still finds
        // Caches/com.example.safe.
        EXPECT_EQ(pathsOf(engine.findLeftovers(appNamed(QStringLiteral("com.example.safe"), unsafe))),
                  QStringList{library + QStringLiteral("/Caches/com.example.safe")});
    }
    // Only the exact names "." and ".." are refused for their dots; "...", a leading dot and
    // dotted identifiers are accepted.
    for (const QString &safe : {QStringLiteral("a"), QStringLiteral("..."), QStringLiteral(".hidden"),
                                QStringLiteral("com.example.safe")})
        EXPECT_TRUE(AppUninstallerEngine::isSafeLeftoverName(safe)) << safe.toStdString();
}

} // namespace
} // namespace halvane

namespace halvane {
namespace {

// QFileInfo::canonicalFilePath resolves symbolic links and gives an empty string for a path that
// does not exist; the Linux listing is compared with it.
QString canonicalOf(const QString &path)
{
    return QFileInfo(path).canonicalFilePath();
}

// Applications a Linux user installed in the home: an AppImage and an install folder are
// listed from their desktop entries; package-manager programs, hidden entries and entries
// whose program is gone are not.
TEST(AppUninstallerEngineLinuxTest, ListsTheHomesApplicationsFromTheirDesktopEntries)
{
    // The fixture supplies a home holding an install folder and an AppImage, each with a desktop
    // entry, and the paths used below.
    testing::LinuxHomeFixture fixture;
    AppUninstallerEngine engine;

    const QList<InstalledApp> apps = engine.listInstalledApps();

    // Only the two home installs are expected, Editor then Tool in name order.
    ASSERT_EQ(namesOf(apps), (QStringList{QStringLiteral("Editor"), QStringLiteral("Tool")}));
    const InstalledApp &editor = apps.at(0);
    // The install folder's canonical path is expected as the url.
    EXPECT_EQ(editor.url(), canonicalOf(fixture.installRoot));
    EXPECT_EQ(editor.bundleIdentifier(), QStringLiteral("editor"));
    EXPECT_EQ(editor.version(), QStringLiteral("1.5"));
    EXPECT_EQ(editor.appSize(), 5000);
    EXPECT_FALSE(editor.isSystemProtected());
    const InstalledApp &tool = apps.at(1);
    EXPECT_EQ(tool.url(), canonicalOf(fixture.appImage));
    EXPECT_EQ(tool.bundleIdentifier(), QStringLiteral("org.example.Tool"));
    EXPECT_EQ(tool.version(), QStringLiteral("1.2"));
    EXPECT_EQ(tool.iconName(), QStringLiteral("org.example.Tool"));
    EXPECT_EQ(tool.appSize(), 12000);
    // The AppImage is expected to carry a last-opened date, with no exact value checked.
    EXPECT_TRUE(tool.lastOpenedDate().has_value());

    // Folders given by the caller are searched as designed, without the home's entries.
    EXPECT_TRUE(engine.listInstalledApps(QStringList{fixture.path(QStringLiteral("Applications"))}).isEmpty());
}

// Leftovers for the Tool app, whose identifier is org.example.Tool; the test also requires that
// nothing under .config is returned.
TEST(AppUninstallerEngineLinuxTest, FindsLeftoversInTheDataStateAndCacheFoldersButNeverTheSettings)
{
    testing::LinuxHomeFixture fixture;
    // This file creates .var/app/org.example.Tool, so the last row has something to find.
    fixture.home.makeFile(QStringLiteral(".var/app/org.example.Tool/data/x"), QByteArray(10, 'x'));
    AppUninstallerEngine engine;
    const QList<InstalledApp> apps = engine.listInstalledApps();
    ASSERT_EQ(apps.size(), 2);

    // Index 1 is Tool, by the order checked in the previous test.
    const AppUninstallBundle bundle = engine.findLeftovers(apps.at(1));

    // Expected order: the desktop entry, data under .local/share, the cache under .cache, then the
    // .var/app folder.
    EXPECT_EQ(pathsOf(bundle), (QStringList{
                                   fixture.path(QStringLiteral(".local/share/applications/org.example.Tool.desktop")),
                                   fixture.path(QStringLiteral(".local/share/org.example.Tool")),
                                   fixture.path(QStringLiteral(".cache/tool")),
                                   fixture.path(QStringLiteral(".var/app/org.example.Tool")),
                               }));
    // The second leftover, .local/share/org.example.Tool, is expected to hold 1500 bytes from the
    // fixture.
    EXPECT_EQ(bundle.leftovers().at(1).fileSize(), 1500);
    for (const FileItem &leftover : bundle.leftovers())
        EXPECT_FALSE(leftover.url().contains(QLatin1String("/.config/"))) << leftover.url().toStdString();
    // A Library folder given by the caller is searched alone, as designed.
    EXPECT_TRUE(engine.findLeftovers(apps.at(1), fixture.path(QStringLiteral("Library"))).leftovers().isEmpty());
}

} // namespace
} // namespace halvane
