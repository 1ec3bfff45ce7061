// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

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
    // The store is the record the program holds; the game window supplies the
    // new-record flag and the digit images.
    TForm2(TRecordStore& store, TGameWindowView gameWindow, QWidget* parent = nullptr);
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

    std::unique_ptr<Ui::TForm2> ui;
    TTimer Timer1;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowEntry(bool entry);
    // Line 2 of the store in Label2, cut to what the label can show.
    void ShowHolderName();

    TRecordStore& FStore;
    TGameWindowView FGameWindow;
    std::optional<std::int32_t> FDrawnValue; // what Grid2 shows, to skip redrawing the same
    bool FLabelSized = false;
};
