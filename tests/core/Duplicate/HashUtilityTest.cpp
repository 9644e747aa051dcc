/*
 * Checks HashUtility's two fingerprints against an independent SHA-256 from QCryptographicHash.
 * The partial one covers a head sample and, for large enough sizes, a tail sample placed by the
 * size passed in. The full one covers the whole file. A parameterised suite pins down exactly
 * which bytes the partial hash covers at each size. The other tests show that only the full hash
 * sees a changed middle, that the size given places the tail, and that unreadable paths get no
 * fingerprint.
 */
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>

#include "HalvaneCore/Duplicate/HashUtility.h"
#include "support/QtPrinters.h"
#include "support/TemporaryHome.h"

namespace halvane {
namespace {

// Bytes that differ from their neighbours, so a sample taken at the wrong offset shows.
QByteArray patterned(qint64 size, int seed = 0)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qint64 index = 0; index < size; ++index)
        bytes[index] = static_cast<char>((index * 31 + index / 251 + seed) % 256);
    return bytes;
}

// An independent SHA-256, as lower-case hexadecimal.
QString sha256(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

struct SampleCase
{
    const char *name;
    qint64 size;
    qint64 headLength; // the head sample: bytes [0, headLength)
    qint64 tailStart;  // the tail sample: bytes [tailStart, size); -1 when none is taken
    // True when the samples cover the whole file, so the partial fingerprint equals the full one.
    bool partialCoversAll;
};

// Lets gtest print a failing case by name and size instead of as raw bytes.
void PrintTo(const SampleCase &sample, std::ostream *stream)
{
    *stream << sample.name << " (" << sample.size << " bytes)";
}

class HashUtilitySampling : public ::testing::TestWithParam<SampleCase>
{
};

TEST_P(HashUtilitySampling, HashesTheHeadAndTheTailTheSizeCallsFor)
{
    const SampleCase &sample = GetParam();
    const testing::TemporaryHome home;
    const QByteArray content = patterned(sample.size);
    const QString path = home.makeFile(QStringLiteral("file.bin"), content);

    QByteArray sampled = content.left(sample.headLength);
    if (sample.tailStart >= 0)
        sampled += content.mid(sample.tailStart);

    const std::optional<QString> partial = HashUtility::computePartialHash(path, sample.size);
    const std::optional<QString> full = HashUtility::computeFullHash(path);
    ASSERT_TRUE(partial.has_value());
    ASSERT_TRUE(full.has_value());
    EXPECT_EQ(*partial, sha256(sampled));
    EXPECT_EQ(*full, sha256(content));
    EXPECT_EQ(*partial == *full, sample.partialCoversAll);
    EXPECT_EQ(full->size(), 64);
}

// No tail is taken up to 32768 bytes, twice the 16384-byte head. At 32769 the tail starts at 32769
// − 16384 = 16385, just past the head, so the two never overlap. At one million bytes it starts at
// 983616.
INSTANTIATE_TEST_SUITE_P(Sizes, HashUtilitySampling,
                         ::testing::Values(SampleCase{"empty", 0, 0, -1, true},
                                           SampleCase{"oneSample", 16384, 16384, -1, true},
                                           SampleCase{"headOnly", 20000, 16384, -1, false},
                                           SampleCase{"twiceTheSample", 32768, 16384, -1, false},
                                           SampleCase{"firstWithTail", 32769, 16384, 16385, false},
                                           SampleCase{"large", 1000000, 16384, 1000000 - 16384, false}),
                         [](const auto &testCase) { return std::string(testCase.param.name); });

TEST(HashUtility, EqualSamplesWithDifferentMiddlesDifferOnlyInTheFullFingerprint)
{
    const testing::TemporaryHome home;
    QByteArray first = patterned(40000);
    QByteArray second = first;
    second[20000] = static_cast<char>(second[20000] ^ 0x5a);
    const QString firstPath = home.makeFile(QStringLiteral("a.bin"), first);
    const QString secondPath = home.makeFile(QStringLiteral("b.bin"), second);

    // The changed byte at 20000 lies outside the head [0, 16384) and outside the tail [23616,
    // 40000), so both partial fingerprints match.
    EXPECT_EQ(HashUtility::computePartialHash(firstPath, 40000), HashUtility::computePartialHash(secondPath, 40000));
    EXPECT_NE(HashUtility::computeFullHash(firstPath), HashUtility::computeFullHash(secondPath));
}

TEST(HashUtility, TheTailComesFromTheSizeGivenNotTheCurrentLength)
{
    const testing::TemporaryHome home;
    const QByteArray content = patterned(40000);
    const QString path = home.makeFile(QStringLiteral("shrunk.bin"), content);

    // The file was larger when its size was taken: the tail lies past the end and adds nothing.
    EXPECT_EQ(HashUtility::computePartialHash(path, 100000), sha256(content.left(16384)));
    // It was smaller: the tail is read where the old size puts it.
    EXPECT_EQ(HashUtility::computePartialHash(path, 35000), sha256(content.left(16384) + content.mid(35000 - 16384, 16384)));
}

TEST(HashUtility, WhatCannotBeOpenedOrReadHasNoFingerprint)
{
    const testing::TemporaryHome home;
    const QString missing = home.filePath(QStringLiteral("missing.bin"));
    // A folder opens read-only but every read fails.
    const QString folder = home.makeFolder(QStringLiteral("folder"));

    // A missing file fails to open and a folder fails to read, and both cases give no fingerprint
    // instead of a hash of nothing.
    for (const QString &path : {missing, folder}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(HashUtility::computePartialHash(path, 100), std::nullopt);
        EXPECT_EQ(HashUtility::computeFullHash(path), std::nullopt);
    }
}

} // namespace
} // namespace halvane
