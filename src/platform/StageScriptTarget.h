#pragma once
#include "platform/ScriptTarget.h"

namespace platform {

// The script target over the running Director. Headless, a frame is one virtual 1/60 s, paced
// to real time while the app reports work (an engine search); in a
// window a frame also handles window events and waits for the frame interval; closing the
// window fires the app's did-enter-background hook and ends the app. kill() ends the process
// with status 0 without saving. Main thread only.
class StageScriptTarget : public ScriptTarget {
public:
    void touch(ScriptTouch phase, DesignPoint point) override;
    void keyBack() override;
    std::string key(const std::string& name) override;
    std::string typeText(const std::string& text) override;
    std::string tabTo(const std::string& text) override;
    // The focused widget shows the text ("board": it takes typed moves).
    bool focusShows(const std::string& text);
    // How many widgets of the running screen Tab goes round.
    std::size_t focusCount();
    void runFrame() override;
    bool isIdle() override;
    std::string busyReason() override;
    std::optional<DesignPoint> squareCenter(const std::string& square, std::string* error) override;
    std::optional<DesignPoint> findText(const std::string& text) override;
    std::string sceneName() override;
    std::string screenshot(const std::string& path) override;
    std::string resize(int width, int height) override;
    std::string dump() override;
    std::string clipboardText() override;
    void setClipboardText(const std::string& text) override;
    bool hasEnded() override;
    void kill() override;
};

} // namespace platform
