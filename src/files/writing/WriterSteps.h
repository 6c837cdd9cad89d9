#pragma once

#include "files/writing/FileWriting.h"

namespace filewriting {

// The step of the write is reached: tells the hook a test set (see setWriterStepHook).
void reached(WriterStep step);

} // namespace filewriting
