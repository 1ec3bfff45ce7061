// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Application.h"

#include "Exception.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

#include <new>

namespace {

QString& TitleText()
{
    static QString title;
    return title;
}

Application::TExceptionHandler& Handler()
{
    static Application::TExceptionHandler handler;
    return handler;
}

QString MessageOf(const std::exception& error)
{
    if (const auto* own = dynamic_cast<const Exception*>(&error))
        return own->Message();
    // Said in words, not by the name of the exception's class.
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return QCoreApplication::translate("Application", "Out of memory");
    return QString::fromLocal8Bit(error.what());
}

} // namespace

namespace Application {

void SetTitle(const QString& title)
{
    // Neither Qt's application name, which is the X11 window class that the
    // desktop entry names, nor its display name, which Qt would append to
    // every window caption.
    TitleText() = title;
}

QString Title()
{
    return TitleText();
}

QString ErrorBoxText(const QString& message)
{
    return message.endsWith(QLatin1Char('.')) ? message : message + QLatin1Char('.');
}

void SetExceptionHandler(TExceptionHandler handler)
{
    Handler() = std::move(handler);
}

void ShowException(const std::exception& error)
{
    const QString text = ErrorBoxText(MessageOf(error));
    if (Handler()) {
        Handler()(text);
        return;
    }
    // The keys go back where they were once the box is closed, as a window
    // manager would give them; with none, X11 would leave them nowhere.
    const QPointer<QWidget> active = QApplication::activeWindow();
    QMessageBox box(QMessageBox::Critical, Title(), text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
    if (active && active->isVisible())
        active->activateWindow();
}

} // namespace Application
