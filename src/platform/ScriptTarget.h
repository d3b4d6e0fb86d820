#pragma once
#include <optional>
#include <string>

namespace platform {

// A point in design units, origin at the bottom left.
struct DesignPoint {
    float x = 0, y = 0;
};

enum class ScriptTouch { Down, Move, Up };

// What the script runner drives: the running app. Methods that can fail return an error text,
// empty on success. Main thread only.
class ScriptTarget {
public:
    virtual ~ScriptTarget() = default;

    virtual void touch(ScriptTouch phase, DesignPoint point) = 0;
    virtual void keyBack() = 0;
    // A named key (see keyPressNamed) going down and up; an error text when it has none.
    virtual std::string key(const std::string& /*name*/) { return "no keyboard"; }
    // Tab until the focus is on a widget showing this text or picture, or on the board for
    // "board"; an error when a round of the screen's widgets finds none.
    virtual std::string tabTo(const std::string& /*text*/) { return "no keyboard"; }
    // Text typed on the keyboard, one character after another.
    virtual std::string typeText(const std::string& /*text*/) { return "no keyboard"; }
    // Runs one frame of 1/60 s.
    virtual void runFrame() = 0;
    // True when no finite action runs, no scene change is pending and the app reports no work.
    virtual bool isIdle() = 0;
    // What keeps the app from being idle, in a few words; "" when nothing or unknown.
    virtual std::string busyReason() { return {}; }
    // The centre of a square on the current board, or why there is none.
    virtual std::optional<DesignPoint> squareCenter(const std::string& square,
                                                    std::string* error) = 0;
    // The centre of the topmost visible label or button title showing exactly this text.
    virtual std::optional<DesignPoint> findText(const std::string& text) = 0;
    virtual std::string sceneName() = 0;
    virtual std::string screenshot(const std::string& path) = 0;
    // Gives the frame a new size in pixels, as resizing the window does.
    virtual std::string resize(int /*width*/, int /*height*/) { return "cannot resize"; }
    // The running scene's tree, one node a line, each line ending in a line break.
    virtual std::string dump() = 0;
    // The text the app last put on the clipboard.
    virtual std::string clipboardText() = 0;
    // Puts a text on the clipboard, as another program would.
    virtual void setClipboardText(const std::string& text) = 0;
    // True once the app has ended (its last scene popped, or the window closed).
    virtual bool hasEnded() = 0;
    // Ends the process at once: no save, no cleanup.
    virtual void kill() = 0;
};

} // namespace platform
