#pragma once

namespace engine::ui {

// The interface sound player of the process: the game's sound manager registers itself here when
// it wakes, and every screen's buttons (and the ad layer's panels, below the game's screens) play
// their click, back and accept sounds through it; with no player registered the sounds are skipped.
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

} // namespace engine::ui
