// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Translations.h"

#include <QLocale>
#include <QStringList>

#include <ostream>
#include <string>

// A language in a test's name and trace, as its file names it.
inline void PrintTo(const QString& language, std::ostream* out)
{
    *out << language.toStdString();
}

// Each language the program ships, and English: the rows of the tests here.
inline QStringList LanguagesAndEnglish()
{
    return QStringList{QStringLiteral("en")} + TTranslations::Shipped();
}

inline std::string LanguageName(const QString& language)
{
    return language.toStdString();
}

// While it lives, the program speaks `language` as it does when the locale
// asks for it: the translations installed, Qt's default locale that language's.
class TSpeaking {
public:
    explicit TSpeaking(const QString& language) : FTranslations(QStringList{language})
    {
        FTranslations.Install();
        QLocale::setDefault(QLocale(language));
    }
    ~TSpeaking() { QLocale::setDefault(QLocale::system()); }
    TSpeaking(const TSpeaking&) = delete;
    TSpeaking& operator=(const TSpeaking&) = delete;

private:
    TTranslations FTranslations;
};
