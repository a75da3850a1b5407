#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

// Progress of a background scene load; the loading panel reads it every frame.
struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
};

// How a registered scene is made. `build` creates its objects in the engine; `prepare`, when set,
// is the work a background load does ahead of the activation frame (parsing the scene's file), so
// that frame only builds objects. A scene read from a content file is engine::SceneFile(path).
struct SceneSource {
    std::function<void(Engine&)> build;
    std::function<void()> prepare;
};

// Screens are scenes registered by name and build index. A load requested during a frame takes
// effect at its end: every object that is not kept is destroyed, then the new scene is built.
class SceneManager {
public:
    using Builder = std::function<void(Engine&)>;

    explicit SceneManager(Engine& engine) : engine_(engine) {}

    void Register(std::string name, int buildIndex, SceneSource source);
    // A scene built by code (tests, tools).
    void Register(std::string name, int buildIndex, Builder builder);
    bool Has(std::string_view name) const;
    std::vector<std::string> names() const; // in build-index order

    // Throw std::invalid_argument naming the scene when it is not registered.
    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    // Does a background load's preparation (parsing the scene's file) now, ahead of the load:
    // a screen that waits for the player (the splash) prepares the next one meanwhile, so the
    // load itself only builds objects. Errors are logged and left to the load to report.
    void Prepare(std::string_view name);
    // Loads at once, outside the frame (start-up, automation, tests).
    void LoadSceneNow(std::string_view name);

    const std::string& activeSceneName() const { return active_; }
    int activeSceneIndex() const;
    bool loadPending() const { return !pending_.empty(); }

    // Called by the engine at the end of every frame.
    void PerformPendingLoad();
    // Called once per scene load after the new objects woke.
    void AddLoadedListener(std::function<void(const std::string&)> listener) {
        listeners_.push_back(std::move(listener));
    }

private:
    struct Entry {
        std::string name;
        int buildIndex;
        SceneSource source;
    };
    const Entry& Get(std::string_view name) const;

    Engine& engine_;
    std::vector<Entry> entries_;
    std::string active_;
    std::string pending_;
    std::shared_ptr<AsyncOperation> async_;
    int asyncFrames_ = 0;
    std::vector<std::function<void(const std::string&)>> listeners_;
};

} // namespace engine
