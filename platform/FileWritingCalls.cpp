/*
 * Passes each step of a file write straight to the system through one shared, stateless object.
 */
#include "FileWritingCalls.h"

#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class SystemCalls final : public TFileWritingCalls {
public:
    int Open(const char* path, int flags, mode_t mode) override { return ::open(path, flags, mode); }
    // May take fewer bytes than asked; WriteFully loops over the rest.
    ssize_t Write(int fd, const char* data, size_t size) override { return ::write(fd, data, size); }
    int Sync(int fd) override { return ::fsync(fd); }
    int Close(int fd) override { return ::close(fd); }
    int ChangeMode(int fd, mode_t mode) override { return ::fchmod(fd, mode); }
    int Link(const char* existing, const char* name) override { return ::link(existing, name); }
    // Replaces an existing target in one step, so its name is never absent in between.
    int Rename(const char* from, const char* to) override { return std::rename(from, to); }
    int Unlink(const char* path) override { return ::unlink(path); }
};

}  // namespace

TFileWritingCalls& SystemFileWritingCalls() {
    // Lives until the program exits, so callers may hold on to the reference.
    static SystemCalls calls;
    return calls;
}
