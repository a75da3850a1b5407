#pragma once

namespace render {

// Keeps the memory a frame frees for the next frame. The GL driver (a software rasteriser above
// all) takes and gives back large blocks every frame; by default the C library returns them to
// the system (trimming the heap's top, unmapping big blocks), so every frame faults the same pages
// in again. Called once before the window opens.
void KeepFreedMemoryForReuse();

} // namespace render
