/*
 * Times the start-up on a scale that begins with the process. The first call creates the record,
 * which pairs a steady clock reading with the process's age; later times add the steady time
 * elapsed since. Mark and AddInside collect entries until Report writes them as one line and
 * closes the record. There is no lock, so these calls belong on one thread.
 */
#include "engine/app/StartupTimes.h"

#include "engine/core/Log.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace engine::startup {
namespace {

using Clock = std::chrono::steady_clock;

struct Step {
    // Only a view is kept, so the text must live until Report; a literal does.
    std::string_view what;
    double at; // ms since the process started
};
struct Inside {
    std::string_view what;
    double milliseconds;
};

// The process's age in milliseconds from its start time in /proc (kernel clock ticks since
// boot, so to a tick: 10 ms), 0 where that cannot be read.
double ProcessAge() {
    std::ifstream in("/proc/self/stat");
    std::string line;
    if (!std::getline(in, line)) return 0;
    // The name may hold brackets too, so the last ')' is the one that ends it.
    const auto close = line.rfind(')'); // the command name may hold spaces
    if (close == std::string::npos) return 0;
    // Skipping ") " puts the stream at field 3 of the line; the loop then reads fields 3 to 21,
    // which leaves field 22, the start time, as the next one.
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    for (int i = 3; i < 22 && fields >> field; ++i) {
    }
    unsigned long long startTicks = 0;
    if (!(fields >> startTicks)) return 0;
    timespec now{};
    // The start time is counted from boot, so the clock compared with it must count from boot too,
    // time asleep included.
    if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) return 0;
    const double ticksPerSecond = static_cast<double>(sysconf(_SC_CLK_TCK));
    // With 100 ticks per second, a clock of 12.5 s and a start at tick 1200 give 12500 - 12000 =
    // 500 ms.
    const double age = static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6 -
                       static_cast<double>(startTicks) * 1000.0 / ticksPerSecond;
    return age > 0 ? age : 0;
}

struct Record {
    Clock::time_point origin;
    double ageAtOrigin = 0;
    std::vector<Step> steps;
    std::vector<Inside> inside;
    bool reported = false;
    Record() : origin(Clock::now()), ageAtOrigin(ProcessAge()) {}
};

Record& TheRecord() {
    static Record record;
    return record;
}

} // namespace

double Now() {
    Record& r = TheRecord();
    return r.ageAtOrigin + std::chrono::duration<double, std::milli>(Clock::now() - r.origin).count();
}

void Mark(std::string_view what) {
    const double at = Now();
    if (!TheRecord().reported) TheRecord().steps.push_back({what, at});
}

void AddInside(std::string_view what, double milliseconds) {
    Record& r = TheRecord();
    if (r.reported) return;
    for (Inside& i : r.inside)
        if (i.what == what) {
            // Work of the same name is summed: 5 ms and then 7 ms show as one entry of 12 ms.
            i.milliseconds += milliseconds;
            return;
        }
    r.inside.push_back({what, milliseconds});
}

void Report() {
    Record& r = TheRecord();
    if (r.reported) return;
    // From here on Mark and AddInside drop what they are given.
    r.reported = true;
    std::ostringstream line;
    line.precision(1);
    line << std::fixed << "start-up to the first frame:";
    double last = 0;
    for (const Step& s : r.steps) {
        // Marks are ages of the process, so each step shows the difference from the one before:
        // marks at 40 and 100 print 40 and 60, with a total of 100.
        line << ' ' << s.what << ' ' << (s.at - last) << " ms,";
        last = s.at;
    }
    line << " total " << last << " ms";
    if (!r.inside.empty()) {
        line << " (of which";
        for (const Inside& i : r.inside)
            line << ' ' << i.what << ' ' << i.milliseconds << " ms" << (&i == &r.inside.back() ? "" : ",");
        line << ')';
    }
    log::Debug(line.str());
}

} // namespace engine::startup
