// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PaintBox.h"

#include <QApplication>
#include <QPaintEvent>
#include <QRegion>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A paint box that records the regions Qt asks it to repaint.
class TRecordingBox : public TPaintBox {
public:
    QRegion Painted;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        Painted += event->region();
        TPaintBox::paintEvent(event);
    }
};

// Lets the event loop turn a few times without waiting.
void TurnEventLoop()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

std::unique_ptr<TRecordingBox> ShownBox()
{
    auto box = std::make_unique<TRecordingBox>();
    box->resize(100, 100);
    box->show();
    TurnEventLoop();
    box->Painted = QRegion();
    return box;
}

TEST(PaintBox, ShowsWhatWasDrawnOnTheNextTurnOfTheEventLoop)
{
    auto box = ShownBox();
    box->Canvas().FillRect({10, 10, 20, 20});
    EXPECT_TRUE(box->Painted.isEmpty()) << "repainted before the event loop turned";
    TurnEventLoop();
    EXPECT_EQ(box->Painted, QRegion(10, 10, 10, 10));
}

TEST(PaintBox, DistantChangesRepaintOnlyThemselves)
{
    auto box = ShownBox();
    box->Canvas().FillRect({0, 0, 5, 5});
    box->Canvas().FillRect({90, 90, 95, 95});
    TurnEventLoop();
    EXPECT_TRUE(box->Painted.contains(QPoint(0, 0)));
    EXPECT_TRUE(box->Painted.contains(QPoint(94, 94)));
    EXPECT_FALSE(box->Painted.contains(QPoint(50, 50))) << "repainted the whole span between two small changes";
}

// A box destroyed while its changes wait for the next turn must not be flushed then (use after free).
TEST(PaintBox, BoxDestroyedWithChangesPendingIsForgotten)
{
    auto doomed = ShownBox();
    auto other = ShownBox();
    doomed->Canvas().FillRect({0, 0, 5, 5});
    other->Canvas().FillRect({0, 0, 5, 5});
    doomed.reset();
    TurnEventLoop();
    EXPECT_EQ(other->Painted, QRegion(0, 0, 5, 5));
}

} // namespace
