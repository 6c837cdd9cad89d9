#include "urlcommands/URLComponentsParser.h"

#include "TestCaseNames.h"

#include <gtest/gtest.h>

#include <random>

namespace {

struct GrammarCase {
    const char* name;
    std::string url;
    // None: the URL does not parse.
    std::optional<StringAction> action;
};

StringAction action(const char* module, const char* subject, const char* verb, std::optional<std::string> object = {},
                    std::optional<Payload> payload = {})
{
    return StringAction(Module(module), subject, verb, std::move(object), std::move(payload));
}

const GrammarCase grammarCases[] = {
    {"module subject verb", "coravelle://open/file/show", action("open", "file", "show")},
    {"with object", "coravelle://preference/key/set/value", action("preference", "key", "set", "value")},
    {"with query", "coravelle://open/file/show?path=/tmp/a.csv&row=3",
     action("open", "file", "show", {}, Payload{{"path", "/tmp/a.csv"}, {"row", "3"}})},
    {"object and query", "coravelle://m/s/v/o?a=1", action("m", "s", "v", "o", Payload{{"a", "1"}})},
    {"host in capitals gives the lower-case module", "coravelle://OPEN/File/Show", action("open", "File", "Show")},
    {"subject verb and object keep their case", "coravelle://Preference/Key/SET/Value",
     action("preference", "Key", "SET", "Value")},
    {"non-ASCII host lower-cased", "coravelle://%C3%84PP/s/v", action("\xC3\xA4pp", "s", "v")},
    {"scheme is not read", "https://open/file/show", action("open", "file", "show")},
    {"trailing slash gives no object", "coravelle://m/s/v/", action("m", "s", "v")},
    {"pieces after the object are ignored", "coravelle://m/s/v/o/x/y", action("m", "s", "v", "o")},
    {"empty pieces are skipped", "coravelle://m//s///v", action("m", "s", "v")},
    {"encoded number sign in the object", "coravelle://p/k/set/%23FFCC00", action("p", "k", "set", "#FFCC00")},
    {"raw number sign starts the fragment", "coravelle://p/k/set/#FFCC00", action("p", "k", "set")},
    {"fragment cuts the object short", "coravelle://p/k/set/ab#cd", action("p", "k", "set", "ab")},
    {"encoded slash stays in its piece", "coravelle://m/s/v/a%2Fb", action("m", "s", "v", "a/b")},
    {"encoded space in a piece", "coravelle://m/my%20s/v", action("m", "my s", "v")},
    {"plus stays a plus in the path", "coravelle://m/s/v/a+b", action("m", "s", "v", "a+b")},
    {"plus stays a plus in the query", "coravelle://m/s/v?a+b=c+d", action("m", "s", "v", {}, Payload{{"a+b", "c+d"}})},
    {"encoded plus in the query", "coravelle://m/s/v?a=%2B1", action("m", "s", "v", {}, Payload{{"a", "+1"}})},
    {"query names and values decoded", "coravelle://m/s/v?p%61th=%2Ftmp%2Fx%20y",
     action("m", "s", "v", {}, Payload{{"path", "/tmp/x y"}})},
    {"last duplicate wins", "coravelle://m/s/v?a=1&a=2", action("m", "s", "v", {}, Payload{{"a", "2"}})},
    {"duplicate without a value wins too", "coravelle://m/s/v?a=1&a", action("m", "s", "v", {}, Payload{{"a", std::nullopt}})},
    {"name without equals has no value", "coravelle://m/s/v?a", action("m", "s", "v", {}, Payload{{"a", std::nullopt}})},
    {"name with equals has an empty value", "coravelle://m/s/v?a=", action("m", "s", "v", {}, Payload{{"a", ""}})},
    {"value keeps later equals signs", "coravelle://m/s/v?a=b=c", action("m", "s", "v", {}, Payload{{"a", "b=c"}})},
    {"query names keep their case", "coravelle://m/s/v?Path=X&path=y",
     action("m", "s", "v", {}, Payload{{"Path", "X"}, {"path", "y"}})},
    {"empty query gives an empty payload", "coravelle://m/s/v?", action("m", "s", "v", {}, Payload{})},
    {"empty items have an empty name", "coravelle://m/s/v?a=1&&b",
     action("m", "s", "v", {}, Payload{{"a", "1"}, {"", std::nullopt}, {"b", std::nullopt}})},
    {"question mark in a value", "coravelle://m/s/v?a=?b", action("m", "s", "v", {}, Payload{{"a", "?b"}})},
    {"no question mark gives no payload", "coravelle://m/s/v/o", action("m", "s", "v", "o")},
    {"user password and port are ignored", "coravelle://u:pw@open:8080/s/v", action("open", "s", "v")},
    {"empty port", "coravelle://open:/s/v", action("open", "s", "v")},
    {"bracketed host", "coravelle://[Ab::1]:7/s/v", action("ab::1", "s", "v")},
    {"raw UTF-8 in a piece", "coravelle://m/gr\xC3\xB6\xC3\x9F" "e/v", action("m", "gr\xC3\xB6\xC3\x9F" "e", "v")},
    {"scheme in capitals", "CORAVELLE://m/s/v", action("m", "s", "v")},
    // Not parsed
    {"no host", "coravelle:/open/s/v", std::nullopt},
    {"empty host", "coravelle:///s/v", std::nullopt},
    {"no path", "coravelle://open", std::nullopt},
    {"only a slash", "coravelle://open/", std::nullopt},
    {"one piece", "coravelle://open/file", std::nullopt},
    {"one piece and a query", "coravelle://open/file?path=/tmp/a", std::nullopt},
    {"query right after the host", "coravelle://open?path=/tmp/a", std::nullopt},
    {"no scheme", "//open/s/v", std::nullopt},
    {"relative", "open/s/v", std::nullopt},
    {"empty", "", std::nullopt},
    {"scheme starting with a digit", "1x://m/s/v", std::nullopt},
    {"space", "coravelle://m/s/v w", std::nullopt},
    {"line feed", "coravelle://m/s/v\n", std::nullopt},
    {"NUL byte", std::string("coravelle://m/s/v\0", 18), std::nullopt},
    {"DEL", "coravelle://m/s/v\x7F", std::nullopt},
    {"percent without digits", "coravelle://m/s/v/100%", std::nullopt},
    {"percent with one digit", "coravelle://m/s/v/%4", std::nullopt},
    {"percent with a non-hex digit", "coravelle://m/s/v/%4G", std::nullopt},
    {"bad escape in the fragment", "coravelle://m/s/v#%zz", std::nullopt},
    {"bad escape in the query", "coravelle://m/s/v?a=%", std::nullopt},
    {"escape that is no UTF-8", "coravelle://m/s/v/%FF", std::nullopt},
    {"raw byte that is no UTF-8", "coravelle://m/s/\xFF", std::nullopt},
    {"host that is no UTF-8", "coravelle://%C3/s/v", std::nullopt},
    {"port that is not a number", "coravelle://open:x/s/v", std::nullopt},
    {"unclosed bracket", "coravelle://[::1/s/v", std::nullopt},
    {"text after the bracket", "coravelle://[::1]x/s/v", std::nullopt},
};

class URLGrammarTest : public testing::TestWithParam<GrammarCase> {};

TEST_P(URLGrammarTest, ReadsTheURL)
{
    const GrammarCase& c = GetParam();
    if (c.action) {
        EXPECT_EQ(parseURLCommand(c.url), *c.action);
    } else {
        try {
            parseURLCommand(c.url);
            ADD_FAILURE() << "parsed";
        } catch (const ActionParsingError& error) {
            EXPECT_TRUE(error.isFailed());
            EXPECT_STREQ(error.what(), "parsing failed");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(URLs, URLGrammarTest, testing::ValuesIn(grammarCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

TEST(URLGrammar, HostsInAnyCaseAddressTheSameModule)
{
    EXPECT_EQ(parseURLCommand("coravelle://Preference/a/b").module(), Module::preference());
    EXPECT_EQ(parseURLCommand("coravelle://APP/a/b").module(), Module::app());
    EXPECT_EQ(Module("PrEfErEnCe").name(), "preference");
}

TEST(URLGrammar, RecognisesItsSchemeInAnyCase)
{
    EXPECT_TRUE(hasURLCommandScheme("coravelle://open/f/s"));
    EXPECT_TRUE(hasURLCommandScheme("Coravelle:x"));
    EXPECT_FALSE(hasURLCommandScheme("coravelles://open"));
    EXPECT_FALSE(hasURLCommandScheme("coravell://open"));
    EXPECT_FALSE(hasURLCommandScheme("/home/me/coravelle:x"));
    EXPECT_FALSE(hasURLCommandScheme("table.csv"));
    EXPECT_FALSE(hasURLCommandScheme(""));
}

TEST(URLGrammar, LowercasingLeavesTheObjectUnlessAsked)
{
    const StringAction mixed(Module("M"), "SubJect", "VERB", "ObJ", Payload{{"NaMe", "VaLue"}, {"Flag", std::nullopt}});
    EXPECT_EQ(mixed.lowercased(false),
              StringAction(Module("m"), "subject", "verb", "ObJ", Payload{{"name", "value"}, {"flag", std::nullopt}}));
    EXPECT_EQ(mixed.lowercased(true).object(), "obj");
    EXPECT_EQ(StringAction(Module("m"), "S", "V").lowercased(true), StringAction(Module("m"), "s", "v"));
}

TEST(URLGrammar, LowercasingIsUnicodesAndNotTheLocales)
{
    // Dotted capital I lower-cases to i with a combining dot, as in no Turkish rule; the final
    // sigma takes its final form.
    const StringAction lowered = StringAction(Module("m"), "\xC4\xB0", "\xCE\x9F\xCE\xA3").lowercased(false);
    EXPECT_EQ(lowered.subject(), "i\xCC\x87");
    EXPECT_EQ(lowered.verb(), "\xCE\xBF\xCF\x82");
}

TEST(URLGrammar, NamesThatBecomeEqualWhenLowercasedKeepOneValue)
{
    const auto lowered = StringAction(Module("m"), "s", "v", {}, Payload{{"A", "1"}, {"a", "2"}}).lowercased(false);
    ASSERT_TRUE(lowered.payload());
    ASSERT_EQ(lowered.payload()->size(), 1u);
    EXPECT_TRUE(lowered.payload()->at("a") == "1" || lowered.payload()->at("a") == "2");
}

TEST(URLGrammar, EqualityComparesAbsentAndEmptyApart)
{
    EXPECT_NE(StringAction(Module("m"), "s", "v"), StringAction(Module("m"), "s", "v", ""));
    EXPECT_NE(StringAction(Module("m"), "s", "v"), StringAction(Module("m"), "s", "v", {}, Payload{}));
    EXPECT_NE(StringAction(Module("m"), "s", "v", {}, Payload{{"a", std::nullopt}}),
              StringAction(Module("m"), "s", "v", {}, Payload{{"a", ""}}));
}

// Every character a piece may hold, written percent-encoded or raw where the URL allows it.
std::string encoded(const std::string& text, std::mt19937_64& random, std::string_view alsoEncode)
{
    static constexpr std::string_view hex = "0123456789ABCDEF";
    std::string result;
    for (unsigned char c : text) {
        const bool mustEncode = c <= 0x20 || c >= 0x7F || c == '%' || c == '/' || c == '?' || c == '#' ||
                                alsoEncode.find(char(c)) != std::string_view::npos;
        if (mustEncode || random() % 3 == 0) {
            result += '%';
            result += hex[c >> 4];
            result += hex[c & 15];
        } else {
            result += char(c);
        }
    }
    return result;
}

std::string randomText(std::mt19937_64& random, bool mayBeEmpty)
{
    static const std::vector<std::string> pieces = {"a", "Z", "0", "+", "-", ".", "_", "~", " ", "%", "/", "?", "#",
                                                    "&", "=", ":", "@", "[", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x99\x82"};
    std::string text;
    const std::size_t length = (mayBeEmpty ? 0 : 1) + random() % 6;
    for (std::size_t i = 0; i < length; ++i)
        text += pieces[random() % pieces.size()];
    return text;
}

TEST(URLGrammar, ReadsBackWhatWasEncoded)
{
    std::mt19937_64 random(20260115);
    for (int round = 0; round < 5000; ++round) {
        const std::string module = "m" + std::to_string(random() % 10);
        const std::string subject = randomText(random, false), verb = randomText(random, false);
        std::optional<std::string> object;
        if (random() % 2)
            object = randomText(random, false);
        std::optional<Payload> payload;
        std::string url = "coravelle://" + module + "/" + encoded(subject, random, "") + "/" + encoded(verb, random, "");
        if (object)
            url += "/" + encoded(*object, random, "");
        if (random() % 2) {
            payload.emplace();
            std::string query;
            const std::size_t items = 1 + random() % 4;
            for (std::size_t i = 0; i < items; ++i) {
                const std::string name = randomText(random, false);
                query += (i ? "&" : "") + encoded(name, random, "&=");
                std::optional<std::string> value;
                if (random() % 4) {
                    value = randomText(random, true);
                    query += "=" + encoded(*value, random, "&");
                }
                (*payload)[name] = value;
            }
            url += "?" + query;
        }
        SCOPED_TRACE(url);
        ASSERT_EQ(parseURLCommand(url), StringAction(Module(module), subject, verb, object, payload));
    }
}

} // namespace
