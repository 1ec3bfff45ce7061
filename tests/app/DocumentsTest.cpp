// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CommandLine.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

QString ReadText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The manual page's words as a reader sees them: requests, quotes, fonts and
// escapes taken out.
QString ManText(const QString& roff)
{
    QStringList lines;
    for (QString line : roff.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String(".\\\"")))
            continue;
        if (line.startsWith(QLatin1Char('.'))) {
            const qsizetype space = line.indexOf(QLatin1Char(' '));
            line = space < 0 ? QString() : line.mid(space + 1).remove(QLatin1Char('"'));
        }
        lines << line;
    }
    QString text = lines.join(QLatin1Char('\n'));
    text.replace(QLatin1String("\\-"), QLatin1String("-")).replace(QLatin1String("\\~"), QLatin1String(" "));
    return text.remove(QRegularExpression(QStringLiteral(R"(\\f[BIPR]|\\\([a-zA-Z0-9]{2})")));
}

// The heads of the manual page's tagged paragraphs (.TP) in one section.
QStringList ManTags(const QString& roff, const QString& section)
{
    QStringList tags;
    bool inside = false;
    const QStringList lines = roff.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i].startsWith(QLatin1String(".SH ")))
            inside = lines[i].mid(4) == section;
        else if (inside && lines[i] == QLatin1String(".TP"))
            tags << ManText(lines[i + 1]).trimmed();
    }
    return tags;
}

// The metainfo's own description (not the releases' notes) as plain text, in
// English (without the paragraphs of its translations).
QString MetainfoDescription(const QString& xml)
{
    static const QRegularExpression description(QStringLiteral("<description>(.*?)</description>"),
                                                QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression translated(QStringLiteral(R"(<(p|li) xml:lang="[^"]*">.*?</\1>)"),
                                               QRegularExpression::DotMatchesEverythingOption);
    return description.match(xml).captured(1).remove(translated).remove(QRegularExpression(QStringLiteral("<[^>]*>")));
}

// The options a text names, sorted, each once.
QStringList OptionsIn(const QString& text)
{
    static const QRegularExpression option(QStringLiteral(R"((?<![\w-])--[a-z][a-z-]*[a-z])"));
    QStringList options;
    for (const QRegularExpressionMatch& match : option.globalMatch(text))
        options << match.captured();
    options.sort();
    options.removeDuplicates();
    return options;
}

bool Within(const QStringList& some, const QStringList& all)
{
    return std::all_of(some.begin(), some.end(), [&](const QString& one) { return all.contains(one); });
}

// What a player may read before playing: `fallix --help`, the manual page,
// the software centre's description, and the menu entry's command.
struct TDocuments {
    QString Help;
    QString Man;
    QString ManRoff;
    QString Metainfo;
    QStringList MenuCommand; // the desktop entry's Exec line, split at spaces
};

const TDocuments& ReadDocuments()
{
    static const TDocuments documents = [] {
        TDocuments read;
        QProcess help;
        help.start(QStringLiteral(FALLIX_PROGRAM), {QStringLiteral("--help")});
        if (help.waitForFinished())
            read.Help = QString::fromUtf8(help.readAllStandardOutput());
        read.ManRoff = ReadText(QStringLiteral(FALLIX_SOURCE_DIR "/dist/fallix.6"));
        read.Man = ManText(read.ManRoff);
        read.Metainfo = MetainfoDescription(ReadText(QStringLiteral(FALLIX_METAINFO)));
        static const QRegularExpression exec(QStringLiteral("^Exec=(.*)$"), QRegularExpression::MultilineOption);
        read.MenuCommand = exec.match(ReadText(QStringLiteral(FALLIX_SOURCE_DIR "/dist/io.github.fallix.Fallix.desktop")))
                               .captured(1)
                               .split(QLatin1Char(' '), Qt::SkipEmptyParts);
        return read;
    }();
    return documents;
}

class Documents : public ::testing::Test {
protected:
    void SetUp() override
    {
        const TDocuments& read = ReadDocuments();
        ASSERT_FALSE(read.Help.isEmpty()) << "fallix --help printed nothing";
        ASSERT_FALSE(read.Man.isEmpty());
        ASSERT_FALSE(read.Metainfo.isEmpty());
        ASSERT_FALSE(read.MenuCommand.isEmpty()) << "the desktop entry has no Exec line";
    }
};

TEST_F(Documents, NameTheSameOptions)
{
    const TDocuments& read = ReadDocuments();
    const QStringList help = OptionsIn(read.Help);
    EXPECT_FALSE(help.isEmpty());
    EXPECT_EQ(OptionsIn(read.Man).join(QLatin1Char(' ')).toStdString(), help.join(QLatin1Char(' ')).toStdString())
        << "the manual page's options, then those of --help";
    EXPECT_TRUE(Within(read.MenuCommand.mid(1), help))
        << "the menu starts the game with an option --help does not name: "
        << read.MenuCommand.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(Within(OptionsIn(read.Metainfo), help))
        << "the metainfo names an option --help does not: " << OptionsIn(read.Metainfo).join(QLatin1Char(' ')).toStdString();
}

// The keys and pad buttons that play, as each document names them; every
// key or button the manual page lists in HOW TO PLAY must be one of them.
const char* const Controls[] = {
    R"(\bLeft\b)", R"(\bRight\b)", R"(\bDown\b)", R"(\bCtrl\b)", R"(\bAlt\b)",
    R"(\bD-pad\b)", R"(\bleft stick\b)", R"(\b[Ss]outh (face )?button\b)", R"(\(A, Cross\))",
    R"(\b[Ee]ast (face )?button\b)", R"(\(B, Circle\))", R"(\bStart\b)",
};

TEST_F(Documents, NameTheSameKeysAndPadButtons)
{
    const TDocuments& read = ReadDocuments();
    const std::pair<const char*, QString> texts[] = {{"--help", read.Help}, {"manual page", read.Man},
                                                     {"metainfo", read.Metainfo}};
    for (const char* control : Controls) {
        const QRegularExpression named(QString::fromLatin1(control));
        for (const auto& [document, text] : texts)
            EXPECT_TRUE(named.match(text).hasMatch()) << "the " << document << " does not name " << control;
    }
    for (const QString& tag : ManTags(read.ManRoff, QStringLiteral("HOW TO PLAY"))) {
        bool known = false;
        for (const char* control : Controls)
            known = known || QRegularExpression(QString::fromLatin1(control)).match(tag).hasMatch();
        EXPECT_TRUE(known) << "the manual page lists a control the others may not name: " << tag.toStdString();
    }
}

// Where a start's record is, as the documents write it: a place in the
// current folder, or the data folder's file for a player whose home is /home/player.
QString PlaceOf(const QStringList& command)
{
    std::vector<std::string> arguments;
    for (const QString& argument : command)
        arguments.push_back(argument.toStdString());
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const QByteArray home = qgetenv("HOME");
    const QByteArray data = qgetenv("XDG_DATA_HOME");
    qputenv("HOME", "/home/player");
    qunsetenv("XDG_DATA_HOME");
    const QString shown = ReadCommandLine(static_cast<int>(arguments.size()), argv.data()).RecordPlace.ShownName();
    qputenv("HOME", home);
    if (data.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", data);
    if (!shown.contains(QLatin1Char('/')))
        return QStringLiteral("current (folder|directory)");
    return QRegularExpression::escape(QString(shown).replace(QLatin1String("/home/player/"), QLatin1String("~/")));
}

// Each way of starting is named with the place of its record, and never with
// the other's: the place comes from the program's command line, given the
// desktop entry's command for the menu. A clause ends at a full stop or a
// semicolon.
TEST_F(Documents, SayWhereEachWayOfStartingKeepsTheRecord)
{
    const TDocuments& read = ReadDocuments();
    struct TWay {
        const char* Word;
        QString Place;
    };
    const TWay ways[] = {{"terminal", PlaceOf({QStringLiteral("fallix")})}, {"menu", PlaceOf(read.MenuCommand)}};
    ASSERT_NE(ways[0].Place, ways[1].Place);
    const std::pair<const char*, QString> texts[] = {{"--help", read.Help}, {"manual page", read.Man},
                                                     {"metainfo", read.Metainfo}};
    for (const auto& [document, text] : texts) {
        const QStringList clauses = text.split(QRegularExpression(QStringLiteral(R"((?<=[.;])\s)")));
        for (const TWay& way : ways) {
            const TWay& other = &way == &ways[0] ? ways[1] : ways[0];
            bool named = false;
            for (const QString& clause : clauses) {
                if (!clause.contains(QLatin1String(way.Word)))
                    continue;
                named = named || clause.contains(QRegularExpression(way.Place));
                EXPECT_FALSE(clause.contains(QRegularExpression(other.Place)))
                    << "the " << document << " gives a " << way.Word << " start the record of the other start: "
                    << clause.toStdString();
            }
            EXPECT_TRUE(named) << "the " << document << " does not say where a " << way.Word << " start keeps the record ("
                               << way.Place.toStdString() << ")";
        }
    }
}

} // namespace
