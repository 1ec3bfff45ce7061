// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QTranslator;

// The game's texts, and Qt's own (a message box's button, the name box's
// menu), in the player's language. The game's translations are built into the
// program; Qt's come from Qt's translations folder, where they are installed.
class TTranslations {
public:
    // English: the texts as written in the sources.
    TTranslations();
    // The first of `languages` (as QLocale::uiLanguages() gives them, "de-DE",
    // "pt-BR") that is English or has a translation of the game decides;
    // languages without one are passed over. None of them: English.
    explicit TTranslations(const QStringList& languages);
    // The player's: English under the C or POSIX locale, otherwise as the
    // locale's languages (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) ask.
    static TTranslations ForPlayer();
    // Takes them off the application again where they were installed.
    ~TTranslations();

    // The translation's language as its file names it ("de", "pt_BR"); empty for English.
    const QString& Language() const { return FLanguage; }
    // `text` of `context` in the language, or `text` itself where it has none.
    // Needs no application object: the command line's help is printed before there is one.
    QString Translate(const char* context, const char* text) const;
    // Makes them the application's, for every text looked up from now on
    // (windows made afterwards, messages, Qt's own dialogs).
    void Install();

    // The languages the game has a translation for, as their files name them.
    static QStringList Shipped();

private:
    QString FLanguage;
    std::unique_ptr<QTranslator> FGame;
    std::unique_ptr<QTranslator> FQt; // null where Qt has no translation of its own for the language
    bool FInstalled = false;
};
