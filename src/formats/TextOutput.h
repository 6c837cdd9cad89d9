#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

// Where a writer puts a long text. The writer appends to `text` and calls pieceDone after each
// whole piece (a row, say); once the text has grown past a block, that hands it on through
// `flush` and empties it, so a large file is written block by block and never held whole.
// Without a flush the whole text collects in `text`. Pieces end between characters, so a block
// can be converted to another encoding on its own.
struct TextOutput {
    static constexpr std::size_t blockSize = std::size_t(1) << 20;

    TextOutput() = default;
    explicit TextOutput(std::function<void(std::string_view)> flushBlock) : flush(std::move(flushBlock)) {}

    void pieceDone()
    {
        if (flush && text.size() >= blockSize)
            handOn();
    }
    // Appends a whole piece made elsewhere; one of some size is handed on as it is, without a copy.
    void appendPiece(std::string_view piece)
    {
        if (!flush || piece.size() < blockSize / 16) {
            text += piece;
            pieceDone();
            return;
        }
        if (!text.empty())
            handOn();
        flush(piece);
        handedOnLength += piece.size();
    }
    // Hands on what is left; call once the writer is done.
    void finish()
    {
        if (flush && !text.empty())
            handOn();
    }

    // Where the next byte appended goes in the whole output.
    std::uint64_t position() const { return handedOnLength + text.size(); }

    std::string text;
    std::function<void(std::string_view)> flush;
    std::uint64_t handedOnLength = 0;

private:
    void handOn()
    {
        flush(text);
        handedOnLength += text.size();
        text.clear();
    }
};
