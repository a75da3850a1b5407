#pragma once

namespace ads {

// Pays a reward at most once per showing: armed when an advert is shown, taken by the first reward
// reported for it. A network that reports the reward twice, or late, pays nothing more.
class RewardLatch {
public:
    void Arm() { armed_ = true; }
    bool Take() {
        const bool was = armed_;
        armed_ = false;
        return was;
    }

private:
    bool armed_ = false;
};

} // namespace ads
