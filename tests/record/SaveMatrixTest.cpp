// SPDX-FileCopyrightText: 2026 The Fallix developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Every way a record is written, on every kind of folder a player meets, with
// every system call the operation makes failed or killed, one at a time.
//
// Each row (a path on a fixture) first runs record_probe once under strace
// and lists the calls between its two markers. Then, for each occurrence N of
// each call, on a fresh copy of the fixture: one run killed on entering it,
// and one run per errno the call can return there (ErrnosOf); each call from
// the making of the new file to its name once more failed together with the
// removal of the new file that follows. A call the product starts making
// later is enumerated without a change here. After each run one invariant is
// checked (CheckRun), and the clean run's calls for the order a power cut
// needs (LosableByAPowerCut); the failures are printed grouped by path,
// fixture, call and injection.
//
// strace's --seccomp-bpf (only the injected call stops the probe) makes a run
// about twice as fast, but strace 6.1 does not deliver an injected signal in
// that mode: the runs that send a signal go without it.

#include "CallOrder.h"
#include "InChild.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr uid_t Player = Nobody;
constexpr gid_t PlayerGroup = Nobody;
// Another user, who owns the shared records, and the group G the player shares with them.
constexpr uid_t OtherUser = 1000;
constexpr gid_t SharedGroup = 4242;
// A third user, whom a folder's default ACL names and the record does not.
constexpr uid_t ThirdUser = 1001;

const std::string OldScore = "1200";
const std::string NewScore = "2500";
const std::string OldName = "Alexandra Konstantinopoulou-Wetherington";
const std::string LaterLines = "\r\nseason 3\r\nplayed on the lab machine\r\nkeep every later line";
const std::string OldRecord = OldScore + "\r\n" + OldName + LaterLines;

// ---------------------------------------------------------------------------
// Files, as root builds and reads them.

const char AccessAcl[] = "system.posix_acl_access";
const char DefaultAcl[] = "system.posix_acl_default";

// An ACL as the kernel's xattr holds it: version 2, then (tag, perm, id) entries.
std::string AclBytes(std::initializer_list<std::tuple<std::uint16_t, std::uint16_t, std::uint32_t>> entries)
{
    std::string bytes;
    const auto put = [&](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes += static_cast<char>((value >> (8 * i)) & 0xff);
    };
    put(2, 4);
    for (const auto& [tag, perm, id] : entries) {
        put(tag, 2);
        put(perm, 2);
        put(id, 4);
    }
    return bytes;
}
constexpr std::uint16_t AclUserObj = 0x01, AclUser = 0x02, AclGroupObj = 0x04, AclGroup = 0x08, AclMask = 0x10, AclOther = 0x20;
constexpr std::uint32_t NoId = 0xffffffff;

std::string Xattr(const std::string& path, const char* name)
{
    char buffer[4096];
    const ssize_t size = ::lgetxattr(path.c_str(), name, buffer, sizeof buffer);
    return size > 0 ? std::string(buffer, static_cast<std::size_t>(size)) : std::string();
}

std::string ReadAll(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return {};
    std::string bytes;
    char buffer[4096];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, static_cast<std::size_t>(got));
    ::close(fd);
    return bytes;
}

// Builders report the first thing that failed; empty when all went well.
struct TBuild {
    std::string Error;
    void Check(bool done, const std::string& what)
    {
        if (!done && Error.empty())
            Error = what + ": " + std::strerror(errno);
    }
    void Folder(const std::string& path, mode_t mode, uid_t uid, gid_t gid)
    {
        Check(::mkdir(path.c_str(), 0700) == 0 && ::chown(path.c_str(), uid, gid) == 0 && ::chmod(path.c_str(), mode) == 0,
              "folder " + path);
    }
    void File(const std::string& path, const std::string& bytes, mode_t mode, uid_t uid, gid_t gid)
    {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        Check(fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size())
                  && ::fchown(fd, uid, gid) == 0 && ::fchmod(fd, mode) == 0,
              "file " + path);
        if (fd >= 0)
            ::close(fd);
    }
    void Link(const std::string& path, const std::string& target)
    {
        Check(::symlink(target.c_str(), path.c_str()) == 0, "link " + path);
    }
    void Acl(const std::string& path, const char* name, const std::string& bytes)
    {
        Check(::setxattr(path.c_str(), name, bytes.data(), bytes.size(), 0) == 0, "ACL on " + path);
    }
    void SecondName(const std::string& path, const std::string& second)
    {
        Check(::link(path.c_str(), second.c_str()) == 0, "second name " + second);
    }
    void Owner(const std::string& path, uid_t uid)
    {
        Check(::lchown(path.c_str(), uid, uid) == 0, "owner of " + path);
    }
};

void RemoveTree(const std::string& path)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        return;
    if (S_ISDIR(info.st_mode)) {
        if (DIR* dir = ::opendir(path.c_str())) {
            std::vector<std::string> names;
            while (const dirent* entry = ::readdir(dir))
                if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                    names.emplace_back(entry->d_name);
            ::closedir(dir);
            for (const auto& name : names)
                RemoveTree(path + '/' + name);
        }
        ::rmdir(path.c_str());
    } else {
        ::unlink(path.c_str());
    }
}

// What a run may have changed: every name under the run's folder, links not followed.
struct TEntry {
    mode_t Mode = 0; // type and permission bits
    uid_t Uid = 0;
    gid_t Gid = 0;
    std::string Bytes; // a file's content, a link's target
    std::string Acl;   // the access ACL's bytes; empty: none
    std::string Note;  // the user attribute user.note; empty: none
    ino_t Inode = 0;
};
using TSnapshot = std::map<std::string, TEntry>; // by path relative to the run's folder

void Snap(const std::string& base, const std::string& relative, TSnapshot& snapshot)
{
    const std::string path = base + '/' + relative;
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        return;
    TEntry& entry = snapshot[relative];
    entry.Mode = info.st_mode;
    entry.Uid = info.st_uid;
    entry.Gid = info.st_gid;
    entry.Inode = info.st_ino;
    if (!S_ISLNK(info.st_mode)) {
        entry.Acl = Xattr(path, AccessAcl);
        entry.Note = Xattr(path, "user.note");
    }
    if (S_ISREG(info.st_mode)) {
        entry.Bytes = ReadAll(path);
    } else if (S_ISLNK(info.st_mode)) {
        char target[4096];
        const ssize_t size = ::readlink(path.c_str(), target, sizeof target);
        entry.Bytes.assign(target, size > 0 ? static_cast<std::size_t>(size) : 0);
    } else if (S_ISDIR(info.st_mode)) {
        if (DIR* dir = ::opendir(path.c_str())) {
            std::vector<std::string> names;
            while (const dirent* found = ::readdir(dir))
                if (std::strcmp(found->d_name, ".") != 0 && std::strcmp(found->d_name, "..") != 0)
                    names.emplace_back(found->d_name);
            ::closedir(dir);
            for (const auto& name : names)
                Snap(base, relative + '/' + name, snapshot);
        }
    }
}

TSnapshot SnapshotOf(const std::string& base)
{
    TSnapshot snapshot;
    for (const char* top : {"place", "home", "other"})
        Snap(base, top, snapshot);
    return snapshot;
}

std::string Octal(mode_t mode)
{
    std::ostringstream text;
    text << '0' << std::oct << (mode & 07777);
    return text.str();
}

std::string Describe(const TEntry& entry)
{
    std::ostringstream text;
    text << Octal(entry.Mode) << ' ' << entry.Uid << ':' << entry.Gid << (entry.Acl.empty() ? "" : " +ACL");
    return text.str();
}

std::string Shown(const std::string& bytes)
{
    std::string text;
    for (const char c : bytes) {
        if (c == '\r')
            text += "\\r";
        else if (c == '\n')
            text += "\\n";
        else
            text += c;
    }
    return '"' + text + '"';
}

// Someone who may read or write a file: a user and the groups they are in.
struct TPrincipal {
    uid_t Uid;
    std::vector<gid_t> Groups;
};

// The rights (read 4, write 2, execute 1) that a file's owner, group, mode
// and access ACL give `who`, as the kernel decides them.
mode_t Access(const TEntry& file, const TPrincipal& who)
{
    const auto inGroup = [&](gid_t gid) { return std::find(who.Groups.begin(), who.Groups.end(), gid) != who.Groups.end(); };
    mode_t owner = (file.Mode >> 6) & 7, group = (file.Mode >> 3) & 7, mask = 7, others = file.Mode & 7;
    std::vector<std::pair<std::uint32_t, mode_t>> users, groups;
    for (std::size_t at = 4; at + 8 <= file.Acl.size(); at += 8) {
        const auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(file.Acl[at + i])); };
        const std::uint32_t tag = byte(0) | byte(1) << 8, perm = byte(2) & 7, id = byte(4) | byte(5) << 8 | byte(6) << 16 | byte(7) << 24;
        if (tag == AclUserObj)
            owner = perm;
        else if (tag == AclUser)
            users.emplace_back(id, perm);
        else if (tag == AclGroupObj)
            group = perm;
        else if (tag == AclGroup)
            groups.emplace_back(id, perm);
        else if (tag == AclMask)
            mask = perm;
        else if (tag == AclOther)
            others = perm;
    }
    if (who.Uid == file.Uid)
        return owner;
    for (const auto& [id, perm] : users)
        if (id == who.Uid)
            return perm & mask;
    bool member = inGroup(file.Gid);
    mode_t granted = member ? group : 0;
    for (const auto& [id, perm] : groups)
        if (inGroup(id)) {
            member = true;
            granted |= perm;
        }
    return member ? granted & mask : others;
}

// No one but root may read or write `file` who may not read or write `record`.
std::string WiderThan(const TEntry& file, const TEntry& record)
{
    // The users of the fixtures with their groups, members of either file's
    // group, a stranger, and whoever else either file names.
    std::vector<TPrincipal> everyone = {{Player, {PlayerGroup, SharedGroup}}, {OtherUser, {OtherUser}}, {ThirdUser, {ThirdUser}},
                                        {1002, {SharedGroup}}, {1003, {1003}}, {1004, {file.Gid}}, {1005, {record.Gid}}};
    const auto known = [&](uid_t uid) {
        return std::any_of(everyone.begin(), everyone.end(), [&](const TPrincipal& who) { return who.Uid == uid; });
    };
    for (const TEntry* entry : {&file, &record}) {
        if (!known(entry->Uid))
            everyone.push_back({entry->Uid, {}});
        for (std::size_t at = 4; at + 8 <= entry->Acl.size(); at += 8) {
            std::uint32_t id = 0;
            std::memcpy(&id, entry->Acl.data() + at + 4, 4);
            if (!known(id))
                everyone.push_back({id, {}});
            everyone.push_back({1006, {id}});
        }
    }
    for (const TPrincipal& who : everyone)
        if (who.Uid != 0 && (Access(file, who) & 6 & ~Access(record, who)) != 0)
            return "user " + std::to_string(who.Uid) + " may " + ((Access(file, who) & 2) != 0 ? "write" : "read") + " it";
    return {};
}

// A name the save may give its new file: hall.txt and six more characters.
bool IsTemporaryName(const std::string& path)
{
    const auto slash = path.rfind('/');
    const std::string name = path.substr(slash + 1);
    return name.size() == 15 && name.starts_with("hall.txt.");
}

// ---------------------------------------------------------------------------
// Processes.

struct TOutcome {
    int Status = -1; // as waitpid gives it
    std::string Out;
    bool Killed() const
    {
        return (WIFSIGNALED(Status) && WTERMSIG(Status) == SIGKILL) || (WIFEXITED(Status) && WEXITSTATUS(Status) == 128 + SIGKILL);
    }
    bool ExitedNormally() const { return WIFEXITED(Status) && WEXITSTATUS(Status) == 0; }
};

TOutcome RunProcess(const std::vector<std::string>& args, const std::vector<std::string>& environment)
{
    TOutcome outcome;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return outcome;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv, envp;
    for (const auto& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    for (const auto& variable : environment)
        envp.push_back(const_cast<char*>(variable.c_str()));
    envp.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    char buffer[4096];
    for (ssize_t got; (got = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        outcome.Out.append(buffer, static_cast<std::size_t>(got));
    ::close(fds[0]);
    if (spawned == 0)
        ::waitpid(pid, &outcome.Status, 0);
    while (!outcome.Out.empty() && outcome.Out.back() == '\n')
        outcome.Out.pop_back();
    return outcome;
}

// ---------------------------------------------------------------------------
// Which errors each call can return where a save or a load makes it. A call
// this table does not name gets EIO; one that cannot fail gets none, only the
// kill. By strace's names: ENOTSUP is EOPNOTSUPP (a file system without ACLs
// or fallocate), EWOULDBLOCK is EAGAIN. A file size limit (ulimit -f) both
// fails a write that grows the file with EFBIG and sends SIGXFSZ:
// "EFBIG:signal=SIGXFSZ".

std::vector<std::string> ErrnosOf(const std::string& call, const std::string& traceLine)
{
    static const std::map<std::string, std::vector<std::string>> Table = {
        {"openat", {"EACCES", "ENOENT", "EMFILE", "EINTR"}},
        {"open", {"EACCES", "ENOENT", "EMFILE", "EINTR"}},
        {"newfstatat", {"EACCES", "EIO"}},
        {"fstat", {"EIO"}},
        {"statx", {"EACCES", "EIO"}},
        {"readlinkat", {"EACCES", "EIO"}},
        {"read", {"EIO", "EINTR"}},
        {"pread64", {"EIO", "EINTR"}},
        {"write", {"EIO", "ENOSPC", "EDQUOT", "EFBIG", "EFBIG:signal=SIGXFSZ", "EINTR"}},
        {"pwrite64", {"EIO", "ENOSPC", "EDQUOT", "EFBIG", "EFBIG:signal=SIGXFSZ", "EINTR"}},
        {"pwritev", {"EIO", "ENOSPC", "EDQUOT", "EFBIG", "EFBIG:signal=SIGXFSZ", "EINTR"}},
        {"pwritev2", {"EIO", "ENOSPC", "EDQUOT", "EFBIG", "EFBIG:signal=SIGXFSZ", "EINTR"}},
        {"writev", {"EIO", "ENOSPC", "EDQUOT", "EFBIG", "EFBIG:signal=SIGXFSZ", "EINTR"}},
        {"fsync", {"EIO", "ENOSPC", "EDQUOT"}},
        {"fdatasync", {"EIO", "ENOSPC", "EDQUOT"}},
        {"ftruncate", {"EIO", "EFBIG", "EPERM", "EINTR"}},
        {"fallocate", {"ENOSPC", "EDQUOT", "EFBIG", "EOPNOTSUPP", "EINTR", "EIO"}},
        {"renameat", {"EACCES", "EPERM", "ENOSPC", "EDQUOT", "EROFS", "EIO"}},
        // EINVAL: a file system that cannot rename without replacing.
        {"renameat2", {"EACCES", "EPERM", "ENOSPC", "EDQUOT", "EROFS", "EIO", "EINVAL"}},
        {"unlinkat", {"EACCES", "EPERM", "EIO"}},
        {"mkdirat", {"EACCES", "ENOSPC", "EDQUOT", "EROFS", "EEXIST"}},
        {"mkdir", {"EACCES", "ENOSPC", "EDQUOT", "EROFS", "EEXIST"}},
        {"fchown", {"EPERM", "EIO", "EROFS"}},
        {"fchmod", {"EPERM", "EIO", "EROFS"}},
        {"fgetxattr", {"EOPNOTSUPP", "ERANGE", "EIO"}},
        {"fsetxattr", {"EOPNOTSUPP", "ENOSPC", "EDQUOT", "EPERM", "EIO"}},
        {"fremovexattr", {"EOPNOTSUPP", "ENODATA", "EPERM", "EIO"}},
        {"flock", {"EINTR", "ENOLCK", "EAGAIN"}},
        {"fcntl", {"EINTR", "ENOLCK"}},
        {"close", {"EIO"}},
        {"mmap", {"ENOMEM"}},
        {"munmap", {"ENOMEM"}},
        {"mremap", {"ENOMEM"}},
        {"brk", {"ENOMEM"}},
        {"getrandom", {"EINTR"}},
        {"clock_nanosleep", {"EINTR"}},
        {"nanosleep", {"EINTR"}},
    };
    // futex: a wake cannot fail, and the C library retries a wait's EINTR and EAGAIN itself.
    static const std::set<std::string> CannotFail = {"getuid", "geteuid", "getgid", "getegid", "getpid", "gettid",
                                                     "umask", "prlimit64", "getrlimit", "clock_gettime", "futex"};
    if (CannotFail.contains(call))
        return {};
    const auto found = Table.find(call);
    std::vector<std::string> errnos = found == Table.end() ? std::vector<std::string>{"EIO"} : found->second;
    // A call that makes a file or writes a folder can also find the disk full, over quota or read-only.
    if ((call == "openat" || call == "open") && traceLine.find("O_CREAT") != std::string::npos)
        errnos.insert(errnos.end(), {"ENOSPC", "EDQUOT", "EROFS"});
    return errnos;
}

// ---------------------------------------------------------------------------
// The rows.

enum class TPath { Beside, InPlace, Copy, Made };

const char* PathName(TPath path)
{
    switch (path) {
    case TPath::Beside:
        return "beside";
    case TPath::InPlace:
        return "in place";
    case TPath::Copy:
        return "data-folder copy";
    case TPath::Made:
        return "folder made";
    }
    return "?";
}

// A fixture builds the folder F (the place for a save, the home for the data
// folder) in the run's folder, and the record in it or behind its link.
struct TFixture {
    const char* Name;
    bool InPlace;   // a save there cannot put a new file in the old one's place
    bool HomeLink;  // the home is reached through a link to its folder
    bool NotMade;   // leaves a row of the folder-made path identical to another one
    bool Tmpfs;     // the run's folder lies on a tmpfs
    // `run`: the run's folder; `f`: F's path; `record`: the record's bytes.
    // Returns the record's real path relative to `run`.
    std::function<std::string(TBuild&, const std::string& run, const std::string& f, const std::string& record)> Build;
    std::string Old = OldRecord; // the record's bytes
    bool Refused = false;        // the record is behind a link that is not followed: every save fails
};

// A record's lines after the name, from the break that ends the name.
std::string LaterLinesOf(const std::string& record)
{
    const auto first = record.find("\r\n");
    const auto second = first == std::string::npos ? std::string::npos : record.find("\r\n", first + 2);
    return second == std::string::npos ? std::string() : record.substr(second);
}

// Another user's link to the player's file in F, a folder that user may write to.
std::string OthersLinkIn(mode_t mode, gid_t group, TBuild& build, const std::string& run, const std::string& f, const std::string& record)
{
    build.Folder(f, mode, 0, group);
    build.Folder(run + "/other", 0755, Player, PlayerGroup);
    build.File(run + "/other/hall.txt", record, 0644, Player, PlayerGroup);
    build.Link(f + "/hall.txt", "../other/hall.txt");
    build.Owner(f + "/hall.txt", OtherUser);
    return std::string("../other/hall.txt");
}

std::string OwnFolderOwnFile(TBuild& build, const std::string&, const std::string& f, const std::string& record)
{
    build.Folder(f, 0755, Player, PlayerGroup);
    build.File(f + "/hall.txt", record, 0644, Player, PlayerGroup);
    return "hall.txt";
}

const std::vector<TFixture>& Fixtures()
{
    static const std::vector<TFixture> fixtures = {
        {"own folder", false, false, false, false, OwnFolderOwnFile},
        {"folder the player cannot write", true, false, false, false,
         [](TBuild& build, const std::string&, const std::string& f, const std::string& record) {
             build.Folder(f, 0755, 0, 0);
             build.File(f + "/hall.txt", record, 0644, Player, PlayerGroup);
             return std::string("hall.txt");
         }},
        {"group-shared file in a setgid folder", true, false, false, false,
         [](TBuild& build, const std::string&, const std::string& f, const std::string& record) {
             build.Folder(f, 02775, 0, SharedGroup);
             build.File(f + "/hall.txt", record, 0664, OtherUser, SharedGroup);
             return std::string("hall.txt");
         }},
        {"own file in a sticky folder", false, false, false, false,
         [](TBuild& build, const std::string&, const std::string& f, const std::string& record) {
             build.Folder(f, 01777, 0, 0);
             build.File(f + "/hall.txt", record, 0644, Player, PlayerGroup);
             return std::string("hall.txt");
         }},
        {"other's 0666 file in a sticky folder", true, false, true, false,
         [](TBuild& build, const std::string&, const std::string& f, const std::string& record) {
             build.Folder(f, 01777, 0, 0);
             build.File(f + "/hall.txt", record, 0666, OtherUser, OtherUser);
             return std::string("hall.txt");
         }},
        {"link to a file in another folder", false, false, true, false,
         [](TBuild& build, const std::string& run, const std::string& f, const std::string& record) {
             build.Folder(f, 0755, Player, PlayerGroup);
             build.Folder(run + "/other", 0755, Player, PlayerGroup);
             build.File(run + "/other/hall.txt", record, 0644, Player, PlayerGroup);
             build.Link(f + "/hall.txt", "../other/hall.txt");
             return std::string("../other/hall.txt");
         }},
        {"link through a linked folder", false, true, false, false,
         [](TBuild& build, const std::string& run, const std::string& f, const std::string& record) {
             build.Folder(f, 0755, Player, PlayerGroup);
             build.Folder(run + "/other", 0755, Player, PlayerGroup);
             build.File(run + "/other/hall.txt", record, 0644, Player, PlayerGroup);
             build.Link(f + "/linked", "../other");
             build.Link(f + "/hall.txt", "linked/hall.txt");
             return std::string("../other/hall.txt");
         }},
        // A named user may read and write the file; the folder passes on to
        // new files an ACL that lets a third user read them.
        {"file with an access ACL", false, false, true, false,
         [](TBuild& build, const std::string&, const std::string& f, const std::string& record) {
             build.Folder(f, 0755, Player, PlayerGroup);
             build.Acl(f, DefaultAcl,
                       AclBytes({{AclUserObj, 7, NoId}, {AclUser, 5, ThirdUser}, {AclGroupObj, 5, NoId}, {AclMask, 5, NoId}, {AclOther, 5, NoId}}));
             build.File(f + "/hall.txt", record, 0640, Player, PlayerGroup);
             build.Acl(f + "/hall.txt", AccessAcl,
                       AclBytes({{AclUserObj, 6, NoId}, {AclUser, 6, OtherUser}, {AclGroupObj, 4, NoId}, {AclMask, 6, NoId}, {AclOther, 0, NoId}}));
             return std::string("hall.txt");
         }},
        {"own folder on a tmpfs", false, false, false, true, OwnFolderOwnFile},
        // Nothing after the name, or no name at all: a shorter text must not meet the old one's tail.
        {"two-line record in a folder the player cannot write", true, false, true, false,
         [](TBuild& build, const std::string&, const std::string& f, const std::string& record) {
             build.Folder(f, 0755, 0, 0);
             build.File(f + "/hall.txt", record, 0644, Player, PlayerGroup);
             return std::string("hall.txt");
         },
         OldScore + "\r\n" + OldName},
        {"one-line record", false, false, true, false, OwnFolderOwnFile, OldScore},
        // More than a new file could take over: rewritten in place.
        {"hard-linked file", true, false, true, false,
         [](TBuild& build, const std::string&, const std::string& f, const std::string& record) {
             OwnFolderOwnFile(build, {}, f, record);
             build.SecondName(f + "/hall.txt", f + "/second.txt");
             return std::string("hall.txt");
         }},
        {"file with a user attribute", true, false, true, false,
         [](TBuild& build, const std::string&, const std::string& f, const std::string& record) {
             OwnFolderOwnFile(build, {}, f, record);
             build.Acl(f + "/hall.txt", "user.note", "kept");
             return std::string("hall.txt");
         }},
        // Another user's link where they may write: never followed, whoever owns the target.
        {"other's link in a group folder", false, false, true, false,
         [](TBuild& build, const std::string& run, const std::string& f, const std::string& record) {
             return OthersLinkIn(02775, SharedGroup, build, run, f, record);
         },
         OldRecord, true},
        {"other's link in a sticky folder", false, false, true, false,
         [](TBuild& build, const std::string& run, const std::string& f, const std::string& record) {
             return OthersLinkIn(01777, 0, build, run, f, record);
         },
         OldRecord, true},
    };
    return fixtures;
}

// What the probe does on a row.
struct TOperation {
    const char* Name;
    bool Save;       // save, else load
    bool DataFolder; // the data folder as place, else the current folder
    std::string NewName;
};

struct TRow {
    TPath Path;
    const TOperation* Operation;
    const TFixture* Fixture;
    std::string Label() const
    {
        return std::string(PathName(Path)) + " (" + Operation->Name + ") / " + Fixture->Name;
    }
};

const TOperation SaveLonger{"longer name", true, false, "Bartholomew Maximilian Featherstonehaugh-Cholmondeley III"};
const TOperation SaveShorter{"shorter name", true, false, "Bo"};
const TOperation FirstLoad{"load", false, true, ""};
const TOperation FirstSave{"save", true, true, "Bo"};

// Every path on every fixture where the row differs from all the others: a
// shorter name only matters where the old file is rewritten; the folder-made
// path never reads the home's record, so a fixture that differs from another
// only in it adds nothing there.
std::vector<TRow> Rows()
{
    std::vector<TRow> rows;
    for (const TFixture& fixture : Fixtures()) {
        const TPath save = fixture.InPlace ? TPath::InPlace : TPath::Beside;
        rows.push_back({save, &SaveLonger, &fixture});
        if (fixture.InPlace)
            rows.push_back({save, &SaveShorter, &fixture});
        rows.push_back({TPath::Copy, &FirstLoad, &fixture});
        if (!fixture.NotMade)
            rows.push_back({TPath::Made, &FirstSave, &fixture});
    }
    return rows;
}

// ---------------------------------------------------------------------------
// One run.

struct TInjection {
    std::string Call;
    int When = 0;      // the occurrence, counted from the process's start
    std::string Errno; // empty: SIGKILL
    bool CleanupFails = false; // the first unlinkat after it fails too (EPERM)
    std::string Name() const { return (Errno.empty() ? "SIGKILL" : Errno) + (CleanupFails ? " then unlinkat EPERM" : ""); }
};

// A failed check, with what broke.
struct TFailure {
    std::string Row, Call, Injection;
    int When = 0;
    std::string What;
};

class TMatrix {
public:
    TMatrix(std::string diskRoot, std::string tmpfsRoot) : FDiskRoot(std::move(diskRoot)), FTmpfsRoot(std::move(tmpfsRoot)) {}

    // Runs every row, `workers` at a time.
    void RunAll(const std::vector<TRow>& rows, int workers)
    {
        std::atomic<std::size_t> next{0};
        std::vector<std::thread> threads;
        for (int i = 0; i < workers; ++i)
            threads.emplace_back([&, i] {
                for (std::size_t row; (row = next++) < rows.size();)
                    RunRow(rows[row], static_cast<int>(row), i);
            });
        for (auto& thread : threads)
            thread.join();
    }

    std::vector<TFailure> Failures;
    std::map<std::string, int> Calls;             // distinct calls seen, with their occurrences
    std::map<std::string, int> KilledTemporaries; // by path: temporary files left by kills
    std::map<std::string, int> RunsOfPath;
    std::vector<std::string> Notes; // fixtures that could not be built here, and why
    int Runs = 0;

private:
    std::string RunFolder(const TRow& row, int rowIndex, int worker) const
    {
        char name[32];
        std::snprintf(name, sizeof name, "/r%02d-%d", rowIndex, worker);
        return (row.Fixture->Tmpfs ? FTmpfsRoot : FDiskRoot) + name;
    }

    // A fresh copy of the row's fixture in `run`: F is the place for a
    // save in the current folder, the home otherwise. Returns the record's
    // real path relative to `run`, or nothing (with the reason in `error`).
    std::optional<std::string> Build(const TRow& row, const std::string& run, std::string& error) const
    {
        RemoveTree(run);
        TBuild build;
        build.Folder(run, 0755, 0, 0);
        const std::string f = row.Operation->DataFolder ? "home" : "place";
        const std::string spare = row.Operation->DataFolder ? "place" : "home";
        build.Folder(run + '/' + spare, 0755, Player, PlayerGroup);
        const std::string record = row.Fixture->Build(build, run, run + '/' + f, row.Fixture->Old);
        if (row.Fixture->HomeLink && row.Operation->DataFolder)
            build.Link(run + "/homelink", "home");
        error = build.Error;
        if (!error.empty())
            return std::nullopt;
        std::string real = f + '/' + record;
        if (real.starts_with(f + "/../"))
            real = real.substr(f.size() + 4);
        return real;
    }

    std::vector<std::string> Environment(const TRow& row, const std::string& run) const
    {
        return {"HOME=" + run + (row.Fixture->HomeLink && row.Operation->DataFolder ? "/homelink" : "/home"),
                "PATH=/usr/bin:/bin", "LC_ALL=C.UTF-8"};
    }

    std::vector<std::string> Probe(const TRow& row, const std::string& run, bool load) const
    {
        std::vector<std::string> args = {FALLIX_RECORD_PROBE, "--as",
                                         std::to_string(Player) + ':' + std::to_string(PlayerGroup) + ',' + std::to_string(SharedGroup),
                                         "--in", run + "/place"};
        const char* place = row.Operation->DataFolder ? "data" : "current";
        if (load || !row.Operation->Save)
            args.insert(args.end(), {"load", place});
        else
            args.insert(args.end(), {"save", place, NewScore, row.Operation->NewName});
        return args;
    }

    // Records what broke, with a temporary file's random part left out, so
    // that the same fault at several occurrences is one line of the summary.
    void Fail(const TRow& row, const TInjection& injection, std::string what)
    {
        for (std::size_t at = 0; (at = what.find("hall.txt.", at)) != std::string::npos && at + 15 <= what.size(); at += 15)
            what.replace(at + 9, 6, "XXXXXX");
        std::lock_guard lock(FMutex);
        Failures.push_back({row.Label(), injection.Call, injection.Name(), injection.When, what});
    }

    void RunRow(const TRow& row, int rowIndex, int worker)
    {
        const std::string run = RunFolder(row, rowIndex, worker);
        std::string error;
        if (!Build(row, run, error)) {
            std::lock_guard lock(FMutex);
            Notes.push_back(row.Label() + ": not run, the fixture cannot be made here (" + error + ")");
            RemoveTree(run);
            return;
        }
        // The clean run, traced whole.
        const std::string trace = run + ".trace";
        const TOutcome clean = [&] {
            std::vector<std::string> args = {"strace", "-f", "-qq", "-o", trace, "--"};
            const auto probe = Probe(row, run, false);
            args.insert(args.end(), probe.begin(), probe.end());
            return RunProcess(args, Environment(row, run));
        }();
        std::vector<std::pair<TInjection, std::string>> calls; // each with its trace line
        std::map<std::string, int> seen;
        bool inside = false, ended = false;
        {
            std::istringstream lines(ReadAll(trace));
            for (std::string line; std::getline(lines, line);) {
                // "PID call(args) = result": the pid, when there is one, then the call's name.
                std::size_t at = line.find_first_not_of("0123456789 ");
                if (at == std::string::npos || line.compare(at, 4, "<...") == 0 || line[at] == '+' || line[at] == '-')
                    continue;
                const auto paren = line.find('(', at);
                if (paren == std::string::npos)
                    continue;
                const std::string call = line.substr(at, paren - at);
                const int when = ++seen[call];
                if (line.find("(record probe: the operation begins)") != std::string::npos) {
                    inside = true;
                } else if (line.find("(record probe: the operation ends)") != std::string::npos) {
                    inside = false;
                    ended = true;
                } else if (inside) {
                    calls.push_back({{call, when, {}}, line});
                }
            }
        }
        ::unlink(trace.c_str());
        if (!ended || calls.empty()) {
            Fail(row, {"(clean run)", 0, "none"},
                 "the clean run under strace made no calls between the markers (status " + std::to_string(clean.Status)
                     + ", output " + Shown(clean.Out) + ")");
            RemoveTree(run);
            return;
        }
        {
            std::lock_guard lock(FMutex);
            for (const auto& [injection, line] : calls)
                ++Calls[injection.Call];
        }
        // What a power cut could take from the clean run, by the order of its calls.
        if (const bool wrote = clean.Out == "saved" || std::any_of(calls.begin(), calls.end(), [](const auto& call) {
                return call.first.Call.starts_with("pwrite");
            })) {
            if (const std::string losable = LosableByAPowerCut(ChangesOf(calls)); wrote && !losable.empty())
                Fail(row, {"(clean run)", 0, "order"}, "a power cut could lose the record: " + losable + ": " + Shown(ChangesOf(calls)));
        }
        // From the new file's making to its name: each call failed, and the
        // removal of the new file after it too.
        std::optional<std::size_t> made, named;
        for (std::size_t i = 0; i < calls.size(); ++i) {
            const auto& [call, line] = calls[i];
            if (!made && line.find("\"hall.txt.") != std::string::npos && line.find("O_CREAT") != std::string::npos)
                made = i;
            if (made && !named && (call.Call == "renameat" || call.Call == "renameat2" || call.Call == "linkat"))
                named = i;
        }
        for (std::size_t i = 0; i < calls.size(); ++i) {
            const auto& [call, line] = calls[i];
            TInjection kill = call;
            RunOne(row, run, kill);
            const std::vector<std::string> errnos = ErrnosOf(call.Call, line);
            for (const std::string& errnoName : errnos) {
                TInjection failing = call;
                failing.Errno = errnoName;
                RunOne(row, run, failing);
            }
            if (made && named && i > *made && i <= *named && !errnos.empty()) {
                TInjection twice = call;
                twice.Errno = errnos.front();
                twice.CleanupFails = true;
                RunOne(row, run, twice);
            }
        }
        RemoveTree(run);
    }

    // The calls of a trace that change a file or a name, for the order check.
    static std::vector<TCall> ChangesOf(const std::vector<std::pair<TInjection, std::string>>& calls)
    {
        static const std::set<std::string> Changes = {"pwrite64", "pwritev", "pwritev2", "write", "ftruncate", "fsync",
                                                      "fdatasync", "renameat", "renameat2", "linkat", "unlinkat"};
        std::vector<TCall> changes;
        for (const auto& [call, line] : calls) {
            if (!Changes.contains(call.Call))
                continue;
            const auto open = line.find('(');
            const int handle = line.compare(open + 1, 8, "AT_FDCWD") == 0 ? AT_FDCWD : std::atoi(line.c_str() + open + 1);
            changes.push_back({call.Call, handle, line.find(" = -1 ") != std::string::npos});
        }
        return changes;
    }

    void RunOne(const TRow& row, const std::string& run, const TInjection& injection)
    {
        {
            std::lock_guard lock(FMutex);
            ++Runs;
            ++RunsOfPath[PathName(row.Path)];
        }
        std::string error;
        const auto record = Build(row, run, error);
        if (!record) {
            Fail(row, injection, "the fixture could not be made again: " + error);
            return;
        }
        const TSnapshot before = SnapshotOf(run);
        const std::string trace = run + ".trace";
        std::vector<std::string> args = {"strace", "-f", "-qq", "-o", trace, "-e",
                                         "trace=" + injection.Call + (injection.CleanupFails ? ",unlinkat" : ""), "-e"};
        if (injection.CleanupFails)
            args.insert(args.end(), {"inject=unlinkat:error=EPERM:when=1", "-e"});
        if (injection.Errno.empty()) {
            args.push_back("inject=" + injection.Call + ":signal=SIGKILL:when=" + std::to_string(injection.When));
        } else {
            if (injection.Errno.find(":signal=") == std::string::npos)
                args.insert(args.begin() + 1, "--seccomp-bpf");
            args.push_back("inject=" + injection.Call + ":error=" + injection.Errno + ":when=" + std::to_string(injection.When));
        }
        args.push_back("--");
        const auto probe = Probe(row, run, false);
        args.insert(args.end(), probe.begin(), probe.end());
        const TOutcome outcome = RunProcess(args, Environment(row, run));
        const bool injected = ReadAll(trace).find("(INJECTED)") != std::string::npos;
        ::unlink(trace.c_str());
        if (injection.Errno.empty() ? !outcome.Killed() : !injected) {
            Fail(row, injection,
                 "the injection was not reached: the calls differ from the clean run's (status " + std::to_string(outcome.Status)
                     + ", output " + Shown(outcome.Out) + ")");
            return;
        }
        const TSnapshot after = SnapshotOf(run);
        for (const std::string& broken : CheckRun(row, *record, injection, outcome, before, after))
            Fail(row, injection, broken);
        if (injection.Errno.empty() && !row.Fixture->Refused) {
            const TOutcome next = RunProcess(Probe(row, run, true), Environment(row, run));
            const bool oldOrNew = next.Out == "loaded " + LoadedScore(row, *record, before)
                                  || (row.Operation->Save && next.Out == "loaded " + NewScore);
            if (!next.ExitedNormally() || !oldOrNew)
                Fail(row, injection, "the next start cannot read the record: " + Shown(next.Out));
        }
    }

    // The score a load reads from the fixture: the player's own record only is
    // taken over into the data folder.
    static std::string LoadedScore(const TRow& row, const std::string& recordPath, const TSnapshot& before)
    {
        return row.Operation->DataFolder && before.at(recordPath).Uid != Player ? "0" : OldScore;
    }

    // The mode of the data folder's copy of `source`: readable as that was, and the player's to write.
    static mode_t CopyMode(const TEntry& source) { return (source.Mode & 0400) | 0200; }

    // A look-up told that the name is not there: so it is, as far as anyone
    // can tell (another program removed it), and a load finds no record.
    static bool LookUpFoundNothing(const TInjection& injection)
    {
        return injection.Errno == "ENOENT"
               && (injection.Call == "openat" || injection.Call == "open" || injection.Call == "newfstatat" || injection.Call == "readlinkat");
    }

    // The invariant, as the list of what broke.
    std::vector<std::string> CheckRun(const TRow& row, const std::string& recordPath, const TInjection& injection,
                                      const TOutcome& outcome, const TSnapshot& before, const TSnapshot& after)
    {
        std::vector<std::string> broken;
        const bool killed = injection.Errno.empty();
        const bool dataFolder = row.Operation->DataFolder;
        const std::string dataFile = "home/.local/share/fallix/hall.txt";
        const std::string written = dataFolder ? dataFile : recordPath;
        const std::string& oldRecord = row.Fixture->Old;
        const std::string newRecord = dataFolder ? NewScore + "\r\n" + row.Operation->NewName
                                                 : NewScore + "\r\n" + row.Operation->NewName + LaterLinesOf(oldRecord);
        const std::string expected = row.Operation->Save ? newRecord : oldRecord; // what a whole write leaves
        const bool saved = !killed && outcome.Out == "saved";
        // In place, the cut or the flush after the write failed (an I/O
        // error): the file is as a kill there would leave it.
        const bool afterTheWrite = row.Path == TPath::InPlace && !killed && (injection.Call == "ftruncate" || injection.Call == "fsync");

        // The program: alive after an error, and it said what happened.
        if (!killed) {
            if (!outcome.ExitedNormally())
                broken.push_back("the program died (status " + std::to_string(outcome.Status) + ")");
            else if (outcome.Out.empty())
                broken.push_back("the program said nothing");
            else if (row.Operation->Save && outcome.Out == "saved"
                     && (!after.contains(written) || after.at(written).Bytes != newRecord))
                broken.push_back("said saved, but the file does not hold the new record");
            else if (!row.Operation->Save && outcome.Out.starts_with("loaded ") && outcome.Out != "loaded " + LoadedScore(row, recordPath, before)
                     && !(LookUpFoundNothing(injection) && outcome.Out == "loaded 0"))
                broken.push_back("loaded the wrong score: " + Shown(outcome.Out));
            else if (row.Fixture->Refused && row.Operation->Save && outcome.Out != "Cannot create file hall.txt")
                broken.push_back("followed another user's link: " + Shown(outcome.Out));
        }

        // After an error, the record as it was, byte for byte.
        if (!killed && row.Operation->Save && !saved && !afterTheWrite) {
            const bool unchanged = before.contains(written) ? after.contains(written) && after.at(written).Bytes == before.at(written).Bytes
                                                            : !after.contains(written);
            if (!unchanged)
                broken.push_back("said " + Shown(outcome.Out) + ", but the record changed");
        }

        // The file written: the old record or the new one.
        const bool existed = before.contains(written);
        if (!after.contains(written)) {
            if (existed)
                broken.push_back("the record " + written + " is gone");
        } else {
            const TEntry& file = after.at(written);
            const std::string& bytes = file.Bytes;
            // In place and killed before the cut: the new text, a line break
            // (as much of it as there is room for), the old file's tail.
            const std::string cut = newRecord + std::string("\r\n").substr(0, oldRecord.size() > newRecord.size() ? oldRecord.size() - newRecord.size() : 0);
            const bool leftOver = row.Path == TPath::InPlace && (killed || afterTheWrite) && oldRecord.size() > newRecord.size()
                                  && bytes == cut + oldRecord.substr(cut.size());
            if (!S_ISREG(file.Mode))
                broken.push_back(written + " is not a regular file");
            else if (!(existed && bytes == before.at(written).Bytes) && bytes != expected && !leftOver)
                broken.push_back(written + " holds neither the old nor the new record: " + Shown(bytes));
            if (existed) {
                const TEntry& old = before.at(written);
                if (file.Uid != old.Uid || file.Gid != old.Gid || (file.Mode & 07777) != (old.Mode & 07777) || file.Acl != old.Acl
                    || file.Note != old.Note)
                    broken.push_back(written + " changed from " + Describe(old) + " to " + Describe(file));
            } else if (row.Path == TPath::Copy) {
                const TEntry& source = before.at(recordPath);
                if (file.Uid != Player || (file.Mode & 07777) != CopyMode(source) || !file.Acl.empty())
                    broken.push_back("the copy " + written + " is " + Describe(file) + ", not " + Octal(CopyMode(source))
                                     + " from the original's " + Octal(source.Mode));
                if (source.Uid != Player)
                    broken.push_back("another user's " + recordPath + " was taken over");
            } else if (file.Uid != Player || (file.Mode & 07777) != 0644 || !file.Acl.empty()) {
                broken.push_back("the new record " + written + " is " + Describe(file) + ", not 0644 by the player");
            }
        }

        // Everything else as it was, but for a killed save's temporary file and the folders made.
        const TEntry reference = [&] {
            if (existed)
                return before.at(written);
            TEntry made;
            made.Uid = Player;
            made.Gid = PlayerGroup;
            made.Mode = row.Path == TPath::Copy ? CopyMode(before.at(recordPath)) : 0644;
            return made;
        }();
        int temporaries = 0;
        for (const auto& [path, entry] : after) {
            // The record, or another name of it.
            if (path == written || (after.contains(written) && entry.Inode == after.at(written).Inode && !S_ISDIR(entry.Mode)))
                continue;
            const auto old = before.find(path);
            if (old == before.end()) {
                const bool dataChain = dataFolder && (path == "home/.local" || path == "home/.local/share" || path == "home/.local/share/fallix");
                if (dataChain && S_ISDIR(entry.Mode)) {
                    if ((entry.Mode & 0777) != 0700)
                        broken.push_back("folder made " + path + " is " + Octal(entry.Mode) + ", not 0700");
                } else if (IsTemporaryName(path) && S_ISREG(entry.Mode) && (killed || injection.CleanupFails)) {
                    ++temporaries;
                    if (const std::string wider = WiderThan(entry, reference); !wider.empty())
                        broken.push_back("temporary file " + path + " is " + Describe(entry) + ", wider than the record's "
                                         + Describe(reference) + ": " + wider);
                } else {
                    broken.push_back((killed ? "left " : "left after an error ") + path + " (" + Describe(entry) + ")");
                }
                continue;
            }
            const TEntry& was = old->second;
            const bool same = entry.Mode == was.Mode && entry.Uid == was.Uid && entry.Gid == was.Gid && entry.Acl == was.Acl
                              && (S_ISDIR(entry.Mode) || entry.Bytes == was.Bytes);
            if (!same)
                broken.push_back("changed " + path + (path == recordPath ? " (the copy's source)" : "") + ": "
                                 + Describe(was) + " " + Shown(was.Bytes) + " -> " + Describe(entry) + " " + Shown(entry.Bytes));
        }
        for (const auto& [path, entry] : before)
            if (!after.contains(path))
                broken.push_back("removed " + path);
        // The record's other names name it still.
        if (existed && after.contains(written))
            for (const auto& [path, entry] : before)
                if (path != written && !S_ISDIR(entry.Mode) && entry.Inode == before.at(written).Inode && after.contains(path)
                    && after.at(path).Inode != after.at(written).Inode)
                    broken.push_back("the record's other name " + path + " no longer names it");
        if (temporaries > 0) {
            std::lock_guard lock(FMutex);
            KilledTemporaries[PathName(row.Path)] += temporaries;
        }
        return broken;
    }

    std::string FDiskRoot, FTmpfsRoot;
    std::mutex FMutex;
};

std::string Summary(const TMatrix& matrix, const std::vector<TRow>& rows, double seconds)
{
    std::ostringstream text;
    std::set<std::string> paths, fixtures;
    for (const TRow& row : rows) {
        paths.insert(PathName(row.Path));
        fixtures.insert(row.Fixture->Name);
    }
    text << "save matrix: " << paths.size() << " paths, " << fixtures.size() << " fixtures, " << rows.size() << " rows, "
         << matrix.Calls.size() << " distinct calls, " << matrix.Runs << " runs, " << static_cast<int>(seconds) << " s\n";
    text << "  calls (occurrences over all rows):";
    for (const auto& [call, count] : matrix.Calls)
        text << ' ' << call << '=' << count;
    text << "\n  runs per path:";
    for (const auto& [path, count] : matrix.RunsOfPath)
        text << " [" << path << "] " << count;
    text << "\n  temporary files left by kills, per path:";
    for (const auto& path : paths)
        text << " [" << path << "] " << (matrix.KilledTemporaries.contains(path) ? matrix.KilledTemporaries.at(path) : 0);
    text << '\n';
    for (const auto& note : matrix.Notes)
        text << "  " << note << '\n';
    // Failures by row, call and injection; each with the occurrences and what broke.
    std::map<std::tuple<std::string, std::string, std::string>, std::map<std::string, std::set<int>>> groups;
    for (const TFailure& failure : matrix.Failures)
        groups[{failure.Row, failure.Call, failure.Injection}][failure.What].insert(failure.When);
    std::map<std::string, int> perRow;
    for (const TFailure& failure : matrix.Failures)
        ++perRow[failure.Row];
    text << "  failures: " << matrix.Failures.size() << " in " << groups.size() << " groups\n";
    for (const auto& [row, count] : perRow)
        text << "    " << row << ": " << count << '\n';
    for (const auto& [key, whats] : groups) {
        const auto& [row, call, injection] = key;
        text << "  FAIL " << row << " | " << call << " | " << injection << '\n';
        for (const auto& [what, whens] : whats) {
            text << "      at occurrence";
            for (const int when : whens)
                text << ' ' << when;
            text << ": " << what << '\n';
        }
    }
    return text.str();
}

} // namespace

// Each row's clean run and every kill and every error of each of its calls:
// see the top of this file. FALLIX_SAVE_MATRIX_ROWS (a substring of a row's
// label) runs only the rows that match, for a look at one.
TEST(SaveMatrix, EveryCallOfEverySaveFailedOrKilledLeavesTheOldOrTheNewRecord)
{
    ASSERT_EQ(::geteuid(), 0u) << "the matrix builds other users' files and drops to the user nobody: run it as root";
    ASSERT_EQ(RunProcess({"strace", "-V"}, {"PATH=/usr/bin:/bin"}).Status, 0)
        << "strace is missing: tools/setup.sh installs it with the test packages";

    QTemporaryDir disk;
    ASSERT_TRUE(disk.isValid());
    const std::string diskRoot = QFile::encodeName(disk.path()).toStdString();
    ASSERT_EQ(::chmod(diskRoot.c_str(), 0755), 0);
    const std::string tmpfsRoot = diskRoot + "/tmpfs";
    ASSERT_EQ(::mkdir(tmpfsRoot.c_str(), 0755), 0);
    const bool mounted = ::mount("tmpfs", tmpfsRoot.c_str(), "tmpfs", 0, "size=4m,mode=0755") == 0;
    const std::string mountError = mounted ? "" : std::strerror(errno);

    std::vector<TRow> rows;
    const QByteArray only = qgetenv("FALLIX_SAVE_MATRIX_ROWS");
    for (const TRow& row : Rows())
        if ((mounted || !row.Fixture->Tmpfs) && (only.isEmpty() || row.Label().find(only.toStdString()) != std::string::npos))
            rows.push_back(row);

    TMatrix matrix(diskRoot, tmpfsRoot);
    if (!mounted)
        matrix.Notes.push_back("the tmpfs fixture is left out: cannot mount a tmpfs here (" + mountError + ")");
    const auto start = std::chrono::steady_clock::now();
    matrix.RunAll(rows, 2);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (mounted)
        ::umount2(tmpfsRoot.c_str(), MNT_DETACH);

    const std::string summary = Summary(matrix, rows, seconds);
    std::cout << summary << std::flush;
    EXPECT_GT(matrix.Runs, 0);
    EXPECT_TRUE(matrix.Failures.empty()) << matrix.Failures.size() << " checks failed; see the summary above";
}
