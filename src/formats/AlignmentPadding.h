#pragma once

#include "model/ColumnMetadata.h"
#include "utilities/StringPadding.h"

// The side on which a column's cell texts are padded: left and unspecified columns keep their
// text at the left (spaces after it), right columns at the right, centred ones in the middle.
inline StringPadding paddingForAlignment(Alignment alignment)
{
    switch (alignment) {
    case Alignment::right:
        return StringPadding::left;
    case Alignment::center:
        return StringPadding::center;
    case Alignment::unspecified:
    case Alignment::left:
        break;
    }
    return StringPadding::right;
}
