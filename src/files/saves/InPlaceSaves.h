#pragma once

// The records of saves written over the file itself, by job: what a save is and its record
// (InPlaceSave), the folder they are kept in, the record's text, the record the writer makes
// while it rewrites a file, the records a start finds and what is done with their copies, what
// the recorded name leads to now. The restore of a copy, which writes through the file writer,
// is files/restore/CopyRestore.h.
#include "files/saves/InPlaceSave.h"
#include "files/saves/InPlaceSaveRecord.h"
#include "files/saves/RecordedFile.h"
#include "files/saves/SaveRecordsFolder.h"
#include "files/saves/UnfinishedSaves.h"
