/*
 * Prefaults a buffer's whole pages through one Linux madvise call, compiling to a no-op where that
 * request is unavailable.
 */
#include "platform/render/FreshPages.h"

#include <cstdint>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#include <unistd.h>
#endif

void BringInWritable(void* data, std::size_t bytes, std::size_t leastPages) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__) && defined(MADV_POPULATE_WRITE)
    static const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto p = reinterpret_cast<std::uintptr_t>(data);
    // Rounds inwards to whole pages: with 4096-byte pages, 5000 bytes at 4000 give 4096 to 8192.
    const std::uintptr_t begin = (p + page - 1) / page * page, end = (p + bytes) / page * page;
    // Testing end > begin first keeps the unsigned difference from wrapping when no whole page
    // fits.
    if (data && page > 0 && end > begin && end - begin >= leastPages * page)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);  // an old kernel refuses: no matter
#else
    (void)data, (void)bytes, (void)leastPages;
#endif
}
