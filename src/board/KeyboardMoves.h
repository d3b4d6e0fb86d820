#pragma once
#include "board/MoveEntryPanel.h"
#include "chess/Move.h"
#include "chess/Position.h"
#include "stage/Input.h"
#include "stage/Widget.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace board {

class BoardView;

// The keyboard on a board: a move typed in SAN or UCI with the legal moves that match listed as
// it is typed (Up and Down pick one, Return makes it), a refusal said in words, and a square
// cursor the arrows move and Return or Space picks as a tap would. It works through the widget
// that takes the board's touches, which the keyboard focus reaches like any button. Main thread.
class KeyboardMoves {
public:
    struct Hooks {
        // The position moves are typed in, and whether its side to move may move now.
        std::function<const chess::Position&()> position;
        std::function<bool()> accepting;
        // A legal move typed; a square picked with the cursor.
        std::function<void(chess::Move)> make;
        std::function<void(chess::Square)> pick;
        // Escape with nothing typed: true when it undid something (a chosen piece).
        std::function<bool()> cancel;
    };

    KeyboardMoves(BoardView& view, stage::Widget& pad, Hooks hooks);
    KeyboardMoves(const KeyboardMoves&) = delete;
    KeyboardMoves& operator=(const KeyboardMoves&) = delete;

    const std::string& typed() const { return typed_; }
    // The legal moves the typed text could be, in SAN.
    const std::vector<std::string>& matches() const { return matches_; }
    // The reason the last move typed was refused; "" once typing goes on.
    const std::string& refusal() const { return refusal_; }
    // The position changed (a move was made): what was typed no longer applies.
    void reset();
    // Keys a board reader or a screen adds (Ctrl with a letter); true when it used the key.
    void setExtraKeys(std::function<bool(const stage::KeyPress&)> keys) {
        extraKeys_ = std::move(keys);
    }
    // Said of a typed move made, for a reader.
    void setOnTyped(std::function<void(chess::Move)> onTyped) { onTyped_ = std::move(onTyped); }

    // Shows a text (a reader's answer) on the strip until typing goes on or Escape.
    void note(const std::string& text);

    bool key(const stage::KeyPress& key);
    bool text(const std::string& text);

private:
    void focused(bool on);
    void moveCursor(stage::KeyCode code);
    void submit();
    void refresh();
    std::string refusalOf(const std::string& typed) const;

    BoardView& view_;
    Hooks hooks_;
    MoveEntryPanel panel_;
    std::string typed_;
    std::vector<std::string> matches_;
    int picked_ = -1;
    std::string refusal_;
    std::function<bool(const stage::KeyPress&)> extraKeys_;
    std::function<void(chess::Move)> onTyped_;
};

} // namespace board
