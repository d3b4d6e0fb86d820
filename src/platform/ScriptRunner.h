#pragma once
#include "platform/ScriptCommand.h"
#include "platform/ScriptTarget.h"

#include <functional>
#include <iosfwd>
#include <string>

namespace platform {

// Runs --script commands against a target. Main thread only; the target must outlive it.
class ScriptRunner {
public:
    // Real seconds since an arbitrary start; bounds `idle` (the frame clock may be virtual).
    using RealSeconds = std::function<double()>;

    ScriptRunner(ScriptTarget& target, std::ostream& out, RealSeconds realSeconds = {});

    // Once this turns true (a quit signal), the running command and the script stop at the next
    // frame and the run ends as a success: the program is leaving, not failing.
    void setStopRequested(std::function<bool()> stopRequested);

    // Runs one command; returns the error text, empty on success. Text the command prints
    // (dump without a file) goes to out.
    std::string run(const ScriptCommand& command);

    // A script file: stops at the first failing line and reports "LINE: REASON" on err.
    // Returns the process exit status (0 or 1).
    int runFile(std::istream& in, std::ostream& err);

    // Step by step from standard input: answers each command with "ok" or "error: REASON".
    // Returns 0 when the input ends or the app has ended, 1 after a line too long to read.
    int runInteractive(std::istream& in);

private:
    // Refuses commands once the app has ended.
    std::string runUnlessEnded(const ScriptCommand& command);
    bool stopped() const { return stopRequested_ && stopRequested_(); }
    std::string tap(DesignPoint point);
    std::string waitSeconds(double seconds);
    std::string idle(double maxSeconds);
    std::string dump(const std::string& path);
    std::string expectText(const std::string& text);
    std::string expectScene(const std::string& name);

    ScriptTarget& target_;
    std::ostream& out_;
    RealSeconds realSeconds_;
    std::function<bool()> stopRequested_;
};

} // namespace platform
