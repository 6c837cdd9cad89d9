// Reads any bytes as pasted tab-separated text, which never fails.
#include "FuzzSupport.h"

#include "formats/TabularImporter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Table table = TabularImporter().importTable(fuzz::bytes(data, size), TableFactory(), ImportOptions());
    (void)fuzz::tableTexts(table, true);
    return 0;
}
