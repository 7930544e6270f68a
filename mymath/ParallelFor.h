#pragma once

#include <algorithm>
#include <exception>
#include <thread>
#include <vector>

// Runs body(first, last) over [0, count) split into contiguous blocks, one per
// hardware thread. Blocks are independent, so the result does not depend on how
// many threads ran. The first exception thrown by any block is rethrown here
// after every block has finished.
template <class Body>
void ParallelFor(int count, Body&& body, int minimumPerThread = 1) {
    if (count <= 0)
        return;
    const int hardware = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const int threads = std::clamp(count / std::max(1, minimumPerThread), 1, hardware);
    if (threads == 1) {
        body(0, count);
        return;
    }
    std::vector<std::exception_ptr> faults(threads);
    std::vector<std::thread> helpers;
    helpers.reserve(threads - 1);
    auto runBlock = [&](int index) {
        const int first = static_cast<int>(static_cast<long long>(count) * index / threads);
        const int last = static_cast<int>(static_cast<long long>(count) * (index + 1) / threads);
        try {
            body(first, last);
        } catch (...) {
            faults[index] = std::current_exception();
        }
    };
    for (int index = 1; index < threads; ++index)
        helpers.emplace_back(runBlock, index);
    runBlock(0);
    for (auto& helper : helpers)
        helper.join();
    for (auto& fault : faults)
        if (fault)
            std::rethrow_exception(fault);
}
