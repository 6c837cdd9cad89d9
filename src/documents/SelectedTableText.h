#pragma once

#include "documents/SerializerRenderOptions.h"
#include "state/DocumentState.h"

#include <string>

// The selected table alone, as a copy of it reads: the HTML table element or the LaTeX table,
// rendered with the options of that format; empty without a table. Options of any other
// format throw SerializerRenderOptions::Error.
std::string selectedTableText(const DocumentState& state, const SerializerRenderOptions& renderOptions);
