#include "platform/ScriptRunner.h"

#include "platform/DumpFormat.h"
#include "platform/ScriptLineReader.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <istream>
#include <ostream>
#include <sstream>

namespace platform {
namespace {

constexpr double kFramesPerSecond = 60;
constexpr const char* kEnded = "the app has ended";
constexpr const char* kStopped = "stopped by a quit signal";

double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::string quoted(const std::string& text) {
    return "\"" + escapeDumpText(clippedForMessage(text)) + "\"";
}

std::string tooLong() {
    return "a line longer than " + std::to_string(kMaxScriptLineBytes) + " bytes";
}

std::string formatSeconds(double seconds) {
    std::ostringstream text;
    text << seconds;
    return text.str();
}

} // namespace

ScriptRunner::ScriptRunner(ScriptTarget& target, std::ostream& out, RealSeconds realSeconds)
    : target_(target), out_(out),
      realSeconds_(realSeconds ? std::move(realSeconds) : RealSeconds(steadySeconds)) {}

void ScriptRunner::setStopRequested(std::function<bool()> stopRequested) {
    stopRequested_ = std::move(stopRequested);
}

std::string ScriptRunner::run(const ScriptCommand& command) {
    DesignPoint point{command.x, command.y};
    switch (command.verb) {
    case ScriptVerb::Tap:
        return tap(point);
    case ScriptVerb::Down:
        target_.touch(ScriptTouch::Down, point);
        return {};
    case ScriptVerb::Move:
        target_.touch(ScriptTouch::Move, point);
        return {};
    case ScriptVerb::Up:
        target_.touch(ScriptTouch::Up, point);
        return {};
    case ScriptVerb::TapSquare: {
        std::string error;
        auto centre = target_.squareCenter(command.text, &error);
        if (!centre) return error.empty() ? "no board" : error;
        return tap(*centre);
    }
    case ScriptVerb::TapText: {
        auto centre = target_.findText(command.text);
        if (!centre) return "no visible text " + quoted(command.text);
        return tap(*centre);
    }
    case ScriptVerb::KeyBack:
        target_.keyBack();
        return {};
    case ScriptVerb::Key:
        return target_.key(command.text);
    case ScriptVerb::Type:
        return target_.typeText(command.text);
    case ScriptVerb::TabTo:
        return target_.tabTo(command.text);
    case ScriptVerb::Wait:
        return waitSeconds(command.seconds);
    case ScriptVerb::Idle:
        return idle(command.seconds);
    case ScriptVerb::Shot:
        return target_.screenshot(command.text);
    case ScriptVerb::Dump:
        return dump(command.text);
    case ScriptVerb::ExpectText:
        return expectText(command.text);
    case ScriptVerb::ExpectScene:
        return expectScene(command.text);
    case ScriptVerb::Resize:
        return target_.resize(command.width, command.height);
    case ScriptVerb::Clipboard:
        out_ << target_.clipboardText() << "\n";
        return {};
    case ScriptVerb::SetClipboard:
        target_.setClipboardText(command.text);
        return {};
    case ScriptVerb::Kill:
        out_.flush();
        target_.kill();
        return {};
    }
    return "unsupported command";
}

std::string ScriptRunner::runUnlessEnded(const ScriptCommand& command) {
    if (target_.hasEnded()) return kEnded;
    return run(command);
}

// A tap lets one frame pass between press and release, and one after, so that what the
// release starts (a scene change) has happened before the next command.
std::string ScriptRunner::tap(DesignPoint point) {
    target_.touch(ScriptTouch::Down, point);
    target_.runFrame();
    target_.touch(ScriptTouch::Up, point);
    target_.runFrame();
    return {};
}

std::string ScriptRunner::waitSeconds(double seconds) {
    auto frames = static_cast<long>(std::lround(seconds * kFramesPerSecond));
    for (long i = 0; i < frames; ++i) {
        if (stopped()) return kStopped;
        target_.runFrame();
    }
    return {};
}

std::string ScriptRunner::idle(double maxSeconds) {
    double start = realSeconds_();
    while (!target_.isIdle()) {
        if (stopped()) return kStopped;
        if (realSeconds_() - start > maxSeconds) {
            std::string reason = target_.busyReason();
            return "still busy after " + formatSeconds(maxSeconds) + " s" +
                   (reason.empty() ? "" : ": " + reason);
        }
        target_.runFrame();
    }
    return {};
}

std::string ScriptRunner::dump(const std::string& path) {
    std::string tree = target_.dump();
    if (path.empty()) {
        out_ << tree;
        return {};
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << tree;
    file.close();
    if (!file) return "cannot write " + quoted(path);
    return {};
}

std::string ScriptRunner::expectText(const std::string& text) {
    if (target_.findText(text)) return {};
    return "no visible text " + quoted(text);
}

std::string ScriptRunner::expectScene(const std::string& name) {
    std::string running = target_.sceneName();
    if (running == name) return {};
    return "the running scene is " + (running.empty() ? std::string("none") : running) + ", not " +
           name;
}

int ScriptRunner::runFile(std::istream& in, std::ostream& err) {
    int number = 0;
    for (std::string text; !stopped();) {
        const ScriptRead read = readScriptLine(in, text);
        if (read == ScriptRead::END) break;
        ++number;
        if (read == ScriptRead::TOO_LONG) {
            out_.flush();
            err << "line " << number << ": " << tooLong() << std::endl;
            return 1;
        }
        ScriptLine line = parseScriptLine(text);
        std::string error = line.command ? runUnlessEnded(*line.command) : line.error;
        if (stopped()) break;
        if (!error.empty()) {
            out_.flush();
            err << "line " << number << ": " << error << std::endl;
            return 1;
        }
    }
    out_.flush();
    return 0;
}

int ScriptRunner::runInteractive(std::istream& in) {
    // A quit signal also interrupts the read, which then fails like the end of the input.
    for (std::string text; !stopped();) {
        const ScriptRead read = readScriptLine(in, text);
        if (read == ScriptRead::END) break;
        // The rest of such a line would pass for commands: the session ends here.
        if (read == ScriptRead::TOO_LONG) {
            out_ << "error: " << tooLong() << std::endl;
            return 1;
        }
        ScriptLine line = parseScriptLine(text);
        if (line.isEmpty()) continue;
        if (line.command && line.command->verb == ScriptVerb::Kill) {
            // The answer comes first: the process ends inside kill().
            out_ << "ok" << std::endl;
            target_.kill();
            continue;
        }
        std::string error = line.command ? runUnlessEnded(*line.command) : line.error;
        if (stopped()) break;
        if (error.empty())
            out_ << "ok" << std::endl;
        else
            out_ << "error: " << error << std::endl;
        if (target_.hasEnded()) break;
    }
    return 0;
}

} // namespace platform
