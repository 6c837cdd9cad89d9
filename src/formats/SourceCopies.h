#pragma once

#include "formats/SourceBytes.h"
#include "formats/TextOutput.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// What a save copied from the bytes its tables were read from, and where the copies landed in the
// file it wrote. Once that file has taken the old one's place, each source is read from the new
// file instead (SourceBytes::moveTo), and the old file, often deleted by then, is let go.
//
// A writer notes a piece it appends when the piece lies in the bytes of a source it read. Pieces
// that follow each other in both the source and the output make one run, also across a few bytes
// between them that are the same in both (a line end written anew), so a table whose rows were
// mostly kept is a handful of runs however long it is.
class SourceCopies {
public:
    using Run = SourceBytes::CopiedRun;

    // The runs noted in one stretch of output written on its own (the text of a block of rows),
    // placed from the stretch's start.
    class Stretch {
    public:
        Stretch() = default;
        Stretch(std::string_view source, const std::string& text) : source_(source), start_(text.size()) {}

        // Appends the piece to the text (the stretch's own), noting it when the source holds it.
        void append(std::string& text, std::string_view piece);
        // Marks the stretch's end in the text.
        void end(const std::string& text) { length_ = text.size() - start_; }
        std::uint64_t length() const { return length_; }
        const std::vector<Run>& runs() const { return runs_; }

    private:
        friend class SourceCopies;
        std::string_view source_;
        std::uint64_t start_ = 0;
        std::uint64_t length_ = 0;
        std::vector<Run> runs_;
    };

    // Makes this the record of the writes on this thread while it lives (the writers of a save
    // run their top level on the saving thread).
    class Recording {
    public:
        explicit Recording(SourceCopies& copies);
        ~Recording();
        Recording(const Recording&) = delete;
        Recording& operator=(const Recording&) = delete;

    private:
        SourceCopies* previous_;
    };
    // The record of the write running on this thread, or null.
    static SourceCopies* current();

    // The source's bytes as a writer read them: a piece is a copy of them when it lies in them.
    // A source read again in the same write keeps its first view.
    void read(std::shared_ptr<const SourceBytes> source, std::shared_ptr<const SourceBytes::View> view);

    // Appends the piece to the output, noting it when a source that was read holds it.
    void append(TextOutput& out, std::string_view piece);
    // Takes the runs of stretches written one after the other from `at` in the output, in order.
    void place(const std::shared_ptr<const SourceBytes>& source, std::uint64_t at, const std::vector<Stretch>& stretches);
    // The output goes to the file after `shift` bytes written before it (a byte-order mark); with
    // `usable` false (text converted to another encoding) none of its places hold.
    void outputShifted(std::uint64_t shift, bool usable);

    // The written file at the path is where each source now finds what was copied from it: each
    // one that can keep the rest of its bytes in memory (see SourceBytes::moveTo) moves there.
    void moveSourcesTo(const std::filesystem::path& path, std::uint64_t writtenSize) const;

private:
    struct Copied {
        std::shared_ptr<const SourceBytes> source;
        std::shared_ptr<const SourceBytes::View> view;
        std::vector<Run> runs;
    };
    Copied* copiedFrom(std::string_view piece);
    Copied* entryOf(const SourceBytes* source);

    std::vector<Copied> copied_;
    bool usable_ = true;
};

// Notes a copy of `length` bytes from `from` in the source to `to` in the output: it extends the
// last run when it follows it in both, or follows it after a few bytes that both hold alike
// (`output(at, n)` gives the output's bytes there, or none when they are gone).
template <class Output>
void noteCopy(std::vector<SourceCopies::Run>& runs, std::string_view source, std::uint64_t from, std::uint64_t to,
              std::uint64_t length, Output&& output)
{
    constexpr std::uint64_t sameBytesBetween = 8;
    if (!runs.empty()) {
        SourceCopies::Run& last = runs.back();
        const std::uint64_t sourceEnd = last.from + last.length;
        const std::uint64_t outputEnd = last.to + last.length;
        if (from >= sourceEnd && to >= outputEnd && from - sourceEnd == to - outputEnd) {
            const std::uint64_t between = from - sourceEnd;
            const std::optional<std::string_view> written = between == 0 ? std::string_view() : output(outputEnd, between);
            if (between <= sameBytesBetween && written && *written == source.substr(sourceEnd, between)) {
                last.length += between + length;
                return;
            }
        }
    }
    runs.push_back({from, to, length});
}
