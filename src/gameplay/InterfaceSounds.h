#pragma once

namespace gameplay {

// The interface sound player of the process (the sound manager of the front end registers
// itself here when it wakes). Buttons of the gameplay screen play their sounds through it; with
// no player registered the sounds are skipped.
class InterfaceSounds {
public:
    virtual ~InterfaceSounds();
    virtual void PlayOneShotClip() = 0;   // click
    virtual void BackOneShotClip() = 0;   // back
    virtual void AcceptOneShotClip() = 0; // accept and continue

    static InterfaceSounds* current() { return current_; }
    static void Register(InterfaceSounds* player) { current_ = player; }

    static void Click() {
        if (current_) current_->PlayOneShotClip();
    }
    static void Back() {
        if (current_) current_->BackOneShotClip();
    }
    static void Accept() {
        if (current_) current_->AcceptOneShotClip();
    }

private:
    static inline InterfaceSounds* current_ = nullptr;
};

} // namespace gameplay
