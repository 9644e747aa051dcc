/*
 * Checks the duplicate finder screen as a widget over real files and the real engine; nothing is
 * trashed. Each view is built at the main window's detail pane size, shown, and scanned through
 * its own button. Results are read back through the groups model's check-state and badge roles,
 * and screenshots are written for inspection.
 */
#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QFileInfo>
#include <QPushButton>
#include <QThreadPool>

#include "HalvaneApp/Duplicates/DuplicateFinderView.h"
#include "HalvaneApp/Duplicates/DuplicateGroupsModel.h"
#include "HalvaneApp/Duplicates/DuplicateItemDelegate.h"
#include "HalvaneApp/UI/Palette.h"
#include "HalvaneCore/Duplicate/DuplicateFinderEngine.h"
#include "HalvaneCore/Platform/Clock.h"
#include "HalvaneCore/Storage/UndoJournal.h"
#include "app/FakeAppServices.h"
#include "app/ListClicks.h"
#include "app/ScreenshotWriter.h"
#include "support/EventLoopWait.h"
#include "support/QtPrinters.h"
#include "support/RecordingTrash.h"
#include "support/TemporaryHome.h"

namespace halvane {
namespace {

// The detail pane of the main window at its opening size of 1100 × 720.
const QSize detailPaneSize(876, 701);

// The groups model is a tree: each group is a top-level row, and its copies are child rows in
// column 0.
QModelIndex copyRow(const DuplicateGroupsModel &model, int groupIndex, int itemIndex)
{
    return model.index(itemIndex, 0, model.index(groupIndex, 0));
}

// The screen over real files and the real finder; nothing is moved to the Trash here.
class DuplicateFinderViewTest : public ::testing::Test
{
protected:
    // Two groups: a movie with two 48000-byte files and an invoice with three 2200-byte files. In
    // each group, exactly one file sits directly in Documents.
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

    // Resized to the detail pane size and shown, so layout and screenshots match the real window.
    std::unique_ptr<DuplicateFinderView> makeView()
    {
        m_services.managedFolders = {m_documents};
        m_services.findDuplicates = [this](const QStringList &folders, DuplicateKeepStrategy strategy) {
            return m_engine.findDuplicates(folders, strategy);
        };
        auto view = std::make_unique<DuplicateFinderView>(m_services.services());
        view->resize(detailPaneSize);
        view->show();
        return view;
    }

    void scan(DuplicateFinderView &view)
    {
        // Right after the click, before the event loop runs, the view must already show the
        // scanning state with the clean button disabled.
        view.scanButton()->click();
        EXPECT_TRUE(view.showsScanning());
        EXPECT_FALSE(view.cleanButton()->isEnabled());
        ASSERT_TRUE(testing::processEventsUntil([&] { return !view.viewModel().isScanning(); }));
    }

    testing::TemporaryHome m_home;
    testing::FakeAppServices m_services;
    DuplicateFinderEngine m_engine{Clock::system()};
    QString m_documents;
};

TEST_F(DuplicateFinderViewTest, StartsEmptyAndScansOnlyWhenAsked)
{
    auto view = makeView();
    EXPECT_TRUE(view->showsEmptyState());
    EXPECT_EQ(view->scanButton()->text(), QStringLiteral("Scan Duplicates"));
    EXPECT_FALSE(view->cleanButton()->isEnabled());
    // Keep Oldest File is the picker's default rule.
    EXPECT_EQ(view->strategyPicker()->currentText(), QStringLiteral("Keep Oldest File"));

    // The empty state's sentence wraps with the height its lines need, in a narrow pane too.
    for (const int width : {detailPaneSize.width(), 420}) {
        view->resize(width, detailPaneSize.height());
        QApplication::processEvents();
        QLabel *note = nullptr;
        for (QLabel *label : view->findChildren<QLabel *>()) {
            // The empty-state sentence is found by its opening words.
            if (label->text().startsWith(QStringLiteral("Click 'Scan Duplicates'")))
                note = label;
        }
        ASSERT_NE(note, nullptr);
        EXPECT_TRUE(note->isVisible());
        // The label's height must be at least what its text needs at its current width, so no
        // wrapped line is clipped.
        EXPECT_GE(note->height(), note->heightForWidth(note->width())) << "width " << width;
        // The label's right edge must stay inside the view.
        EXPECT_GE(view->width(), note->geometry().right());
    }
    // Expects a non-empty result from writing the screenshot.
    EXPECT_FALSE(testing::writeScreenshot(*view, QStringLiteral("duplicates-empty-narrow-en")).isEmpty());
}

TEST_F(DuplicateFinderViewTest, ShowsTwoGroupsWithOriginalAndDuplicateBadges)
{
    auto view = makeView();
    // Index 1 of the picker selects the shortest-path rule, as the next line asserts.
    view->strategyPicker()->setCurrentIndex(1);
    ASSERT_EQ(view->viewModel().selectedStrategy(), DuplicateKeepStrategy::keepShortestPath);
    scan(*view);
    const DuplicateGroupsModel &model = *view->groupsModel();
    ASSERT_EQ(model.rowCount(), 2);

    const QList<DuplicateGroup> &groups = view->viewModel().duplicateGroups();
    for (int groupIndex = 0; groupIndex < groups.size(); ++groupIndex) {
        const QList<FileItem> &items = groups.at(groupIndex).items();
        for (int itemIndex = 0; itemIndex < items.size(); ++itemIndex) {
            const bool selected = items.at(itemIndex).isSelected();
            // The shortest path is the one kept.
            EXPECT_EQ(selected, QFileInfo(items.at(itemIndex).url()).path() != m_documents)
                << items.at(itemIndex).url().toStdString();
            const QModelIndex row = copyRow(model, groupIndex, itemIndex);
            EXPECT_EQ(row.data(Qt::CheckStateRole).toInt(), selected ? Qt::Checked : Qt::Unchecked);
            // A checked row is badged DUPLICATE and an unchecked row ORIGINAL.
            EXPECT_EQ(row.data(DuplicateGroupsModel::BadgeRole).toString(),
                      selected ? QStringLiteral("DUPLICATE") : QStringLiteral("ORIGINAL"));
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
    const DuplicateGroupsModel &model = *view->groupsModel();
    ASSERT_EQ(model.rowCount(), 2);
    const QList<FileItem> &items = view->viewModel().duplicateGroups().at(0).items();
    // The keeper is the first item not marked for cleaning.
    const auto keeper = int(std::find_if(items.cbegin(), items.cend(), [](const FileItem &item) {
                                return !item.isSelected();
                            }) - items.cbegin());
    ASSERT_LT(keeper, items.size());

    // Clicking the keeper's checkbox leaves it unchecked, so a group can never lose its last kept
    // copy.
    testing::clickRowPart(*view->list(), copyRow(model, 0, keeper), &DuplicateItemDelegate::checkboxRect);
    EXPECT_EQ(copyRow(model, 0, keeper).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(copyRow(model, 0, keeper).data(DuplicateGroupsModel::BadgeRole).toString(), QStringLiteral("ORIGINAL"));

    // Unchecking a copy makes it an original and lowers what the clean frees.
    const int other = keeper == 0 ? 1 : 0;
    const qint64 before = view->viewModel().totalWastedBytes();
    testing::clickRowPart(*view->list(), copyRow(model, 0, other), &DuplicateItemDelegate::checkboxRect);
    EXPECT_EQ(copyRow(model, 0, other).data(DuplicateGroupsModel::BadgeRole).toString(), QStringLiteral("ORIGINAL"));
    // Unchecking that copy lowers the bytes to be freed by exactly one file's size.
    EXPECT_EQ(view->viewModel().totalWastedBytes(), before - view->viewModel().duplicateGroups().at(0).fileSize());
}

} // namespace
} // namespace halvane
