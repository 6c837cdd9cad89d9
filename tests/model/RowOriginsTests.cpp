#include "model/RowOrigins.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using Expected = std::vector<std::optional<RowOrigins::Origin>>;

void expectOrigins(const RowOrigins& origins, const Expected& expected)
{
    ASSERT_EQ(origins.rowCount(), expected.size());
    for (std::size_t r = 0; r < expected.size(); ++r)
        ASSERT_EQ(origins.origin(Index(r + 1)), expected[r]) << "row " << r + 1;
}

// A span that names bytes: whether there are rows to track needs them, what they are does not.
SourceSpan someSpan()
{
    static const auto owner = std::make_shared<int>(0);
    return SourceSpan{std::shared_ptr<const SourceBytes>(owner, reinterpret_cast<const SourceBytes*>(owner.get()))};
}

TEST(RowOrigins, withoutSourceNoRowHasAnOrigin)
{
    RowOrigins origins;
    origins.insertRows(Index(1), 3);
    origins.markEdited(Index(1));
    EXPECT_EQ(origins.origin(Index(1)), std::nullopt);
}

// Random edits of many rows across chunk boundaries agree with a plain list of origins, and a copy
// made before them keeps its own.
TEST(RowOrigins, followEditsAsAPlainListWould)
{
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        const std::uint64_t rows = std::uniform_int_distribution<std::uint64_t>(0, 20000)(random);
        RowOrigins origins(someSpan(), rows, 1);
        Expected expected;
        for (std::uint64_t r = 0; r < rows; ++r)
            expected.push_back(RowOrigins::Origin{r + 1, false});
        const RowOrigins before = origins;
        const Expected expectedBefore = expected;
        for (int step = 0; step < 200; ++step) {
            const std::uint64_t size = expected.size();
            const std::uint64_t at = std::uniform_int_distribution<std::uint64_t>(1, size + 1)(random);
            switch (random() % 6) {
            case 0: {
                const std::uint64_t count = random() % 3 == 0 ? std::uniform_int_distribution<std::uint64_t>(65, 9000)(random) : 1 + random() % 3;
                origins.insertRows(Index(at), count);
                expected.insert(expected.begin() + std::ptrdiff_t(at - 1), count, std::nullopt);
                break;
            }
            case 1:
                if (at <= size) {
                    origins.removeRow(Index(at));
                    expected.erase(expected.begin() + std::ptrdiff_t(at - 1));
                }
                break;
            case 2:
                if (at <= size) {
                    origins.markEdited(Index(at));
                    if (expected[at - 1])
                        expected[at - 1]->edited = true;
                }
                break;
            case 3:
                if (at <= size && random() % 10 == 0) {
                    const std::uint64_t last = std::uniform_int_distribution<std::uint64_t>(at, size)(random);
                    origins.cutRows(Index(at), Index(last));
                    expected = Expected(expected.begin() + std::ptrdiff_t(at - 1), expected.begin() + std::ptrdiff_t(last));
                }
                break;
            default:
                // A row taken out and put back with its origin, as an undone removal does.
                if (at <= size && expected[at - 1]) {
                    const RowOrigins::Origin origin = *expected[at - 1];
                    origins.removeRow(Index(at));
                    origins.insertRows(Index(at), 1);
                    origins.restore(Index(at), origin);
                }
                break;
            }
        }
        expectOrigins(origins, expected);
        expectOrigins(before, expectedBefore);
    }
}

} // namespace
