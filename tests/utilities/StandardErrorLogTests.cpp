#include "utilities/StandardErrorLog.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

TEST(StandardErrorLogTest, WritesOneTimestampedLine)
{
    testing::internal::CaptureStderr();
    logToStandardError("> Something happened");
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(std::regex_match(written, std::regex(R"(([01]\d|2[0-3]):[0-5]\d:[0-5]\d\.\d{4} > Something happened\n)")))
        << written;
}

TEST(StandardErrorLogTest, KeepsAMessageOnItsLine)
{
    testing::internal::CaptureStderr();
    logToStandardError("Reading /tmp/x\n12:00:00.0000 FORGED\n.md");
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(written.ends_with(" Reading /tmp/x\\n12:00:00.0000 FORGED\\n.md\n")) << written;
}

} // namespace
