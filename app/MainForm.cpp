// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MainForm.h"

#include "ui_MainForm.h"

#include "Application.h"
#include "Placement.h"

#include <QCloseEvent>
#include <QCoreApplication>

// Flags at construction: set after the layout, they restyle every control.
TMainForm::TMainForm(TRecordPlace place, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), ui(std::make_unique<Ui::TMainForm>()),
      FRecordPlace(std::move(place))
{
    ui->setupUi(this);
    setAttribute(Qt::WA_StyledBackground);
    setFixedSize(290, 93);
    ui->Label1->adjustSize();
    ui->Label2->adjustSize();
    Timer1.OnTimer = [this] { Timer1Timer(); };
    Timer1.SetEnabled(true);
    Application::Guard([this] { FormCreate(); });
}

TMainForm::~TMainForm() = default;

void TMainForm::FormCreate()
{
    LoadRecord(Memo1, BestScore, FRecordPlace);
}

void TMainForm::SetGameWindow(QWidget* gameWindow)
{
    FGameWindow = gameWindow;
    if (FTickPending)
        QMetaObject::invokeMethod(this, [this] { Application::Guard([this] { Timer1Timer(); }); }, Qt::QueuedConnection);
}

void TMainForm::ShowCentred()
{
    MoveToScreenCentre(this);
    show();
}

void TMainForm::Timer1Timer()
{
    Timer1.SetEnabled(false);
    // Until every window exists (an error box at start-up runs a loop of its
    // own), the tick waits and runs once they do.
    if (!FGameWindow) {
        FTickPending = true;
        return;
    }
    FTickPending = false;
    hide();
    FGameWindow->show();
    FGameWindow->raise();
    FGameWindow->activateWindow();
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    event->accept();
    QCoreApplication::quit();
}
