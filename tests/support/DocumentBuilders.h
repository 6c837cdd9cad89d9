#pragma once

#include "model/Document.h"

#include <cstdint>
#include <vector>

MarkdownTable markdownTable(Table table, MarkdownTableVariant variant = MarkdownTableVariant::defaultVariant());

// A Markdown document of the tables, with a line of text ("Text 0", "Text 1", ...) before each,
// the table at `selected` (from 0) selected.
Document markdownDocument(std::vector<Table> tables, std::int64_t selected = 0);

Document singleTableDocument(Table table);

// A Markdown document of one line of text.
Document noTableDocument();
