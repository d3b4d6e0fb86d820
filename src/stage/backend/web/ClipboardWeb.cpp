#include "stage/Clipboard.h"
#include "stage/Immortal.h"

#include <cstdlib>
#include <emscripten.h>

namespace stage {

// The page's clipboard (navigator.clipboard) is asynchronous: the page keeps the last text it
// read (on each touch, when the browser allows it, and on a paste) and writes ours at once.
Clipboard* Clipboard::getInstance() {
    static Immortal<Clipboard> clipboard;
    return &clipboard.get();
}

bool Clipboard::setText(const std::string& text) {
    last_ = memory_ = text;
    return EM_ASM_INT({ return chessPage.copyText(UTF8ToString($0)) ? 1 : 0; }, text.c_str()) != 0;
}

std::string Clipboard::getText() const {
    char* text = reinterpret_cast<char*>(EM_ASM_INT({ return chessPage.pastedText(); }));
    if (!text) return memory_;
    std::string out = text;
    std::free(text);
    return out;
}

} // namespace stage
