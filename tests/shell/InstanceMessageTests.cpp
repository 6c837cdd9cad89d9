#include "shell/InstanceMessage.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using State = instancemessage::Decoded::State;

struct RoundTripCase {
    const char* name;
    std::vector<std::string> arguments;
};

class InstanceMessageRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(InstanceMessageRoundTrip, DecodesWhatWasEncodedAndNothingBeforeTheEnd)
{
    const std::string message = instancemessage::encode(GetParam().arguments);
    const auto decoded = instancemessage::decode(message);
    ASSERT_EQ(decoded.state, State::complete);
    EXPECT_EQ(decoded.arguments, GetParam().arguments);
    for (std::size_t cut = 0; cut < message.size(); ++cut)
        EXPECT_EQ(instancemessage::decode(std::string_view(message).substr(0, cut)).state, State::incomplete) << cut;
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, InstanceMessageRoundTrip,
    ::testing::Values(RoundTripCase{"none", {}}, RoundTripCase{"onePath", {"/home/ada/Sales.md"}},
                      RoundTripCase{"emptyArgument", {""}},
                      RoundTripCase{"lineFeedsAndDigits", {"/tmp/a\n12\nb.csv", "10\n"}},
                      RoundTripCase{"urlAndPaths",
                                    {"coravelle://open/file/show?path=%2Ftmp%2Fa.md&row=3", "/tmp/ä ö.json"}},
                      RoundTripCase{"nulByte", {std::string("a\0b", 3)}}),
    [](const auto& info) { return std::string(info.param.name); });

struct InvalidCase {
    const char* name;
    std::string received;
};

class InstanceMessageInvalid : public ::testing::TestWithParam<InvalidCase> {};

TEST_P(InstanceMessageInvalid, IsRefused)
{
    EXPECT_EQ(instancemessage::decode(GetParam().received).state, State::invalid);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, InstanceMessageInvalid,
    ::testing::Values(InvalidCase{"otherHeader", "GET / HTTP/1.1\r\n"},
                      InvalidCase{"countNoNumber", "coravelle-arguments x\n"},
                      InvalidCase{"countEmpty", "coravelle-arguments \n"},
                      InvalidCase{"countNegative", "coravelle-arguments -1\n"},
                      InvalidCase{"countBeyondAnyMessage", "coravelle-arguments 9999999\n"},
                      InvalidCase{"countWithoutEnd", "coravelle-arguments 123456789"},
                      InvalidCase{"lengthNoNumber", "coravelle-arguments 1\nab\nxy"},
                      InvalidCase{"lengthBeyondAnyMessage", "coravelle-arguments 1\n2000000\n"},
                      InvalidCase{"lengthBeyondAnyArgument", "coravelle-arguments 1\n32769\n"},
                      InvalidCase{"bytesAfterTheEnd", "coravelle-arguments 1\n1\nab"},
                      InvalidCase{"countWithLeadingZero", "coravelle-arguments 01\n1\na"},
                      InvalidCase{"lengthWithLeadingZero", "coravelle-arguments 1\n01\na"},
                      InvalidCase{"lengthWithSign", "coravelle-arguments 1\n+1\na"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InstanceMessage, AnArgumentLongerThanAnyFileNameOrURLIsRefused)
{
    const std::string longest(instancemessage::longestArgument, 'a');
    EXPECT_EQ(instancemessage::decode(instancemessage::encode({longest})).state, State::complete);
    // Refused as soon as its length is read, before its bytes arrive.
    const std::string tooLong = instancemessage::encode({longest + "a"});
    EXPECT_EQ(instancemessage::decode(std::string_view(tooLong).substr(0, 40)).state, State::invalid);
    EXPECT_EQ(instancemessage::decode(tooLong).state, State::invalid);
}

struct GroupCase {
    const char* name;
    std::size_t arguments;
    std::size_t length;
    std::size_t messages;
};

class InstanceMessageGroups : public ::testing::TestWithParam<GroupCase> {};

TEST_P(InstanceMessageGroups, KeepEveryMessageWithinTheLimitAndTheArgumentsInOrder)
{
    std::vector<std::string> arguments;
    for (std::size_t i = 0; i < GetParam().arguments; ++i)
        arguments.push_back(std::to_string(i) + std::string(GetParam().length, 'p'));
    const auto groups = instancemessage::messageGroups(arguments);
    EXPECT_EQ(groups.size(), GetParam().messages);
    std::vector<std::string> joined;
    for (const auto& group : groups) {
        const std::string message = instancemessage::encode(group);
        EXPECT_LE(message.size(), instancemessage::largestMessage);
        EXPECT_EQ(instancemessage::decode(message).state, State::complete);
        joined.insert(joined.end(), group.begin(), group.end());
    }
    EXPECT_EQ(joined, arguments);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, InstanceMessageGroups,
    ::testing::Values(GroupCase{"none", 0, 0, 1}, GroupCase{"few", 3, 20, 1},
                      GroupCase{"justOverAMebibyte", 40, 30000, 2},
                      GroupCase{"manyShortPaths", 100000, 40, 5},
                      GroupCase{"manyLongestArguments", 100, instancemessage::longestArgument - 3, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InstanceMessage, ALongerMessageThanAllowedIsRefused)
{
    std::vector<std::string> arguments(40, std::string(30000, 'a'));
    const std::string message = instancemessage::encode(arguments);
    ASSERT_GT(message.size(), instancemessage::largestMessage);
    EXPECT_EQ(instancemessage::decode(message).state, State::invalid);
}

TEST(InstanceMessage, RandomArgumentsRoundTrip)
{
    std::mt19937 random(15);
    std::uniform_int_distribution<int> count(0, 5), length(0, 40), byte(0, 255);
    for (int round = 0; round < 300; ++round) {
        std::vector<std::string> arguments(count(random));
        for (auto& argument : arguments) {
            argument.resize(length(random));
            for (char& c : argument)
                c = char(byte(random));
        }
        const auto decoded = instancemessage::decode(instancemessage::encode(arguments));
        ASSERT_EQ(decoded.state, State::complete);
        EXPECT_EQ(decoded.arguments, arguments);
    }
}

} // namespace
