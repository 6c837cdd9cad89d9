#pragma once

#include <string>
#include <string_view>
#include <vector>

// Anything that writes a table in some format. The lines carry no line terminators; whoever
// needs one text joins them with "\n" and adds none after the last line.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual std::vector<std::string> render() const = 0;
};

// Joins lines handed over one by one into one text: "\n" between them, none after the last.
class JoinedLines {
public:
    void operator()(std::string_view line)
    {
        if (!empty_)
            text_ += '\n';
        empty_ = false;
        text_ += line;
    }
    std::string take() { return std::move(text_); }

private:
    std::string text_;
    bool empty_ = true;
};
