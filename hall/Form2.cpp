// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Form2.h"

#include "ui_Form2.h"

#include "Application.h"
#include "BestScore.h"
#include "Digits.h"
#include "Exception.h"
#include "Gamepad.h"
#include "Keys.h"
#include "Placement.h"
#include "Record.h"

#include <QKeyEvent>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <exception>

namespace {

// The characters a pad turns the name's through, in order, round at both ends.
const QString PadCharacters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 ");

// The character `step` places on from `now`, one character as the player
// sees it (up 1, down -1); from a character outside them (or none, past the
// name's end), up gives the first, down the last.
QChar TurnedCharacter(QStringView now, int step)
{
    const qsizetype at = now.size() == 1 ? PadCharacters.indexOf(now.front()) : -1;
    if (at < 0)
        return step > 0 ? PadCharacters.front() : PadCharacters.back();
    const qsizetype count = PadCharacters.size();
    return PadCharacters[((at + step) % count + count) % count];
}

} // namespace

// Flags at construction: set after the layout, they restyle every control.
TForm2::TForm2(TRecordStore& store, TRecordPlace place, TGameWindowView gameWindow, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), ui(std::make_unique<Ui::TForm2>()), FStore(store),
      FRecordPlace(std::move(place)), FGameWindow(gameWindow)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_StyledBackground);
    setFixedSize(227, 90);
    ui->Grid2->SetBackground(clBlack);
    // The holder's name starts at the label's left edge in any script: a
    // right-to-left name too, which Qt would otherwise draw from the right.
    ui->Label2->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignTop);
    // In words for a screen reader: the digits, and whose name the label is.
    ui->Grid2->setAccessibleName(QStringLiteral("Record"));
    ui->Label2->setAccessibleDescription(QStringLiteral("Record holder"));

    Timer1.SetInterval(200);
    Timer1.OnTimer = [this] { Timer1Timer(); };
    connect(ui->save1, &QToolButton::clicked, this, [this] { Application::Guard([this] { save1Click(); }); });
    ui->Label3->OnClick = [this] { Label3Click(); };
    ui->Edit1->installEventFilter(this);
    FNameLength = ui->Edit1->text().size();
    connect(ui->Edit1, &QLineEdit::textEdited, this, [this](const QString& text) { BoundUndoHistory(text); });

    // A pad, for a player with nothing else: while the name box shows, its
    // directions move the caret (left, right) and turn the character there
    // (up, down), and south is Enter; otherwise south closes, as east always does.
    auto* preview = new TKeyPreview(this, {});
    new TPadWindow(this, *preview, [this](TPadInput input) -> TPadPress {
        const auto close = [this] { ui->Label3->Click(); };
        switch (input) {
        case TPadInput::Left: return {Qt::Key_Left};
        case TPadInput::Right: return {Qt::Key_Right};
        case TPadInput::Up: return {Qt::Key_Up};
        case TPadInput::Down: return {Qt::Key_Down};
        case TPadInput::South: return FEntry ? TPadPress{Qt::Key_Return} : TPadPress(close);
        case TPadInput::East: return TPadPress(close);
        default: return {};
        }
    });
}

TForm2::~TForm2() = default;

void TForm2::ShowModal()
{
    // Opened with HALL OF FAME, it can still be showing when the game goes on
    // to end with a record: it cannot be opened twice, so it takes the name now.
    if (isVisible()) {
        if (FGameWindow.FNewRecord)
            ShowEntry(true);
        FGameWindow.FNewRecord = false;
        return;
    }
    MoveToDesignPosition(this, {310, 124});
    exec();
}

void TForm2::showEvent(QShowEvent* event)
{
    // Sized to its text as the window first shows, as the game window's labels are.
    if (!FLabelSized) {
        FLabelSized = true;
        ui->Label1->adjustSize();
    }
    // Restored after being minimised, it is the same showing going on.
    if (event->spontaneous())
        Timer1.SetEnabled(true);
    else
        Application::Guard([this] { FormShow(); });
    QDialog::showEvent(event);
    // Take the keyboard like a window manager would give it to a new modal window.
    activateWindow();
}

// The redraws are seen only on screen: the timer rests while the window is
// hidden or minimised, and the next showing starts it again.
void TForm2::hideEvent(QHideEvent* event)
{
    Timer1.SetEnabled(false);
    QDialog::hideEvent(event);
}

void TForm2::FormShow()
{
    Timer1.SetEnabled(true);
    ShowHolderName();
    ShowEntry(FGameWindow.FNewRecord);
    FGameWindow.FNewRecord = false;
}

void TForm2::ShowHolderName()
{
    ui->Label2->setText(HolderName(FStore));
}

void TForm2::ShowEntry(bool entry)
{
    FEntry = entry;
    FRecordUnsaved = false;
    ui->Edit1->setVisible(entry);
    ui->save1->setVisible(entry);
    // Nothing else in the window takes the keyboard: hidden, the name box
    // would keep it and go on taking typing.
    if (entry)
        ui->Edit1->setFocus();
    else
        ui->Edit1->clearFocus();
}

void TForm2::Timer1Timer()
{
    // A store without a number in line 1 (no file yet, or a damaged one) shows
    // 0; the damage was reported once, at start-up.
    HallOfFame(FStore.Score().value_or(0));
}

void TForm2::HallOfFame(std::int32_t value)
{
    // Grid2 keeps what was drawn on it, so the same number needs no redraw.
    if (FDrawnValue == value)
        return;
    DrawDigits(ui->Grid2->Canvas(), value, FGameWindow.DigitImages);
    ui->Grid2->setAccessibleName(QStringLiteral("Record: ") + DigitsText(value));
    FDrawnValue = value;
}

void TForm2::save1Click()
{
    // Whatever comes of it, the window then shows the record the file holds.
    // Saved, or a better record stands: nothing is left to save. A failed
    // write, or a file another program is writing, keeps the name box and
    // Save, to try again once the cause is gone. The save is one step: no
    // event of the window or the game is handled before it is done.
    std::exception_ptr failure;
    bool settled = true;
    try {
        SaveRecord(FStore, BestScore, ui->Edit1->text(), FRecordPlace);
    } catch (const TRecordStands& stands) {
        // The game compares with the record that stands from now on; the best score only rises.
        BestScore = std::max(BestScore, stands.Standing());
        failure = std::current_exception();
    } catch (...) {
        failure = std::current_exception();
        settled = false;
    }
    ShowHolderName();
    HallOfFame(FStore.Score().value_or(0));
    if (settled)
        ShowEntry(false);
    FRecordUnsaved = !settled;
    if (failure)
        std::rethrow_exception(failure);
}

void TForm2::Edit1KeyPress(QChar key)
{
    if (key == QChar(13) && FEntry)
        save1Click();
}

void TForm2::Label3Click()
{
    reject();
}

void TForm2::done(int result)
{
    QDialog::done(result);
    // The game already counts the record as the best score, so no later game
    // brings this window back for it: say that it is lost.
    if (const QString lost = UnsavedRecordMessage(); !lost.isEmpty()) {
        FRecordUnsaved = false;
        Application::ShowException(Exception(lost));
    }
    // The keys go back to the window that opened this one. A window manager
    // may do so by itself; with none, X11 leaves the focus on the root window.
    if (QWidget* opener = parentWidget(); opener && opener->isVisible())
        opener->window()->activateWindow();
}

QString TForm2::UnsavedRecordMessage() const
{
    return FRecordUnsaved ? QStringLiteral("The record of %1 was not saved").arg(BestScore) : QString();
}

void TForm2::BoundUndoHistory(const QString& text)
{
    // The name box keeps an undo entry for each character an edit removes or
    // inserts, at most the old and the new text: once that adds up to a few
    // full names, the history starts afresh, with the text and the caret kept.
    FUndoWeight += FNameLength + text.size();
    FNameLength = text.size();
    if (FUndoWeight <= 4 * ui->Edit1->maxLength())
        return;
    FUndoWeight = 0;
    // Not inside the edit that is still under way.
    QMetaObject::invokeMethod(
        this,
        [this] {
            const int caret = ui->Edit1->cursorPosition();
            ui->Edit1->setText(ui->Edit1->text());
            ui->Edit1->setCursorPosition(caret);
        },
        Qt::QueuedConnection);
}

void TForm2::TurnNameCharacter(int step)
{
    QLineEdit* edit = ui->Edit1;
    // The character at the caret; with the offered name selected, its first.
    const int at = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const QString text = edit->text();
    // The whole character, as the caret steps over it: an emoji's two code
    // units, a letter with the marks after it.
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    characters.setPosition(at);
    const int end = at < text.size() ? static_cast<int>(characters.toNextBoundary()) : at;
    const QChar turned = TurnedCharacter(QStringView(text).mid(at, end - at), step);
    if (end > at)
        edit->setSelection(at, end - at);
    else
        edit->deselect();
    // Put in over it as typing does, so that the name box's rules (its length,
    // its undo) hold; not as a key, which would end the direction's repeat.
    edit->insert(QString(turned));
    edit->setCursorPosition(at);
}

void TForm2::Edit1Enter()
{
    ui->Edit1->selectAll();
}

void TForm2::keyPressEvent(QKeyEvent* event)
{
    // Only " x" closes the window; Escape and Enter do nothing here.
    event->ignore();
}

bool TForm2::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->Edit1) {
        if (event->type() == QEvent::FocusIn) {
            Application::Guard([this] { Edit1Enter(); });
        } else if (event->type() == QEvent::KeyPress) {
            // Only a shown name box takes keys.
            if (!FEntry)
                return true;
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                Application::Guard([this] { Edit1KeyPress(QChar(13)); });
                return true;
            }
            if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && IsPadKey(*key)) {
                TurnNameCharacter(key->key() == Qt::Key_Up ? 1 : -1);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
