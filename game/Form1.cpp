// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Form1.h"

#include "ui_Form1.h"

#include "Application.h"
#include "BestScore.h"
#include "Gamepad.h"
#include "Placement.h"
#include "Score.h"
#include "VantoFallix.h"

#include <QApplication>
#include <QCloseEvent>
#include <QInputMethodQueryEvent>

bool GameActive = false;

namespace {

// The window's pieces whose names are words, for the screen reader to say in
// the player's language; the letters are read as they are.
[[maybe_unused]] const char* const PieceNames[] = {
    QT_TRANSLATE_NOOP("TForm1", "Stick"),
    QT_TRANSLATE_NOOP("TForm1", "Block"),
    QT_TRANSLATE_NOOP("TForm1", "Inverse L"),
};

// A label of the layout keeps its place and its width, but grows to the right
// where its text, in another language, is wider: the layout's widths are
// those of the English texts.
void WidenToText(QLabel* label)
{
    const int width = label->sizeHint().width();
    if (width > label->width())
        label->resize(width, label->height());
}

} // namespace

// The window flags are given here: set after the layout is built, they would
// make every control take the style sheet again.
TForm1::TForm1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TForm1>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_StyledBackground);
    setFixedSize(285, 344);
    MoveToDesignPosition(this, {352, 162});

    TVantoFallix* board = ui->VantoFallix1;
    board->SetOnLineFull([this](TVantoFallix* sender, std::int32_t lines) { VantoFallix1LineFull(sender, lines); });
    board->SetOnGameEnd([this](TVantoFallix* sender) { VantoFallix1GameEnd(sender); });
    board->SetOnNewPiece([this](TVantoFallix* sender, std::int32_t piece) { VantoFallix1NewPiece(sender, piece); });

    // The layout colours the text of enabled controls only. Disabled, "||" is
    // drawn greyed by the style, in the colours that Qt's palette gives a
    // surface of the window's silver (the desktop's own suit its window colour).
    const QPalette onSilver(ColorToQColor(clSilver));
    QPalette pausePalette = ui->SpeedButton3->palette();
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Light})
        pausePalette.setColor(QPalette::Disabled, role, onSilver.color(QPalette::Disabled, role));
    ui->SpeedButton3->setPalette(pausePalette);

    ui->Grid1->SetBackground(clBlack);
    ui->NextWin->SetBackground(clSilver);
    ui->CurrWin->SetBackground(clWhite);

    connect(ui->SpeedButton1, &QToolButton::clicked, this, [this] { Application::Guard([this] { SpeedButton1Click(); }); });
    connect(ui->SpeedButton2, &QToolButton::clicked, this, [this] { Application::Guard([this] { SpeedButton2Click(); }); });
    connect(ui->SpeedButton3, &QToolButton::clicked, this, [this] { Application::Guard([this] { SpeedButton3Click(); }); });
    Timer1.OnTimer = [this] { Timer1Timer(); };
    SetUpInput();
    SetUpFocusHolder();
    Application::Guard([this] { FormCreate(); });
}

void TForm1::SetUpInput()
{
    auto* preview = new TKeyPreview(this, [this](std::uint16_t& key, TShiftState shift) { FormKeyDown(key, shift); });
    // A pad: the D-pad and stick as the arrows, south as Ctrl (turn), east as
    // Alt (drop); Start "||" while a game runs or is paused, NEW GAME otherwise.
    new TPadWindow(this, *preview, [this](TPadInput input) -> TPadPress {
        switch (input) {
        case TPadInput::Left: return {Qt::Key_Left};
        case TPadInput::Right: return {Qt::Key_Right};
        case TPadInput::Down: return {Qt::Key_Down};
        case TPadInput::South: return {Qt::Key_Control};
        case TPadInput::East: return {Qt::Key_Alt};
        case TPadInput::Start:
            return TPadPress([this] { (ui->SpeedButton3->isEnabled() ? ui->SpeedButton3 : ui->SpeedButton1)->click(); });
        default: return {};
        }
    });
}

void TForm1::SetUpFocusHolder()
{
    // Memo1 only holds the focus: nothing typed into it counts, and no key or
    // drop may edit it. Qt 6.4 crashes pasting an empty clipboard (a fresh
    // desktop's) into an editable text box, and Ctrl+V is Ctrl, the turn key.
    ui->Memo1->setReadOnly(true);
    // Out of sight, it offers no menu either: the Menu key or Shift+F10 would
    // open its Copy / Select All and hand it the keyboard.
    ui->Memo1->setContextMenuPolicy(Qt::NoContextMenu);
    ui->Memo1->installEventFilter(this);
    ui->Memo1->setFocus();
    // What a screen reader says of it as the game starts: the window and its keys.
    ui->Memo1->setAccessibleName(tr("Orvandel Fallix, the game"));
    ui->Memo1->setAccessibleDescription(
        tr("NEW GAME starts a game. The left and right arrows move the piece, the down arrow moves "
           "it down, Ctrl turns it, Alt drops it. On a game pad: the D-pad or stick moves, "
           "A turns, B drops, Start pauses."));
    // The painted controls, in words: what a player reads from them.
    ui->VantoFallix1->setAccessibleName(tr("Well"));
    SetWellState(tr("No game"));
    ui->NextWin->setAccessibleName(tr("Next piece"));
    ui->Grid1->setAccessibleName(tr("Points"));
}

TForm1::~TForm1() = default;

void TForm1::FormCreate()
{
    const int next = 4 * ui->VantoFallix1->BlockSize();
    ui->NextWin->resize(next, next);
    const int current = 5 * ui->VantoFallix1->BlockSize();
    ui->CurrWin->resize(current, current);
}

// The labels that size to their text take their size as the window first
// shows: measuring them loads their font, which start-up need not wait for.
void TForm1::showEvent(QShowEvent* event)
{
    if (!FLabelsSized) {
        FLabelsSized = true;
        ui->Label2->adjustSize();
        ui->Label8->adjustSize();
        for (QLabel* label : {ui->Label1, ui->Label3, ui->Label5, ui->Label6})
            WidenToText(label);
    }
    QWidget::showEvent(event);
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // While the hall window is open modally, a close asked for by the desktop
    // waits, as X11 makes it: a Wayland compositor's request comes through
    // Qt as a plain close, which would end the program and the record being entered.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != this) {
        event->ignore();
        return;
    }
    bool canClose = true;
    Application::Guard([&] { FormCloseQuery(canClose); });
    if (canClose)
        event->accept();
    else
        event->ignore();
}

// Memo1 lies out of sight and only holds the focus, so it takes no composed
// input. Qt asks this of the focus object; with a yes it would load the
// keyboard's compose table (about 150 kB) at the first key of a game.
bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->Memo1 && event->type() == QEvent::InputMethodQuery) {
        auto* query = static_cast<QInputMethodQueryEvent*>(event);
        if (query->queries() & Qt::ImEnabled) {
            query->setValue(Qt::ImEnabled, false);
            query->accept();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::FormCloseQuery(bool& /*canClose*/)
{
    if (FMainForm)
        FMainForm->close();
}

void TForm1::FormKeyDown(std::uint16_t& key, TShiftState shift)
{
    if (!GameActive)
        return;
    TVantoFallix* board = ui->VantoFallix1;
    if (shift == ssCtrl)
        board->Rotate(0);
    if (shift == ssAlt)
        board->Drop();
    switch (key) {
    case VK_LEFT: board->MoveLeft(); break;
    case VK_RIGHT: board->MoveRight(); break;
    case VK_DOWN: board->MoveDown(); break;
    default: break;
    }
}

void TForm1::SetAutoSizedText(QLabel* label, const QString& text)
{
    label->setText(text);
    label->adjustSize();
}

void TForm1::SetWellState(const QString& state)
{
    ui->VantoFallix1->setAccessibleDescription(state);
}

void TForm1::SpeedButton1Click()
{
    GameActive = true;
    SetWellState(tr("Playing"));
    ui->Label5->hide();
    ui->SpeedButton3->setEnabled(true);
    SetAutoSizedText(ui->Label8, QString());
    ui->Memo1->setFocus();
    FLines = 0;
    FPoints = 0;
    SetAutoSizedText(ui->Label2, QStringLiteral("0"));
    ui->Label4->setText(QStringLiteral("0"));
    PointsCount(0);
    ui->VantoFallix1->NewGame();
    Timer1.SetEnabled(true);
}

void TForm1::SpeedButton2Click()
{
    if (FHallOfFame)
        FHallOfFame->ShowModal();
}

void TForm1::SpeedButton3Click()
{
    if (ui->Label8->text().isEmpty()) {
        Timer1.SetEnabled(false);
        GameActive = false;
        SetAutoSizedText(ui->Label8, tr("Paused..."));
        SetWellState(tr("Paused"));
    } else {
        Timer1.SetEnabled(true);
        GameActive = true;
        SetAutoSizedText(ui->Label8, QString());
        SetWellState(tr("Playing"));
    }
}

void TForm1::Timer1Timer()
{
    ui->VantoFallix1->MoveDown();
}

void TForm1::VantoFallix1GameEnd(TVantoFallix* /*sender*/)
{
    Timer1.SetEnabled(false);
    GameActive = false;
    ui->Label5->show();
    ui->SpeedButton3->setEnabled(false);
    SetWellState(tr("Game over"));
    if (BestScore < FPoints) {
        FNewRecord = true;
        BestScore = FPoints;
        if (FHallOfFame)
            FHallOfFame->ShowModal();
    }
}

void TForm1::VantoFallix1NewPiece(TVantoFallix* /*sender*/, std::int32_t /*piece*/)
{
    TVantoFallix* board = ui->VantoFallix1;
    TCanvas& next = ui->NextWin->Canvas();
    next.Brush.Color = clSilver;
    next.FillRect({0, 0, next.Width(), next.Height()});
    board->DrawPieceIndex(next, 1, 1, board->FNextIndex);
    TCanvas& current = ui->CurrWin->Canvas();
    current.Brush.Color = board->Color();
    current.FillRect({0, 0, current.Width(), current.Height()});
    board->DrawPieceIndex(current, 1, 1, board->FCurrentIndex);
    const QString name = (*board->FPieceList)[board->FNextIndex].Name;
    ui->NextWin->setAccessibleName(tr("Next piece: %1").arg(QCoreApplication::translate("TForm1", name.toUtf8().constData())));
}

void TForm1::VantoFallix1LineFull(TVantoFallix* /*sender*/, std::int32_t lines)
{
    CountLineClear(lines, FLines, FPoints);
    SetAutoSizedText(ui->Label2, QString::number(FLines));
    PointsCount(FPoints);
    UpdateStepInterval(Timer1, FPoints);
}

void TForm1::PointsCount(std::int32_t value)
{
    DrawDigits(ui->Grid1->Canvas(), value, FDigits);
    ui->Grid1->setAccessibleName(tr("Points: %1").arg(DigitsText(value)));
}
