// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace {

// A socket file that nothing listens on any more, as a compositor that died leaves behind.
bool MakeDeadSocket(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    if (fd < 0 || static_cast<std::size_t>(name.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

struct TNoDisplay {
    const char* Name;
    // Set in the program's environment (taken out for nullptr), after DISPLAY,
    // WAYLAND_DISPLAY and QT_QPA_PLATFORM are taken out of it.
    std::vector<std::pair<const char*, const char*>> Set;
    const char* Says; // what the line names as missing
};

void PrintTo(const TNoDisplay& row, std::ostream* out)
{
    *out << row.Name;
}

class NoDisplay : public ::testing::TestWithParam<TNoDisplay> {};

// Started where no window can open, the program says in one line what is
// missing and ends with status 1: no abort, so no core file, and nothing else written.
TEST_P(NoDisplay, SaysWhatIsMissingInOneLineAndEndsWithStatusOne)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString runtime = folder.filePath(QStringLiteral("runtime"));
    const QString current = folder.filePath(QStringLiteral("current"));
    ASSERT_TRUE(QDir().mkdir(runtime) && QDir().mkdir(current));
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_TRUE(MakeDeadSocket(runtime + QStringLiteral("/wayland-dead")));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM", "QT_SCALE_FACTOR"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    for (const auto& [name, value] : GetParam().Set) {
        if (value)
            environment.insert(QString::fromLatin1(name), QString::fromLatin1(value));
        else
            environment.remove(QString::fromLatin1(name));
    }

    QProcess program;
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(current);
    // Core dumps on, as on a desktop where they are: an abort would leave one here.
    program.setChildProcessModifier([] {
        const rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
        ::setrlimit(RLIMIT_CORE, &unlimited);
    });
    program.start(QStringLiteral(FALLIX_PROGRAM), {});
    ASSERT_TRUE(program.waitForFinished(60000));

    const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << errors.toStdString();
    EXPECT_EQ(program.exitCode(), 1) << errors.toStdString();
    const QStringList lines = errors.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1) << errors.toStdString();
    EXPECT_TRUE(lines[0].startsWith(QLatin1String("fallix: cannot open a window: "))) << errors.toStdString();
    EXPECT_TRUE(lines[0].contains(QLatin1String(GetParam().Says))) << errors.toStdString();
    EXPECT_TRUE(program.readAllStandardOutput().isEmpty());
    EXPECT_EQ(QDir(current).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Startup, NoDisplay,
    ::testing::Values(TNoDisplay{"NeitherDisplayIsSet", {}, "DISPLAY is not set"},
                      // Without a runtime folder Wayland's client library would add a line of its own.
                      TNoDisplay{"NoRuntimeFolderEither", {{"XDG_RUNTIME_DIR", nullptr}},
                                 "no Wayland display (WAYLAND_DISPLAY is not set); no X display (DISPLAY is not set)"},
                      // No X server answers on a display number this high.
                      TNoDisplay{"DeadXDisplay", {{"DISPLAY", ":987"}}, "DISPLAY=:987"},
                      TNoDisplay{"DeadWaylandSocket", {{"WAYLAND_DISPLAY", "wayland-dead"}, {"QT_QPA_PLATFORM", "wayland"}},
                                 "WAYLAND_DISPLAY=wayland-dead"},
                      TNoDisplay{"UnknownWindowSystem", {{"QT_QPA_PLATFORM", "bogus"}}, "'bogus'"}),
    [](const auto& info) { return std::string(info.param.Name); });

// A scale factor Qt cannot draw with is dropped with one line of its own,
// before anything else happens (here: the display is missing).
TEST(ScaleFactor, AnUnusableOneIsIgnoredWithOneLine)
{
    for (const char* value : {"0", "nan", "inf", "1e-9", "1000", "two"}) {
        SCOPED_TRACE(value);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET"})
            environment.remove(QString::fromLatin1(name));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("bogus"));
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(value));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(FALLIX_PROGRAM), {});
        ASSERT_TRUE(program.waitForFinished(60000));
        const QStringList lines = QString::fromLocal8Bit(program.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 2) << lines.join(u'\n').toStdString();
        EXPECT_EQ(lines[0], QStringLiteral("fallix: QT_SCALE_FACTOR=%1 ignored: not a number from 0.25 to 8").arg(QLatin1String(value)));
        EXPECT_EQ(program.exitCode(), 1);
    }
}

} // namespace
