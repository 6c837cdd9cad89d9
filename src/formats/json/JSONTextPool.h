#pragma once

#include <cstddef>
#include <deque>
#include <string>

namespace json {

// Buffers for the texts that had to be decoded while reading one object (those
// with escapes or broken UTF-8); the others stay views into the document. The
// buffers keep their capacity when the pool is reset for the next object, so
// reading a long array allocates only while buffers grow, and each buffer keeps
// its address while the pool grows, so views into it stay valid until reset.
class JSONTextPool {
public:
    std::string& take()
    {
        if (used_ == texts_.size())
            texts_.emplace_back();
        std::string& text = texts_[used_++];
        text.clear();
        return text;
    }

    void reset() { used_ = 0; }

private:
    std::deque<std::string> texts_;
    std::size_t used_ = 0;
};

} // namespace json
