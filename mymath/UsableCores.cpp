#include "UsableCores.h"

#if defined(__linux__)
#include <sched.h>
#endif

#include <algorithm>
#include <thread>

int UsableCores() {
#if defined(__linux__)
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        const int count = CPU_COUNT(&allowed);
        if (count > 0)
            return count;
    }
#endif
    // A mask larger than cpu_set_t (over 1024 cores), or a build without
    // affinity masks (the page, whose engine runs on one thread).
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}
