#include "Application.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(resources);
    Application::SetTitle(QStringLiteral("Fallix 1.0"));
    QWidget window;
    window.show();
    return app.exec();
}
