#pragma once

#include "model/Table.h"

#include <string>
#include <vector>

namespace json {

// The member keys under which a table's columns are written, one per column in column order,
// distinct under canonical equivalence among the columns that write anything, so that no cell
// is lost on writing: reading an object keeps only the last of the members with one key.
//
// Only columns with at least one non-empty cell (null counts) take part; a column without any
// writes no member and keeps its heading as its key. Of the taking part:
// 1. every column whose heading (the empty text when it has none) no earlier column has
//    claimed claims it and is written under its heading unchanged;
// 2. every other column, in column order, is written under its heading followed by a space and
//    the smallest number from 2 on that gives a key not yet claimed, or under that number alone
//    when its heading is empty, and claims that key. Numbers of one heading go on rising from
//    where the previous column of that heading stopped.
// So columns "A", "A", "A 2" and three without heading are written as "A", "A 3", "A 2", "",
// "2" and "3".
std::vector<std::string> columnKeys(const Table& table);

} // namespace json
