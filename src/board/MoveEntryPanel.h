#pragma once
#include "stage/Label.h"
#include "stage/Layer.h"

#include <string>
#include <vector>

namespace board {

class BoardView;

// A strip over the top of the board showing a move being typed, the legal moves that match it
// (the one picked with the arrows marked) and why the last one typed was refused. Main thread.
class MoveEntryPanel {
public:
    static constexpr const char* NODE_NAME = "MOVE_ENTRY";

    explicit MoveEntryPanel(BoardView& view);
    MoveEntryPanel(const MoveEntryPanel&) = delete;
    MoveEntryPanel& operator=(const MoveEntryPanel&) = delete;
    ~MoveEntryPanel();

    // Shows the strip; `picked` is an index into `matches`, or -1. A message with nothing typed
    // is a note (a reader's answer) across the whole strip, else a refusal under the typing.
    void show(const std::string& typed, const std::vector<std::string>& matches, int picked,
              const std::string& message);
    void hide();
    bool isShown() const;
    const std::string& message() const { return message_; }

private:
    stage::RefPtr<stage::LayerColor> strip_;
    stage::RefPtr<stage::Label> typed_;
    stage::RefPtr<stage::Label> matches_;
    stage::RefPtr<stage::Label> messageLabel_;
    stage::RefPtr<stage::Label> noteLabel_;
    std::string message_;
    float lastHeight_;
};

} // namespace board
