#include "stage/Speech.h"

#include "stage/Immortal.h"

namespace stage {

Speech* Speech::getInstance() {
    static Immortal<Speech> speech;
    return &speech.get();
}

void Speech::setVoice(std::unique_ptr<Voice> voice) {
    voice_ = std::move(voice);
    systemTried_ = voice_ != nullptr;
}

void Speech::say(const std::string& text, const std::string& language, bool interrupt) {
    if (!isEnabled() || text.empty()) return;
    if (!voice_ && !systemTried_) {
        systemTried_ = true;
        voice_ = makeSystemVoice();
    }
    if (!voice_) return;
    std::string clean = text;
    for (char& c : clean)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    voice_->say(clean, language, interrupt);
}

} // namespace stage
