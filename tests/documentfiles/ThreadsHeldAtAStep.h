#pragma once

#include <atomic>
#include <chrono>
#include <stop_token>
#include <thread>

// What a test that holds work at a step (a write's, a read's) shares with the threads it holds:
// the step's hook waits there while held, and the test lets them go.
class ThreadsHeldAtAStep {
public:
    // On the thread that reached the step: waits while held, or until the stop is requested.
    void wait(const std::stop_token& stop = {})
    {
        ++waiting_;
        reached_ = true;
        while (held_ && !stop.stop_requested())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        --waiting_;
    }
    void letGo() { held_ = false; }
    // Lets go, and waits for every thread held to have left the step.
    void letGoAndWait()
    {
        letGo();
        while (waiting_ > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Whether a thread has come to the step.
    bool reached() const { return reached_; }

private:
    std::atomic<bool> held_ = true;
    std::atomic<bool> reached_ = false;
    std::atomic<int> waiting_ = 0;
};
