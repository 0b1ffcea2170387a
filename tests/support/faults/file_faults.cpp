// Loaded into the game with LD_PRELOAD by tests: makes the files under one folder behave
// the way a dying process, a read-only disk or a full disk does. Nothing outside that
// folder is touched. Set in the environment:
//
//   GREENLIGHT_FAULT_DIR=DIR          the folder whose files misbehave (required)
//   GREENLIGHT_FAULT_SYNC_LOG=FILE    appends "sync N PATH" for every fsync/fdatasync there
//   GREENLIGHT_FAULT_KILL_AT_SYNC=N   the process kills itself (SIGKILL) at sync number N,
//                                     before that sync runs
//   GREENLIGHT_FAULT_READ_ONLY=1      opening for writing, creating, removing, renaming and
//                                     asking for write access fail with EROFS
//   GREENLIGHT_FAULT_FULL=1           writing, growing and allocating fail with ENOSPC

#include <dlfcn.h>
#include <fcntl.h>
#include <libgen.h>
#include <signal.h>
#include <stdarg.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The folder, resolved once, so that it compares with resolved paths.
const std::string& faultDir() {
    static const std::string dir = [] {
        const char* given = std::getenv("GREENLIGHT_FAULT_DIR");
        char resolved[PATH_MAX];
        if (!given || !*given) return std::string();
        return std::string(realpath(given, resolved) ? resolved : given);
    }();
    return dir;
}

bool flagSet(const char* name) {
    const char* value = std::getenv(name);
    return value && std::strcmp(value, "1") == 0;
}

bool readOnly() { return flagSet("GREENLIGHT_FAULT_READ_ONLY"); }
bool full() { return flagSet("GREENLIGHT_FAULT_FULL"); }

bool inside(const std::string& path) {
    const std::string& dir = faultDir();
    return !dir.empty() && path.compare(0, dir.size(), dir) == 0 &&
           (path.size() == dir.size() || path[dir.size()] == '/');
}

// A path that may not exist yet is judged by the folder it would be in.
bool underFaultDir(const char* path) {
    if (faultDir().empty() || !path) return false;
    char resolved[PATH_MAX];
    if (realpath(path, resolved)) return inside(resolved);
    std::string copy(path);
    std::string folder = dirname(copy.data());
    if (!realpath(folder.c_str(), resolved)) return false;
    return inside(resolved);
}

bool fdUnderFaultDir(int fd, std::string* path = nullptr) {
    if (faultDir().empty()) return false;
    char link[64];
    char target[PATH_MAX];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, target, sizeof target - 1);
    if (n <= 0) return false;
    target[n] = '\0';
    if (path) *path = target;
    return inside(target);
}

template <class F>
F next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

int refuse(int error) {
    errno = error;
    return -1;
}

bool refusedOpen(const char* path, int flags) {
    const bool writing = (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0;
    return writing && readOnly() && underFaultDir(path);
}

bool refusesWrites(int fd) { return full() && fdUnderFaultDir(fd); }

// Counts the syncs of files in the folder, logs them and kills at the chosen one.
void beforeSync(int fd) {
    std::string path;
    if (!fdUnderFaultDir(fd, &path)) return;
    static long count = 0;
    ++count;
    if (const char* log = std::getenv("GREENLIGHT_FAULT_SYNC_LOG")) {
        if (FILE* out = std::fopen(log, "a")) {
            std::fprintf(out, "sync %ld %s\n", count, path.c_str());
            std::fclose(out);
        }
    }
    const char* at = std::getenv("GREENLIGHT_FAULT_KILL_AT_SYNC");
    if (at && std::atol(at) == count) kill(getpid(), SIGKILL);
}

mode_t modeArgument(int flags, va_list args) {
    return (flags & (O_CREAT | O_TMPFILE)) ? static_cast<mode_t>(va_arg(args, int)) : 0;
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeArgument(flags, args);
    va_end(args);
    if (refusedOpen(path, flags)) return refuse(EROFS);
    static auto real = next<int (*)(const char*, int, ...)>("open");
    return real(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeArgument(flags, args);
    va_end(args);
    if (refusedOpen(path, flags)) return refuse(EROFS);
    static auto real = next<int (*)(const char*, int, ...)>("open64");
    return real(path, flags, mode);
}

int openat(int dirfd, const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeArgument(flags, args);
    va_end(args);
    // Paths relative to another folder than the working one are not judged.
    if ((dirfd == AT_FDCWD || path[0] == '/') && refusedOpen(path, flags)) return refuse(EROFS);
    static auto real = next<int (*)(int, const char*, int, ...)>("openat");
    return real(dirfd, path, flags, mode);
}

int fsync(int fd) {
    beforeSync(fd);
    static auto real = next<int (*)(int)>("fsync");
    return real(fd);
}

int fdatasync(int fd) {
    beforeSync(fd);
    static auto real = next<int (*)(int)>("fdatasync");
    return real(fd);
}

ssize_t write(int fd, const void* data, size_t size) {
    if (size > 0 && refusesWrites(fd)) return refuse(ENOSPC);
    static auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
    return real(fd, data, size);
}

ssize_t pwrite(int fd, const void* data, size_t size, off_t offset) {
    if (size > 0 && refusesWrites(fd)) return refuse(ENOSPC);
    static auto real = next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    return real(fd, data, size, offset);
}

ssize_t pwrite64(int fd, const void* data, size_t size, off_t offset) {
    if (size > 0 && refusesWrites(fd)) return refuse(ENOSPC);
    static auto real = next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite64");
    return real(fd, data, size, offset);
}

int ftruncate(int fd, off_t length) {
    struct stat now;
    if (refusesWrites(fd) && fstat(fd, &now) == 0 && length > now.st_size) return refuse(ENOSPC);
    static auto real = next<int (*)(int, off_t)>("ftruncate");
    return real(fd, length);
}

int ftruncate64(int fd, off_t length) { return ftruncate(fd, length); }

int fallocate(int fd, int mode, off_t offset, off_t length) {
    if (refusesWrites(fd)) return refuse(ENOSPC);
    static auto real = next<int (*)(int, int, off_t, off_t)>("fallocate");
    return real(fd, mode, offset, length);
}

int posix_fallocate(int fd, off_t offset, off_t length) {
    if (refusesWrites(fd)) return ENOSPC;
    static auto real = next<int (*)(int, off_t, off_t)>("posix_fallocate");
    return real(fd, offset, length);
}

int access(const char* path, int mode) {
    if ((mode & W_OK) && readOnly() && underFaultDir(path)) return refuse(EROFS);
    static auto real = next<int (*)(const char*, int)>("access");
    return real(path, mode);
}

int unlink(const char* path) {
    if (readOnly() && underFaultDir(path)) return refuse(EROFS);
    static auto real = next<int (*)(const char*)>("unlink");
    return real(path);
}

int rename(const char* from, const char* to) {
    if (readOnly() && (underFaultDir(from) || underFaultDir(to))) return refuse(EROFS);
    static auto real = next<int (*)(const char*, const char*)>("rename");
    return real(from, to);
}

int mkdir(const char* path, mode_t mode) {
    if (readOnly() && underFaultDir(path)) {
        struct stat existing;
        return refuse(stat(path, &existing) == 0 ? EEXIST : EROFS);
    }
    static auto real = next<int (*)(const char*, mode_t)>("mkdir");
    return real(path, mode);
}

}  // extern "C"
