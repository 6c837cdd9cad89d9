#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>

#include <fcntl.h>

// Another user exchanging two names in a folder as fast as the system lets them, until it goes.
//
// A test that tells it of each try it makes (tried()) meets the swaps in turns: swaps until a try
// begun among them has ended, then the names as they were until a try begun after that has ended,
// and again. So some tries race the swaps and some find the names in place, however fast either
// side runs: against swaps that never rest, every try on a busy machine may meet the swapped name,
// and a rest of a set time may fall between two tries every time. A test that tells of no try
// meets swaps that never rest.
class NameSwapper {
public:
    NameSwapper(const std::filesystem::path& one, const std::filesystem::path& other)
        : thread_([this, one, other] { swapInTurns(one, other); })
    {
        while (swaps_ == 0)
            std::this_thread::yield();
    }
    ~NameSwapper() { stopNow(); }
    NameSwapper(const NameSwapper&) = delete;
    NameSwapper& operator=(const NameSwapper&) = delete;

    // A try against the swaps has ended.
    void tried()
    {
        {
            std::lock_guard lock(mutex_);
            ++tries_;
        }
        changed_.notify_all();
    }

    // Stops swapping, and tells how many swaps there were.
    long stopNow()
    {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        if (thread_.joinable())
            thread_.join();
        return swaps_;
    }

private:
    void swapInTurns(const std::filesystem::path& one, const std::filesystem::path& other)
    {
        // The try under way when a turn begins may have begun in the turn before: the turn lasts
        // until the next one has ended too.
        const auto triesOfItsOwn = [this](long triesBefore) { return tries_ >= triesBefore + 2; };
        while (!stop_) {
            const long burstFrom = tries_;
            while (!stop_ && !triesOfItsOwn(burstFrom))
                swap(one, other);
            // The names as they were: an even number of swaps.
            while (!stop_ && swaps_ % 2 != 0)
                swap(one, other);
            std::unique_lock lock(mutex_);
            const long restFrom = tries_;
            changed_.wait(lock, [&] { return stop_ || triesOfItsOwn(restFrom); });
        }
    }

    void swap(const std::filesystem::path& one, const std::filesystem::path& other)
    {
        if (::renameat2(AT_FDCWD, one.c_str(), AT_FDCWD, other.c_str(), RENAME_EXCHANGE) == 0)
            ++swaps_;
    }

    // Changed under the mutex, so that the rest's wait cannot miss a change; read without it in a burst.
    std::mutex mutex_;
    std::condition_variable changed_;
    std::atomic<bool> stop_{false};
    std::atomic<long> tries_{0};
    std::atomic<long> swaps_{0};
    std::thread thread_;
};
