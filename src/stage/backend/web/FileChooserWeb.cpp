#include "stage/FileChooser.h"

#include <cstdlib>
#include <emscripten.h>

// The browser's file picker: the page copies the chosen file into the game's memory file system
// and says where; the file never leaves the device.
namespace stage {

struct FileChooser::Dialog {};

namespace {

// What the page's picker says: 0 waiting, 1 chosen, 2 cancelled, 3 failed, 4 none open.
FileChooser::State pageState() {
    switch (EM_ASM_INT({ return chessPage.chosenFileState(); })) {
    case 0:
        return FileChooser::State::WAITING;
    case 1:
        return FileChooser::State::CHOSEN;
    case 2:
        return FileChooser::State::CANCELLED;
    case 3:
        return FileChooser::State::FAILED;
    default:
        return FileChooser::State::IDLE;
    }
}

} // namespace

FileChooser::FileChooser() = default;
FileChooser::~FileChooser() {
    if (dialog_) EM_ASM({ chessPage.forgetChosenFile(); });
}

bool FileChooser::available() {
    return true;
}

// A picker never answered is replaced: not every browser says when its picker was cancelled.
bool FileChooser::open(const std::string&, const Filter& filter) {
    std::string accept;
    for (const std::string& p : filter.patterns) {
        if (p.rfind("*.", 0) != 0) continue;
        if (!accept.empty()) accept += ',';
        accept += p.substr(1);
    }
    if (!EM_ASM_INT({ return chessPage.chooseFile(UTF8ToString($0)) ? 1 : 0; }, accept.c_str()))
        return false;
    dialog_ = std::make_unique<Dialog>();
    return true;
}

FileChooser::State FileChooser::poll() {
    if (!dialog_) return State::IDLE;
    const State state = pageState();
    if (state == State::WAITING) return state;
    path_.clear();
    if (state == State::CHOSEN) {
        char* path = reinterpret_cast<char*>(EM_ASM_INT({ return chessPage.chosenFilePath(); }));
        if (path) path_ = path;
        std::free(path);
    }
    EM_ASM({ chessPage.forgetChosenFile(); });
    dialog_.reset();
    return state == State::IDLE ? State::FAILED : state;
}

} // namespace stage
