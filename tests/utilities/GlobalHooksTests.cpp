#include "utilities/GlobalHooks.h"

#include <gtest/gtest.h>

#include <regex>
#include <stdexcept>
#include <vector>

namespace {

TEST(GlobalHooksTest, DefaultLogWritesOneTimestampedLine)
{
    testing::internal::CaptureStderr();
    hooks::defaultLog("> Something happened");
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(std::regex_match(written, std::regex(R"(([01]\d|2[0-3]):[0-5]\d:[0-5]\d\.\d{4} > Something happened\n)")))
        << written;
}

TEST(GlobalHooksTest, DefaultLogKeepsAMessageOnItsLine)
{
    testing::internal::CaptureStderr();
    hooks::defaultLog("Reading /tmp/x\n12:00:00.0000 FORGED\n.md");
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(written.ends_with(" Reading /tmp/x\\n12:00:00.0000 FORGED\\n.md\n")) << written;
}

TEST(GlobalHooksTest, DefaultErrorHandlerLogsTheErrorsMessage)
{
    std::vector<std::string> lines;
    hooks::setLog([&](const std::string& message) { lines.push_back(message); });
    hooks::handleError(std::make_exception_ptr(std::runtime_error("it broke")));
    hooks::setLog(hooks::defaultLog);
    EXPECT_EQ(lines, (std::vector<std::string>{"ERROR: it broke"}));
}

} // namespace
