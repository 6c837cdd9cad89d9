#include "utilities/ExceptionMessage.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(ExceptionMessageTest, NamesWhatAnErrorSays)
{
    const struct {
        std::exception_ptr error;
        std::string message;
    } cases[] = {
        {std::make_exception_ptr(std::runtime_error("it broke")), "it broke"},
        {std::make_exception_ptr(42), "unknown error"},
        {nullptr, "(no error)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(exceptionMessage(c.error), c.message);
}

} // namespace
