// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <string>

namespace {

struct TLanguageCase {
    const char* Name;
    QStringList Languages; // as QLocale::uiLanguages() gives them
    const char* Chosen;    // the translation's language; empty for English
};

class LanguageChoice : public ::testing::TestWithParam<TLanguageCase> {};

TEST_P(LanguageChoice, TheFirstEnglishOrTranslatedLanguageDecides)
{
    const TLanguageCase& row = GetParam();
    const TTranslations translations(row.Languages);
    EXPECT_EQ(translations.Language().toStdString(), row.Chosen);
}

const TLanguageCase LanguageCases[] = {
    {"NoLanguage", {}, ""},
    {"C", {QStringLiteral("C")}, ""},
    {"Posix", {QStringLiteral("POSIX")}, ""},
    {"AmericanEnglish", {QStringLiteral("en-US"), QStringLiteral("en")}, ""},
    {"EnglishBeforeGerman", {QStringLiteral("en-GB"), QStringLiteral("de-DE")}, ""},
    {"German", {QStringLiteral("de-DE"), QStringLiteral("de")}, "de"},
    {"AustrianGermanTakesGerman", {QStringLiteral("de-AT")}, "de"},
    {"GermanBeforeEnglish", {QStringLiteral("de"), QStringLiteral("en-US")}, "de"},
    {"BrazilianPortuguese", {QStringLiteral("pt-BR")}, "pt_BR"},
    {"EuropeanPortugueseIsNotBrazilian", {QStringLiteral("pt-PT")}, ""},
    {"Ukrainian", {QStringLiteral("uk-UA"), QStringLiteral("uk")}, "uk"},
    {"JapaneseIsPassedOverForGerman", {QStringLiteral("ja-JP"), QStringLiteral("de-DE")}, "de"},
    {"Japanese", {QStringLiteral("ja-JP"), QStringLiteral("ja")}, ""},
    {"ArabicIsRightToLeft", {QStringLiteral("ar-EG"), QStringLiteral("ar")}, ""},
    {"HebrewIsRightToLeft", {QStringLiteral("he-IL")}, ""},
};

INSTANTIATE_TEST_SUITE_P(Translations, LanguageChoice, ::testing::ValuesIn(LanguageCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// The languages the game promises, built into the program (a resource left
// out of the link would leave none).
TEST(Translations, TheElevenLanguagesAreBuiltIn)
{
    const QStringList shipped = TTranslations::Shipped();
    for (const char* language : {"cs", "de", "es", "fr", "it", "nl", "pl", "pt_BR", "ru", "sv", "uk"})
        EXPECT_TRUE(shipped.contains(QLatin1String(language))) << language;
}

// Installed, a translation speaks for every text looked up; gone, the texts
// are English again, as they are for a program that never installed one.
TEST(Translations, InstalledTheyTranslateGoneTheTextsAreEnglishAgain)
{
    {
        TTranslations german(QStringList{QStringLiteral("de")});
        german.Install();
        EXPECT_EQ(QCoreApplication::translate("TForm1", "NEW GAME"), QStringLiteral("NEUES SPIEL"));
        // Qt's own texts follow: the error box's button.
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Ja"));
    }
    EXPECT_EQ(QCoreApplication::translate("TForm1", "NEW GAME"), QStringLiteral("NEW GAME"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Yes"));
}

TEST(Translations, EnglishInstallsNothing)
{
    TTranslations english(QStringList{QStringLiteral("en-US")});
    english.Install();
    EXPECT_EQ(QCoreApplication::translate("TForm1", "NEW GAME"), QStringLiteral("NEW GAME"));
    EXPECT_EQ(english.Translate("CommandLine", "Usage"), QStringLiteral("Usage"));
}

// What a translator hands in: every text of every language translated and
// finished, with each placeholder of the English kept (a lost %1 would drop
// the file name or the number from a message).
TEST(Translations, EveryTextIsTranslatedWithItsPlaceholders)
{
    const QStringList files = QDir(QStringLiteral(FALLIX_TRANSLATIONS_DIR)).entryList({QStringLiteral("fallix_*.ts")});
    ASSERT_EQ(files.size(), TTranslations::Shipped().size());
    const QRegularExpression placeholder(QStringLiteral("%\\d"));
    const auto placeholders = [&](const QString& text) {
        QStringList found;
        for (const QRegularExpressionMatch& match : placeholder.globalMatch(text))
            found << match.captured();
        found.sort();
        return found;
    };
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        QFile file(QStringLiteral(FALLIX_TRANSLATIONS_DIR "/") + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        QString source;
        int messages = 0;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("source")) {
                source = xml.readElementText();
            } else if (xml.name() == QLatin1String("translation")) {
                SCOPED_TRACE(source.toStdString());
                ++messages;
                EXPECT_TRUE(xml.attributes().value(QLatin1String("type")).isEmpty())
                    << "marked " << xml.attributes().value(QLatin1String("type")).toString().toStdString();
                const QString translation = xml.readElementText();
                EXPECT_FALSE(translation.isEmpty());
                EXPECT_EQ(placeholders(translation), placeholders(source)) << translation.toStdString();
            }
        }
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        EXPECT_GT(messages, 0);
    }
}

} // namespace
