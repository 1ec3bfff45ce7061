// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Digits.h"
#include "Keys.h"
#include "Timer.h"
#include "WindowLinks.h"

#include <QWidget>

#include <cstdint>
#include <memory>

class QLabel;
class TVantoFallix;
namespace Ui {
class TForm1;
}

// True while a game runs and is not paused; only the key handler reads it.
extern bool GameActive;

// The game window: hosts the board, steps it on a timer, maps keys and
// buttons to it, shows the next piece, the lines and the points.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The windows this one reaches: the main window it closes, the hall window it opens.
    void SetMainForm(QWidget* mainForm) { FMainForm = mainForm; }
    void SetHallOfFame(THallOfFameWindow* hallOfFame) { FHallOfFame = hallOfFame; }

    std::int32_t FPoints = 0;
    std::int32_t FLines = 0;
    bool FNewRecord = false; // a finished game beat the best score; read and cleared by the hall window

    // The bitmap of a digit 0..9, nullptr for anything else.
    const QImage* ImageRe(std::uint16_t digit) const { return FDigits.ImageRe(digit); }
    const TDigitImages& DigitImages() const { return FDigits; }
    // Draws the points on Grid1.
    void PointsCount(std::int32_t value);

    // Handlers, named after their control and event.
    void FormCreate();
    void FormCloseQuery(bool& canClose);
    void FormKeyDown(std::uint16_t& key, TShiftState shift);
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void Timer1Timer();
    void VantoFallix1GameEnd(TVantoFallix* sender);
    void VantoFallix1NewPiece(TVantoFallix* sender, std::int32_t piece);
    void VantoFallix1LineFull(TVantoFallix* sender, std::int32_t lines);

    std::unique_ptr<Ui::TForm1> ui;
    TTimer Timer1;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The keys and the pads, both through the key preview.
    void SetUpInput();
    // Memo1, which holds the focus and nothing else, and what a screen reader
    // says of the window and its painted controls.
    void SetUpFocusHolder();
    void SetAutoSizedText(QLabel* label, const QString& text);
    // The well's play state as a screen reader tells it: no game, playing, paused, game over.
    void SetWellState(const QString& state);

    TDigitImages FDigits;
    QWidget* FMainForm = nullptr;
    THallOfFameWindow* FHallOfFame = nullptr;
    bool FLabelsSized = false;
};
