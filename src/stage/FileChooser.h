#pragma once
#include <memory>
#include <string>
#include <vector>

namespace stage {

// The platform's own dialog for choosing one file to open: the desktop's file-chooser portal,
// the browser's file picker. Nothing blocks: open() shows it, poll() each frame says whether the
// player has answered. Main thread.
class FileChooser {
public:
    struct Filter {
        std::string name;                  // "PGN files"
        std::vector<std::string> patterns; // "*.pgn"
    };
    enum class State { IDLE, WAITING, CHOSEN, CANCELLED, FAILED };

    FileChooser();
    ~FileChooser(); // a dialog still open is closed, its answer dropped
    FileChooser(const FileChooser&) = delete;
    FileChooser& operator=(const FileChooser&) = delete;

    // Whether this platform has such a dialog here (a desktop without the portal has none).
    static bool available();
    // Shows the dialog; false when it cannot be shown (or, on the desktop, one is already up).
    bool open(const std::string& title, const Filter& filter);
    // WAITING while the dialog is up; CHOSEN (path() set), CANCELLED or FAILED once, then IDLE.
    State poll();
    // The chosen file, a local path, after poll() said CHOSEN.
    const std::string& path() const { return path_; }

private:
    struct Dialog;
    std::unique_ptr<Dialog> dialog_;
    std::string path_;
};

} // namespace stage
