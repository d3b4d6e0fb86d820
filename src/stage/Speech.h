#pragma once
#include <memory>
#include <string>

namespace stage {

template <class T> class Immortal;

// Something that speaks texts aloud: the system's speech service, or a recorder in tests.
class Voice {
public:
    virtual ~Voice() = default;
    // `language` is a language tag ("en", "vi"); `interrupt` first drops what is still being
    // said (a reader's answer), otherwise the text waits its turn (moves said one after another).
    virtual void say(const std::string& text, const std::string& language, bool interrupt) = 0;
};

// The program's speech for players who cannot see the screen. Off until turned on; while off it
// says nothing and never starts the speech service. The system's voice is made on the first text
// said, unless one was set. Main thread.
class Speech {
public:
    static Speech* getInstance();

    // The player's setting, and the command line's switch that turns speech on for a run.
    void setEnabled(bool on) { enabled_ = on; }
    void setAlwaysOn(bool on) { alwaysOn_ = on; }
    bool isEnabled() const { return enabled_ || alwaysOn_; }
    // The voice texts go to (tests set a recorder); none: the system's voice again.
    void setVoice(std::unique_ptr<Voice> voice);
    // Line breaks and other control characters become spaces; nothing is said while off.
    void say(const std::string& text, const std::string& language, bool interrupt = false);

private:
    friend class Immortal<Speech>;
    Speech() = default;
    std::unique_ptr<Voice> voice_;
    bool enabled_ = false;
    bool alwaysOn_ = false;
    bool systemTried_ = false;
};

// Speech-dispatcher's voice (its library loaded when first needed, the service started by it),
// or none where it is not installed.
std::unique_ptr<Voice> makeSystemVoice();

} // namespace stage
