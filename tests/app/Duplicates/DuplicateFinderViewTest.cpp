#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QPushButton>
#include <QThreadPool>

#include "HalvaneApp/Duplicates/DuplicateFinderView.h"
#include "HalvaneApp/UI/Badge.h"
#include "HalvaneApp/UI/Palette.h"
#include "HalvaneCore/Duplicate/DuplicateFinderEngine.h"
#include "HalvaneCore/Platform/Clock.h"
#include "HalvaneCore/Storage/UndoJournal.h"
#include "app/ScreenshotWriter.h"
#include "support/EventLoopWait.h"
#include "support/QtPrinters.h"
#include "support/RecordingTrash.h"
#include "support/TemporaryHome.h"

namespace halvane {
namespace {

// The detail pane of the main window at its opening size of 1100 × 720.
const QSize detailPaneSize(876, 701);

// The screen over real files and the real finder; nothing is moved to the Trash here.
class DuplicateFinderViewTest : public ::testing::Test
{
protected:
    DuplicateFinderViewTest()
    {
        m_documents = m_home.makeFolder(QStringLiteral("Documents"));
        m_home.makeFile(QStringLiteral("Documents/Holiday.mov"), QByteArray(48000, 'm'));
        m_home.makeFile(QStringLiteral("Documents/Backup/Holiday copy.mov"), QByteArray(48000, 'm'));
        m_home.makeFile(QStringLiteral("Documents/Invoice.pdf"), QByteArray(2200, 'i'));
        m_home.makeFile(QStringLiteral("Documents/Mail/Invoice.pdf"), QByteArray(2200, 'i'));
        m_home.makeFile(QStringLiteral("Documents/Mail/Archive/Invoice (1).pdf"), QByteArray(2200, 'i'));
    }

    ~DuplicateFinderViewTest() override { QThreadPool::globalInstance()->waitForDone(); }

    std::unique_ptr<DuplicateFinderView> makeView()
    {
        DuplicateFinderViewModel::Services services;
        services.managedFolders = [this] { return QStringList{m_documents}; };
        services.findDuplicates = [this](const QStringList &folders, DuplicateKeepStrategy strategy) {
            return m_engine.findDuplicates(folders, strategy);
        };
        services.moveToTrash = [](const QString &path, const std::optional<QStringList> &) { return path; };
        auto view = std::make_unique<DuplicateFinderView>(
            std::make_unique<DuplicateFinderViewModel>(services, m_journal, Clock::system()));
        view->resize(detailPaneSize);
        view->show();
        return view;
    }

    void scan(DuplicateFinderView &view)
    {
        view.scanButton()->click();
        EXPECT_TRUE(view.showsScanning());
        EXPECT_FALSE(view.cleanButton()->isEnabled());
        ASSERT_TRUE(testing::processEventsUntil([&] { return !view.viewModel().isScanning(); }));
    }

    testing::TemporaryHome m_home;
    testing::RecordingTrash m_trash;
    UndoJournal m_journal{m_trash, Clock::system()};
    DuplicateFinderEngine m_engine{Clock::system()};
    QString m_documents;
};

TEST_F(DuplicateFinderViewTest, StartsEmptyAndScansOnlyWhenAsked)
{
    auto view = makeView();
    EXPECT_TRUE(view->showsEmptyState());
    EXPECT_EQ(view->scanButton()->text(), QStringLiteral("Scan Duplicates"));
    EXPECT_FALSE(view->cleanButton()->isEnabled());
    EXPECT_EQ(view->strategyPicker()->currentText(), QStringLiteral("Keep Oldest File"));
}

TEST_F(DuplicateFinderViewTest, ShowsTwoGroupsWithOriginalAndDuplicateBadges)
{
    auto view = makeView();
    view->strategyPicker()->setCurrentIndex(1);
    ASSERT_EQ(view->viewModel().selectedStrategy(), DuplicateKeepStrategy::keepShortestPath);
    scan(*view);
    ASSERT_EQ(view->groupCardCount(), 2);

    const QList<DuplicateGroup> &groups = view->viewModel().duplicateGroups();
    for (int groupIndex = 0; groupIndex < groups.size(); ++groupIndex) {
        const QList<FileItem> &items = groups.at(groupIndex).items();
        for (int itemIndex = 0; itemIndex < items.size(); ++itemIndex) {
            const bool selected = items.at(itemIndex).isSelected();
            // The shortest path is the one kept.
            EXPECT_EQ(selected, QFileInfo(items.at(itemIndex).url()).path() != m_documents)
                << items.at(itemIndex).url().toStdString();
            EXPECT_EQ(view->checkBox(groupIndex, itemIndex)->isChecked(), selected);
            EXPECT_EQ(view->badge(groupIndex, itemIndex)->text(),
                      selected ? QStringLiteral("DUPLICATE") : QStringLiteral("ORIGINAL"));
            EXPECT_EQ(view->badge(groupIndex, itemIndex)->color(), selected ? Palette::red() : Palette::green());
        }
    }
    EXPECT_TRUE(view->cleanButton()->isEnabled());
    EXPECT_TRUE(view->cleanButton()->text().startsWith(QStringLiteral("Clean Duplicates (")));

    const QString written = testing::writeScreenshot(*view, QStringLiteral("duplicates-two-groups-en"));
    EXPECT_FALSE(written.isEmpty());
}

TEST_F(DuplicateFinderViewTest, CheckingTheLastKeptCopyLeavesItAnOriginal)
{
    auto view = makeView();
    view->strategyPicker()->setCurrentIndex(1);
    scan(*view);
    ASSERT_EQ(view->groupCardCount(), 2);
    const QList<FileItem> &items = view->viewModel().duplicateGroups().at(0).items();
    const auto keeper = int(std::find_if(items.cbegin(), items.cend(), [](const FileItem &item) {
                                return !item.isSelected();
                            }) - items.cbegin());
    ASSERT_LT(keeper, items.size());

    view->checkBox(0, keeper)->click();
    EXPECT_FALSE(view->checkBox(0, keeper)->isChecked());
    EXPECT_EQ(view->badge(0, keeper)->text(), QStringLiteral("ORIGINAL"));

    // Unchecking a copy makes it an original and lowers what the clean frees.
    const int other = keeper == 0 ? 1 : 0;
    const qint64 before = view->viewModel().totalWastedBytes();
    view->checkBox(0, other)->click();
    EXPECT_EQ(view->badge(0, other)->text(), QStringLiteral("ORIGINAL"));
    EXPECT_EQ(view->viewModel().totalWastedBytes(), before - view->viewModel().duplicateGroups().at(0).fileSize());
}

} // namespace
} // namespace halvane
