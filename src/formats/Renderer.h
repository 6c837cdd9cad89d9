#pragma once

#include <string>
#include <vector>

// Anything that writes a table in some format. The lines carry no line terminators; whoever
// needs one text joins them with "\n" and adds none after the last line.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual std::vector<std::string> render() const = 0;
};
