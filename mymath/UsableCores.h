#pragma once

// How many cores this process may run on: its affinity mask, which a
// container, taskset or a job scheduler narrows, where
// std::thread::hardware_concurrency() counts every core of the machine.
int UsableCores();
