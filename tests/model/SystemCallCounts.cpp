// The counting stand-ins for the C library's file-status and read functions (SystemCallCounts.h).
// This file includes no system header that declares them, so their parameters can be named by
// incomplete types; the linker looks them up by name alone.
#include "SystemCallCounts.h"

#ifdef _WIN32

// Windows programs call the system itself, not through C library functions a program could stand
// in for: nothing is counted.
long FileStatusCalls()
{
    return -1;
}

long ReadCalls()
{
    return -1;
}

#else

#include <dlfcn.h>

#include <atomic>
#include <cstddef>

struct stat;
struct stat64;
struct statx;

namespace {

std::atomic<long> g_fileStatusCalls { 0 };
std::atomic<long> g_readCalls { 0 };

// The library's own function of that name: the next definition after the test program's.
template <class Function> Function Library(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// Counts one call and passes it on.
template <class Function, class... Args> auto Pass(std::atomic<long>& counter, Function next, Args... args)
{
    ++counter;
    return next(args...);
}

} // namespace

long FileStatusCalls()
{
    return g_fileStatusCalls.load();
}

long ReadCalls()
{
    return g_readCalls.load();
}

extern "C" {

int stat(const char* path, struct stat* info)
{
    static const auto next = Library<decltype(&stat)>("stat");
    return Pass(g_fileStatusCalls, next, path, info);
}

int lstat(const char* path, struct stat* info)
{
    static const auto next = Library<decltype(&lstat)>("lstat");
    return Pass(g_fileStatusCalls, next, path, info);
}

int fstat(int fd, struct stat* info)
{
    static const auto next = Library<decltype(&fstat)>("fstat");
    return Pass(g_fileStatusCalls, next, fd, info);
}

int fstatat(int dirfd, const char* path, struct stat* info, int flags)
{
    static const auto next = Library<decltype(&fstatat)>("fstatat");
    return Pass(g_fileStatusCalls, next, dirfd, path, info, flags);
}

int stat64(const char* path, struct stat64* info)
{
    static const auto next = Library<decltype(&stat64)>("stat64");
    return Pass(g_fileStatusCalls, next, path, info);
}

int lstat64(const char* path, struct stat64* info)
{
    static const auto next = Library<decltype(&lstat64)>("lstat64");
    return Pass(g_fileStatusCalls, next, path, info);
}

int fstat64(int fd, struct stat64* info)
{
    static const auto next = Library<decltype(&fstat64)>("fstat64");
    return Pass(g_fileStatusCalls, next, fd, info);
}

int fstatat64(int dirfd, const char* path, struct stat64* info, int flags)
{
    static const auto next = Library<decltype(&fstatat64)>("fstatat64");
    return Pass(g_fileStatusCalls, next, dirfd, path, info, flags);
}

int statx(int dirfd, const char* path, int flags, unsigned mask, struct statx* info)
{
    static const auto next = Library<decltype(&statx)>("statx");
    return Pass(g_fileStatusCalls, next, dirfd, path, flags, mask, info);
}

long read(int fd, void* buffer, std::size_t size)
{
    static const auto next = Library<decltype(&read)>("read");
    return Pass(g_readCalls, next, fd, buffer, size);
}

} // extern "C"

#endif
