#pragma once

namespace camera {

// The level run as the driving camera and the vehicle components see it. The gameplay controller
// sits above these folders, so it implements this view and publishes itself when it wakes
// (`camera::LevelRunHost::Publish(this)`); the base class withdraws it when it goes.
class LevelRunHost {
public:
    LevelRunHost() = default;
    LevelRunHost(const LevelRunHost&) = delete;
    LevelRunHost& operator=(const LevelRunHost&) = delete;
    virtual ~LevelRunHost();

    // The published host, or nullptr outside a level run.
    static LevelRunHost* current() { return current_; }
    static void Publish(LevelRunHost* host) {
        current_ = host;
        ++generation_;
    }
    // Changes with every publication and withdrawal, so views derived from the host (a cast to
    // a richer interface) can be cached until it changes.
    static unsigned generation() { return generation_; }

    virtual bool levelWon() const = 0;    // the run is won
    virtual bool levelLost() const = 0;   // the run is lost
    virtual int vehicleIndex() const = 0; // index of the player's vehicle in the vehicle list

private:
    static inline LevelRunHost* current_ = nullptr;
    static inline unsigned generation_ = 0;
};

} // namespace camera
