#pragma once

namespace engine {

// Runs at the very end of every frame of whichever engine is running, after the scene load. The
// settings store sits above the object model and installs here the hand-over of the frame's
// writes to its own thread, so that a frame's writes are stored together.
using FrameEndHook = void (*)();
void SetFrameEndHook(FrameEndHook hook);

} // namespace engine
