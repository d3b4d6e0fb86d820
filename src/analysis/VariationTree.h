#pragma once
#include "chess/Game.h"
#include "chess/Move.h"
#include "chess/Pgn.h"
#include "chess/Position.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace analysis {

// A place in a game with variations: the variations taken from the main line down, each as the
// move it stands beside in the line reached so far and its index there, then the moves played
// in the last line.
struct TreePath {
    struct Branch {
        std::size_t move = 0;
        std::size_t variation = 0;
        bool operator==(const Branch&) const = default;
    };
    std::vector<Branch> branches;
    std::size_t plies = 0;
    bool operator==(const TreePath&) const = default;
};

// The analysis board's game: a PGN game whose variations grow as moves are played, and the
// place on show in it. A move played where the line goes on otherwise follows the line or a
// variation that starts with it, or starts a new variation; a variation can be promoted (it
// becomes the line it stands in, that line's moves a variation of it) or deleted. Everything
// else the game holds (tags, comments, NAGs, results) stays as read. A plain value; any thread,
// one at a time.
class VariationTree {
public:
    explicit VariationTree(chess::PgnGame game = {});

    const chess::PgnGame& pgn() const { return game_; }
    const TreePath& path() const { return path_; }
    const chess::Position& position() const { return position_; }
    // The moves from the start to the place on show, as a game (for the engine, the opening and
    // a game from here); only the position itself when a null move stands on the way.
    chess::Game gameHere() const;
    // The move that led here; none at the start or after a null move.
    std::optional<chess::Move> lastMove() const;
    bool atStart() const { return path_.branches.empty() && path_.plies == 0; }
    bool inVariation() const { return !path_.branches.empty(); }
    // The line on show goes on.
    bool canGoForward() const;

    // Plays a move legal in position(); see the class comment.
    void play(chess::Move move);
    // One move back (out of a variation at its first move), one forward along the line on
    // show; false when there is none.
    bool back();
    bool forward();
    void toStart();
    // The end of the line on show.
    void toEnd();
    // Shows that place when the game has it; false (nothing changes) otherwise.
    bool goTo(const TreePath& path);
    // The variation on show becomes the line it stands in; false on the main line.
    bool promote();
    // The variation on show goes, and the board goes back to where it began; false on the main
    // line.
    bool removeVariation();

    // The move list: move numbers, moves and the brackets of variations, in reading order.
    struct Entry {
        enum class Kind { Number, Move, Open, Close };
        Kind kind = Kind::Move;
        std::string text;
        // Variations the entry stands in: 0 on the main line.
        int depth = 0;
        // Where a tap on a move goes (the place after it).
        TreePath path;
        bool current = false;
    };
    std::vector<Entry> entries() const;

private:
    chess::PgnLine* lineAt(const TreePath& path);
    const chess::PgnLine* lineAt(const TreePath& path) const;
    // The line the branches lead to; null when they lead nowhere in the game.
    const chess::PgnLine* lineOf(const std::vector<TreePath::Branch>& branches) const;
    // A place at the start of a variation is shown as the same place in its line.
    void normalise();
    // Null when the path leads nowhere in the game.
    const chess::PgnLine* resolve(const TreePath& path) const;
    void refresh();
    void addEntries(const chess::PgnLine& line, chess::Position pos, TreePath path, int depth,
                    std::vector<Entry>& out) const;

    chess::PgnGame game_;
    TreePath path_;
    chess::Position position_;
};

} // namespace analysis
