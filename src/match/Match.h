#pragma once
#include "chess/Game.h"
#include "chess/Outcome.h"
#include "chess/Transition.h"
#include "match/GameTypes.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace match {

class Match;

// One side's player. It is asked for a move when it is its turn and answers with Match::play,
// at once or later, on the main thread.
class Player {
public:
    virtual ~Player() = default;
    virtual void yourTurn(Match& match) = 0;
    // Its turn ended without its move: a take-back, the end of the game.
    virtual void turnOver() {}
};

// What a match tells the screen that shows it, as values. Main thread.
class MatchListener {
public:
    virtual ~MatchListener() = default;
    // A move was made: the game has one ply more.
    virtual void onMoveMade(const chess::Transition& transition) = 0;
    // A move the match's line refuses (a puzzle's wrong move): shown, then taken back; the game
    // is as it was.
    virtual void onMoveRefused(const chess::Transition& transition) = 0;
    // Moves taken back, the last first, as backwards transitions.
    virtual void onTakenBack(const std::vector<chess::Transition>& transitions) = 0;
    virtual void onGameEnded(const chess::Outcome& outcome) = 0;
};

// One game and who plays it: the position model's game, the mode (which endings count, what an
// undo takes back), the two players, and the end. Moves come in as chess::Move values from the
// players and go out to the listener as transitions. Main thread.
class Match {
public:
    // A match of the mode from the game as it stands (a new or a resumed one); engineSide is
    // the computer's colour against the engine, or the puzzle's opponent.
    Match(chess::Game game, GAME_MODE mode, std::optional<chess::Color> engineSide = {});
    Match(const Match&) = delete;
    Match& operator=(const Match&) = delete;

    const chess::Game& game() const { return game_; }
    GAME_MODE mode() const { return mode_; }
    std::optional<chess::Color> engineSide() const { return engineSide_; }
    // True when the game starts from a position other than the standard start.
    bool startsFromSetUp() const;

    // Who plays a side; null for nobody (the side is then never asked).
    void seat(chess::Color side, Player* player);
    void setListener(MatchListener* listener) { listener_ = listener; }
    // Keeps only moves the line accepts; a move that ends the game is always kept.
    void setLine(std::function<bool(const chess::Game&, chess::Move)> accepts) {
        accepts_ = std::move(accepts);
    }

    // Play starts: a start that is over already ends at once, else the side to move is asked.
    void begin();
    // A move of the side to move; false (nothing happens) when the game is over or the move is
    // not legal here.
    bool play(chess::Move move);
    // An undo: against the engine the engine's reply goes with the player's move before it
    // (one ply while the engine is to move), otherwise one ply. Reopens a game the rules ended;
    // the side to move is asked again. False when there is nothing to take back or the game
    // ended by resignation, agreement or time, which stand.
    bool undo();
    bool canTakeBack() const;
    void resign(chess::Color side);
    void agreeDraw();
    // A fallen flag: lost, or drawn when the other side could not mate.
    void flagFell(chess::Color side);
    // The match is given up (a new one takes its place, the screen goes): the player asked for
    // a move is told its turn is over, and the listener hears nothing more.
    void abandon();

    const std::optional<chess::Outcome>& outcome() const { return outcome_; }
    bool isOver() const { return outcome_.has_value(); }
    // The player of the side to move.
    Player* playerToMove() const;
    // Changes with every move made or taken back, so a listener learns cheaply that nothing did.
    std::uint64_t revision() const { return revision_; }

private:
    std::optional<chess::Outcome> rulesOutcome() const;
    void end(const chess::Outcome& outcome);
    void askSideToMove();
    // The player asked for a move is told its turn is over.
    void endTurn();
    void takeBack(std::size_t plies);

    chess::Game game_;
    GAME_MODE mode_;
    std::optional<chess::Color> engineSide_;
    std::array<Player*, 2> players_{};
    MatchListener* listener_ = nullptr;
    std::function<bool(const chess::Game&, chess::Move)> accepts_;
    std::optional<chess::Outcome> outcome_;
    std::uint64_t revision_ = 0;
    bool begun_ = false;
    // The player asked for the move now awaited; null when none is.
    Player* asked_ = nullptr;
};

} // namespace match
