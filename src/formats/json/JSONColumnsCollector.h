#pragma once

#include "formats/TableFactory.h"
#include "formats/json/CanonicalKeyIndex.h"
#include "formats/json/JSONObjectView.h"

#include <cstdint>
#include <string>
#include <vector>

namespace json {

// Gathers the objects of a JSON array into table columns, one object a row: every distinct key
// becomes a column headed by the key as it was first met, columns stand in the order in which
// their keys first appear over the whole array, and each member becomes a cell of its own kind
// (string text, int, double, boolean, null). A key that an object lacks leaves its cell empty:
// nothing is stored there, unlike a member whose value is null. Keys are the same key when they
// are canonically equivalent, as within an object.
//
// The cells go straight into column storage, so a long array costs no value per cell on the
// way. The object's texts are copied, so they need not outlive the call.
class JSONColumnsCollector {
public:
    // The objects must be handed over in the order one reader read them: where an object repeats
    // the keys of the one before, the columns found for those places are taken as they are.
    void appendRow(const JSONObjectView& object);

    std::uint64_t rowCount() const { return rowCount_; }
    std::size_t columnCount() const { return columns_.size(); }
    // The columns in order, each as long as the array; the collector is empty afterwards.
    std::vector<BuiltColumn> build();

private:
    struct Column {
        std::string key;
        ColumnDataBuilder cells;
    };

    std::size_t columnOf(std::string_view key, std::size_t position);

    std::vector<Column> columns_;
    CanonicalKeyIndex<std::string> index_;
    // Rows mostly repeat the keys of the row before in the same order: the column found for
    // each member position last time settles most keys with one comparison, without
    // normalising or hashing them.
    std::vector<std::size_t> columnAtPosition_;
    std::string canonicalStorage_;
    std::uint64_t rowCount_ = 0;
};

} // namespace json
