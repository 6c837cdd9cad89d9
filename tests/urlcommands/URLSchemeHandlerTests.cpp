#include "urlcommands/URLSchemeHandler.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class URLSchemeHandlerTest : public testing::Test {
protected:
    std::vector<StringAction> actions;
    std::vector<std::string> fallbacks;

    URLSchemeHandler::ActionHandler collect()
    {
        return [this](const StringAction& action) { actions.push_back(action); };
    }
    URLSchemeHandler::FallbackHandler fallback()
    {
        return [this](std::string_view url) { fallbacks.emplace_back(url); };
    }
};

TEST_F(URLSchemeHandlerTest, HandsEachParsedActionToTheHandler)
{
    const auto handler = URLSchemeHandler::withActionHandler(collect(), fallback());
    handler.handle("coravelle://open/file/show?path=/tmp/a.csv");
    EXPECT_EQ(actions, std::vector{StringAction(Module("open"), "file", "show", {}, Payload{{"path", "/tmp/a.csv"}})});
    EXPECT_TRUE(fallbacks.empty());
}

TEST_F(URLSchemeHandlerTest, URLsThatCannotBeUsedGoToTheFallback)
{
    const auto handler = URLSchemeHandler::withActionHandler(collect(), fallback());
    for (const char* url : {"no url", "coravelle://open/file", "coravelle://m/s/v/%zz"})
        handler.handle(url);
    EXPECT_TRUE(actions.empty());
    EXPECT_EQ(fallbacks, (std::vector<std::string>{"no url", "coravelle://open/file", "coravelle://m/s/v/%zz"}));
}

TEST_F(URLSchemeHandlerTest, WithoutAFallbackUnusableURLsDoNothing)
{
    const auto handler = URLSchemeHandler::withActionHandler(collect());
    handler.handle("coravelle://open");
    EXPECT_TRUE(actions.empty());
}

TEST_F(URLSchemeHandlerTest, TheActionParserDecidesWhatHappensAroundTheCall)
{
    std::vector<std::string> log;
    URLSchemeHandler handler(
        [&](const URLSchemeHandler::ParseFunction& parse) {
            log.push_back("before");
            parse([&](const StringAction& action) { log.push_back(action.verb()); });
            log.push_back("after");
        },
        fallback());
    handler.handle("coravelle://m/s/v");
    EXPECT_EQ(log, (std::vector<std::string>{"before", "v", "after"}));
    // The parse error leaves the action parser; the handler is not called.
    handler.handle("coravelle://m/s");
    EXPECT_EQ(log, (std::vector<std::string>{"before", "v", "after", "before"}));
    EXPECT_EQ(fallbacks, std::vector<std::string>{"coravelle://m/s"});
}

TEST_F(URLSchemeHandlerTest, TheParseFunctionCanBeKeptAndCalledLater)
{
    URLSchemeHandler::ParseFunction kept;
    URLSchemeHandler handler([&](const URLSchemeHandler::ParseFunction& parse) { kept = parse; });
    {
        std::string url = "coravelle://m/s/later";
        handler.handle(url);
        url.assign(url.size(), 'x');
    }
    kept(collect());
    EXPECT_EQ(actions, std::vector{StringAction(Module("m"), "s", "later")});
}

TEST_F(URLSchemeHandlerTest, AnErrorOfTheActionParserIsDroppedForTheFallback)
{
    URLSchemeHandler handler([](const URLSchemeHandler::ParseFunction&) { throw std::runtime_error("busy"); }, fallback());
    EXPECT_NO_THROW(handler.handle("coravelle://m/s/v"));
    EXPECT_EQ(fallbacks, std::vector<std::string>{"coravelle://m/s/v"});
}

} // namespace
