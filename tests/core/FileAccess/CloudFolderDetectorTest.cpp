/*
 * Checks the static helpers of CloudFolderDetector against tables of paths. It covers the test for
 * hidden ".icloud" stub files, which service a path belongs to, and the warning text built from
 * that service and the path's last name. Each row runs under SCOPED_TRACE, so a failure names its
 * row. Paths relative to home are built inside a TemporaryHome, and the last provider test shows
 * that the home folder is read again on every call.
 */
#include <vector>

#include <gtest/gtest.h>

#include "HalvaneCore/FileAccess/CloudFolderDetector.h"
#include "support/QtPrinters.h"
#include "support/TemporaryHome.h"

namespace halvane {
namespace {

// One row of the placeholder table: a file name and whether it must count as a stub.
struct PlaceholderCase
{
    const char *name;
    bool expected;
};

TEST(CloudFolderDetectorTest, PlaceholderIsTheHiddenIcloudStubByNameAlone)
{
    // Taken together the rows require a leading dot and a name ending in exactly ".icloud" with
    // some text before it. A bare ".icloud" has nothing before the extension and is rejected, and
    // so is anything after the extension.
    const std::vector<PlaceholderCase> cases{
        {".Report.pdf.icloud", true},
        {".Report.icloud", true},
        {"Report.icloud", false},       // not hidden
        {".Report.ICLOUD", false},      // the extension must match exactly
        {".Report.pdf.icloud.txt", false},
        {".Report.pdf.icloudx", false},
        {".icloud", false},             // a hidden name with no extension
        {".Report.pdf", false},
        {"Report.pdf", false},
    };
    testing::TemporaryHome home;
    for (const PlaceholderCase &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const QString name = QString::fromUtf8(testCase.name);
        // Nothing is read from disk: whether the file exists does not change the answer.
        EXPECT_EQ(CloudFolderDetector::isDatalessCloudPlaceholder(QStringLiteral("/nowhere/Documents/") + name),
                  testCase.expected);
        // The same name written as a real file with content must give the same answer as the path
        // that does not exist.
        EXPECT_EQ(CloudFolderDetector::isDatalessCloudPlaceholder(
                      home.makeFile(QStringLiteral("Documents/") + name, QByteArrayLiteral("content"))),
                  testCase.expected);
    }
    // An existing folder whose name has no stub form is not a placeholder.
    EXPECT_FALSE(CloudFolderDetector::isDatalessCloudPlaceholder(home.makeFolder(QStringLiteral("Documents"))));
    // A trailing slash does not stop the match, so a folder-shaped stub path is judged by its last
    // name.
    EXPECT_TRUE(CloudFolderDetector::isDatalessCloudPlaceholder(QStringLiteral("/nowhere/.Folder.icloud/")));
}

// One row of the provider table; nullopt means the path belongs to no service.
struct ProviderCase
{
    QString path; // "~" stands for the home folder
    std::optional<CloudProvider> expected;
};

// Turns the optional into text so that a failed EXPECT_EQ prints service names, with "(none)" for
// nullopt.
QString providerName(const std::optional<CloudProvider> &provider)
{
    return provider ? CloudProviders::rawValue(*provider) : QStringLiteral("(none)");
}

TEST(CloudFolderDetectorTest, DetectsTheServiceFromFolderNames)
{
    // Traced by these rows: a "Mobile Documents" part anywhere means iCloud, and it is checked
    // before any other rule. A home entry whose name begins with the service's name matches itself
    // and everything below it. Anywhere else only paths below a folder of that exact name match.
    // Case matters, so "dropbox" matches nothing. Under Library/CloudStorage a name beginning
    // "GoogleDrive-" gives Google Drive.
    const std::vector<ProviderCase> cases{
        {QStringLiteral("~/Library/Mobile Documents/com~apple~CloudDocs/Documents/Plan.pages"), CloudProvider::iCloud},
        {QStringLiteral("/srv/Mobile Documents/x"), CloudProvider::iCloud},
        {QStringLiteral("~/Dropbox/Mobile Documents/x"), CloudProvider::iCloud}, // the first rule wins
        // Directly under home, the entry's name only has to begin with the service's name.
        {QStringLiteral("~/Dropbox"), CloudProvider::dropBox},
        {QStringLiteral("~/Dropbox (Personal)"), CloudProvider::dropBox},
        {QStringLiteral("~/Dropbox (Personal)/Taxes/2024.pdf"), CloudProvider::dropBox},
        {QStringLiteral("~/Dropbox/GoogleDrive export/x"), CloudProvider::dropBox},
        // Elsewhere, only what lies below a folder of that name.
        {QStringLiteral("/x/Dropbox"), std::nullopt},
        {QStringLiteral("/x/Dropbox/"), std::nullopt},
        {QStringLiteral("/x/Dropbox/y"), CloudProvider::dropBox},
        {QStringLiteral("~/Documents/Dropbox"), std::nullopt},
        {QStringLiteral("/home/someone-else/Dropbox"), std::nullopt},
        {QStringLiteral("~/dropbox/x"), std::nullopt},
        {QStringLiteral("~/Google Drive"), CloudProvider::googleDrive},
        {QStringLiteral("~/Google Drive/My Drive/notes.txt"), CloudProvider::googleDrive},
        {QStringLiteral("/x/Google Drive"), std::nullopt},
        {QStringLiteral("/x/Google Drive/y"), CloudProvider::googleDrive},
        {QStringLiteral("~/Library/CloudStorage/GoogleDrive-ada@example.com/My Drive/a.pdf"),
         CloudProvider::googleDrive},
        {QStringLiteral("~/OneDrive"), CloudProvider::oneDrive},
        {QStringLiteral("~/OneDrive - Company/Report.docx"), CloudProvider::oneDrive},
        {QStringLiteral("/x/OneDrive"), std::nullopt},
        {QStringLiteral("/x/OneDrive/y"), CloudProvider::oneDrive},
        {QStringLiteral("~/Documents/report.pdf"), std::nullopt},
        {QStringLiteral("~"), std::nullopt},
    };
    testing::TemporaryHome home;
    for (const ProviderCase &testCase : cases) {
        QString path = testCase.path;
        // Only a leading "~" is replaced with the temporary home's path, so "~" alone becomes the
        // home itself, which belongs to no service.
        if (path.startsWith(QLatin1Char('~')))
            path.replace(0, 1, home.path());
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(providerName(CloudFolderDetector::detectProvider(path)), providerName(testCase.expected));
    }
}

TEST(CloudFolderDetectorTest, HomeEntriesCountOnlyUnderTheCurrentHome)
{
    // The home folder is looked up on every call, not remembered from the first one.
    QString firstOneDrive;
    {
        // This home exists only inside the braces, so it is gone before otherHome is made.
        testing::TemporaryHome home;
        firstOneDrive = home.path() + QStringLiteral("/OneDrive");
        EXPECT_EQ(providerName(CloudFolderDetector::detectProvider(firstOneDrive)),
                  providerName(CloudProvider::oneDrive));
    }
    testing::TemporaryHome otherHome;
    // The old path now lies outside the current home and ends at the OneDrive folder itself, so
    // nothing matches.
    EXPECT_EQ(providerName(CloudFolderDetector::detectProvider(firstOneDrive)), providerName(std::nullopt));
    EXPECT_EQ(providerName(CloudFolderDetector::detectProvider(otherHome.path() + QStringLiteral("/OneDrive"))),
              providerName(CloudProvider::oneDrive));
}

TEST(CloudFolderDetectorTest, WarningNamesTheItemAndTheService)
{
    testing::TemporaryHome home;
    // The warning quotes the last name in the path and uses the provider's raw value, "iCloud
    // Drive", as the service name.
    EXPECT_EQ(CloudFolderDetector::syncWarning(
                  home.path() + QStringLiteral("/Library/Mobile Documents/com~apple~CloudDocs/Documents/Plan.pages")),
              QStringLiteral("Warning: 'Plan.pages' is synced via iCloud Drive. Deleting it will also remove it from "
                             "your other connected devices."));
    // The trailing slash is dropped before the last name is taken, which gives "Dropbox
    // (Personal)".
    EXPECT_EQ(CloudFolderDetector::syncWarning(home.path() + QStringLiteral("/Dropbox (Personal)/")),
              QStringLiteral("Warning: 'Dropbox (Personal)' is synced via Dropbox. Deleting it will also remove it "
                             "from your other connected devices."));
    // A path with no provider gets no warning at all.
    EXPECT_EQ(CloudFolderDetector::syncWarning(home.path() + QStringLiteral("/Documents/Plan.pages")), std::nullopt);
}

} // namespace
} // namespace halvane
