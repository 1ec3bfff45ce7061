// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowSystem.h"

#include "Convert.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QStringList>
#include <QVersionNumber>
#include <QtGui/qguiapplication_platform.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include <sys/stat.h>

namespace {

// A message of Qt's held back while the application object is made.
struct THeldMessage {
    QtMsgType Type;
    QByteArray File;
    int Line;
    QByteArray Function;
    QByteArray Category;
    QString Text;
};

// The window systems the program chose among, for the message when none
// starts; empty when QT_QPA_PLATFORM named them.
QStringList Considered;

std::mutex HeldLock;
std::vector<THeldMessage> Held;
QtMessageHandler HandlerBefore = nullptr;

// Qt ends a start it cannot make with a fatal message, after warnings of its
// own, and aborts. The only fatal message while the application object is
// made is that one.
void HoldDuringStart(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "fallix: %s\n", qPrintable(WindowSystem::NoDisplayMessage()));
        std::fflush(stderr);
        std::_Exit(1);
    }
    const std::lock_guard lock(HeldLock);
    Held.push_back({type, context.file, context.line, context.function, context.category, text});
}

const char* OrNull(const QByteArray& text)
{
    return text.isNull() ? nullptr : text.constData();
}

QString Quoted(const char* variable)
{
    return QuoteForMessage(qEnvironmentVariable(variable));
}

// True when the user's session bus listens where libdbus looks without being told.
bool UserBusExists()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    struct stat status {};
    return !runtime.isEmpty() && stat((runtime + "/bus").constData(), &status) == 0 && S_ISSOCK(status.st_mode);
}

} // namespace

namespace WindowSystem {

void Prepare()
{
    // The windows stand at their layouts' positions, which only X11 honours: on
    // a Wayland desktop the game takes XWayland when it is there, and Wayland
    // itself otherwise. Without a DISPLAY there is no X server to try, and
    // trying it would only print warnings.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        const bool x11First = !qEnvironmentVariableIsEmpty("DISPLAY");
        Considered = x11First ? QStringList{QStringLiteral("xcb"), QStringLiteral("wayland")}
                              : QStringList{QStringLiteral("wayland"), QStringLiteral("xcb")};
        // Wayland's client library finds a compositor only through these;
        // without any, trying it would only print an error of its own.
        const bool waylandReachable = !qEnvironmentVariableIsEmpty("WAYLAND_SOCKET")
            || qEnvironmentVariable("WAYLAND_DISPLAY").startsWith(u'/') || !qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR");
        qputenv("QT_QPA_PLATFORM", !waylandReachable ? "xcb" : x11First ? "xcb;wayland" : "wayland;xcb");
    }
    // Qt's accessibility bridge, from the first label on, asks the session bus
    // for the desktop's accessibility bus. With no session bus named, libdbus
    // would start one of its own (a dbus-daemon that outlives the game, and
    // ~/.dbus): it is told there is none. The user's bus that libdbus finds by
    // itself ($XDG_RUNTIME_DIR/bus) and an accessibility bus named in
    // AT_SPI_BUS_ADDRESS are used as they were.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") && !UserBusExists())
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    const QByteArray scale = qgetenv("QT_SCALE_FACTOR");
    if (!scale.isEmpty() && !UsableScaleFactor(scale)) {
        std::fprintf(stderr, "fallix: QT_SCALE_FACTOR=%s ignored: not a number from 0.25 to 8\n",
                     qPrintable(Quoted("QT_SCALE_FACTOR")));
        qunsetenv("QT_SCALE_FACTOR");
    }
    HandlerBefore = qInstallMessageHandler(HoldDuringStart);
}

void Started()
{
    qInstallMessageHandler(HandlerBefore);
    std::vector<THeldMessage> held;
    {
        const std::lock_guard lock(HeldLock);
        held.swap(Held);
    }
    for (const THeldMessage& message : held) {
        const QMessageLogContext context(OrNull(message.File), message.Line, OrNull(message.Function),
                                         OrNull(message.Category));
        qt_message_output(message.Type, context, message.Text);
    }
}

QString NoDisplayMessage()
{
    QStringList missing;
    const QStringList platforms =
        Considered.isEmpty() ? qEnvironmentVariable("QT_QPA_PLATFORM").split(u';', Qt::SkipEmptyParts) : Considered;
    for (const QString& platform : platforms) {
        // Options may follow the name after a colon.
        const QString name = platform.section(u':', 0, 0);
        if (name == QLatin1String("xcb"))
            missing << (qEnvironmentVariableIsEmpty("DISPLAY")
                            ? QStringLiteral("no X display (DISPLAY is not set)")
                            : QStringLiteral("no X server answers at DISPLAY=%1").arg(Quoted("DISPLAY")));
        else if (name.startsWith(QLatin1String("wayland")))
            missing << (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
                            ? QStringLiteral("no Wayland display (WAYLAND_DISPLAY is not set)")
                            : QStringLiteral("no Wayland compositor answers at WAYLAND_DISPLAY=%1").arg(Quoted("WAYLAND_DISPLAY")));
        else
            missing << QStringLiteral("the window system '%1' of QT_QPA_PLATFORM did not start").arg(QuoteForMessage(name));
    }
    if (missing.isEmpty())
        missing << QStringLiteral("no window system (QT_QPA_PLATFORM names none)");
    return QStringLiteral("cannot open a window: ") + missing.join(QLatin1String("; "));
}

bool UsableScaleFactor(QByteArrayView value)
{
    bool ok = false;
    const double factor = value.toByteArray().toDouble(&ok);
    return ok && std::isfinite(factor) && factor >= 0.25 && factor <= 8;
}

bool OnWayland()
{
    static const bool onWayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    return onWayland;
}

xcb_connection_t* X11Connection()
{
    // The offscreen platform answers for X11 too, without a connection.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

void SetApplicationFont(const QFont& font)
{
    QApplication::setFont(font);
    // Qt's own title bar on Wayland, where the compositor draws none (the
    // "bradient" decoration, seen with Qt 6.4), centres the title by its width
    // in the application's font but draws it at 14 px: measured at 14 px as
    // well, the title stays whole on the narrow game window. No release is
    // known to measure it in the font it draws with, so this holds for every
    // one; where one does, the title looks the same either way. The widgets keep
    // `font`. Only on Wayland: elsewhere the second size would be one more font
    // to load at start-up, for the game window's text box's first line.
    if (OnWayland()) {
        QApplication::setFont(font, "QWidget");
        QFont title = font;
        title.setPixelSize(14);
        QGuiApplication::setFont(title);
    }
}

int Exit(int status)
{
    if (!OnWayland())
        return status;
    // Qt 6.4 on Wayland, taking its connection down, now and then waits for
    // good on its event thread, which waits for a read the main thread never
    // makes: the windows are gone but the program never ends. Nothing is saved
    // on the way out, so there the program ends at once. Later releases reworked
    // that thread; they end the usual way, and should one still hang, it is
    // ended a few seconds later.
    if (QLibraryInfo::version() < QVersionNumber(6, 5)) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    std::thread([status] {
        std::this_thread::sleep_for(std::chrono::seconds(3));
        std::fflush(nullptr);
        std::_Exit(status);
    }).detach();
    return status;
}

} // namespace WindowSystem
