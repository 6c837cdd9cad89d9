#pragma once

#include "model/ColumnMetadata.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

// How every reader describes a column to the table factory: its heading, its alignment and
// its cells from row 1 on.
struct NewColumn {
    // One cell: text, int, double, boolean, empty or null (in this order).
    struct Cell {
        struct Empty { friend bool operator==(Empty, Empty) = default; };
        struct Null { friend bool operator==(Null, Null) = default; };
        std::variant<std::string, std::int64_t, double, bool, Empty, Null> value = Empty{};

        static Cell text(std::string s) { return {std::move(s)}; }
        static Cell integer(std::int64_t i) { return {i}; }
        static Cell real(double d) { return {d}; }
        static Cell boolean(bool b) { return {b}; }
        static Cell empty() { return {Empty{}}; }
        static Cell null() { return {Null{}}; }
        friend bool operator==(const Cell&, const Cell&) = default;
    };

    ColumnHeading heading;
    Alignment alignment = Alignment::unspecified;
    std::vector<Cell> rows;
};
