#pragma once

#include "model/ColumnMetadata.h"

// How the grid aligns the texts of a column.
enum class AlignmentViewModel { left, center, right };

// A column's own alignment as the grid shows it; unspecified takes the default (left, or
// right under a right-to-left layout).
inline AlignmentViewModel alignmentViewModel(Alignment alignment, AlignmentViewModel defaultAlignment)
{
    switch (alignment) {
    case Alignment::left: return AlignmentViewModel::left;
    case Alignment::right: return AlignmentViewModel::right;
    case Alignment::center: return AlignmentViewModel::center;
    case Alignment::unspecified: break;
    }
    return defaultAlignment;
}
