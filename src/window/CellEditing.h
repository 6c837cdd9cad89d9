#pragma once

#include "model/CellData.h"
#include "model/Coordinates.h"

#include <optional>
#include <string>
#include <string_view>

class TableViewModel;

// What may be typed into a cell's editor.
enum class EditingConfiguration { text, integer, real, boolean, none };

EditingConfiguration editingConfigurationOf(CellData::Kind kind);

// Whether an insertion (typed, pasted or from an input method) holds only what an editor of the
// configuration can take, given the whole text it leaves in the editor: anything for text; ASCII
// digits and a sign for integers; for reals also "e", "E" and a decimal mark (a full stop or a
// comma) while the text holds no other mark; nothing for booleans. An empty insertion (a deletion)
// is always allowed. The editor refuses an insertion that is not allowed as a whole and says so.
bool allowsInsertion(EditingConfiguration configuration, std::u16string_view inserted, std::u16string_view resultingText);

// How editing a cell begins: an editor for texts and numbers, a toggle for booleans (a typed
// character other than a space is refused). A typed character a number cannot take is refused. An empty or null cell is edited as the kind of its
// column's nearest value (its editing template) without storing anything yet.
struct CellEditStart {
    enum class Kind { openEditor, toggle, refuse };
    Kind kind = Kind::refuse;
    EditingConfiguration configuration = EditingConfiguration::none;
    // The value the cell holds, and a value of the kind the edited text is read as.
    CellData previous;
    CellData kindTemplate;
    // The editor's first text; for a toggle, the value to store.
    std::string editorText;
    CellData toggledValue;

    static CellEditStart of(const TableViewModel& viewModel, Coordinates cell, const std::optional<std::string>& typedText);
};

// What committing an edited text stores: nothing when the value would not change (blank text
// in an empty cell, "null" in a null cell, the same value), or the text read as the template's
// kind (a real as readTypedReal reads it); a text that does not read as that kind (letters in a
// number, a number that overflows) is refused and nothing is stored.
struct CellCommit {
    enum class Kind { nothing, store, refuse };
    Kind kind = Kind::nothing;
    CellData value;

    static CellCommit of(const CellData& previous, const CellData& kindTemplate, std::string_view text);
};

// Strict readings of an edited text: an optional sign and digits (that fit 64 bits); for reals
// also a fraction and an exponent, and the result must be finite.
std::optional<std::int64_t> readInteger(std::string_view text);
std::optional<double> readReal(std::string_view text);
// A real as typed into a cell: as readReal, with a comma as the decimal mark when the text has
// no full stop ("1,5" is 1.5); a second mark does not read ("2.5,5", "1,5,5").
std::optional<double> readTypedReal(std::string_view text);
