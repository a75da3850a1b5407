/*
 * Keeps a list of named scenes and swaps the active one. LoadScene and LoadSceneAsync only record
 * a pending name; PerformPendingLoad acts on it later, at once for a plain load or after a few
 * calls for a background one, and both end in LoadSceneNow. One request is held at a time, so a
 * newer one replaces it.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {
constexpr int kAsyncFrames = 3; // a background load reports progress over this many frames
}

void SceneManager::Register(std::string name, int buildIndex, SceneSource source) {
    entries_.push_back({std::move(name), buildIndex, std::move(source)});
}

void SceneManager::Register(std::string name, int buildIndex, Builder builder) {
    Register(std::move(name), buildIndex, SceneSource{std::move(builder), {}});
}

bool SceneManager::Has(std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
}

std::vector<std::string> SceneManager::names() const {
    std::vector<const Entry*> sorted;
    sorted.reserve(entries_.size());
    for (const Entry& e : entries_)
        sorted.push_back(&e);
    std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->buildIndex < b->buildIndex; });
    std::vector<std::string> out;
    out.reserve(sorted.size());
    for (auto* e : sorted)
        out.push_back(e->name);
    return out;
}

const SceneManager::Entry& SceneManager::Get(std::string_view name) const {
    for (const Entry& e : entries_)
        if (e.name == name) return e;
    throw std::invalid_argument("there is no scene named '" + std::string(name) + "'");
}

int SceneManager::activeSceneIndex() const {
    for (const Entry& e : entries_)
        if (e.name == active_) return e.buildIndex;
    return -1;
}

void SceneManager::LoadScene(std::string_view name) {
    // Get throws before anything changes, so an unknown name leaves an earlier request standing.
    pending_ = Get(name).name;
    // Drops any background load in progress; the handle its caller holds is no longer updated.
    async_.reset();
}

void SceneManager::LoadScene(int buildIndex) {
    for (const Entry& e : entries_)
        if (e.buildIndex == buildIndex) return LoadScene(e.name);
    throw std::invalid_argument("there is no scene with build index " + std::to_string(buildIndex));
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    const Entry& entry = Get(name);
    pending_ = entry.name;
    async_ = std::make_shared<AsyncOperation>();
    asyncFrames_ = 0;
    Prepare(entry.name);
    return async_;
}

void SceneManager::Prepare(std::string_view name) {
    const Entry& entry = Get(name);
    if (!entry.source.prepare) return;
    try {
        entry.source.prepare();
    } catch (const std::exception& e) {
        log::Error("scene '", entry.name, "': ", e.what());
    }
}

void SceneManager::PerformPendingLoad() {
    if (pending_.empty()) return;
    if (async_) {
        ++asyncFrames_;
        // Progress reads 0.3, 0.6, 0.9 over three calls, then stays at 0.9 until activation is
        // allowed and the scene is built.
        async_->progress = std::min(0.9f, 0.9f * static_cast<float>(asyncFrames_) / kAsyncFrames);
        if (asyncFrames_ < kAsyncFrames || !async_->allowSceneActivation) return;
    }
    // Cleared before building, so that a LoadScene call made while the new scene is built survives
    // for the next PerformPendingLoad.
    const std::string name = std::exchange(pending_, {});
    LoadSceneNow(name);
    if (async_) {
        async_->progress = 1;
        async_->isDone = true;
        async_.reset();
    }
}

void SceneManager::LoadSceneNow(std::string_view name) {
    // Looked up before unloading, so an unknown name throws while the current scene is still
    // intact.
    const Entry& entry = Get(name);
    engine_.UnloadSceneObjects();
    // Set before build so that code run during building already sees the new scene's name.
    active_ = entry.name;
    entry.source.build(engine_);
    engine_.NotifySceneLoaded();
    for (auto& listener : listeners_)
        listener(active_);
}

} // namespace engine
