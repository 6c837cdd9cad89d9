#pragma once

#include "documents/SerializerRenderOptions.h"
#include "settings/AppSettings.h"
#include "state/DocumentState.h"

#include <string>

// The selected table alone, as a copy of it reads: the HTML table element or the LaTeX table,
// rendered with the options of that format; empty without a table. Options of any other
// format throw SerializerRenderOptions::Error. The HTML table's row backgrounds and column
// prefix come from `settings`.
std::string selectedTableText(const DocumentState& state, const SerializerRenderOptions& renderOptions,
                              const AppSettings& settings);
