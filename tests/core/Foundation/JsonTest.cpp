/*
 * Exercises the json helpers that read and write Qt JSON objects: the required and optional
 * readers for each value type, the enumeration, UUID, date and file-URL conversions,
 * whole-document parsing and list reading. Each reader is fed a small parsed object and must
 * either return the exact value or throw JsonError. Null counts as no value for a required key and
 * as absent for an optional one. Several cases run a value through toBytes and objectFromBytes to
 * show that what is written reads back unchanged, including 64-bit integers beyond double
 * precision.
 */
#include <optional>

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QTimeZone>

#include "HalvaneCore/Foundation/Json.h"
#include "HalvaneCore/Foundation/JsonError.h"

namespace halvane {
namespace {

// Parses through the code under test rather than through QJsonDocument directly, so malformed text
// throws JsonError, as the document-shape test shows.
QJsonObject parsed(const char *text)
{
    return json::objectFromBytes(QByteArray(text));
}

// Builds a point in time in UTC, with unspecified time fields at zero, for the expected values of
// the date table.
QDateTime utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int msec = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, msec), QTimeZone::utc());
}

// --- Integers --------------------------------------------------------------------------

struct IntegerCase
{
    const char *literal;
    std::optional<qint64> expected; // absent: unreadable
};

// Labels each generated case by its JSON literal, which is what a failure needs to show.
void PrintTo(const IntegerCase &testCase, std::ostream *stream)
{
    *stream << testCase.literal;
}

class JsonIntegerTest : public ::testing::TestWithParam<IntegerCase>
{
};

TEST_P(JsonIntegerTest, ReadsOnlyIntegralValuesInRange)
{
    // Splices the literal into {"n": ...} as raw JSON text, so a case can be a number, string,
    // boolean, null or array exactly as written; for example "1e3" yields {"n": 1e3}.
    const QJsonObject object = parsed(QByteArray("{\"n\": ").append(GetParam().literal).append('}').constData());
    // An empty expected value marks a literal that requireInt64 must reject with JsonError rather
    // than return anything.
    if (GetParam().expected) {
        EXPECT_EQ(json::requireInt64(object, QStringLiteral("n")), *GetParam().expected);
    } else {
        EXPECT_THROW(json::requireInt64(object, QStringLiteral("n")), JsonError);
    }
}

// 9223372036854775807 is the qint64 maximum and reads exactly. 9223372036854775808 is one past it,
// and -1e19 lies below the minimum of about -9.22e18, so both are rejected; 1e300 is integral in
// value but far out of range. Strings of digits, booleans, null and arrays are rejected by their
// type.
INSTANTIATE_TEST_SUITE_P(
    Table, JsonIntegerTest,
    ::testing::Values(IntegerCase{"0", 0},
                      IntegerCase{"-5", -5},
                      // Above 2^53: a double would turn it into ...992.
                      IntegerCase{"9007199254740993", Q_INT64_C(9007199254740993)},
                      IntegerCase{"9223372036854775807", std::numeric_limits<qint64>::max()},
                      IntegerCase{"-9223372036854775808", std::numeric_limits<qint64>::min()},
                      // An integral number written with a fraction or exponent still counts.
                      IntegerCase{"2.0", 2},
                      IntegerCase{"1e3", 1000},
                      IntegerCase{"1.5", std::nullopt},
                      IntegerCase{"-0.25", std::nullopt},
                      IntegerCase{"9223372036854775808", std::nullopt}, // 2^63
                      IntegerCase{"-1e19", std::nullopt},
                      IntegerCase{"1e300", std::nullopt},
                      IntegerCase{"\"12\"", std::nullopt},
                      IntegerCase{"true", std::nullopt},
                      IntegerCase{"null", std::nullopt},
                      IntegerCase{"[1]", std::nullopt}));

// requireInt narrows further than requireInt64: 2147483647 is the int maximum, and one above it or
// one below the int minimum throws instead of wrapping.
TEST(JsonTest, IntegerOfIntWidthMustFitInInt)
{
    const QJsonObject object = parsed(R"({"fits": 2147483647, "over": 2147483648, "under": -2147483649})");
    EXPECT_EQ(json::requireInt(object, QStringLiteral("fits")), 2147483647);
    EXPECT_THROW(json::requireInt(object, QStringLiteral("over")), JsonError);
    EXPECT_THROW(json::requireInt(object, QStringLiteral("under")), JsonError);
}

TEST(JsonTest, LargeIntegerIsWrittenExactly)
{
    const qint64 value = Q_INT64_C(9007199254740993);
    // The value goes in as a qint64 and must come out as its exact digits, not as the nearest
    // double ending in 992, and must then read back equal.
    const QByteArray bytes = json::toBytes(QJsonObject{{QStringLiteral("n"), value}});
    EXPECT_EQ(bytes, QByteArrayLiteral("{\"n\":9007199254740993}"));
    EXPECT_EQ(json::requireInt64(json::objectFromBytes(bytes), QStringLiteral("n")), value);
}

// --- Types and keys --------------------------------------------------------------------

TEST(JsonTest, ValueOfTheWrongTypeIsUnreadable)
{
    // Holds one key per JSON type, so each require call below can be pointed at a value of the
    // wrong type. "text" holds the string "true" to show that requireBool does not parse text.
    const QJsonObject object =
        parsed(R"({"number": 1, "text": "true", "list": [], "object": {}, "flag": false, "nothing": null})");
    const auto key = [](const char *name) { return QString::fromLatin1(name); };

    EXPECT_THROW(json::requireString(object, key("number")), JsonError);
    EXPECT_THROW(json::requireBool(object, key("text")), JsonError);
    EXPECT_THROW(json::requireDouble(object, key("text")), JsonError);
    EXPECT_THROW(json::requireObject(object, key("list")), JsonError);
    EXPECT_THROW(json::requireArray(object, key("object")), JsonError);
    EXPECT_THROW(json::requireInt64(object, key("flag")), JsonError);
    // Readers that build richer values still check the underlying JSON type: a number is no UUID
    // or path, and a date string is no date because dates are stored as numbers.
    EXPECT_THROW(json::requireUuid(object, key("number")), JsonError);
    EXPECT_THROW(json::requireDate(object, key("text")), JsonError);
    EXPECT_THROW(json::requireFilePath(object, key("number")), JsonError);
    // A required key that holds null is no value.
    EXPECT_THROW(json::requireString(object, key("nothing")), JsonError);

    // The same object still yields its well-typed values, so the throws above come from the type
    // checks. A false value is also returned as a value, not taken as absent.
    EXPECT_EQ(json::requireString(object, key("text")), QStringLiteral("true"));
    EXPECT_FALSE(json::requireBool(object, key("flag")));
}

TEST(JsonTest, MissingRequiredKeyNamesTheKey)
{
    // FAIL after the call catches a reader that returns instead of throwing; the catch then checks
    // that the error carries the missing key and a non-empty description.
    try {
        json::requireString(QJsonObject{}, QStringLiteral("runId"));
        FAIL() << "a missing key was read";
    } catch (const JsonError &error) {
        EXPECT_EQ(error.key(), QStringLiteral("runId"));
        EXPECT_FALSE(error.description().isEmpty());
    }
}

TEST(JsonTest, NullOrAbsentOptionalReadsAsAbsent)
{
    // Every key holds null, which optional readers must report as nullopt, just as for the absent
    // key "missing".
    const QJsonObject object = parsed(R"({"text": null, "date": null, "count": null, "flag": null})");

    EXPECT_EQ(json::optionalString(object, QStringLiteral("text")), std::nullopt);
    EXPECT_EQ(json::optionalDate(object, QStringLiteral("date")), std::nullopt);
    EXPECT_EQ(json::optionalInt64(object, QStringLiteral("count")), std::nullopt);
    EXPECT_EQ(json::optionalBool(object, QStringLiteral("flag")), std::nullopt);
    EXPECT_EQ(json::optionalString(object, QStringLiteral("missing")), std::nullopt);
    // Present, but of the wrong type, is still unreadable.
    EXPECT_THROW(json::optionalString(parsed(R"({"text": 3})"), QStringLiteral("text")), JsonError);
    EXPECT_THROW(json::optionalInt64(parsed(R"({"count": 0.5})"), QStringLiteral("count")), JsonError);
}

TEST(JsonTest, AbsentOptionalIsLeftOut)
{
    // insertOptional adds nothing for an empty optional, so the object stays empty.
    QJsonObject object;
    json::insertOptional(object, QStringLiteral("text"), std::optional<QString>());
    json::insertOptional(object, QStringLiteral("date"), std::optional<QDateTime>());
    json::insertOptional(object, QStringLiteral("count"), std::optional<qint64>());
    json::insertOptional(object, QStringLiteral("flag"), std::optional<bool>());
    EXPECT_TRUE(object.isEmpty());

    // A present empty string or false is still written, so the check below tells absence apart
    // from falsy values.
    json::insertOptional(object, QStringLiteral("text"), std::optional<QString>(QString()));
    json::insertOptional(object, QStringLiteral("flag"), std::optional<bool>(false));
    EXPECT_EQ(object, (QJsonObject{{QStringLiteral("text"), QString()}, {QStringLiteral("flag"), false}}));
}

// --- Enumerations ----------------------------------------------------------------------

enum class Colour { red, green };

// Maps only the exact lowercase texts to enumerators and returns nullopt for anything else.
// requireEnum turns that nullopt into JsonError, as the "Green" case shows.
std::optional<Colour> colourFromRawValue(const QString &text)
{
    if (text == QLatin1String("red"))
        return Colour::red;
    if (text == QLatin1String("green"))
        return Colour::green;
    return std::nullopt;
}

TEST(JsonTest, EnumerationReadsOnlyItsOwnTexts)
{
    const QJsonObject object = parsed(R"({"good": "green", "cased": "Green", "number": 1})");
    EXPECT_EQ(json::requireEnum(object, QStringLiteral("good"), colourFromRawValue), Colour::green);
    EXPECT_THROW(json::requireEnum(object, QStringLiteral("cased"), colourFromRawValue), JsonError);
    EXPECT_THROW(json::requireEnum(object, QStringLiteral("number"), colourFromRawValue), JsonError);
    EXPECT_THROW(json::requireEnum(object, QStringLiteral("missing"), colourFromRawValue), JsonError);
}

// --- Identifiers -----------------------------------------------------------------------

TEST(JsonTest, IdentifierIsWrittenUpperCaseAndReadInAnyCase)
{
    // fromUuid writes the 36-character form in uppercase without braces, as the expected text
    // shows, while requireUuid accepts either case.
    const QUuid uuid = QUuid::fromString(QStringLiteral("6f1c2a4e-9b3d-4c8e-a1f2-0d9e8c7b6a54"));
    EXPECT_EQ(json::fromUuid(uuid).toString(), QStringLiteral("6F1C2A4E-9B3D-4C8E-A1F2-0D9E8C7B6A54"));

    const QJsonObject object = parsed(R"({"lower": "6f1c2a4e-9b3d-4c8e-a1f2-0d9e8c7b6a54",
                                          "upper": "6F1C2A4E-9B3D-4C8E-A1F2-0D9E8C7B6A54",
                                          "braced": "{6f1c2a4e-9b3d-4c8e-a1f2-0d9e8c7b6a54}",
                                          "short": "6f1c2a4e-9b3d-4c8e-a1f2",
                                          "zero": "00000000-0000-0000-0000-000000000000"})");
    EXPECT_EQ(json::requireUuid(object, QStringLiteral("lower")), uuid);
    EXPECT_EQ(json::requireUuid(object, QStringLiteral("upper")), uuid);
    EXPECT_TRUE(json::requireUuid(object, QStringLiteral("zero")).isNull());
    // Only the 36-character form is an identifier.
    EXPECT_THROW(json::requireUuid(object, QStringLiteral("braced")), JsonError);
    EXPECT_THROW(json::requireUuid(object, QStringLiteral("short")), JsonError);
}

// --- Points in time --------------------------------------------------------------------

struct DateCase
{
    // Seconds relative to midnight UTC at the start of 2001; negative values lie before that
    // instant.
    double seconds;
    QDateTime date;
};

void PrintTo(const DateCase &testCase, std::ostream *stream)
{
    *stream << testCase.seconds;
}

class JsonDateTest : public ::testing::TestWithParam<DateCase>
{
};

// Checks each row three ways: seconds to date, date back to the same double, and the number
// written to bytes and read through requireDate.
TEST_P(JsonDateTest, CountsSecondsSinceTheStartOf2001)
{
    EXPECT_EQ(json::dateFromReferenceSeconds(GetParam().seconds), GetParam().date);
    EXPECT_EQ(json::fromDate(GetParam().date).toDouble(), GetParam().seconds);
    const QJsonObject object{{QStringLiteral("t"), GetParam().seconds}};
    EXPECT_EQ(json::requireDate(json::objectFromBytes(json::toBytes(object)), QStringLiteral("t")), GetParam().date);
}

INSTANTIATE_TEST_SUITE_P(Table, JsonDateTest,
                         ::testing::Values(DateCase{0.0, utc(2001, 1, 1)},
                                           DateCase{1.5, utc(2001, 1, 1, 0, 0, 1, 500)},
                                           DateCase{-978307200.0, utc(1970, 1, 1)},
                                           DateCase{-0.25, utc(2000, 12, 31, 23, 59, 59, 750)},
                                           DateCase{787449600.125, utc(2025, 12, 15, 0, 0, 0, 125)}));

// Dates are read only from numbers, so ISO-style text throws. 1e300 is rejected as well, so not
// every finite number reads as a date.
TEST(JsonTest, DateMustBeAFiniteNumber)
{
    const QJsonObject object = parsed(R"({"text": "2025-01-01", "huge": 1e300})");
    EXPECT_THROW(json::requireDate(object, QStringLiteral("text")), JsonError);
    EXPECT_THROW(json::requireDate(object, QStringLiteral("huge")), JsonError);
}

// --- File locations --------------------------------------------------------------------

struct FileUrlCase
{
    const char *path; // UTF-8
    const char *url;
};

void PrintTo(const FileUrlCase &testCase, std::ostream *stream)
{
    *stream << testCase.url;
}

class JsonFileUrlTest : public ::testing::TestWithParam<FileUrlCase>
{
};

// fromFilePath must produce the exact URL text and pathFromFileUrl must invert it; the last step
// also sends the URL through JSON bytes and requireFilePath.
TEST_P(JsonFileUrlTest, PercentEncodesThePathAndReadsItBack)
{
    const QString path = QString::fromUtf8(GetParam().path);
    const QString url = QString::fromLatin1(GetParam().url);
    EXPECT_EQ(json::fromFilePath(path).toString(), url);
    EXPECT_EQ(json::pathFromFileUrl(url), path);
    const QJsonObject object{{QStringLiteral("url"), json::fromFilePath(path)}};
    EXPECT_EQ(json::requireFilePath(json::objectFromBytes(json::toBytes(object)), QStringLiteral("url")), path);
}

INSTANTIATE_TEST_SUITE_P(
    Table, JsonFileUrlTest,
    ::testing::Values(FileUrlCase{"/Users/a/Downloads/My File.zip", "file:///Users/a/Downloads/My%20File.zip"},
                      FileUrlCase{"/home/u/Résumé 日本.pdf", "file:///home/u/R%C3%A9sum%C3%A9%20%E6%97%A5%E6%9C%AC.pdf"},
                      FileUrlCase{"/home/u/#1 draft", "file:///home/u/%231%20draft"},
                      FileUrlCase{"/home/u/100% done", "file:///home/u/100%25%20done"},
                      FileUrlCase{"/home/u/what?.txt", "file:///home/u/what%3F.txt"},
                      FileUrlCase{"/", "file:///"}));

// The trailing slash of a folder URL is dropped on reading, so the path equals one written without
// it.
TEST(JsonTest, FolderUrlWithTrailingSlashReadsAsPlainPath)
{
    EXPECT_EQ(json::pathFromFileUrl(QStringLiteral("file:///home/u/My%20Folder/")), QStringLiteral("/home/u/My Folder"));
}

TEST(JsonTest, TextThatIsNoFileUrlIsUnreadable)
{
    // Empty text, bare paths, other schemes, a file URL with no path, one without the slashes and
    // one with a broken percent escape must all fail. pathFromFileUrl signals this with nullopt
    // and toFilePath with JsonError.
    for (const char *text : {"", "/home/u/plain/path", "relative/path", "https://example.com/a", "file://", "file:relative",
                             "file:///bad%zzescape"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(json::pathFromFileUrl(QString::fromLatin1(text)), std::nullopt);
        EXPECT_THROW(json::toFilePath(QJsonValue(QString::fromLatin1(text)), QStringLiteral("url")), JsonError);
    }
}

// --- Documents and lists ---------------------------------------------------------------

TEST(JsonTest, DocumentOfTheWrongShapeIsUnreadable)
{
    // objectFromBytes rejects a top-level array, truncated input and empty bytes alike;
    // arrayFromBytes is the counterpart for a top-level array.
    EXPECT_THROW(json::objectFromBytes(QByteArrayLiteral("[1, 2]")), JsonError);
    EXPECT_THROW(json::objectFromBytes(QByteArrayLiteral("{\"a\": ")), JsonError);
    EXPECT_THROW(json::objectFromBytes(QByteArray()), JsonError);
    EXPECT_THROW(json::arrayFromBytes(QByteArrayLiteral("{}")), JsonError);
    EXPECT_EQ(json::arrayFromBytes(QByteArrayLiteral("[1, 2]")).size(), 2);
}

TEST(JsonTest, ListWithOneUnreadableElementIsUnreadable)
{
    // readList applies the reader to each element, and extra keys in an element are ignored. One
    // element that fails, or one that is not an object, makes the whole list throw instead of
    // being skipped.
    const auto reader = [](const QJsonObject &object) { return json::requireInt64(object, QStringLiteral("n")); };
    const QJsonArray good = json::arrayFromBytes(QByteArrayLiteral(R"([{"n": 1}, {"n": 2, "extra": true}])"));
    EXPECT_EQ(json::readList<qint64>(good, reader), (QList<qint64>{1, 2}));
    EXPECT_THROW(json::readList<qint64>(json::arrayFromBytes(QByteArrayLiteral(R"([{"n": 1}, {"n": 1.5}])")), reader),
                 JsonError);
    EXPECT_THROW(json::readList<qint64>(json::arrayFromBytes(QByteArrayLiteral(R"([{"n": 1}, 2])")), reader),
                 JsonError);
}

} // namespace
} // namespace halvane
