#pragma once

#include "files/writing/FileWriting.h"
#include "files/writing/WriteFailures.h"

#include <functional>
#include <optional>

// The problem a failed write names, or none when it wrote the file.
inline std::optional<WriteProblem> problemOfWrite(const std::function<void()>& write)
{
    try {
        write();
    } catch (const FileWriteError& error) {
        return error.problem();
    }
    return std::nullopt;
}
