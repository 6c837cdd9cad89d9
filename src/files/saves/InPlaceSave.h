#pragma once

#include "files/ContentsDigest.h"
#include "files/FileStatus.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct statx;

// When a file was made, where its file system keeps that. A file made after another one was
// removed may get the removed file's inode number, but not its birth.
struct FileBirth {
    std::int64_t seconds = 0;
    std::uint32_t nanoseconds = 0;

    // The birth of the open file, or none where its file system keeps none.
    static std::optional<FileBirth> of(int descriptor);
    // The birth a statx call found, or none where the file system keeps none.
    static std::optional<FileBirth> in(const struct statx& status);
    friend bool operator==(const FileBirth&, const FileBirth&) = default;
};

// A file rewritten over itself (to keep its hard links, or its owner and group) holds parts of
// two versions while it is written. Before the first byte is written over it, its old contents
// are copied into a folder of the user's own and the rewrite is recorded there: which file,
// which inode (and its birth), and the length and digest of the new contents, whole and page by
// page. Both go once the rewrite has ended. A record left behind is an unfinished rewrite: the
// file holds the new contents (the program stopped after writing them), or else the copy is what
// the user may want back - as long as the name still leads to the file the record was made for,
// and that file holds what the rewrite can have left in it, no more and no less.
struct InPlaceSave {
    std::filesystem::path file;
    // None in a record that does not tell.
    std::optional<FileIdentity> identity;
    // None in a record that does not tell, or where the file system keeps no births.
    std::optional<FileBirth> birth;
    std::uint64_t newSize = 0;
    std::uint64_t newDigest = 0;
    // The digest of each page of the new contents (newPageBytes each, the last one maybe
    // shorter), in order; none in a record that does not tell.
    std::optional<std::vector<std::uint64_t>> newPageDigests;
    std::filesystem::path record;
    std::filesystem::path backup;
    // The rewrite did not stop midway: it failed, and said so, because another program changed the
    // file while it was written over; its copy stays beside the record only because it could not
    // be moved to the folder of kept copies then (see InPlaceSaveRecord::keepCopyAside).
    bool failedForAChange = false;
};

// The length of the pieces the new contents are recorded in: the system's smallest page, at
// whose boundaries a writer stopped midway leaves off.
constexpr std::uint64_t newPageBytes = 4096;

// The digests of the pages of new contents, taken as their bytes pass on their way to the file.
class NewPageDigests {
public:
    void add(std::string_view bytes);
    // Each page's digest, the last page's too if it is shorter, in the record's form: eight
    // bytes each, low byte first.
    std::string recorded() const;

private:
    std::string whole_;
    ContentsDigest page_;
    std::uint64_t inPage_ = 0;
};

