#pragma once

#include "shell/ShellServices.h"

#include <cstdint>

class AsksUser;
class DocumentFileWatcher;
class KnownFiles;
class OpensURLs;
class TableCellFontSizeController;

// What every document is given by its controller: the application's services, the questions
// and file dialogs, the opener of files in other programs, the cells' font size that all
// windows share, and from what size reading and saving go to a worker thread behind a progress
// dialog; the watcher of the documents' files, which hears nothing of a document's own writes,
// and what is known of each file on disk. Without the last, no change on disk is seen.
struct DocumentEnvironment {
    ShellServices shell;
    AsksUser& asks;
    OpensURLs& urls;
    TableCellFontSizeController& cellFontSize;
    std::uint64_t backgroundReadBytes = std::uint64_t(4) << 20;
    std::uint64_t backgroundWriteCells = std::uint64_t(1) << 20;
    DocumentFileWatcher* fileWatcher = nullptr;
    KnownFiles* knownFiles = nullptr;
};
