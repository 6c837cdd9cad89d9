#include "urlcommands/AppControl.h"
#include "urlcommands/OneOf.h"
#include "urlcommands/Parsers.h"
#include "urlcommands/Sinks.h"
#include "urlcommands/URLComponentsParser.h"
#include "urlcommands/UserDefaultsActions.h"

#include "TestCaseNames.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

class UserDefaultsActionsTest : public testing::Test {
protected:
    InMemorySettingsStore store;
};

TEST_F(UserDefaultsActionsTest, ChangeDefaultsStoresEachKindOfValue)
{
    ChangeDefaults("flag", true).apply(store);
    ChangeDefaults("small", std::int8_t(-5)).apply(store);
    ChangeDefaults("wide", std::uint32_t(4000000000u)).apply(store);
    ChangeDefaults("long", std::int64_t(-9000000000)).apply(store);
    ChangeDefaults("ratio", 0.25f).apply(store);
    ChangeDefaults("size", 13.5).apply(store);
    ChangeDefaults("text", std::string("#FFCC00")).apply(store);
    EXPECT_EQ(store.value("flag"), SettingValue(true));
    EXPECT_EQ(store.value("small"), SettingValue(std::int64_t(-5)));
    EXPECT_EQ(store.value("wide"), SettingValue(std::int64_t(4000000000)));
    EXPECT_EQ(store.value("long"), SettingValue(std::int64_t(-9000000000)));
    EXPECT_EQ(store.value("ratio"), SettingValue(0.25));
    EXPECT_EQ(store.value("size"), SettingValue(13.5));
    EXPECT_EQ(store.value("text"), SettingValue(std::string("#FFCC00")));
}

TEST_F(UserDefaultsActionsTest, AnAbsentOptionalValueWritesNothing)
{
    store.setValue("key", std::string("before"));
    ChangeDefaults("key", std::optional<std::string>()).apply(store);
    EXPECT_EQ(store.value("key"), SettingValue(std::string("before")));
    ChangeDefaults("key", std::optional<std::string>("after")).apply(store);
    EXPECT_EQ(store.value("key"), SettingValue(std::string("after")));
}

TEST_F(UserDefaultsActionsTest, DeleteDefaultsRemovesTheKey)
{
    store.setValue("key", std::string("before"));
    DeleteDefaults("key").apply(store);
    EXPECT_EQ(store.value("key"), std::nullopt);
}

TEST(UserDefaultsActions, ReadAsPreferenceSentences)
{
    const ChangeDefaults change("html-default-odd-row-bg", std::string("red"));
    EXPECT_EQ(change.module(), Module::preference());
    EXPECT_EQ(change.subject(), "html-default-odd-row-bg");
    EXPECT_EQ(change.verb(), "set");
    EXPECT_EQ(change.object(), "red");
    EXPECT_EQ(change.payload(), std::nullopt);
    const DeleteDefaults deletion("k");
    EXPECT_EQ(moduleSubjectVerb(deletion), std::tuple(Module::preference(), std::string("k"), std::string("delete")));
    EXPECT_EQ(deletion.payload(), std::nullopt);
    EXPECT_EQ(change, ChangeDefaults("html-default-odd-row-bg", std::string("red")));
    EXPECT_NE(change, ChangeDefaults("html-default-odd-row-bg", std::string("blue")));
}

struct ParserCase {
    const char* name;
    const char* url;
    // The key deleted, or none when the delete parser refuses.
    std::optional<std::string> deletedKey;
    bool terminates;
};

const ParserCase parserCases[] = {
    {"delete", "coravelle://preference/some-key/delete", "some-key", false},
    {"delete in capitals gives the key lower-cased", "coravelle://PREFERENCE/Some-Key/DELETE", "some-key", false},
    {"delete ignores object and query", "coravelle://preference/k/delete/x?a=1", "k", false},
    {"set is not a delete", "coravelle://preference/k/set/x", std::nullopt, false},
    {"delete of another module", "coravelle://app/k/delete", std::nullopt, false},
    {"terminate", "coravelle://app/control/terminate", std::nullopt, true},
    {"terminate in capitals", "coravelle://App/Control/TERMINATE", std::nullopt, true},
    {"terminate ignores object and query", "coravelle://app/control/terminate/now?x", std::nullopt, true},
    {"another verb", "coravelle://app/control/quit", std::nullopt, false},
    {"another subject", "coravelle://app/window/terminate", std::nullopt, false},
    {"another module", "coravelle://preference/control/terminate", std::nullopt, false},
};

class DefaultsParsersTest : public testing::TestWithParam<ParserCase> {};

TEST_P(DefaultsParsersTest, RecogniseTheirCommands)
{
    const ParserCase& c = GetParam();
    const StringAction action = parseURLCommand(c.url);
    if (c.deletedKey) {
        EXPECT_EQ(DeleteDefaultsParser().parse(action), DeleteDefaults(*c.deletedKey));
    } else {
        EXPECT_THROW(DeleteDefaultsParser().parse(action), ActionParsingError);
    }
    if (c.terminates) {
        EXPECT_EQ(AppControlParser().parse(action).verb(), AppControlAction::Command::terminate);
    } else {
        EXPECT_THROW(AppControlParser().parse(action), ActionParsingError);
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, DefaultsParsersTest, testing::ValuesIn(parserCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

TEST(DefaultsParsers, StandSideBySideInAOneOf)
{
    const auto parseAsDeletion = [](const char* url) {
        return URLComponentsParser().parse(*URLComponents::parse(url), [] {
            return OneOfBuilder::buildBlock(map(AppControlParser(), [](const AppControlAction&) { return DeleteDefaults("*"); }),
                                            DeleteDefaultsParser());
        });
    };
    EXPECT_EQ(parseAsDeletion("coravelle://preference/k/delete"), DeleteDefaults("k"));
    EXPECT_EQ(parseAsDeletion("coravelle://app/control/terminate"), DeleteDefaults("*"));
    try {
        parseAsDeletion("coravelle://preference/k/set/v");
        FAIL();
    } catch (const ActionParsingError& error) {
        EXPECT_TRUE(error.isFailed());
    }
}

TEST(AppControlAction, IsAboutTheRunningApplication)
{
    const AppControlAction terminate(AppControlAction::Command::terminate);
    EXPECT_EQ(terminate.module(), Module::app());
    EXPECT_EQ(terminate.subject(), RunningApplication());
    EXPECT_EQ(terminate.payload(), std::nullopt);
    EXPECT_EQ(terminate, AppControlAction(AppControlAction::Command::terminate));
}

TEST(Sinks, UserDefaultsSinkAppliesEachAction)
{
    InMemorySettingsStore store;
    UserDefaultsActionSink<ChangeDefaults<std::string>> changes(store);
    changes.receive(ChangeDefaults("a", std::string("1")));
    AnySink<DeleteDefaults> deletions(UserDefaultsActionSink<DeleteDefaults>{store});
    EXPECT_EQ(store.value("a"), SettingValue(std::string("1")));
    deletions.receive(DeleteDefaults("a"));
    EXPECT_EQ(store.value("a"), std::nullopt);
}

TEST(Sinks, AnySinkHandsEachActionToItsFunction)
{
    std::vector<StringAction> received;
    AnySink<StringAction> sink([&](const StringAction& action) { received.push_back(action); });
    sink.receive(StringAction(Module("m"), "s", "v"));
    EXPECT_EQ(received, std::vector{StringAction(Module("m"), "s", "v")});
}

TEST(AnyAction, CarriesAnyActionAsARecord)
{
    const ChangeDefaults change("k", 3);
    const AnyAction carried(change);
    EXPECT_EQ(carried.module(), Module::preference());
    EXPECT_EQ(carried.subject(), "k");
    EXPECT_EQ(carried.verb(), "set");
    EXPECT_EQ(carried.object(), 3);
    EXPECT_EQ(moduleSubjectVerbObject(carried), moduleSubjectVerbObject(change));
}

} // namespace
