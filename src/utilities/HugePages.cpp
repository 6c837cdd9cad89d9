#include "utilities/HugePages.h"

#include <cstdint>

#include <sys/mman.h>

void adviseHugePages(void* data, std::size_t size)
{
#ifdef MADV_HUGEPAGE
    if (size < hugePageAdviceMinimum)
        return;
    constexpr std::uintptr_t hugePage = std::uintptr_t(2) << 20;
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (start + hugePage - 1) & ~(hugePage - 1);
    const std::uintptr_t end = (start + size) & ~(hugePage - 1);
    // Advice only: a kernel that refuses it leaves the memory as it was.
    if (end > first)
        madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#else
    (void)data;
    (void)size;
#endif
}

void resizeFreshText(std::string& text, std::size_t size)
{
    if (text.capacity() < size) {
        text.reserve(size);
        adviseHugePages(text.data(), text.capacity());
    }
    text.resize(size);
}
