#pragma once

// Hidden files that a write makes beside its targets are removed when an
// interrupt (SIGINT, SIGTERM, SIGHUP, SIGPIPE) ends the program in the middle
// of it; the signal then takes its usual course. The names sit in a fixed
// table, so the signal handler needs neither memory nor locks. A SIGKILL, a
// crash or a power cut still leave them.

#include <csignal>

// Remembers `path` for removal on an interrupt, until Forget. Returns the
// place it is kept in, or -1 when the table is full or the path too long
// (the file is then still removed by the write itself, only not on an interrupt).
int RememberTemporary(const char* path);
void ForgetTemporary(int place);

// While one exists the interrupts remove the remembered files first; a
// signal the program ignores stays ignored.
class TInterruptCleanup {
public:
    TInterruptCleanup();
    ~TInterruptCleanup();
    TInterruptCleanup(const TInterruptCleanup&) = delete;
    TInterruptCleanup& operator=(const TInterruptCleanup&) = delete;
};
