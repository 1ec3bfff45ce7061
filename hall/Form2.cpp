// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Form2.h"

#include "ui_Form2.h"

#include "Application.h"
#include "BestScore.h"
#include "Digits.h"
#include "Placement.h"
#include "Record.h"

#include <QKeyEvent>

#include <algorithm>
#include <exception>

namespace {

// As much of the name as reaches past the label's edge, where the label cuts
// it off as it would the whole name: a name of any length is laid out and
// drawn at the cost of a few dozen characters.
QString ReachingPastTheEdge(const QString& name, const QLabel& label)
{
    const QFontMetrics metrics = label.fontMetrics();
    // A margin of a few characters, so that the last ones are shaped as in the whole name.
    const int reach = label.contentsRect().width() + 4 * metrics.height();
    for (qsizetype count = 32;; count *= 2) {
        if (count >= name.size())
            return name;
        // Never end on half of a surrogate pair.
        const QString start = name.left(name.at(count - 1).isHighSurrogate() ? count - 1 : count);
        if (metrics.horizontalAdvance(start) > reach)
            return start;
    }
}

} // namespace

// Flags at construction: set after the layout, they restyle every control.
TForm2::TForm2(TRecordStore& store, TGameWindowView gameWindow, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), ui(std::make_unique<Ui::TForm2>()), FStore(store),
      FGameWindow(gameWindow)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_StyledBackground);
    setFixedSize(227, 90);
    ui->Grid2->SetBackground(clBlack);

    Timer1.SetInterval(200);
    Timer1.OnTimer = [this] { Timer1Timer(); };
    connect(ui->save1, &QToolButton::clicked, this, [this] { Application::Guard([this] { save1Click(); }); });
    ui->Label3->OnClick = [this] { Label3Click(); };
    ui->Edit1->installEventFilter(this);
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
    ui->Label2->ensurePolished();
    ui->Label2->setText(ReachingPastTheEdge(HolderName(FStore), *ui->Label2));
}

void TForm2::ShowEntry(bool entry)
{
    ui->Edit1->setVisible(entry);
    ui->save1->setVisible(entry);
    if (entry)
        ui->Edit1->setFocus();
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
    FDrawnValue = value;
}

void TForm2::save1Click()
{
    // Whatever comes of it, the window then shows the record the file holds.
    // Saved, or a better record stands: nothing is left to save. A failed
    // write keeps the name box and Save, to try again once the cause is gone.
    std::exception_ptr failure;
    bool done = true;
    try {
        SaveRecord(FStore, BestScore, ui->Edit1->text());
    } catch (const TRecordStands& stands) {
        // The game compares with the record that stands from now on; the best score only rises.
        BestScore = std::max(BestScore, stands.Standing());
        failure = std::current_exception();
    } catch (...) {
        failure = std::current_exception();
        done = false;
    }
    ShowHolderName();
    HallOfFame(FStore.Score().value_or(0));
    if (done)
        ShowEntry(false);
    if (failure)
        std::rethrow_exception(failure);
}

void TForm2::Edit1KeyPress(QChar key)
{
    if (key == QChar(13))
        save1Click();
}

void TForm2::Label3Click()
{
    reject();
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
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                Application::Guard([this] { Edit1KeyPress(QChar(13)); });
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
