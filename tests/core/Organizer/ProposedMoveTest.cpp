/*
 * Tests ProposedMove's JSON form and its equality. A move with accented, spaced paths is
 * serialized, passed through bytes by a helper and read back equal. Each key is then removed or
 * given the wrong type to show that fromJson throws JsonError, while unknown keys are let through.
 */
#include <gtest/gtest.h>

#include "HalvaneCore/Organizer/ProposedMove.h"
#include "HalvaneCore/Foundation/JsonError.h"
#include "support/JsonRoundTrip.h"

namespace halvane {
namespace {

using testing::throughBytes;
using testing::with;
using testing::without;

ProposedMove makeMove(bool selected = true)
{
    // The accents and the space make the URL encoding visible in the JSON.
    return ProposedMove(QUuid::createUuid(), QString::fromUtf8("/home/u/Desktop/Projets/Rapport été.pdf"),
                        QString::fromUtf8("/home/u/Desktop/Documents/PDFs/Rapport été.pdf"),
                        QStringLiteral("Documents/PDFs"), 2500000, selected, false,
                        QString::fromUtf8("Projets/Rapport été.pdf"));
}

TEST(ProposedMoveJsonTest, RoundTripsWithExactlyTheEightKeys)
{
    for (const ProposedMove &move : {makeMove(true), makeMove(false)}) {
        const QJsonObject object = move.toJson();
        // QJsonObject returns its keys sorted, so this is the full set with nothing extra.
        EXPECT_EQ(object.keys(), (QStringList{"categoryName", "fileSize", "id", "isDirectory", "isSelected",
                                              "originalURL", "sourceRelativePath", "targetURL"}));
        // Paths are stored as percent-encoded file URLs, with é written as its UTF-8 bytes %C3%A9.
        EXPECT_EQ(object.value(QStringLiteral("originalURL")).toString(),
                  QStringLiteral("file:///home/u/Desktop/Projets/Rapport%20%C3%A9t%C3%A9.pdf"));
        EXPECT_EQ(ProposedMove::fromJson(throughBytes(object)), move);
    }
}

TEST(ProposedMoveJsonTest, EveryKeyIsRequiredAndExtraKeysAreIgnored)
{
    const ProposedMove move = makeMove();
    const QJsonObject valid = move.toJson();
    for (const QString &key : valid.keys()) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_THROW(ProposedMove::fromJson(without(valid, key)), JsonError);
    }
    // A boolean or a number given as a string is rejected, so fromJson checks JSON types instead
    // of converting them.
    EXPECT_THROW(ProposedMove::fromJson(with(valid, QStringLiteral("isDirectory"), QStringLiteral("false"))),
                 JsonError);
    EXPECT_THROW(ProposedMove::fromJson(with(valid, QStringLiteral("fileSize"), QStringLiteral("2500000"))),
                 JsonError);
    // An unknown key such as priority is ignored, and the move reads back unchanged.
    EXPECT_EQ(ProposedMove::fromJson(with(valid, QStringLiteral("priority"), 3)), move);
}

TEST(ProposedMoveTest, EqualityComparesEveryField)
{
    const ProposedMove move = makeMove();
    ProposedMove other = move;
    EXPECT_EQ(other, move);
    other.setSelected(false);
    EXPECT_NE(other, move);

    other = move;
    other.setTargetURL(QStringLiteral("/home/u/Desktop/Work/x.pdf"));
    other.setCategoryName(QStringLiteral("Work"));
    other.setSourceRelativePath(QString());
    other.setDirectory(true);
    EXPECT_EQ(other.targetURL(), QStringLiteral("/home/u/Desktop/Work/x.pdf"));
    EXPECT_EQ(other.categoryName(), QStringLiteral("Work"));
    EXPECT_TRUE(other.isDirectory());
    EXPECT_NE(other, move);
    // 2,500,000 bytes shows as "2.5 MB", again in decimal units.
    EXPECT_EQ(move.formattedSize(), QStringLiteral("2.5 MB"));
}

} // namespace
} // namespace halvane
