#include <gtest/gtest.h>

#include <QJsonArray>
#include <QTimeZone>

#include "HalvaneCore/Agent/MetadataOnlyRequest.h"
#include "support/QtPrinters.h"

namespace halvane {
namespace {

FileMetadataEntry entry(const QString &name, qint64 size = 2048, const QString &folder = QStringLiteral("Downloads"))
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return FileMetadataEntry(QUuid::createUuid(), name, dot < 0 ? QString() : name.mid(dot + 1), size,
                             QDateTime(QDate(2025, 1, 2), QTime(3, 4), QTimeZone::utc()), std::nullopt, std::nullopt,
                             folder);
}

QList<FileMetadataEntry> numberedEntries(int count)
{
    QList<FileMetadataEntry> entries;
    for (int index = 1; index <= count; ++index)
        entries.append(entry(QStringLiteral("f%1.txt").arg(index), index));
    return entries;
}

QString numberedLines(int count)
{
    QStringList lines;
    for (int index = 1; index <= count; ++index)
        lines.append(QStringLiteral("f%1.txt (ext: txt, size: %1, folder: Downloads)").arg(index));
    return lines.join(u'\n');
}

struct MessageCase
{
    const char *label;
    QString prompt;
    QList<FileMetadataEntry> files;
    QString expected;
};

TEST(MetadataOnlyRequestTest, TheUserMessageCarriesTheGoalAndAtMostFiftySamples)
{
    const MessageCase cases[] = {
        {"no samples, as the agent screen sends", QStringLiteral("free space"), {},
         QStringLiteral("User goal: free space\nCandidate sample files:\n")},
        {"one sample", QStringLiteral("g"), {entry(QStringLiteral("a.pdf"))},
         QStringLiteral("User goal: g\nCandidate sample files:\na.pdf (ext: pdf, size: 2048, folder: Downloads)")},
        {"the prompt unchanged", QStringLiteral(" say \"hi\"\nthen {go} "), {},
         QStringLiteral("User goal:  say \"hi\"\nthen {go} \nCandidate sample files:\n")},
        {"placeholders in names stay as written", QStringLiteral("%1"),
         {entry(QStringLiteral("%2.txt"), -1, QStringLiteral("a/%3"))},
         QStringLiteral("User goal: %1\nCandidate sample files:\n%2.txt (ext: txt, size: -1, folder: a/%3)")},
        {"exactly fifty", QStringLiteral("g"), numberedEntries(50),
         QStringLiteral("User goal: g\nCandidate sample files:\n") + numberedLines(50)},
        {"fifty-one: the first fifty", QStringLiteral("g"), numberedEntries(51),
         QStringLiteral("User goal: g\nCandidate sample files:\n") + numberedLines(50)},
    };
    for (const MessageCase &testCase : cases) {
        SCOPED_TRACE(testCase.label);
        EXPECT_EQ(MetadataOnlyRequest(testCase.prompt, testCase.files, {}).userMessage(), testCase.expected);
    }
}

TEST(MetadataOnlyRequestTest, ReadsWhatItWritesAndLeavesAbsentDatesOut)
{
    const MetadataOnlyRequest request(QStringLiteral("g"), {entry(QStringLiteral("a.pdf")), entry(QStringLiteral("b"))},
                                      {QStringLiteral("/x")});
    const QJsonObject written = request.toJson();
    const QJsonObject first = written.value(QStringLiteral("files")).toArray().at(0).toObject();
    EXPECT_TRUE(first.contains(QStringLiteral("createdDate")));
    EXPECT_FALSE(first.contains(QStringLiteral("modifiedDate")));
    EXPECT_EQ(MetadataOnlyRequest::fromJson(written), request);

    const FileMetadataEntry original = request.files().at(0);
    const FileMetadataEntry otherId(QUuid::createUuid(), original.filename(), original.fileExtension(),
                                    original.sizeBytes(), original.createdDate(), original.modifiedDate(),
                                    original.lastAccessDate(), original.relativeFolderPath());
    EXPECT_NE(original, otherId);
}

} // namespace
} // namespace halvane
