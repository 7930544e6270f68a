#pragma once

#include <algorithm>
#include <exception>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

#include "UsableCores.h"

// Starts a thread running `task`, or throws (std::thread throws
// std::system_error when the system has no thread to give).
using ThreadStarter = std::function<std::thread(std::function<void()> task)>;

inline std::thread StartStdThread(std::function<void()> task) { return std::thread(std::move(task)); }

// Runs body(first, last) over [0, count) split into contiguous blocks, one per
// thread, at most `maximumThreads` threads (the calling thread included), each
// helper started by `startThread`. Blocks are independent, so the result does
// not depend on how many threads ran. A helper that cannot be started costs
// only time: the calling thread runs its block. The first exception thrown by
// any block is rethrown here after every block has finished.
template <class Body>
void ParallelFor(int count, Body&& body, int minimumPerThread, int maximumThreads,
                 const ThreadStarter& startThread) {
    if (count <= 0)
        return;
    const int threads = std::clamp(count / std::max(1, minimumPerThread), 1, std::max(1, maximumThreads));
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
    // Blocks from here on run on the calling thread. A failed start means the
    // system is out of threads, so no further start is tried.
    int firstUnstarted = 1;
    for (; firstUnstarted < threads; ++firstUnstarted) {
        try {
            helpers.push_back(startThread([&runBlock, index = firstUnstarted] { runBlock(index); }));
        } catch (...) {
            break;
        }
    }
    runBlock(0);
    for (int index = firstUnstarted; index < threads; ++index)
        runBlock(index);
    for (auto& helper : helpers)
        helper.join();
    for (auto& fault : faults)
        if (fault)
            std::rethrow_exception(fault);
}

// The same on up to one thread per core this process may use, started as std::thread.
template <class Body>
void ParallelFor(int count, Body&& body, int minimumPerThread = 1) {
    ParallelFor(count, std::forward<Body>(body), minimumPerThread, UsableCores(), StartStdThread);
}
