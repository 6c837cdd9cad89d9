#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

// A file of the test's own in the temporary folder, removed with the value.
class TempFile {
public:
    // Tests may run in parallel processes.
    TempFile()
        : path_(std::filesystem::temp_directory_path() /
                ("formats-test-" + std::to_string(::getpid()) + "-" + fileName(currentTestName()) + ".txt"))
    {
    }
    ~TempFile() { std::filesystem::remove(path_); }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    const std::filesystem::path& write(const std::string& bytes)
    {
        std::ofstream(path_, std::ios::binary) << bytes;
        return path_;
    }
    const std::filesystem::path& path() const { return path_; }

private:
    static std::string currentTestName() { return testing::UnitTest::GetInstance()->current_test_info()->name(); }
    // The names of parameterized tests hold slashes.
    static std::string fileName(std::string name)
    {
        std::replace(name.begin(), name.end(), '/', '-');
        return name;
    }

    std::filesystem::path path_;
};

// A test with a temporary file.
class TempFileTest : public testing::Test {
protected:
    const std::filesystem::path& write(const std::string& bytes) { return file_.write(bytes); }

    TempFile file_;
    const std::filesystem::path& path_ = file_.path();
};
