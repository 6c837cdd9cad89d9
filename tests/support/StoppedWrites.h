#pragma once

#include "documents/FileWriting.h"

#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

// Writes the bytes to the file in a child process that stops at the step, as when the program is
// killed there; whether the writer reached the step.
inline bool writeStoppedAt(WriterStep stop, const std::filesystem::path& path, const std::string& bytes,
                           const FileWriteOptions& options = {})
{
    const pid_t child = ::fork();
    if (child == 0) {
        setWriterStepHook([stop](WriterStep step) {
            if (step == stop)
                ::_exit(0);
        });
        writeFileReplacing(path, [&](const ExportsDocument::ByteSink& sink) { sink(bytes); }, options);
        ::_exit(1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
