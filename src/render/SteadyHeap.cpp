#include "render/SteadyHeap.h"

#include <malloc.h>

namespace render {

void KeepFreedMemoryForReuse() {
    // Blocks up to the library's largest threshold come from the heap and stay there when freed;
    // the heap's top is given back only beyond what a few frames' buffers take.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
}

} // namespace render
