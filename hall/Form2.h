// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "RecordPlace.h"
#include "Timer.h"
#include "WindowLinks.h"

#include <QDialog>

#include <cstdint>
#include <memory>
#include <optional>

class TRecordStore;
namespace Ui {
class TForm2;
}

// The hall-of-fame window: shows the stored record, and after a record game
// takes the new holder's name and saves it.
class TForm2 : public QDialog, public THallOfFameWindow {
    Q_OBJECT
public:
    // The store is the record the program holds, saved at `place`; the game
    // window supplies the new-record flag and the digit images.
    TForm2(TRecordStore& store, TRecordPlace place, TGameWindowView gameWindow, QWidget* parent = nullptr);
    ~TForm2() override;

    void ShowModal() override;

    // Draws a number on Grid2 with the game window's digit images.
    void HallOfFame(std::int32_t value);

    // Handlers, named after their control and event.
    void FormShow();
    void save1Click();
    void FormClick() {}
    void Timer1Timer();
    void Edit1KeyPress(QChar key);
    void Label3Click();
    void Edit1Enter();

    // Ends the showing; after a Save that failed, says that the record was not saved.
    void done(int result) override;
    // What closing the window would say of a record lost: after a Save that
    // failed in this showing, that the record was not saved; empty otherwise.
    QString UnsavedRecordMessage() const;

    std::unique_ptr<Ui::TForm2> ui;
    TTimer Timer1;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowEntry(bool entry);
    // A pad's up (1) or down (-1): the name's character at the caret turns
    // to the next or the one before, in A-Z, a-z, 0-9, space.
    void TurnNameCharacter(int step);
    // Keeps the name box's undo history to a few names' worth.
    void BoundUndoHistory(const QString& text);
    // Line 2 of the store in Label2, cut to what the label can show.
    void ShowHolderName();

    TRecordStore& FStore;
    const TRecordPlace FRecordPlace;
    TGameWindowView FGameWindow;
    std::optional<std::int32_t> FDrawnValue; // what Grid2 shows, to skip redrawing the same
    bool FLabelSized = false;
    bool FEntry = false;         // the name box and Save show
    bool FRecordUnsaved = false; // the last Save of this showing failed
    qsizetype FNameLength = 0;   // of the name box's text, at its last edit
    qsizetype FUndoWeight = 0;   // characters the edits since the history started removed or inserted, at most

};
