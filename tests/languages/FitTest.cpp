// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Languages.h"

#include "CommandLine.h"
#include "Form1.h"
#include "Form2.h"
#include "MainForm.h"
#include "Startup.h"
#include "ui_Form1.h"
#include "ui_Form2.h"
#include "ui_MainForm.h"

#include "Application.h"
#include "Digits.h"
#include "Exception.h"
#include "Record.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// A control that shows a text, as it stands in its window.
struct TTextControl {
    QWidget* Widget = nullptr;
    QString Text;
    QRect Geometry; // in its parent
};

QString TextOf(QWidget* widget)
{
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text();
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit->text();
    return {};
}

// The controls of `window` that show a text, by name.
QHash<QString, TTextControl> TextControls(QWidget* window)
{
    QHash<QString, TTextControl> controls;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        const QString text = TextOf(widget);
        if (!text.isEmpty() && widget->isVisibleTo(window))
            controls.insert(widget->objectName(), {widget, text, widget->geometry()});
    }
    return controls;
}

// How much wider the text is than the room its control gives it (0 or less: it fits).
int Overflow(QWidget* widget, const QString& text)
{
    const QFontMetrics metrics = widget->fontMetrics();
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        // The ink too: an accent above a capital must not be cut at the top.
        const QRect ink = metrics.boundingRect(text);
        const int top = label->contentsRect().top() + metrics.ascent() + ink.top();
        if (top < 0)
            return -top;
        return label->sizeHint().width() - label->width();
    }
    if (qobject_cast<QAbstractButton*>(widget)) {
        // A tool button draws its text inside its frame.
        const int frame = widget->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, widget);
        return metrics.horizontalAdvance(text) - (widget->width() - 2 * frame);
    }
    auto* edit = qobject_cast<QLineEdit*>(widget);
    // Qt's line edit keeps 2 pixels clear on each side of its text.
    const QMargins margins = edit->textMargins();
    return metrics.horizontalAdvance(text) - (edit->contentsRect().width() - margins.left() - margins.right() - 4);
}

// Every text control of the translated window shows its whole text, and keeps
// what the English window's layout keeps: inside its parent, clear of the other
// texts, inside a control it lies on (GAME OVER on the well).
void ExpectTextsFit(QWidget* translated, const QHash<QString, TTextControl>& english)
{
    const QHash<QString, TTextControl> controls = TextControls(translated);
    ASSERT_EQ(controls.keys().size(), english.keys().size());
    for (const TTextControl& control : controls) {
        const QString name = control.Widget->objectName();
        SCOPED_TRACE(QStringLiteral("%1 \"%2\"").arg(name, control.Text).toStdString());
        ASSERT_TRUE(english.contains(name));
        const TTextControl& original = english[name];
        EXPECT_LE(Overflow(control.Widget, control.Text), 0) << "the text is cut";
        QWidget* parent = control.Widget->parentWidget();
        if (QRect(QPoint(), parent->size()).contains(original.Geometry)) {
            EXPECT_TRUE(QRect(QPoint(), parent->size()).contains(control.Geometry)) << "it leaves its parent";
        }
        for (QWidget* sibling : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (sibling == control.Widget || !sibling->isVisibleTo(translated))
                continue;
            const QRect other = sibling->geometry();
            const bool lies = other.contains(original.Geometry.topLeft());
            if (lies && other.contains(original.Geometry)) {
                EXPECT_TRUE(other.contains(control.Geometry)) << "it leaves " << sibling->objectName().toStdString();
            } else if (!lies && !TextOf(sibling).isEmpty() && !other.intersects(original.Geometry)) {
                EXPECT_FALSE(other.intersects(control.Geometry)) << "it covers " << sibling->objectName().toStdString();
            }
        }
    }
}

// The windows as each language shows them, next to the English ones.
class Fit : public ::testing::TestWithParam<QString> {
protected:
    static void SetUpTestSuite() { SetUpApplication(); }

    void SetUp() override
    {
        ASSERT_TRUE(FFolder.isValid());
        FPrevious = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(FFolder.path()));
    }
    void TearDown() override { QDir::setCurrent(FPrevious); }

    // `check` with the window `make` gives, as English shows it and as the language does.
    template <class TWindow>
    void ExpectFits(const std::function<void(TWindow&)>& prepare, const std::function<std::unique_ptr<TWindow>()>& make)
    {
        QHash<QString, TTextControl> english;
        {
            const std::unique_ptr<TWindow> window = make();
            prepare(*window);
            english = TextControls(window.get());
            // Geometry kept past the window.
            for (TTextControl& control : english)
                control.Widget = nullptr;
        }
        const TSpeaking speaking(GetParam());
        const std::unique_ptr<TWindow> window = make();
        prepare(*window);
        ExpectTextsFit(window.get(), english);
    }

private:
    QTemporaryDir FFolder;
    QString FPrevious;
};

TEST_P(Fit, TheSplashsTextsFit)
{
    ExpectFits<TMainForm>([](TMainForm& splash) { splash.ShowCentred(); },
                          [] { return std::make_unique<TMainForm>(TRecordPlace::CurrentFolder()); });
}

// Shown paused with GAME OVER up, every text the game window has is there.
TEST_P(Fit, TheGameWindowsTextsFit)
{
    ExpectFits<TForm1>(
        [](TForm1& game) {
            game.show();
            game.SpeedButton1Click();
            game.SpeedButton3Click();
            game.ui->Label5->show();
        },
        [] { return std::make_unique<TForm1>(); });
}

// Taking a name: the name box and Save show.
TEST_P(Fit, TheHallWindowsTextsFit)
{
    TRecordStore store;
    TDigitImages digits;
    bool newRecord = true;
    ExpectFits<TForm2>(
        [&](TForm2& hall) {
            newRecord = true;
            hall.show();
        },
        [&] { return std::make_unique<TForm2>(store, TRecordPlace::CurrentFolder(), TGameWindowView{digits, newRecord}); });
}

struct TMessage {
    const char* Context;
    const char* Text;
    QStringList Arguments; // the longest the program gives
};

// Every message the error box shows, with long arguments: a record in the data
// folder named by its whole path, a name of several words.
const QString LongPath = QStringLiteral("/home/a-player-with-a-long-name/.local/share/fallix/hall.txt");
const QString Line = QStringLiteral("1.234.500");
const QString Name = QStringLiteral("Anna Maria Svensson-Lindqvist");
const TMessage Messages[] = {
    {"Application", "Out of memory", {}},
    {"Convert", "'%1' is not a valid integer value", {Line}},
    {"Record", "Cannot create file %1", {LongPath}},
    {"Record", "Cannot open file %1", {LongPath}},
    {"Record", "Stream read error in file %1", {LongPath}},
    {"Record", "File %1 is too large", {LongPath}},
    {"Record", "Stream write error", {}},
    {"Record", "File %1 is in use by another program", {LongPath}},
    {"Record", "The record of %1 by '%2' in %3 stands", {QStringLiteral("-2147483648"), Name, LongPath}},
    {"TForm2", "The record of %1 was not saved", {QStringLiteral("-2147483648")}},
    {"TVantoFallix", "No pieces to initialize.", {}},
    {"TVantoFallix", "Piece %1 defines an empty matrix: \"%2\".", {QStringLiteral("6"), QStringLiteral("0000000000000000")}},
    {"TVantoFallix", "Piece initialization failure; could not start a new game.", {}},
    {"TVantoFallix", "List index out of bounds (%1)", {QStringLiteral("-2147483648")}},
};

// The error box of each message: the whole text shows, line by line inside
// the box, and the box on the screen; its button's text fits the button.
TEST_P(Fit, EveryErrorBoxFits)
{
    const TSpeaking speaking(GetParam());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const TMessage& message : Messages) {
        QString text = QCoreApplication::translate(message.Context, message.Text);
        SCOPED_TRACE(text.toStdString());
        for (const QString& argument : message.Arguments)
            text = text.arg(argument);
        bool checked = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            checked = true;
            auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text(), Application::ErrorBoxText(text));
            EXPECT_LE(label->heightForWidth(label->width()), label->height()) << "lines are cut";
            EXPECT_LE(label->minimumSizeHint().width(), label->width()) << "a word is wider than the box";
            EXPECT_TRUE(screen.contains(box->frameGeometry()));
            for (QAbstractButton* button : box->buttons())
                EXPECT_LE(button->sizeHint().width(), button->width()) << button->text().toStdString();
            box->done(0);
        });
        Application::ShowException(Exception(text));
        EXPECT_TRUE(checked);
    }
}

std::string HelpIn(const TTranslations& language)
{
    std::string help = "fallix";
    std::string option = "--help";
    char* argv[] = {help.data(), option.data(), nullptr};
    ::testing::internal::CaptureStdout();
    ReadCommandLine(2, argv, language);
    return ::testing::internal::GetCapturedStdout();
}

// In a terminal as wide as the English help needs, no line of the help wraps.
TEST_P(Fit, TheHelpFitsTheEnglishWidth)
{
    const QStringList english = QString::fromStdString(HelpIn({})).split(u'\n');
    qsizetype width = 0;
    for (const QString& line : english)
        width = std::max(width, line.size());
    const QStringList help = QString::fromStdString(HelpIn(TTranslations(QStringList{GetParam()}))).split(u'\n');
    EXPECT_TRUE(help.front().endsWith(QLatin1String(" fallix [--data-folder]"))) << help.front().toStdString();
    for (const QString& line : help)
        EXPECT_LE(line.size(), width) << line.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, Fit, ::testing::ValuesIn(LanguagesAndEnglish()),
                         [](const auto& info) { return LanguageName(info.param); });

struct TLocaleCase {
    const char* Name;
    QStringList Environment; // besides a clean slate of the locale's variables
    const char* Language;    // what the help is in; empty for English
};

class Locale : public ::testing::TestWithParam<TLocaleCase> {};

// The program started with a locale prints its help in the language the
// locale asks for, as far as it ships it, and in English byte for byte otherwise.
TEST_P(Locale, TheLocaleChoosesTheLanguageOfTheProgram)
{
    const TLocaleCase& row = GetParam();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        environment.remove(QLatin1String(variable));
    for (const QString& setting : row.Environment)
        environment.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(FALLIX_PROGRAM), {QStringLiteral("--help")});
    ASSERT_TRUE(program.waitForFinished());
    EXPECT_EQ(program.exitCode(), 0);
    const std::string expected = *row.Language ? HelpIn(TTranslations(QStringList{QLatin1String(row.Language)})) : HelpIn({});
    EXPECT_EQ(program.readAllStandardOutput().toStdString(), expected);
}

const TLocaleCase LocaleCases[] = {
    {"Unset", {}, ""},
    {"C", {QStringLiteral("LANG=C")}, ""},
    {"CUtf8IgnoresLanguage", {QStringLiteral("LANG=C.UTF-8"), QStringLiteral("LANGUAGE=de")}, ""},
    {"AmericanEnglish", {QStringLiteral("LANG=en_US.UTF-8")}, ""},
    {"German", {QStringLiteral("LANG=de_DE.UTF-8")}, "de"},
    {"AllCategoriesWin", {QStringLiteral("LANG=de_DE.UTF-8"), QStringLiteral("LC_ALL=pt_BR.UTF-8")}, "pt_BR"},
    {"MessagesWin", {QStringLiteral("LANG=de_DE.UTF-8"), QStringLiteral("LC_MESSAGES=sv_SE.UTF-8")}, "sv"},
    {"LanguageListPassesOverJapanese",
     {QStringLiteral("LANG=ja_JP.UTF-8"), QStringLiteral("LANGUAGE=ja:uk")}, "uk"},
    {"ArabicIsRightToLeft", {QStringLiteral("LANG=ar_EG.UTF-8")}, ""},
};

INSTANTIATE_TEST_SUITE_P(Languages, Locale, ::testing::ValuesIn(LocaleCases),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
