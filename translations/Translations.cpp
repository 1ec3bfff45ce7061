// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// Where the build puts the game's .qm files among the program's resources.
const QString GameFolder = QStringLiteral(":/translations");

QString GameFile(const QString& language)
{
    return GameFolder + QStringLiteral("/fallix_") + language + QStringLiteral(".qm");
}

// The file names a language of the list may have a translation under, the
// most particular first: "pt-BR" gives pt_BR, then pt.
QStringList Candidates(const QLocale& locale)
{
    const QString language = QLocale::languageToCode(locale.language());
    return {language + u'_' + QLocale::territoryToCode(locale.territory()), language};
}

} // namespace

TTranslations::TTranslations() = default;

TTranslations::TTranslations(const QStringList& languages)
{
    for (const QString& name : languages) {
        const QLocale locale(name);
        if (locale.language() == QLocale::English || name == u"C" || name == u"POSIX")
            return;
        for (const QString& candidate : Candidates(locale)) {
            // QTranslator would take "fallix_de.qm" for "fallix_de_AT.qm": the name must be there itself.
            auto game = std::make_unique<QTranslator>();
            if (!QFile::exists(GameFile(candidate)) || !game->load(GameFile(candidate)))
                continue;
            FLanguage = candidate;
            FGame = std::move(game);
            auto qt = std::make_unique<QTranslator>();
            if (qt->load(QStringLiteral("qtbase_") + candidate, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
                FQt = std::move(qt);
            return;
        }
    }
}

TTranslations TTranslations::ForPlayer()
{
    // The messages' locale, as the C library takes it: the first of these
    // that is set, or C when none is. Under C (or POSIX), as gettext does,
    // the program speaks the sources' language whatever LANGUAGE says.
    QByteArray messages;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        messages = qgetenv(variable);
        if (!messages.isEmpty())
            break;
    }
    const QByteArray name = messages.split('.').front().split('@').front();
    if (name.isEmpty() || name == "C" || name == "POSIX")
        return {};
    return TTranslations(QLocale::system().uiLanguages());
}

TTranslations::~TTranslations()
{
    if (!FInstalled)
        return;
    for (QTranslator* translator : {FQt.get(), FGame.get()})
        if (translator)
            QCoreApplication::removeTranslator(translator);
}

QString TTranslations::Translate(const char* context, const char* text) const
{
    const QString translated = FGame ? FGame->translate(context, text) : QString();
    return translated.isEmpty() ? QString::fromUtf8(text) : translated;
}

void TTranslations::Install()
{
    if (FInstalled || !FGame)
        return;
    FInstalled = true;
    if (FQt)
        QCoreApplication::installTranslator(FQt.get());
    QCoreApplication::installTranslator(FGame.get());
}

QStringList TTranslations::Shipped()
{
    QStringList languages;
    for (const QString& file : QDir(GameFolder).entryList({QStringLiteral("fallix_*.qm")}, QDir::Files, QDir::Name))
        languages << file.mid(7, file.size() - 7 - 3);
    return languages;
}
