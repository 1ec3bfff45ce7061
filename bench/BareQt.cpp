// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor for the whole-program figures: one 285 × 344 window with a label
// and a 1000 ms timer that does nothing, as small as a Qt Widgets program gets.
//   bare_qt            the floor
//   bare_qt --repaint  the same, but each tick moves a 48 × 32 block down by
//                      16 pixels and repaints old and new place, as one step of
//                      a falling piece does: the cost of one small frame a second
#include <QApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstring>

namespace {

class TBlockWidget : public QWidget {
public:
    using QWidget::QWidget;

    void Step()
    {
        const QRect old = Block();
        FTop = (FTop + 16) % (height() - 32);
        update(old | Block());
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), Qt::black);
        painter.fillRect(Block() & event->rect(), Qt::white);
    }

private:
    QRect Block() const { return {16, FTop, 48, 32}; }

    int FTop = 0;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bool repaint = argc > 1 && std::strcmp(argv[1], "--repaint") == 0;
    QWidget window;
    window.setFixedSize(285, 344);
    window.move(352, 162);
    QLabel label(QStringLiteral("Bare Qt"), &window);
    label.move(16, 16);
    TBlockWidget board(&window);
    board.setAttribute(Qt::WA_OpaquePaintEvent);
    board.setGeometry(8, 40, 145, 290);
    board.setVisible(repaint);
    QTimer timer;
    timer.setInterval(1000);
    QObject::connect(&timer, &QTimer::timeout, &label, [&] {
        if (repaint)
            board.Step();
    });
    timer.start();
    window.show();
    return app.exec();
}
