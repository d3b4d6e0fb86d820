#pragma once
#include "editor/EditorGrid.h"
#include "stage/DrawNode.h"
#include "stage/Widget.h"

#include <functional>
#include <optional>
#include <string>

// The keyboard on the editor's board: the arrows move a square cursor, a piece's letter puts
// that piece there (K Q R B N P white, k q r b n p black) and Delete, Backspace, Space, "x" or
// "-" empties the square. It takes the focus like a button and leaves touches to the pieces
// under it. Main thread.
class EditorKeyboard {
public:
    // `place` puts a piece (none: empties the square) on a square.
    using Place = std::function<void(std::optional<UNIQUE_PIECE_TYPE>, EditorSquare)>;

    // Over the board whose lower left corner is `origin` in `parent`, at `z` there (above the
    // pieces, so the focus reaches it).
    EditorKeyboard(stage::Node& parent, stage::Vec2 origin, int z, Place place);
    EditorKeyboard(const EditorKeyboard&) = delete;
    EditorKeyboard& operator=(const EditorKeyboard&) = delete;
    ~EditorKeyboard();

    std::optional<EditorSquare> cursor() const { return cursor_; }

private:
    bool key(const stage::KeyPress& key);
    bool text(const std::string& text);
    void showCursor(std::optional<EditorSquare> square);

    Place place_;
    stage::RefPtr<stage::Widget> pad_;
    stage::RefPtr<stage::DrawNode> mark_;
    std::optional<EditorSquare> cursor_;
};

// The piece a letter names in the editor ("N" a white knight, "q" a black queen).
std::optional<UNIQUE_PIECE_TYPE> pieceOfLetter(char letter);
