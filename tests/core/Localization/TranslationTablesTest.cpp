/*
 * Checks the translation tables as data. Each non-English table must hold exactly the English keys
 * except two titles that stay English, and the lookup map must hold one table per language equal
 * to TranslationTables::table. No text may be blank, the product name must be identical
 * everywhere, and a fixed set of sidebar and button texts must read exactly as listed. Lookup
 * fallback is checked for the English-only titles and for keys found in no table, which come back
 * unchanged.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <QSet>
#include <QStringList>

#include "HalvaneCore/Localization/LocalizedStrings.h"
#include "HalvaneCore/Localization/TranslationTables.h"

namespace halvane {
namespace {

// The two sidebar titles that stay in English in every other language.
const QStringList englishOnlyKeys{QStringLiteral("nav.agent"), QStringLiteral("nav.privacy")};

// All languages but English, in allCases order, for the loops where English is the reference.
QList<AppLanguage> nonEnglishLanguages()
{
    QList<AppLanguage> languages = AppLanguages::allCases();
    languages.removeAll(AppLanguage::en);
    return languages;
}

// Collects a table's keys into a set so key lists can be compared by set difference, regardless of
// order.
QSet<QString> keysOf(const LocalizedStrings::Table &table)
{
    return QSet<QString>(table.keyBegin(), table.keyEnd());
}

TEST(TranslationTablesTest, EveryOtherLanguageHasTheEnglishKeysButTheEnglishOnlyTitles)
{
    // The English-only titles must themselves exist in English, or removing them below would hide
    // a missing key.
    const QSet<QString> englishKeys = keysOf(TranslationTables::table(AppLanguage::en));
    for (const QString &key : englishOnlyKeys)
        ASSERT_TRUE(englishKeys.contains(key)) << key.toStdString();

    QSet<QString> expected = englishKeys;
    for (const QString &key : englishOnlyKeys)
        expected.remove(key);

    for (AppLanguage language : nonEnglishLanguages()) {
        SCOPED_TRACE(AppLanguages::rawValue(language).toStdString());
        const QSet<QString> keys = keysOf(TranslationTables::table(language));
        // expected minus keys gives untranslated keys and keys minus expected gives extra ones.
        // Each is reported with ADD_FAILURE, so one run lists every mismatch instead of stopping
        // at the first.
        for (const QString &missing : expected - keys)
            ADD_FAILURE() << "missing key " << missing.toStdString();
        for (const QString &extra : keys - expected)
            ADD_FAILURE() << "unexpected key " << extra.toStdString();
    }
}

TEST(TranslationTablesTest, LookupMapHoldsTheTableOfEveryLanguage)
{
    const QHash<AppLanguage, LocalizedStrings::Table> &translations = LocalizedStrings::translations();
    // The map must have exactly one entry per language, and each entry must equal that language's
    // table, so the map cannot drift from the tables.
    EXPECT_EQ(translations.size(), AppLanguages::allCases().size());
    for (AppLanguage language : AppLanguages::allCases()) {
        SCOPED_TRACE(AppLanguages::rawValue(language).toStdString());
        ASSERT_TRUE(translations.contains(language));
        EXPECT_EQ(translations.value(language), TranslationTables::table(language));
    }
}

TEST(TranslationTablesTest, NoTextIsEmptyAndTheProductNameIsNeverTranslated)
{
    for (AppLanguage language : AppLanguages::allCases()) {
        SCOPED_TRACE(AppLanguages::rawValue(language).toStdString());
        const LocalizedStrings::Table table = TranslationTables::table(language);
        // trimmed() makes text of only whitespace count as empty.
        for (auto it = table.constBegin(); it != table.constEnd(); ++it)
            EXPECT_FALSE(it.value().trimmed().isEmpty()) << it.key().toStdString();
        // The product name is checked both in each table and through lookup, so it is neither
        // translated nor missing in any language.
        EXPECT_EQ(table.value(QStringLiteral("app.name")).toStdString(), "Sorrelby Mac");
        EXPECT_EQ(LocalizedStrings::lookup(QStringLiteral("app.name"), language).toStdString(), "Sorrelby Mac");
    }
}

TEST(TranslationTablesTest, FrenchUsesTheSameWordForUndoAndCancel)
{
    // Distinct keys may carry the same French text; this pins both to one word.
    EXPECT_EQ(LocalizedStrings::lookup(QStringLiteral("action.undo"), AppLanguage::fr).toStdString(), "Annuler");
    EXPECT_EQ(LocalizedStrings::lookup(QStringLiteral("action.cancel"), AppLanguage::fr).toStdString(), "Annuler");
}

struct TranslationCase
{
    AppLanguage language;
    const char *key;
    const char *expected; // UTF-8
};

// Labels each case by its language code and key.
void PrintTo(const TranslationCase &testCase, std::ostream *stream)
{
    *stream << AppLanguages::rawValue(testCase.language).toStdString() << ' ' << testCase.key;
}

class FixedTranslationTest : public ::testing::TestWithParam<TranslationCase>
{
};

TEST_P(FixedTranslationTest, ReadsExactlyAsAgreed)
{
    const TranslationCase &testCase = GetParam();
    EXPECT_EQ(LocalizedStrings::lookup(QString::fromUtf8(testCase.key), testCase.language),
              QString::fromUtf8(testCase.expected));
}

// Each row pins one translation exactly, so changing any of these texts in a table also means
// changing its row here.
INSTANTIATE_TEST_SUITE_P(
    SidebarAndMainButtons, FixedTranslationTest,
    ::testing::Values(TranslationCase{AppLanguage::fr, "nav.overview", "Aperçu"},
                      TranslationCase{AppLanguage::de, "nav.overview", "Übersicht"},
                      TranslationCase{AppLanguage::ja, "nav.overview", "概要"},
                      TranslationCase{AppLanguage::ko, "nav.overview", "개요"},
                      TranslationCase{AppLanguage::zhHans, "nav.overview", "概览"},
                      TranslationCase{AppLanguage::zhHant, "nav.overview", "概覽"},
                      TranslationCase{AppLanguage::es, "nav.overview", "Resumen"},
                      TranslationCase{AppLanguage::fr, "nav.settings", "Paramètres"},
                      TranslationCase{AppLanguage::de, "nav.settings", "Einstellungen"},
                      TranslationCase{AppLanguage::ja, "nav.settings", "設定"},
                      TranslationCase{AppLanguage::ko, "nav.settings", "설정"},
                      TranslationCase{AppLanguage::zhHans, "nav.settings", "偏好设置"},
                      TranslationCase{AppLanguage::zhHant, "nav.settings", "偏好設定"},
                      TranslationCase{AppLanguage::es, "nav.settings", "Ajustes"},
                      TranslationCase{AppLanguage::de, "nav.apps", "Programme"},
                      TranslationCase{AppLanguage::ko, "nav.organize", "폴더 정리"},
                      TranslationCase{AppLanguage::zhHans, "nav.rules", "自动化规则"},
                      TranslationCase{AppLanguage::zhHant, "nav.history", "歷史記錄"},
                      TranslationCase{AppLanguage::ja, "nav.duplicates", "重複ファイル"},
                      TranslationCase{AppLanguage::es, "nav.cleanup", "Limpieza"},
                      TranslationCase{AppLanguage::fr, "action.scan", "Analyser"},
                      TranslationCase{AppLanguage::ja, "action.clean", "選択項目を削除"},
                      TranslationCase{AppLanguage::de, "action.undo", "Rückgängig machen"},
                      TranslationCase{AppLanguage::zhHant, "action.undo", "復原清理"},
                      TranslationCase{AppLanguage::es, "action.cancel", "Cancelar"}));

// The English-only titles, absent from the other tables, resolve through lookup to the English
// value in every other language.
TEST(LocalizedStringsLookupTest, EnglishOnlyTitlesFallBackToEnglishInEveryLanguage)
{
    EXPECT_EQ(LocalizedStrings::lookup(QStringLiteral("nav.agent"), AppLanguage::de).toStdString(), "AI Agent");
    EXPECT_EQ(LocalizedStrings::lookup(QStringLiteral("nav.privacy"), AppLanguage::ko).toStdString(), "Privacy");

    const LocalizedStrings::Table english = TranslationTables::table(AppLanguage::en);
    for (AppLanguage language : nonEnglishLanguages()) {
        SCOPED_TRACE(AppLanguages::rawValue(language).toStdString());
        for (const QString &key : englishOnlyKeys)
            EXPECT_EQ(LocalizedStrings::lookup(key, language), english.value(key)) << key.toStdString();
    }
}

TEST(LocalizedStringsLookupTest, KeyWithoutAnyTextYieldsItselfUnchanged)
{
    // The unknown keys include a case variant, one with a trailing space and the empty string,
    // showing that lookup neither normalizes keys nor treats an empty key specially.
    const QStringList unknownKeys{QStringLiteral("nav.nowhere"), QStringLiteral("Nav.Overview"),
                                  QStringLiteral("nav.overview "), QString()};
    for (AppLanguage language : AppLanguages::allCases()) {
        SCOPED_TRACE(AppLanguages::rawValue(language).toStdString());
        for (const QString &key : unknownKeys)
            EXPECT_EQ(LocalizedStrings::lookup(key, language), key) << '"' << key.toStdString() << '"';
    }
}

} // namespace
} // namespace halvane
