#pragma once

// Qt's display platform at start-up. A run without a window draws offscreen
// whatever platform the caller's environment names; a window whose platform
// cannot start says so on one line instead of Qt's abort.

#include <vector>

// The arguments without Qt's -platform NAME (or --platform NAME), for a run
// that needs no display. The pointers are argv's own.
std::vector<char*> WithoutPlatformChoice(int argc, char* argv[]);

// Until it is destroyed, a platform that cannot start ends the program with
// one line naming it and Qt's reason, and exit code 2. Made around the
// application's construction only: later messages are Qt's as usual.
class TPlatformStartWatch {
public:
    TPlatformStartWatch(int argc, const char* const* argv);
    ~TPlatformStartWatch();
    TPlatformStartWatch(const TPlatformStartWatch&) = delete;
    TPlatformStartWatch& operator=(const TPlatformStartWatch&) = delete;
};
