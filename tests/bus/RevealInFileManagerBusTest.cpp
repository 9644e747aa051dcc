/*
 * Checks FileRevealer over the session bus. With a file-manager service registered, the item goes
 * to it as a file URL and no folder is opened. With none, the reveal falls back to opening the
 * item's folder, and the failure text reaches the callback only when that open fails.
 * RecordingFolderOpener passes showItems through to the real session services, so the bus call
 * really happens, while openUrl is only recorded.
 */
#include <optional>

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QObject>
#include <QUrl>

#include "FileManagerService.h"
#include "HalvaneApp/Desktop/FileRevealer.h"
#include "HalvaneApp/Desktop/SessionDesktopServices.h"
#include "support/EventLoopWait.h"

namespace halvane {
namespace {

// The session desktop over the private bus, except that opening a folder is recorded and
// answered as the test says (the machine may have no file manager to open it with).
class RecordingFolderOpener final : public DesktopServices
{
public:
    void showItems(const QList<QUrl> &items, QObject *context, std::function<void(bool)> done) override
    {
        m_session.showItems(items, context, std::move(done));
    }
    // Opens nothing: it records the URL and answers with opens, so each case picks whether the
    // fallback succeeds.
    bool openUrl(const QUrl &url) override
    {
        opened.append(url);
        return opens;
    }

    bool opens = true;
    QList<QUrl> opened;

private:
    SessionDesktopServices m_session{QDBusConnection::sessionBus()};
};

// The space in the name shows up as %20 in the expected file URL.
const QString item = QStringLiteral("/home/ada/Documents/Tax Return 2025.pdf");

TEST(RevealInFileManagerBusTest, TheFileManagerShowsTheItemByItsFileUrl)
{
    testing::FileManagerService fileManager;
    ASSERT_TRUE(fileManager.isRegistered());
    RecordingFolderOpener desktop;
    QObject screen;
    std::optional<QString> failure;

    FileRevealer(desktop).reveal(item, &screen, [&failure](const QString &text) { failure = text; });

    ASSERT_TRUE(testing::processEventsUntil([&] { return !fileManager.shown().isEmpty(); }));
    EXPECT_EQ(fileManager.shown(), QList<QStringList>{{QStringLiteral("file:///home/ada/Documents/Tax%20Return%202025.pdf")}});
    (void)testing::processEventsUntil([] { return false; }, 200);
    EXPECT_TRUE(desktop.opened.isEmpty());
    EXPECT_FALSE(failure.has_value());
}

TEST(RevealInFileManagerBusTest, WithoutAFileManagerTheFolderOpensOrTheScreenIsTold)
{
    struct Case
    {
        const char *name;
        bool folderOpens;
        std::optional<QString> failure;
    };
    const Case cases[] = {
        {"the folder opens", true, std::nullopt},
        {"nothing opens it", false, QString::fromUtf8("No file browser could show “Tax Return 2025.pdf”.")},
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        RecordingFolderOpener desktop;
        desktop.opens = testCase.folderOpens;
        QObject screen;
        std::optional<QString> failure;

        FileRevealer(desktop).reveal(item, &screen, [&failure](const QString &text) { failure = text; });

        ASSERT_TRUE(testing::processEventsUntil([&] { return !desktop.opened.isEmpty(); }));
        // The fallback opens the containing folder, not the file itself.
        EXPECT_EQ(desktop.opened, QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/home/ada/Documents"))});
        EXPECT_EQ(failure, testCase.failure);
    }
}

} // namespace
} // namespace halvane
