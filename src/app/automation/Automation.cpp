/*
 * Answers one request line at a time in fixed stages: parse, check the envelope, find the
 * operation, check its argument names, run the handler, then look for failed level runs. The first
 * stage that fails ends the request with a Failure answer, so no handler runs until the checks
 * before it have passed. Errors raised inside frames take another path: the engine's error handler
 * collects them in frameErrors_, and a successful answer takes them along.
 */
#include "app/automation/Automation.h"

#include "app/automation/Ops.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace app {
namespace {

constexpr int kMaxDepth = 64; // deeper documents are refused before they can exhaust the stack
// Bounds the list when a component fails in every frame of a long step; further errors are still
// logged.
constexpr std::size_t kMaxFrameErrors = 100;

using Ordered = nlohmann::ordered_json;

// An indent of -1 keeps the JSON on one line, as the line protocol needs. Invalid UTF-8 is swapped
// for a replacement character, where the default would throw.
std::string Dump(const Ordered& answer) {
    return answer.dump(-1, ' ', false, Ordered::error_handler_t::replace);
}

// A null id leaves the key out, for requests that failed before their id could be read.
Automation::Answer Failure(const engine::Value* id, const std::string& error) {
    Ordered answer = Ordered::object();
    if (id) answer["id"] = *id;
    answer["ok"] = false;
    answer["error"] = error;
    return {Dump(answer), false};
}

// The parser's messages start with "[json.exception.parse_error.101] "; the rest is what matters.
std::string Readable(const std::exception& e) {
    std::string text = e.what();
    if (text.rfind("[json.exception.", 0) == 0)
        if (const auto close = text.find("] "); close != std::string::npos) text.erase(0, close + 2);
    return text.empty() ? "failed" : text;
}

engine::Value Parse(std::string_view line) {
    return engine::Value::parse(line, [](int depth, engine::Value::parse_event_t, engine::Value&) {
        if (depth > kMaxDepth)
            throw std::invalid_argument("nested deeper than " + std::to_string(kMaxDepth) + " levels");
        return true;
    });
}

} // namespace

Automation::Automation(engine::Engine& engine, engine::SettingsStore& store, double frameTime,
                       std::uint64_t seed)
    : engine_(engine), store_(store), frameTime_(frameTime), seed_(seed) {
    // The handler captures this, so the object must stay at one address, and the destructor has to
    // remove the handler before frameErrors_ goes away.
    engine_.SetErrorHandler([this](const std::string& where, const std::exception& error) {
        engine::log::Error(where, ": ", error.what());
        if (frameErrors_.size() < kMaxFrameErrors) frameErrors_.push_back(where + ": " + error.what());
    });
}

Automation::~Automation() { engine_.SetErrorHandler(nullptr); }

bool Automation::quitRequested() const { return engine::Application::quitRequested(); }

std::vector<std::string> Automation::TakeFrameErrors() { return std::exchange(frameErrors_, {}); }

Automation::Answer Automation::Refuse(const std::string& error) { return Failure(nullptr, error); }

Automation::Answer Automation::Handle(std::string_view line) {
    // The parser would take a NUL byte for the end of the line and ignore the rest.
    if (const auto nul = line.find('\0'); nul != std::string_view::npos)
        return Failure(nullptr, "malformed JSON: a NUL byte at offset " + std::to_string(nul));
    engine::Value request;
    try {
        request = Parse(line);
    } catch (const std::exception& e) {
        return Failure(nullptr, "malformed JSON: " + Readable(e));
    }
    if (!request.is_object()) return Failure(nullptr, "a request must be a JSON object");
    // Points into request, which must therefore stay alive and unchanged until the answer is
    // built.
    const engine::Value* id = request.contains("id") ? &request["id"] : nullptr;
    const auto op = request.find("op");
    if (op == request.end()) return Failure(id, "missing 'op'");
    if (!op->is_string()) return Failure(id, "'op' must be a string");
    const std::string name = op->get<std::string>();

    const OpTable& ops = OpTable::Global();
    // Asked before Find: an operation still waiting for its system may have no table entry and
    // would otherwise be called unknown.
    if (const char* system = ops.MissingSystem(name))
        return Failure(id,
                       name + ": not available (needs " + system + ", which this build does not have yet)");
    const OpSpec* spec = ops.Find(name);
    if (!spec) return Failure(id, "unknown op '" + name + "'");
    // A misspelt argument is refused by name rather than ignored, before the handler can act on
    // the others.
    for (const auto& [key, value] : request.items()) {
        if (key == "id" || key == "op") continue;
        if (std::find(spec->arguments.begin(), spec->arguments.end(), key) != spec->arguments.end()) continue;
        std::string accepted;
        for (const auto& a : spec->arguments)
            accepted += (accepted.empty() ? "" : ", ") + a;
        return Failure(id, name + ": unknown argument '" + key + "'" +
                               (accepted.empty() ? " (it takes none)" : " (it takes " + accepted + ")"));
    }

    engine::Value result;
    try {
        result = spec->handler(*this, Args(request));
    } catch (const std::exception& e) {
        return Failure(id, name + ": " + Readable(e));
    } catch (...) {
        // Catches what is not a std::exception, so that the caller still gets an answer.
        return Failure(id, name + ": failed");
    }
    // A level run that could not be built (during a load or the frames stepped) refuses the
    // request that led to it; the game is back in the menu.
    if (engine::Application::runFailures() != runFailuresSeen_) {
        // Remembered so that one failure refuses one request: with 1 counted and 0 seen this
        // request fails, and the next one finds 1 and 1. Comparing counts also tells apart two
        // failures with the same message.
        runFailuresSeen_ = engine::Application::runFailures();
        return Failure(id, name + ": " + engine::Application::runFailure());
    }
    // Keys keep the order in which they are added, so id and ok lead. A result that is not an
    // object adds nothing.
    Ordered answer = Ordered::object();
    if (id) answer["id"] = *id;
    answer["ok"] = true;
    if (result.is_object())
        for (const auto& [key, value] : result.items())
            answer[key] = value;
    if (!frameErrors_.empty()) answer["errors"] = TakeFrameErrors();
    return {Dump(answer), true};
}

} // namespace app
