#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

// The link that the other user puts in play again where a save replaced it with a file of its own.
struct LinkInPlay {
    std::filesystem::path target;
    // The link's owner: none for the user's own.
    std::optional<uid_t> owner;
};

// Another user who may write the folder, exchanging two names in it (a file's and, mostly, a link's)
// as fast as the system lets them, until it goes. Given a link to keep in play, they make a new
// one under the link's name where neither name leads to a link any more, keeping what stood there
// beside it: a save may replace the link with a file, and then only files would be swapped.
//
// A test that tells it of each try it makes (tried()) meets the swaps in turns: swaps until a try
// begun among them has ended, then the names as they were until a try begun after that has ended,
// and again. So some tries race the swaps and some find the names in place, however fast either
// side runs: against swaps that never rest, every try on a busy machine may meet the swapped name,
// and a rest of a set time may fall between two tries every time. A test that tells of no try
// meets swaps that never rest.
class NameSwapper {
public:
    NameSwapper(const std::filesystem::path& name, const std::filesystem::path& link,
                std::optional<LinkInPlay> linkInPlay = std::nullopt)
        : name_(name), link_(link), linkInPlay_(std::move(linkInPlay)), thread_([this] { swapInTurns(); })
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
    void swapInTurns()
    {
        // The try under way when a turn begins may have begun in the turn before: the turn lasts
        // until the next one has ended too.
        const auto triesOfItsOwn = [this](long triesBefore) { return tries_ >= triesBefore + 2; };
        while (!stop_) {
            const long burstFrom = tries_;
            for (long round = 0; !stop_ && !triesOfItsOwn(burstFrom); ++round) {
                swap();
                if (round % 256 == 0)
                    keepTheLinkInPlay();
            }
            putTheNamesBack();
            std::unique_lock lock(mutex_);
            const long restFrom = tries_;
            changed_.wait(lock, [&] { return stop_ || triesOfItsOwn(restFrom); });
        }
    }

    void swap()
    {
        if (::renameat2(AT_FDCWD, name_.c_str(), AT_FDCWD, link_.c_str(), RENAME_EXCHANGE) == 0)
            ++swaps_;
    }

    // The names as they were: the link kept in play under its own name, or else an even number of swaps
    // (a save that replaced the link while it stood under the file's name leaves it to be made anew).
    void putTheNamesBack()
    {
        keepTheLinkInPlay();
        while (!stop_ && (linkInPlay_ ? isLink(name_) : swaps_ % 2 != 0))
            swap();
    }

    void keepTheLinkInPlay()
    {
        if (!linkInPlay_ || isLink(name_) || isLink(link_))
            return;
        std::error_code error;
        std::filesystem::rename(link_, link_.string() + "." + std::to_string(++linksMade_), error);
        std::filesystem::create_symlink(linkInPlay_->target, link_, error);
        if (linkInPlay_->owner)
            (void)!::lchown(link_.c_str(), *linkInPlay_->owner, *linkInPlay_->owner);
    }

    static bool isLink(const std::filesystem::path& path)
    {
        std::error_code error;
        return std::filesystem::is_symlink(std::filesystem::symlink_status(path, error));
    }

    const std::filesystem::path name_;
    const std::filesystem::path link_;
    const std::optional<LinkInPlay> linkInPlay_;
    long linksMade_ = 0;
    // Changed under the mutex, so that the rest's wait cannot miss a change; read without it in a burst.
    std::mutex mutex_;
    std::condition_variable changed_;
    std::atomic<bool> stop_{false};
    std::atomic<long> tries_{0};
    std::atomic<long> swaps_{0};
    std::thread thread_;
};
