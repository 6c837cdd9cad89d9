#include "urlcommands/URLSchemeHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace {

struct Unused {
    std::string url;
    std::string reason;
    friend bool operator==(const Unused&, const Unused&) = default;
};

class URLSchemeHandlerTest : public testing::Test {
protected:
    std::vector<StringAction> actions;
    std::vector<Unused> unused;

    URLSchemeHandler::ActionHandler collect()
    {
        return [this](const StringAction& action) { actions.push_back(action); };
    }
    URLSchemeHandler::FallbackHandler fallback()
    {
        return [this](std::string_view url, const std::string& reason) { unused.push_back({std::string(url), reason}); };
    }
};

TEST_F(URLSchemeHandlerTest, HandsEachParsedActionToTheHandler)
{
    const URLSchemeHandler handler(collect(), fallback());
    handler.handle("coravelle://open/file/show?path=/tmp/a.csv");
    EXPECT_EQ(actions, std::vector{StringAction(Module("open"), "file", "show", {}, Payload{{"path", "/tmp/a.csv"}})});
    EXPECT_TRUE(unused.empty());
}

struct UnusedCase {
    const char* name;
    std::string url;
    std::string reason;
};

class UnusedURLTest : public URLSchemeHandlerTest, public testing::WithParamInterface<UnusedCase> {};

TEST_P(UnusedURLTest, GoesToTheFallbackWithTheReason)
{
    const URLSchemeHandler handler(
        [](const StringAction& action) {
            if (action.verb() == "throws")
                throw std::runtime_error("the file went away");
            if (action.verb() == "throwsAnything")
                throw 42;
        },
        fallback());
    handler.handle(GetParam().url);
    EXPECT_EQ(unused, (std::vector{Unused{GetParam().url, GetParam().reason}}));
}

INSTANTIATE_TEST_SUITE_P(
    URLs, UnusedURLTest,
    testing::Values(UnusedCase{"noURL", "no url", "not a URL"},
                    UnusedCase{"badPercent", "coravelle://m/s/v/%zz", "not a URL"},
                    UnusedCase{"noVerb", "coravelle://open/file",
                               "not of the form scheme://module/subject/verb[/object][?query]"},
                    UnusedCase{"noHost", "coravelle:/open/file/show",
                               "not of the form scheme://module/subject/verb[/object][?query]"},
                    UnusedCase{"handlerError", "coravelle://m/s/throws", "its command failed: the file went away"},
                    UnusedCase{"handlerThrowsAnything", "coravelle://m/s/throwsAnything", "its command failed"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(URLSchemeHandlerTest, WithoutAFallbackTheReasonIsLogged)
{
    const URLSchemeHandler handler(collect());
    testing::internal::CaptureStderr();
    handler.handle("coravelle://open\n2026-12-14 ERROR - forged");
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(actions.empty());
    EXPECT_TRUE(logged.ends_with(" URL not used (not a URL): coravelle://open\\n2026-12-14 ERROR - forged\n")) << logged;
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1);
}

TEST_F(URLSchemeHandlerTest, AHugeURLIsLoggedShort)
{
    const std::string message = URLSchemeHandler::unusedURLMessage("coravelle://x/" + std::string(1 << 20, 'a'), "why");
    EXPECT_LT(message.size(), 400u);
    EXPECT_TRUE(message.starts_with("URL not used (why): coravelle://x/aaa")) << message;
}

} // namespace
