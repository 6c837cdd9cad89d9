#include "utilities/ParallelWork.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

void forEachInParallel(std::size_t count, const std::function<void(std::size_t)>& work)
{
    std::vector<std::exception_ptr> failures(count);
    const auto run = [&](std::size_t i) {
        try {
            work(i);
        } catch (...) {
            failures[i] = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    std::size_t started = 1;
    try {
        threads.reserve(count);
        for (; started < count; ++started)
            threads.emplace_back(run, started);
    } catch (const std::system_error&) {
        // No more threads to be had: this one does the rest.
    }
    if (count > 0)
        run(0);
    for (std::size_t i = started; i < count; ++i)
        run(i);
    for (std::thread& thread : threads)
        thread.join();
    for (const std::exception_ptr& failure : failures)
        if (failure)
            std::rethrow_exception(failure);
}

unsigned hardwareThreads()
{
    // Asked once: the C library reads it from /sys on every call, which a document of a hundred
    // thousand small tables did once per table.
    static const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    return threads;
}
