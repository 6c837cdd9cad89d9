#include "urlcommands/OneOf.h"
#include "urlcommands/Parsers.h"
#include "urlcommands/StringAction.h"

#include "TestCaseNames.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

StringAction named(const std::string& subject) { return StringAction(Module("m"), subject, "v"); }

// Gives an action whose subject is the input's behind "parsed ".
struct SubjectParser {
    using Input = StringAction;
    using Output = StringAction;

    StringAction parse(const StringAction& input) const { return named("parsed " + input.subject()); }
};

using StringFail = Fail<StringAction, StringAction>;

// The error a parse throws, as a failed / wrapping description.
template <class P>
std::string thrownBy(const P& parser, const typename P::Input& input)
{
    try {
        parser.parse(input);
        return "nothing";
    } catch (const ActionParsingError& error) {
        if (error.isFailed())
            return "failed";
        try {
            std::rethrow_exception(error.wrappedError());
        } catch (const ActionParsingError& inner) {
            return inner.isFailed() ? "wrapping(failed)" : "wrapping(wrapping(...))";
        } catch (const std::exception& inner) {
            return std::string("wrapping(") + inner.what() + ")";
        }
    } catch (const std::exception& error) {
        return std::string("other(") + error.what() + ")";
    }
}

ActionParsingError wrappedRuntimeError(const char* text)
{
    return ActionParsingError::wrapping(std::make_exception_ptr(std::runtime_error(text)));
}

// Throws an error that is no ActionParsingError.
struct ThrowingParser {
    using Input = StringAction;
    using Output = StringAction;

    StringAction parse(const StringAction&) const { throw std::runtime_error("broken"); }
};

TEST(ActionParsingError, DescribesItself)
{
    EXPECT_STREQ(ActionParsingError::failed().what(), "parsing failed");
    EXPECT_STREQ(wrappedRuntimeError("disk gone").what(), "disk gone");
    EXPECT_STREQ(ActionParsingError::wrapping(std::make_exception_ptr(42)).what(), "unknown error");
}

TEST(ActionParsingError, FromLeavesParsingErrorsAndWrapsOthers)
{
    EXPECT_TRUE(ActionParsingError::from(std::make_exception_ptr(ActionParsingError::failed())).isFailed());
    const auto wrapped = ActionParsingError::from(std::make_exception_ptr(std::runtime_error("x")));
    EXPECT_FALSE(wrapped.isFailed());
    EXPECT_STREQ(wrapped.what(), "x");
}

TEST(ParserCombinators, FailThrowsItsErrorEveryTime)
{
    EXPECT_EQ(thrownBy(StringFail{ActionParsingError::failed()}, named("a")), "failed");
    const StringFail wrapping{wrappedRuntimeError("stored")};
    EXPECT_EQ(thrownBy(wrapping, named("a")), "wrapping(stored)");
    EXPECT_EQ(thrownBy(wrapping, named("b")), "wrapping(stored)");
}

TEST(ParserCombinators, JustGivesItsGeneratorsAction)
{
    int calls = 0;
    const Just just{[&] { ++calls; return named("made"); }};
    EXPECT_EQ(just.parse({}), named("made"));
    EXPECT_EQ(just.parse({}), named("made"));
    EXPECT_EQ(calls, 2);
}

TEST(ParserCombinators, MapTransformsTheResultAndSkipsTheTransformOnError)
{
    int calls = 0;
    auto upper = [&](const StringAction& a) { ++calls; return named(a.subject() + "!"); };
    EXPECT_EQ(map(SubjectParser(), upper).parse(named("a")), named("parsed a!"));
    EXPECT_EQ(thrownBy(map(StringFail{ActionParsingError::failed()}, upper), named("a")), "failed");
    EXPECT_EQ(calls, 1);
}

TEST(ParserCombinators, TryMapAndConversionsPassTheirErrorsUnchanged)
{
    const auto refusing = tryMap(SubjectParser(), [](const StringAction&) -> StringAction {
        throw ActionParsingError::failed();
    });
    EXPECT_EQ(thrownBy(refusing, named("a")), "failed");
    const auto direct = mapConversion(
        SubjectParser(), DirectConversion<StringAction, StringAction>{[](const StringAction& a) { return named(a.subject() + "?"); }});
    EXPECT_EQ(direct.parse(named("a")), named("parsed a?"));
    const auto throwing = mapConversion(SubjectParser(), ThrowingConversion<StringAction, StringAction>{
                                                             [](const StringAction&) -> StringAction { throw std::runtime_error("no"); }});
    EXPECT_EQ(thrownBy(throwing, named("a")), "other(no)");
}

TEST(ParserCombinators, FlatMapMakesItsDownstreamOnceWhenBuilt)
{
    int made = 0;
    const auto chained = flatMap(SubjectParser(), [&] { ++made; return SubjectParser(); });
    EXPECT_EQ(made, 1);
    EXPECT_EQ(chained.parse(named("a")), named("parsed parsed a"));
    EXPECT_EQ(chained.parse(named("b")), named("parsed parsed b"));
    EXPECT_EQ(made, 1);
    EXPECT_EQ(thrownBy(flatMap(StringFail{ActionParsingError::failed()}, [] { return SubjectParser(); }), named("a")),
              "failed");
}

TEST(ParserCombinators, LazyFlatMapMakesItsDownstreamAtEveryParseEvenWhenTheUpstreamFails)
{
    int made = 0;
    const auto chained = lazyFlatMap(SubjectParser(), [&] { ++made; return SubjectParser(); });
    EXPECT_EQ(made, 0);
    EXPECT_EQ(chained.parse(named("a")), named("parsed parsed a"));
    EXPECT_EQ(chained.parse(named("b")), named("parsed parsed b"));
    EXPECT_EQ(made, 2);
    const auto failing = lazyFlatMap(StringFail{ActionParsingError::failed()}, [&] { ++made; return SubjectParser(); });
    EXPECT_EQ(thrownBy(failing, named("a")), "failed");
    EXPECT_EQ(made, 3);
}

struct OneOfCase {
    const char* name;
    std::function<StringAction(const StringAction&)> first, second;
    const char* outcome;
    bool secondRuns;
};

// A parser running the given function and counting its calls.
struct FunctionParser {
    using Input = StringAction;
    using Output = StringAction;

    std::function<StringAction(const StringAction&)> run;
    int* calls;

    StringAction parse(const StringAction& input) const { ++*calls; return run(input); }
};

StringAction succeeds(const StringAction& input) { return named("got " + input.subject()); }
StringAction fails(const StringAction&) { throw ActionParsingError::failed(); }
StringAction wraps(const StringAction&) { throw wrappedRuntimeError("inner"); }
StringAction wrapsFailed(const StringAction&) { throw ActionParsingError::wrapping(std::make_exception_ptr(ActionParsingError::failed())); }
StringAction breaks(const StringAction&) { throw std::runtime_error("broken"); }

const OneOfCase oneOfCases[] = {
    {"first succeeds", succeeds, breaks, "nothing", false},
    {"first fails second succeeds", fails, succeeds, "nothing", true},
    {"both fail", fails, fails, "failed", true},
    {"first wraps: second not tried, wrapped again", wrapsFailed, succeeds, "wrapping(wrapping(...))", false},
    {"first throws another error: wrapped", breaks, succeeds, "wrapping(broken)", false},
    {"second wraps: wrapped again", fails, wraps, "wrapping(wrapping(...))", true},
    {"second throws another error: wrapped", fails, breaks, "wrapping(broken)", true},
};

class OneOfTest : public testing::TestWithParam<OneOfCase> {};

TEST_P(OneOfTest, TriesTheSecondParserOnlyAfterFailed)
{
    const OneOfCase& c = GetParam();
    int firstCalls = 0, secondCalls = 0;
    const OneOf oneOf([&] {
        return OneOfBuilder::buildBlock(FunctionParser{c.first, &firstCalls}, FunctionParser{c.second, &secondCalls});
    });
    EXPECT_EQ(thrownBy(oneOf, named("x")), c.outcome);
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, c.secondRuns ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, OneOfTest, testing::ValuesIn(oneOfCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

TEST(ParserCombinators, OneOfGivesTheResultOfTheParserThatApplies)
{
    int calls = 0;
    const OneOf oneOf([&] {
        return OneOfBuilder::buildBlock(FunctionParser{fails, &calls}, FunctionParser{succeeds, &calls});
    });
    EXPECT_EQ(oneOf.parse(named("x")), named("got x"));
}

TEST(ParserCombinators, WrappingWrapsTheFirstErrorOnce)
{
    int calls = 0;
    const OneOf oneOf([&] {
        return OneOfBuilder::buildBlock(FunctionParser{wraps, &calls}, FunctionParser{succeeds, &calls});
    });
    try {
        oneOf.parse(named("x"));
        FAIL();
    } catch (const ActionParsingError& outer) {
        ASSERT_FALSE(outer.isFailed());
        try {
            std::rethrow_exception(outer.wrappedError());
        } catch (const ActionParsingError& middle) {
            EXPECT_STREQ(middle.what(), "inner");
        }
    }
}

TEST(ParserCombinators, ParsersThatThrowOtherErrorsLetThemPass)
{
    EXPECT_EQ(thrownBy(map(ThrowingParser(), [](const StringAction& a) { return a; }), named("a")), "other(broken)");
}

TEST(ParserCombinators, LazyHandsOutCopies)
{
    Lazy<std::string> lazy{"kept"};
    std::string copy = lazy.value();
    copy += "!";
    EXPECT_EQ(lazy.value(), "kept");
}

} // namespace
