// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "BestScore.h"
#include "Record.h"
#include "Timer.h"

#include <QWidget>

#include <memory>

namespace Ui {
class TMainForm;
}

// The splash window and the application's main window: it loads the record
// when created, shows the game's name for a second, then hands over to the
// game window and stays hidden, holding the record store loaded from `place`.
// Closing it ends the program.
class TMainForm : public QWidget {
    Q_OBJECT
public:
    explicit TMainForm(TRecordPlace place, QWidget* parent = nullptr);
    ~TMainForm() override;

    // The game window the splash hands over to. The tick waits until it is
    // set, so it never runs before every window exists.
    void SetGameWindow(QWidget* gameWindow);
    // Shows the splash centred on the screen.
    void ShowCentred();

    void FormCreate();
    void Timer1Timer();

    std::unique_ptr<Ui::TMainForm> ui;
    TTimer Timer1;
    TRecordStore Memo1; // the record store

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    const TRecordPlace FRecordPlace;
    QWidget* FGameWindow = nullptr;
    bool FTickPending = false;
};
