// record and record.stop: a level run recorded from its start, for --replay to check.
#include "app/Play.h"
#include "app/automation/Automation.h"
#include "app/automation/Ops.h"
#include "app/automation/PlayArgs.h"
#include "app/replay/ReplayRun.h"

namespace app {
namespace {

replay::RecordingSession* Current(Automation& a) {
    return static_cast<replay::RecordingSession*>(a.KeptBy("record").get());
}

// Starts the level as `play` does and records it until record.stop or the end of the session.
engine::Value Record(Automation& a, const Args& args) {
    const std::string file = args.String("file");
    if (file.empty()) throw RequestError("'file' is empty");
    if (Current(a)) throw RequestError("a recording is running: stop it with record.stop first");
    const PlaySpec spec = ReadPlaySpec(args);
    auto session = std::make_shared<replay::RecordingSession>(a.engine(), a.store(), file, spec, a.seed(),
                                                              a.frameTime());
    StartPlay(a.engine(), a.store(), spec);
    session->Begin();
    a.KeptBy("record") = session;
    return {{"file", file}};
}

engine::Value Stop(Automation& a, const Args&) {
    replay::RecordingSession* session = Current(a);
    if (!session) throw RequestError("no recording is running");
    std::shared_ptr<void> kept = std::move(a.KeptBy("record"));
    try {
        const replay::Recording& written = session->Stop();
        return {
            {"frames", written.frames}, {"seconds", written.checkpoints.size()}, {"bytes", session->bytes()}};
    } catch (const replay::ReplayError& e) {
        throw RequestError(e.what());
    }
}

const OpRegistration kRecord{{"record", {"file", "type", "submode", "level", "vehicle"}, Record}};
const OpRegistration kStop{{"record.stop", {}, Stop}};

} // namespace
} // namespace app
