#pragma once

#include <cstddef>
#include <functional>

// Calls work(i) for every i below count, each on a thread of its own but the first, which runs
// on the calling thread; where no more threads are to be had, the calling thread does the rest.
// Returns once every call has returned; an exception from any call is passed on then (the one of
// the lowest i).
void forEachInParallel(std::size_t count, const std::function<void(std::size_t)>& work);

// How many threads the machine runs at once (at least 1).
unsigned hardwareThreads();
