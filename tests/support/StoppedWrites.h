#pragma once

#include "files/writing/FileWriting.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

// Writes the bytes to the file in a process of its own that stops at the step, as when the
// program is killed there; whether the writer reached the step. The writer runs in the writer
// driver (tests/tools/WriterKillDriver.cpp), started afresh: a child forked from a test program
// with threads may wait for ever on a lock that another thread held at the fork. The options
// taken are the records folder and the treatment of other than regular files.
inline bool writeStoppedAt(WriterStep stop, const std::filesystem::path& path, const std::string& bytes,
                           const FileWriteOptions& options)
{
    const std::filesystem::path bytesFile = std::filesystem::temp_directory_path()
        / ("stopped-write-" + std::to_string(::getpid()) + "-" + path.filename().string());
    std::ofstream(bytesFile, std::ios::binary) << bytes;
    const std::string step = std::to_string(int(stop));
    const std::string nonRegular = options.nonRegular == NonRegularFiles::refuse ? "refuse" : "in-place";
    std::string arguments[] = {WRITER_KILL_DRIVER, "stop", step, path.string(), bytesFile.string(),
                               options.recordsFolder.path().string(), nonRegular};
    char* argv[] = {arguments[0].data(), arguments[1].data(), arguments[2].data(), arguments[3].data(),
                    arguments[4].data(), arguments[5].data(), arguments[6].data(), nullptr};
    pid_t child = 0;
    int status = 0;
    const bool started = ::posix_spawn(&child, argv[0], nullptr, nullptr, argv, environ) == 0;
    if (started)
        ::waitpid(child, &status, 0);
    std::filesystem::remove(bytesFile);
    return started && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Puts back the copy of the one unfinished save recorded in the folder, in a process of its own
// that stops at the writer's step, as when the program is killed there; whether it reached it.
inline bool restoreStoppedAt(WriterStep stop, const std::filesystem::path& recordsFolder)
{
    std::string arguments[] = {WRITER_KILL_DRIVER, "restore", std::to_string(int(stop)), recordsFolder.string()};
    char* argv[] = {arguments[0].data(), arguments[1].data(), arguments[2].data(), arguments[3].data(), nullptr};
    pid_t child = 0;
    int status = 0;
    if (::posix_spawn(&child, argv[0], nullptr, nullptr, argv, environ) != 0)
        return false;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
