#pragma once

#include "render/Mixer.h"

#include <SDL.h>

namespace render {

// SDL's audio device feeding the mixer from its callback. When no sound device can be opened
// (no card, no server) SDL is restarted with its `dummy` driver: the game runs silent, never fails.
class AudioDevice {
public:
    AudioDevice() = default;
    ~AudioDevice();
    // Opens the device. The window calls it once its first frame is on screen: SDL tries its sound
    // drivers one after the other, which took 100 ms on a machine without a sound server. Until
    // then the mixer keeps the voices it is given and plays them from the moment it opens.
    void Start();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // The game thread changes voices only inside a Lock (the callback is on SDL's audio thread).
    class Lock {
    public:
        explicit Lock(AudioDevice& device) : device_(device) {
            if (device_.id_) SDL_LockAudioDevice(device_.id_);
        }
        ~Lock() {
            if (device_.id_) SDL_UnlockAudioDevice(device_.id_);
        }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        AudioDevice& device_;
    };

    Mixer& mixer() { return mixer_; }
    bool silent() const { return silent_; }
    const char* driver() const;

private:
    static void Callback(void* self, Uint8* stream, int bytes);
    bool Open();

    Mixer mixer_;
    SDL_AudioDeviceID id_ = 0;
    bool started_ = false;
    bool silent_ = false;
};

} // namespace render
