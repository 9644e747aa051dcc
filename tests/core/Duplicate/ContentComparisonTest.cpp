#include <sys/stat.h>

#include <gtest/gtest.h>

#include <QFile>

#include "HalvaneCore/Duplicate/ContentComparison.h"
#include "HalvaneCore/Duplicate/HashUtility.h"
#include "support/TemporaryHome.h"

namespace halvane {
namespace {

QByteArray patterned(qint64 size, int seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qint64 index = 0; index < size; ++index)
        bytes[index] = static_cast<char>((index * 31 + seed) % 251);
    return bytes;
}

class ContentComparisonTest : public ::testing::Test
{
protected:
    // A file with the given content; its member number is its position in the list.
    void add(const QByteArray &content)
    {
        const QString path = m_home.makeFile(QStringLiteral("f%1.bin").arg(m_members.size()), content);
        struct stat facts {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &facts), 0);
        m_members.push_back({m_members.size(), {QFile::encodeName(path), {facts.st_dev, facts.st_ino, content.size()}}});
        m_paths.append(path);
    }

    // Each set as its members and whether its digest is the SHA-256 of its first file.
    std::vector<std::pair<std::vector<std::size_t>, bool>> compare(qint64 size)
    {
        std::vector<std::pair<std::vector<std::size_t>, bool>> described;
        const std::optional<std::vector<ContentComparison::Set>> sets =
            ContentComparison::compare(m_members, size, {}, {});
        EXPECT_TRUE(sets.has_value());
        for (const ContentComparison::Set &set : sets.value_or(std::vector<ContentComparison::Set>{}))
            described.emplace_back(set.candidates,
                                   Sha256::hex(set.digest) == HashUtility::computeFullHash(m_paths.at(qsizetype(set.candidates.front()))));
        return described;
    }

    testing::TemporaryHome m_home;
    std::vector<ContentComparison::Member> m_members;
    QStringList m_paths;
};

// Sizes below and above the one from which a part's digest is fed on a thread of its own.
class ContentComparisonSizeTest : public ContentComparisonTest, public ::testing::WithParamInterface<qint64>
{
};

TEST_P(ContentComparisonSizeTest, SplitsWhereTheBytesDifferAndEachPartCarriesItsOwnDigest)
{
    // Four files equal until half a megabyte before their end; then two pairs.
    const qint64 size = GetParam();
    const QByteArray common = patterned(size, 1);
    QByteArray other = common;
    other[size - 500'000] = static_cast<char>(other[size - 500'000] ^ 0x55);
    QByteArray lonely = common;
    lonely[10] = 'x';
    add(common);
    add(other);
    add(common);
    add(lonely);
    add(other);

    const std::vector<std::pair<std::vector<std::size_t>, bool>> expected{{{0, 2}, true}, {{1, 4}, true}};
    EXPECT_EQ(compare(size), expected);

    // A stop asked for once the reading has begun ends it after the chunk at hand.
    std::stop_source stop;
    EXPECT_FALSE(ContentComparison::compare(m_members, size, stop.get_token(), [&stop](std::size_t member) {
                     if (member == 1)
                         stop.request_stop();
                 }).has_value());
}

INSTANTIATE_TEST_SUITE_P(Sizes, ContentComparisonSizeTest,
                         ::testing::Values(qint64(3 * 1024 * 1024 + 123), qint64(20 * 1024 * 1024 + 123)));

TEST_F(ContentComparisonTest, ManyMoreFilesThanMayBeOpenOrHeldAtOnce)
{
    // 600 files in three contents: more than may be open, more than fit in memory per chunk.
    constexpr qint64 size = 70'000;
    for (int index = 0; index < 600; ++index)
        add(patterned(size, index % 3));
    add(patterned(size, 7)); // alone

    const std::vector<std::pair<std::vector<std::size_t>, bool>> sets = compare(size);
    ASSERT_EQ(sets.size(), 3u);
    for (std::size_t content = 0; content < 3; ++content) {
        EXPECT_EQ(sets[content].first.size(), 200u);
        EXPECT_EQ(sets[content].first.front(), content);
        EXPECT_TRUE(sets[content].second);
        for (const std::size_t member : sets[content].first)
            EXPECT_EQ(member % 3, content);
    }
}

TEST_F(ContentComparisonTest, SmallFilesAreComparedByTheirBytesAndAStopEndsTheReading)
{
    add(QByteArray("same"));
    add(QByteArray("same"));
    add(QByteArray("sane"));
    const std::vector<std::pair<std::vector<std::size_t>, bool>> expected{{{0, 1}, true}};
    EXPECT_EQ(compare(4), expected);

    std::stop_source stop;
    stop.request_stop();
    EXPECT_FALSE(ContentComparison::compare(m_members, 4, stop.get_token(), {}).has_value());
}

} // namespace
} // namespace halvane
