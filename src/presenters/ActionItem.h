#pragma once

#include <cstdint>

// A command control of the document window (menu item, toolbar item, segment of a toolbar
// control, key binding) with the tag bits that say what it needs before it may be used.
// One rule, isEnabled, decides for all of them from a snapshot of the window's state.
struct ActionItem {
    // Bits of a tag. 1, 2 and 32 refine 4 and mean nothing without it.
    enum Requirement : std::int64_t {
        requiresBodyCells = 1,         // the selection does not start on the heading row
        requiresHeadingCell = 2,       // the selection starts on the heading row
        requiresSelection = 4,         // a selection inside the table
        requiresTwoColumns = 8,        // the grid shows at least two columns
        requiresTwoRows = 16,          // the grid shows at least two rows
        requiresAlignableContent = 32, // the selected cell holds text
    };
    using Tag = std::int64_t;

    enum class Kind { menuItem, toolbarItem, segmentedControl, keyBinding };

    Tag tag = 0;
    Kind kind = Kind::menuItem;
};

enum class SelectionKind {
    none,         // no selection inside the table
    bodyCells,    // a selection inside the table that does not start on the heading row
    headingCells, // a selection inside the table that starts on the heading row
};

// What the enabling rule reads of a window at one moment.
struct ActionItemState {
    bool showsContents = false;
    SelectionKind selectionKind = SelectionKind::none;
    std::uint64_t columnCount = 0;
    std::uint64_t rowCount = 0;
    bool isAlignableContentSelected = false;

    friend bool operator==(const ActionItemState&, const ActionItemState&) = default;
};

// Nothing is enabled while no table is shown; otherwise the tag's selection condition (heading
// before body cells before alignable content before any selection) and both count conditions
// must hold. The item's kind plays no part.
bool isEnabled(const ActionItemState& state, ActionItem::Tag tag);
inline bool isEnabled(const ActionItemState& state, const ActionItem& item) { return isEnabled(state, item.tag); }
