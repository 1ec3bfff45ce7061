// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>

#include <functional>

#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

inline constexpr uid_t Nobody = 65534;

// Where the program is built with --coverage (and linked with
// -u __gcov_dump, as tools/record-coverage.sh does), the call that writes its
// line counts.
extern "C" void __gcov_dump() __attribute__((weak));

// Ends a forked child, in a coverage build with its line counts written
// first, which _exit would skip; not under a file size limit, which would cut
// the counts' file short.
[[noreturn]] inline void EndChild(int status)
{
    rlimit limit {};
    if (__gcov_dump && ::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur == RLIM_INFINITY)
        __gcov_dump();
    ::_exit(status);
}

// Runs `action` in a forked child and returns the text it produced. Permission
// bits do not bind root, so with `unprivileged` a root test drops to the user
// nobody first, a member of `extraGroup` besides. A positive `fileSizeLimit` caps the size of any file the child
// writes, as a full disk would; a write past it ends the child (SIGXFSZ), as
// it would end the game, so the save must never make one.
inline QByteArray InChild(bool unprivileged, rlim_t fileSizeLimit, const std::function<QByteArray()>& action,
                   gid_t extraGroup = Nobody)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return "<no pipe>";
    const pid_t pid = ::fork();
    if (pid < 0)
        return "<no fork>";
    if (pid == 0) {
        ::close(fds[0]);
        QByteArray report;
        const rlimit limit{fileSizeLimit, fileSizeLimit};
        if (fileSizeLimit > 0 && ::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            report = "<no file size limit>";
        else if (unprivileged && ::geteuid() == 0
                 && (::setgroups(1, &extraGroup) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0))
            report = "<cannot drop privileges>";
        else
            report = action();
        for (qsizetype done = 0; done < report.size();) {
            const ssize_t written = ::write(fds[1], report.constData() + done, static_cast<size_t>(report.size() - done));
            if (written <= 0)
                break;
            done += written;
        }
        EndChild(0);
    }
    ::close(fds[1]);
    QByteArray report;
    char buffer[4096];
    for (ssize_t got; (got = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, got);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "<child failed>";
    return report;
}

// Where the child cannot become nobody (a user namespace that maps no such
// user) or cannot cap file sizes, the case cannot be tried here.
inline bool Impossible(const QByteArray& report)
{
    return report == "<cannot drop privileges>" || report == "<no file size limit>";
}

