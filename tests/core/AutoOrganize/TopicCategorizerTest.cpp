/*
 * Tests the topic path. AppleIntelligenceCategorizer turns item names into prompts for a language
 * model, and TopicResponseParser reads the model's JSON reply back into a name-to-topic map.
 * TopicNames::sanitize makes each topic into a usable folder name, and TopicCategorizerFactory
 * hands out a categorizer only when a model reports itself available. A FakeLanguageModel records
 * each conversation's instructions and prompts and answers through a replier function. The helpers
 * build repliers that read the item list out of the prompt and place every item in a chosen topic.
 */
#include <vector>

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include "HalvaneCore/AutoOrganize/AppleIntelligenceCategorizer.h"
#include "HalvaneCore/AutoOrganize/TopicCategorizerFactory.h"
#include "HalvaneCore/AutoOrganize/TopicNames.h"
#include "HalvaneCore/AutoOrganize/TopicResponseParser.h"
#include "HalvaneCore/Platform/OnDeviceLanguageModel.h"
#include "support/FakeLanguageModel.h"
#include "support/QtPrinters.h"

namespace halvane {
namespace {

using testing::FakeLanguageModel;

// The item names a prompt asks about, in its order.
QStringList itemsOf(const QString &prompt)
{
    // Expects a prompt holding this marker. Each line after it is one item written as "- name", so
    // its first two characters are dropped.
    const QString marker = QStringLiteral("\n\nItems:\n");
    QStringList items;
    for (const QString &line : prompt.mid(prompt.indexOf(marker) + marker.size()).split(QLatin1Char('\n')))
        items.append(line.mid(2));
    return items;
}

// A reply placing every asked item in the topic topicFor gives it.
FakeLanguageModel::Replier placing(std::function<QString(const QString &name)> topicFor)
{
    // The reply is a JSON object keyed by the exact names found in the prompt, as the
    // categorizer's instructions ask.
    return [topicFor](const QString &prompt) {
        QJsonObject reply;
        for (const QString &item : itemsOf(prompt))
            reply.insert(item, topicFor(item));
        return QString::fromUtf8(QJsonDocument(reply).toJson());
    };
}

QStringList numberedNames(int count)
{
    QStringList names;
    // Names count down, so count 3 gives file 03.pdf, file 02.pdf, file 01.pdf, and tests can see
    // the categorizer sort them. Padding to two digits makes text order match number order below
    // 100.
    for (int number = count; number >= 1; --number)
        names.append(QStringLiteral("file %1.pdf").arg(number, 2, 10, QLatin1Char('0')));
    return names;
}

TEST(AppleIntelligenceCategorizerTest, TheInstructionsAndThePromptAreExactlyTheseTexts)
{
    FakeLanguageModel model(placing([](const QString &) { return QStringLiteral("Travel"); }));
    AppleIntelligenceCategorizer categorizer(model);

    // Names given out of order with no existing folders: the prompt lists the items sorted and
    // says "none yet".
    categorizer.topics({QStringLiteral("b.pdf"), QStringLiteral("a b.jpg")}, {});
    // Existing folders are listed in the order given, not sorted.
    categorizer.topics({QStringLiteral("c.pdf")}, {QStringLiteral("Taxes"), QStringLiteral("Art")});

    const QByteArray instructions =
        "You organize a person's Mac files into topic folders, like a tidy filing cabinet.\n"
        "Given file and folder names, choose a short topic folder for each one based on what the name suggests,\n"
        "for example Tax Documents, Travel, Invoices, Work Projects, Photos, Installers, Receipts, School.\n"
        "Folder names are Title Case, one to three words. Reuse an existing folder whenever one fits,\n"
        "and keep the number of distinct folders small.\n"
        "Reply with only a JSON object mapping each item name, copied exactly, to its folder name.";
    // Checking the byte length as well pins the exact text.
    EXPECT_EQ(instructions.size(), 512);
    const QList<FakeLanguageModel::Conversation> conversations = model.conversations();
    // Each call to topics opens a conversation of its own.
    ASSERT_EQ(conversations.size(), 2);
    EXPECT_EQ(conversations[0].instructions.toUtf8(), instructions);
    EXPECT_EQ(conversations[0].prompts,
              QStringList{QStringLiteral("Existing folders: none yet\n\nItems:\n- a b.jpg\n- b.pdf")});
    EXPECT_EQ(conversations[1].prompts,
              QStringList{QStringLiteral("Existing folders: Taxes, Art\n\nItems:\n- c.pdf")});
}

TEST(AppleIntelligenceCategorizerTest, NamesGoInBatchesOf25EachInAFreshConversationWithTheFoldersSoFar)
{
    // The first batch's items go to Travel, the second's to Receipts.
    FakeLanguageModel model(placing([](const QString &name) {
        return name == QStringLiteral("file 26.pdf") ? QStringLiteral("Receipts") : QStringLiteral("Travel");
    }));
    AppleIntelligenceCategorizer categorizer(model);
    // Twenty-six names plus a repeat of file 03.pdf. The repeat is dropped, leaving 25 for the
    // first batch and one for the second.
    QStringList names = numberedNames(26);
    names.append(QStringLiteral("file 03.pdf")); // asked once

    const QHash<QString, QString> topics = categorizer.topics(names, {QStringLiteral("Receipts")});

    const QList<FakeLanguageModel::Conversation> conversations = model.conversations();
    ASSERT_EQ(conversations.size(), 2);
    for (const FakeLanguageModel::Conversation &conversation : conversations)
        EXPECT_EQ(conversation.prompts.size(), 1);
    // Reversing the countdown gives the ascending order in which the prompts list the items.
    QStringList sortedNames = numberedNames(26);
    std::reverse(sortedNames.begin(), sortedNames.end());
    EXPECT_EQ(itemsOf(conversations[0].prompts[0]), sortedNames.mid(0, 25));
    EXPECT_EQ(itemsOf(conversations[1].prompts[0]), sortedNames.mid(25));
    EXPECT_TRUE(conversations[0].prompts[0].startsWith(QStringLiteral("Existing folders: Receipts\n\n")));
    // A folder chosen in the first batch is offered to the next; one already known is not
    // listed twice.
    EXPECT_TRUE(conversations[1].prompts[0].startsWith(QStringLiteral("Existing folders: Receipts, Travel\n\n")));
    // Twenty-six distinct names, each placed once.
    EXPECT_EQ(topics.size(), 26);
    EXPECT_EQ(topics.value(QStringLiteral("file 01.pdf")), QStringLiteral("Travel"));
    EXPECT_EQ(topics.value(QStringLiteral("file 26.pdf")), QStringLiteral("Receipts"));
}

TEST(AppleIntelligenceCategorizerTest, NoNamesAskNothingAndAFailedBatchAddsNothing)
{
    FakeLanguageModel silent;
    // An empty name list returns an empty map without opening any conversation.
    EXPECT_TRUE(AppleIntelligenceCategorizer(silent).topics({}, {QStringLiteral("Travel")}).isEmpty());
    EXPECT_TRUE(silent.conversations().isEmpty());

    int requests = 0;
    // The first request throws, as a busy model would. The categorizer carries on with the next
    // batch instead of failing the whole call.
    FakeLanguageModel model([&requests](const QString &prompt) {
        if (++requests == 1)
            throw PlatformError(QStringLiteral("The model is busy."));
        return placing([](const QString &) { return QStringLiteral("Invoices"); })(prompt);
    });
    // Thirty names make a batch of 25, which fails, and a batch of 5 (file 26 to file 30), which
    // is placed.
    const QHash<QString, QString> topics = AppleIntelligenceCategorizer(model).topics(numberedNames(30), {});

    // The failed batch still counts as a conversation.
    EXPECT_EQ(model.conversations().size(), 2);
    QStringList placed = topics.keys();
    placed.sort();
    EXPECT_EQ(placed, (QStringList{QStringLiteral("file 26.pdf"), QStringLiteral("file 27.pdf"),
                                   QStringLiteral("file 28.pdf"), QStringLiteral("file 29.pdf"),
                                   QStringLiteral("file 30.pdf")}));
    // The failed batch chose no folder: the second was offered none.
    EXPECT_TRUE(model.conversations()[1].prompts[0].startsWith(QStringLiteral("Existing folders: none yet")));
}

// One parser input: a label for the trace, the raw reply text, and the map expected from it.
struct ReplyCase
{
    const char *label;
    const char *reply;
    QHash<QString, QString> expected;
};

TEST(TopicResponseParserTest, ReadsOneObjectOfAskedNamesAndAcceptableFolderNames)
{
    // Only these names may appear in the result.
    const QSet<QString> asked{QStringLiteral("trip.pdf"), QStringLiteral("tax 2024.pdf")};
    const QHash<QString, QString> both{{QStringLiteral("trip.pdf"), QStringLiteral("Travel")},
                                       {QStringLiteral("tax 2024.pdf"), QStringLiteral("Tax Documents")}};
    // The object is taken from the first { to the last }, so prose and code fences around it are
    // ignored, and a reply whose last } comes before its first { yields nothing. A name must match
    // an asked name exactly, case included. An entry is dropped if its value is not a string or if
    // its folder name cleans down to nothing.
    const std::vector<ReplyCase> cases{
        {"bare object", R"({"trip.pdf": "Travel", "tax 2024.pdf": "Tax Documents"})", both},
        {"prose around it", "Sure! Here you go:\n{\"trip.pdf\": \"Travel\", \"tax 2024.pdf\": \"Tax Documents\"}\nEnjoy.",
         both},
        {"code fence", "```json\n{\"trip.pdf\": \"Travel\", \"tax 2024.pdf\": \"Tax Documents\"}\n```", both},
        {"last brace before the first", "} nothing here {", {}},
        {"not JSON", "{trip.pdf: Travel}", {}},
        {"an array", R"(["Travel"])", {}},
        {"empty", "   ", {}},
        {"name in another case", R"({"Trip.pdf": "Travel", "tax 2024.pdf": "Tax Documents"})",
         {{QStringLiteral("tax 2024.pdf"), QStringLiteral("Tax Documents")}}},
        {"name not asked", R"({"other.pdf": "Travel", "trip.pdf": "Travel"})",
         {{QStringLiteral("trip.pdf"), QStringLiteral("Travel")}}},
        {"values that are no text", R"({"trip.pdf": 3, "tax 2024.pdf": ["Taxes"]})", {}},
        {"names made fit", R"({"trip.pdf": " ..Travel/Trips.. ", "tax 2024.pdf": "..."})",
         {{QStringLiteral("trip.pdf"), QStringLiteral("Travel Trips")}}},
    };
    for (const ReplyCase &testCase : cases) {
        SCOPED_TRACE(testCase.label);
        EXPECT_EQ(TopicResponseParser::parse(QString::fromUtf8(testCase.reply), asked), testCase.expected);
    }
}

// A raw topic, and the folder name sanitize should give or nullopt when none can be made.
struct NameCase
{
    QString given;
    std::optional<QString> expected;
};

TEST(TopicNamesTest, MakesOneFolderNameOfAtMost40Characters)
{
    // Forty user-perceived characters that are eighty UTF-16 units: "é" as e and an accent.
    const QString accented = QString(QStringLiteral("e\u0301")).repeated(40);
    // Path separators and runs of whitespace, line breaks, format characters, NUL and ideographic
    // spaces each collapse to one space. Leading and trailing dots and spaces are trimmed, while
    // dots inside are kept. The 40 limit counts user-perceived characters after trimming: 41 x
    // fails, 40 x padded with spaces and dots passes, and 20 x plus 20 two-code-point flags makes
    // exactly 40.
    const std::vector<NameCase> cases{
        {QStringLiteral("Travel"), QStringLiteral("Travel")},
        {QStringLiteral("Tax/Docs:2024\\Q1"), QStringLiteral("Tax Docs 2024 Q1")},
        {QStringLiteral("  Work \t\n\n  Projects  "), QStringLiteral("Work Projects")},
        {QStringLiteral("Line\u2028Break\u0085Next"), QStringLiteral("Line Break Next")},
        {QStringLiteral("Zero\u200BWidth"), QStringLiteral("Zero Width")}, // a format character
        {QStringLiteral("Nul") + QChar(u'\0') + QStringLiteral("Byte"), QStringLiteral("Nul Byte")},
        {QStringLiteral("Ideographic\u3000Space"), QStringLiteral("Ideographic Space")},
        {QStringLiteral("..Hidden. ."), QStringLiteral("Hidden")},
        {QStringLiteral("v1.2 Notes"), QStringLiteral("v1.2 Notes")},
        {QStringLiteral("....."), std::nullopt},
        {QStringLiteral(" / : \\ "), std::nullopt},
        {QString(), std::nullopt},
        {QString(40, u'x'), QString(40, u'x')},
        {QString(41, u'x'), std::nullopt},
        {QStringLiteral("  ") + QString(40, u'x') + QStringLiteral(".."), QString(40, u'x')},
        {accented, accented},
        {accented + QStringLiteral("e"), std::nullopt},
        {QString(20, u'x') + QStringLiteral("\U0001F1EF\U0001F1F5").repeated(20),
         QString(20, u'x') + QStringLiteral("\U0001F1EF\U0001F1F5").repeated(20)}, // flags: 2 code points each
    };
    for (const NameCase &testCase : cases) {
        SCOPED_TRACE(testCase.given.toStdString());
        EXPECT_EQ(TopicNames::sanitize(testCase.given), testCase.expected);
    }
}

TEST(TopicCategorizerFactoryTest, GivesACategorizerOnlyWhenTheModelIsAvailable)
{
    // Linux offers no on-device model.
    EXPECT_FALSE(OnDeviceLanguageModel::system().isAvailable());
    EXPECT_FALSE(TopicCategorizerFactory::isOnDeviceModelAvailable());
    EXPECT_EQ(TopicCategorizerFactory::onDevice(), nullptr);
    // Asking the unavailable system model for a session throws PlatformError.
    EXPECT_THROW(OnDeviceLanguageModel::system().makeSession(AppleIntelligenceCategorizer::instructions()),
                 PlatformError);

    // The second argument marks this fake as unavailable, and the factory declines it in the same
    // way.
    FakeLanguageModel unavailable(placing([](const QString &) { return QStringLiteral("Travel"); }), false);
    EXPECT_EQ(TopicCategorizerFactory::onDevice(unavailable), nullptr);

    FakeLanguageModel available(placing([](const QString &) { return QStringLiteral("Travel"); }));
    EXPECT_TRUE(TopicCategorizerFactory::isOnDeviceModelAvailable(available));
    // With an available fake, the factory's categorizer answers through that model.
    const std::shared_ptr<TopicCategorizing> categorizer = TopicCategorizerFactory::onDevice(available);
    ASSERT_NE(categorizer, nullptr);
    EXPECT_EQ(categorizer->topics({QStringLiteral("trip.pdf")}, {}),
              (QHash<QString, QString>{{QStringLiteral("trip.pdf"), QStringLiteral("Travel")}}));
}

} // namespace
} // namespace halvane
