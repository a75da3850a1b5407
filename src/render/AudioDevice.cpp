/*
 * Opens a stereo float stream whose callback has the mixer fill each buffer on SDL's audio thread.
 * Start does its work once, trying the real drivers first and the dummy one after; the destructor
 * does nothing unless Start ran.
 */
#include "render/AudioDevice.h"

#include "engine/core/Log.h"

#include <span>

namespace render {

void AudioDevice::Start() {
    if (started_) return;
    // Set before the attempt, so a failed opening is not tried again.
    started_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Open()) return;
    engine::log::Info("no sound device (", SDL_GetError(), "); playing silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    silent_ = true;
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && !Open())
        engine::log::Warning("even the dummy audio driver failed: ", SDL_GetError());
}

AudioDevice::~AudioDevice() {
    if (!started_) return;
    if (id_) SDL_CloseAudioDevice(id_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioDevice::Open() {
    SDL_AudioSpec want{};
    want.freq = Mixer::kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &AudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0); // SDL converts to the device's own format
    if (!id_) return false;
    // SDL opens devices paused; the callback runs only from here.
    SDL_PauseAudioDevice(id_, 0);
    return true;
}

const char* AudioDevice::driver() const {
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "none";
}

void AudioDevice::Callback(void* self, Uint8* stream, int bytes) {
    auto* device = static_cast<AudioDevice*>(self);
    // SDL counts bytes: 1024 frames of two 4-byte floats are 8192 bytes, or 2048 samples.
    device->mixer_.Mix(
        std::span<float>(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / sizeof(float)));
}

} // namespace render
