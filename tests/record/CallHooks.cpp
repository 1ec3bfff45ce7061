// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CallHooks.h"

#include <cerrno>
#include <cstdarg>
#include <utility>

#include <dlfcn.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <sys/xattr.h>
#include <unistd.h>

// Empty until a test sets it; while it is empty each wrapped call goes straight to the C library.
TCallHook CallHook;

namespace {

// The hook's answer for a call: true when it fails the call (errno set).
bool Refused(std::string_view call, int handle)
{
    // With no hook every call goes on.
    if (!CallHook)
        return false;
    // The hook itself may make these calls: it sees none of its own.
    const TCallHook hook = std::exchange(CallHook, nullptr);
    // The hook gets the call's name and the descriptor the call acts on.
    const int error = hook(call, handle);
    // Put back once the hook returns, so the program's next call is seen again.
    CallHook = hook;
    // Any non-zero answer is taken as the errno to report, and the wrapper then returns -1 without
    // making the real call.
    if (error == 0)
        return false;
    errno = error;
    return true;
}

template <class F>
F Real(const char* name)
{
    // RTLD_NEXT finds the next definition of the name after this program's, the C library's own,
    // and the pointer is cast to the wrapper's signature.
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

} // namespace

// Defines an extern "C" function under the library name, so the program's calls to it land here
// first. The real function is looked up on the first call the hook lets through and kept in a
// function-local static; a refused call returns -1 for int and ssize_t results alike.
#define FALLIX_HOOKED(result, name, handle, params, args)                                                           \
    extern "C" result name params                                                                                    \
    {                                                                                                                \
        if (Refused(#name, handle))                                                                                  \
            return -1;                                                                                               \
        static const auto real = Real<result(*) params>(#name);                                                      \
        return real args;                                                                                            \
    }

// For renameat, renameat2 and linkat the hook sees the old folder's descriptor, for unlinkat its
// folder, and for the others the file's descriptor.
FALLIX_HOOKED(int, renameat, oldFolder, (int oldFolder, const char* oldName, int newFolder, const char* newName),
              (oldFolder, oldName, newFolder, newName))
FALLIX_HOOKED(int, renameat2, oldFolder,
              (int oldFolder, const char* oldName, int newFolder, const char* newName, unsigned int flags),
              (oldFolder, oldName, newFolder, newName, flags))
FALLIX_HOOKED(int, linkat, oldFolder, (int oldFolder, const char* oldName, int newFolder, const char* newName, int flags),
              (oldFolder, oldName, newFolder, newName, flags))
FALLIX_HOOKED(ssize_t, pwrite, fd, (int fd, const void* buffer, size_t size, off_t offset), (fd, buffer, size, offset))
FALLIX_HOOKED(ssize_t, pwritev, fd, (int fd, const struct iovec* pieces, int count, off_t offset), (fd, pieces, count, offset))
FALLIX_HOOKED(int, ftruncate, fd, (int fd, off_t size), (fd, size))
FALLIX_HOOKED(int, fsync, fd, (int fd), (fd))
FALLIX_HOOKED(int, fallocate, fd, (int fd, int mode, off_t offset, off_t size), (fd, mode, offset, size))
FALLIX_HOOKED(int, fchown, fd, (int fd, uid_t user, gid_t group), (fd, user, group))
FALLIX_HOOKED(int, fchmod, fd, (int fd, mode_t mode), (fd, mode))
FALLIX_HOOKED(int, fsetxattr, fd, (int fd, const char* name, const void* value, size_t size, int flags),
              (fd, name, value, size, flags))
FALLIX_HOOKED(int, fremovexattr, fd, (int fd, const char* name), (fd, name))
FALLIX_HOOKED(int, unlinkat, folder, (int folder, const char* name, int flags), (folder, name, flags))

// fcntl takes a third argument of the command's type: an int or a pointer,
// passed on alike. Both names, as the C library may declare it either way.
#define FALLIX_HOOKED_FCNTL(name)                                                                                    \
    extern "C" int name(int fd, int command, ...)                                                                    \
    {                                                                                                                \
        va_list rest;                                                                                                \
        va_start(rest, command);                                                                                     \
        void* argument = va_arg(rest, void*);                                                                        \
        va_end(rest);                                                                                                \
        if (Refused("fcntl", fd))                                                                                    \
            return -1;                                                                                               \
        static const auto real = Real<int (*)(int, int, ...)>(#name);                                                \
        return real(fd, command, argument);                                                                          \
    }
FALLIX_HOOKED_FCNTL(fcntl)
FALLIX_HOOKED_FCNTL(fcntl64)
