/*
 * Checks PermissionsManager::shared().checkFullDiskAccess on homes that have a Library folder.
 * Here the answer comes from the first of three probed subfolders that exists, even if that is a
 * plain file. Unlistable folders use mode 000, which stops only a non-root user. Those rows run
 * the check in a forked child that has dropped to an unprivileged user and reports through its
 * exit status, and they are skipped when not run as root. The rest run in the test process. It
 * also checks Sandbox::grantsHomeAccess against sandbox info files and the check on a home with no
 * Library folder.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <dirent.h>
#include <grp.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "HalvaneCore/FileAccess/PermissionsManager.h"
#include "HalvaneCore/Platform/Sandbox.h"
#include "support/TemporaryHome.h"

namespace halvane {
namespace {

// What lies at one probed place in the fixture home.
enum class Item {
    absent,
    listable,
    unlistable, // a folder at mode 000
    // A plain file where the probe expects a folder.
    plainFile,
};

// Each Item field says what is placed at Library/<field name> before the probe runs.
struct ProbeCase
{
    const char *name;
    Item safari;
    Item mail;
    Item preferences;
    bool expected;
};

// Lets gtest print a row by its name instead of its raw bytes.
void PrintTo(const ProbeCase &probe, std::ostream *stream)
{
    *stream << probe.name;
}

constexpr uid_t unprivilegedId = 65534; // nobody

// Exit statuses of the probing child.
constexpr int childAnsweredTrue = 10;
// Each status is distinct, so the parent can tell a real answer from a setup failure in the child.
constexpr int childAnsweredFalse = 11;
constexpr int childCouldNotDropPrivileges = 12;
constexpr int childCannotReachFixture = 13;

// Returns true only when chmod succeeds.
bool chmodTo(const QString &path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

class PermissionsManagerTest : public ::testing::TestWithParam<ProbeCase>
{
protected:
    // Both kinds of folder get one entry file inside. absent makes nothing, so the probe finds no
    // such folder.
    void place(const char *name, Item item)
    {
        const QString relative = QStringLiteral("Library/") + QLatin1String(name);
        switch (item) {
        case Item::absent:
            break;
        case Item::listable:
            m_home.makeFile(relative + QStringLiteral("/entry"));
            break;
        case Item::unlistable:
            m_home.makeFile(relative + QStringLiteral("/entry"));
            ASSERT_TRUE(chmodTo(m_home.filePath(relative), 0));
            break;
        case Item::plainFile:
            m_home.makeFile(relative, "not a folder");
            break;
        }
    }

    // Root lists anything, so the probe runs in a child that has become nobody. The
    // fixture is opened up to nobody except the folders at mode 000.
    bool probeAsUnprivilegedUser()
    {
        const QString library = m_home.filePath(QStringLiteral("Library"));
        // Opens the home and Library so the unprivileged child can enter them. Folders set to mode
        // 000 stay closed.
        EXPECT_TRUE(chmodTo(m_home.path(), 0755));
        EXPECT_TRUE(chmodTo(library, 0755));
        const QByteArray libraryBytes = QFile::encodeName(library);

        const pid_t child = ::fork();
        if (child == 0) {
            // The order matters: groups and gid must change while the process is still root,
            // because after setuid it can no longer change them.
            if (::setgroups(0, nullptr) != 0 || ::setgid(unprivilegedId) != 0 || ::setuid(unprivilegedId) != 0)
                ::_exit(childCouldNotDropPrivileges);
            // A fixture nobody cannot reach would answer false for the wrong reason.
            DIR *reachable = ::opendir(libraryBytes.constData());
            // The Library folder must open for the unprivileged user before the real check's
            // answer means anything.
            if (!reachable)
                ::_exit(childCannotReachFixture);
            ::closedir(reachable);
            ::_exit(PermissionsManager::shared().checkFullDiskAccess() ? childAnsweredTrue : childAnsweredFalse);
        }
        EXPECT_GT(child, 0);
        int status = 0;
        EXPECT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status));
        // Only statuses 10 and 11 carry an answer; the checks below flag any other status.
        const int answer = WEXITSTATUS(status);
        EXPECT_NE(answer, childCouldNotDropPrivileges) << "could not become user " << unprivilegedId;
        EXPECT_NE(answer, childCannotReachFixture)
            << "user " << unprivilegedId << " cannot reach " << libraryBytes.constData()
            << "; the temporary folder must lie under folders others may enter";
        EXPECT_TRUE(answer == childAnsweredTrue || answer == childAnsweredFalse) << "child exit status " << answer;
        return answer == childAnsweredTrue;
    }

    testing::TemporaryHome m_home;
};

TEST_P(PermissionsManagerTest, FullDiskAccessIsDecidedByTheFirstProtectedFolderThatExists)
{
    const ProbeCase &probe = GetParam();
    // A child process is needed only when some probed folder is at mode 000.
    const bool needsUnprivilegedUser = probe.safari == Item::unlistable || probe.mail == Item::unlistable
                                       || probe.preferences == Item::unlistable;
    if (needsUnprivilegedUser && ::geteuid() != 0)
        GTEST_SKIP() << "a folder at mode 000 is made unlistable by becoming user " << unprivilegedId
                     << ", which needs root";

    m_home.makeFolder(QStringLiteral("Library"));
    place("Safari", probe.safari);
    place("Mail", probe.mail);
    place("Preferences", probe.preferences);

    // Rows with no mode 000 folder need no privilege drop and probe in this process.
    const bool answer = needsUnprivilegedUser ? probeAsUnprivilegedUser()
                                              : PermissionsManager::shared().checkFullDiskAccess();
    EXPECT_EQ(answer, probe.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Homes, PermissionsManagerTest,
    ::testing::Values(
        ProbeCase{"SafariListable", Item::listable, Item::absent, Item::absent, true},
        ProbeCase{"SafariUnlistableMailListable", Item::unlistable, Item::listable, Item::listable, false},
        ProbeCase{"SafariIsAPlainFile", Item::plainFile, Item::listable, Item::listable, false},
        ProbeCase{"NoSafariMailListable", Item::absent, Item::listable, Item::absent, true},
        ProbeCase{"NoSafariMailUnlistable", Item::absent, Item::unlistable, Item::listable, false},
        ProbeCase{"NeitherPreferencesListable", Item::absent, Item::absent, Item::listable, true},
        ProbeCase{"NeitherPreferencesMissing", Item::absent, Item::absent, Item::absent, false}),
    [](const ::testing::TestParamInfo<ProbeCase> &row) { return std::string(row.param.name); });

} // namespace
} // namespace halvane

namespace halvane {
namespace {

// One row: the contents of the sandbox info file, if one is written, and whether the home counts
// as visible.
struct SandboxCase
{
    const char *label;
    std::optional<QByteArray> info; // absent: not in a sandbox
    bool expected;
};

TEST(SandboxTest, TheHomeIsVisibleOutsideASandboxOrWhenTheSandboxGrantsIt)
{
    // Only the filesystems key of the [Context] section counts. "home" or "host", even with ":ro",
    // grants access, and "!home" refuses it. With no info file the process is not sandboxed, so
    // the answer is true.
    const std::vector<SandboxCase> cases{
        {"no sandbox", std::nullopt, true},
        {"home granted", QByteArray("[Application]\nname=x\n\n[Context]\nshared=network;\nfilesystems=xdg-download;home;\n"), true},
        {"host read-only", QByteArray("[Context]\nfilesystems=host:ro;\n"), true},
        {"only downloads", QByteArray("[Context]\nfilesystems=xdg-download;\n"), false},
        {"home refused", QByteArray("[Context]\nfilesystems=!home;\n"), false},
        {"home named in another section", QByteArray("[Instance]\nfilesystems=home\n[Context]\n"), false},
        {"no permissions at all", QByteArray("[Application]\nname=x\n"), false},
    };
    for (const SandboxCase &testCase : cases) {
        SCOPED_TRACE(testCase.label);
        testing::TemporaryHome home;
        // The path is passed even when no file is written there, which is how the no-sandbox row
        // is tested.
        const QString info = home.filePath(QStringLiteral("flatpak-info"));
        if (testCase.info)
            home.makeFile(QStringLiteral("flatpak-info"), *testCase.info);
        EXPECT_EQ(Sandbox::grantsHomeAccess(info), testCase.expected);
    }
}

TEST(PermissionsManagerLinuxTest, ALinuxHomeHasAccessWhenItsHomeAndSettingsCanBeListed)
{
    testing::TemporaryHome home; // no Library folder: a Linux home
    EXPECT_TRUE(PermissionsManager::shared().checkFullDiskAccess());
    ASSERT_TRUE(QDir(home.filePath(QStringLiteral(".config"))).removeRecursively());
    // A plain file at .config cannot be listed as a folder, so access is refused.
    home.makeFile(QStringLiteral(".config"), "a file where the settings folder belongs");
    EXPECT_FALSE(PermissionsManager::shared().checkFullDiskAccess());
}

} // namespace
} // namespace halvane
