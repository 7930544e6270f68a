#pragma once

// The system calls through which files are written, behind an interface so
// that a test can see the order they are made in or have one of them fail.
// Each returns what the system call returns and leaves errno as it does.

#include <sys/types.h>

class TFileWritingCalls {
public:
    virtual ~TFileWritingCalls() = default;

    virtual int Open(const char* path, int flags, mode_t mode) = 0;
    virtual ssize_t Write(int fd, const char* data, size_t size) = 0;
    virtual int Sync(int fd) = 0;  // fsync
    virtual int Close(int fd) = 0;
    virtual int ChangeMode(int fd, mode_t mode) = 0;  // fchmod
    virtual int Link(const char* existing, const char* name) = 0;
    virtual int Rename(const char* from, const char* to) = 0;
    virtual int Unlink(const char* path) = 0;
};

// The system's own calls.
TFileWritingCalls& SystemFileWritingCalls();
