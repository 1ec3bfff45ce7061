// The floor for the whole-program figures: one 285 × 344 window with a label
// and a 1000 ms timer that does nothing, as small as a Qt Widgets program gets.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(285, 344);
    window.move(352, 162);
    QLabel label(QStringLiteral("Bare Qt"), &window);
    label.move(16, 16);
    QTimer timer;
    timer.setInterval(1000);
    QObject::connect(&timer, &QTimer::timeout, &label, [] {});
    timer.start();
    window.show();
    return app.exec();
}
