#include "formats/ParallelRowText.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

constexpr unsigned maximumThreads = 16;

// Blocks are rendered by worker threads, each taking the next block not yet taken, while the
// calling thread hands the finished ones on in order. Workers run at most a window of blocks
// ahead of the one handed on last, which bounds the memory the texts take.
class BlockPipeline {
public:
    BlockPipeline(std::uint64_t rowCount, const ParallelRowText::Render& render, unsigned threads)
        : rowCount_(rowCount), blockCount_((rowCount + ParallelRowText::blockRows - 1) / ParallelRowText::blockRows),
          render_(render), slots_(2 * std::size_t(threads))
    {
        try {
            for (unsigned i = 0; i < threads; ++i)
                workers_.emplace_back(&BlockPipeline::work, this);
        } catch (const std::system_error&) {
            if (workers_.empty())
                throw;
        }
    }

    ~BlockPipeline()
    {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        for (std::thread& worker : workers_)
            worker.join();
    }

    void handOn(const std::function<void(std::string&)>& consume)
    {
        for (std::uint64_t block = 0; block < blockCount_; ++block) {
            Slot& slot = slots_[block % slots_.size()];
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [&] { return slot.done; });
            }
            if (slot.failure)
                std::rethrow_exception(slot.failure);
            consume(slot.text);
            slot.text.clear();
            {
                const std::lock_guard lock(mutex_);
                slot.done = false;
                handedOn_ = block + 1;
            }
            changed_.notify_all();
        }
    }

private:
    struct Slot {
        std::string text;
        std::exception_ptr failure;
        bool done = false;
    };

    void work()
    {
        for (;;) {
            std::uint64_t block;
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [&] { return stopping_ || taken_ >= blockCount_ || taken_ < handedOn_ + slots_.size(); });
                if (stopping_ || taken_ >= blockCount_)
                    return;
                block = taken_++;
            }
            Slot& slot = slots_[block % slots_.size()];
            const std::uint64_t first = block * ParallelRowText::blockRows + 1;
            try {
                render_(first, std::min(rowCount_, first + ParallelRowText::blockRows - 1), slot.text);
            } catch (...) {
                slot.failure = std::current_exception();
            }
            {
                const std::lock_guard lock(mutex_);
                slot.done = true;
            }
            changed_.notify_all();
        }
    }

    const std::uint64_t rowCount_;
    const std::uint64_t blockCount_;
    const ParallelRowText::Render& render_;
    std::vector<Slot> slots_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::uint64_t taken_ = 0;
    std::uint64_t handedOn_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

} // namespace

namespace {

unsigned threadCount(std::uint64_t rowCount)
{
    const unsigned threads = std::min(std::thread::hardware_concurrency(), maximumThreads);
    return rowCount < 2 * ParallelRowText::blockRows ? 1 : std::max(threads, 1u);
}

} // namespace

void ParallelRowText::write(std::uint64_t rowCount, const Render& render, TextOutput& out)
{
    if (threadCount(rowCount) > 1) {
        forEachBlock(rowCount, render, [&](std::string& text) { out.appendPiece(text); });
        return;
    }
    for (std::uint64_t first = 1; first <= rowCount; first += blockRows) {
        render(first, std::min(rowCount, first + blockRows - 1), out.text);
        out.pieceDone();
    }
}

void ParallelRowText::forEachBlock(std::uint64_t rowCount, const Render& render,
                                   const std::function<void(std::string& text)>& consume)
{
    const unsigned threads = threadCount(rowCount);
    if (threads > 1) {
        BlockPipeline(rowCount, render, threads).handOn(consume);
        return;
    }
    std::string text;
    for (std::uint64_t first = 1; first <= rowCount; first += blockRows) {
        text.clear();
        render(first, std::min(rowCount, first + blockRows - 1), text);
        consume(text);
    }
}
