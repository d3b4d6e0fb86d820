/*
 * Runs one game by passing the turn between the seated players. begin asks the side to move, its
 * answer arrives through play, and play asks the next side until an outcome is recorded. A player
 * may answer from inside yourTurn, so these calls can nest; state is therefore updated before a
 * listener or player is called. asked_ holds whoever still owes a move, and revision_ lets a late
 * answer be recognised.
 */
#include "match/Match.h"

#include "chess/MoveGen.h"

#include <utility>

namespace match {

Match::Match(chess::Game game, GAME_MODE mode, std::optional<chess::Color> engineSide)
    : game_(std::move(game)), mode_(mode), engineSide_(engineSide) {}

bool Match::startsFromSetUp() const {
    return game_.start() != chess::Game().start();
}

void Match::seat(chess::Color side, Player* player) {
    players_[chess::index(side)] = player;
}

Player* Match::playerToMove() const {
    return players_[chess::index(game_.position().sideToMove())];
}

std::optional<chess::Outcome> Match::rulesOutcome() const {
    const chess::Ending ending = game_.ending();
    switch (ending) {
    case chess::Ending::Checkmate:
        return chess::Outcome::win(~game_.position().sideToMove(), chess::EndReason::Checkmate);
    case chess::Ending::Stalemate:
        return chess::Outcome::draw(chess::EndReason::Stalemate);
    case chess::Ending::None:
        return std::nullopt;
    // The remaining endings are sorted out below, after the puzzle check.
    default:
        break;
    }
    // A puzzle ends by mate or stalemate only: its line may pass through anything else.
    if (mode_ == MODE_PUZZLE) return std::nullopt;
    if (ending == chess::Ending::InsufficientMaterial)
        return chess::Outcome::draw(chess::EndReason::InsufficientMaterial);
    if (ending == chess::Ending::FiftyMoves)
        return chess::Outcome::draw(chess::EndReason::FiftyMoves);
    return chess::Outcome::draw(chess::EndReason::Repetition);
}

void Match::begin() {
    begun_ = true;
    if (const auto over = rulesOutcome()) {
        end(*over);
        return;
    }
    askSideToMove();
}

void Match::askSideToMove() {
    // Before begin nobody is asked, so players can be seated in any order first.
    if (!begun_ || outcome_) return;
    Player* player = playerToMove();
    if (!player) return;
    asked_ = player;
    player->yourTurn(*this);
}

void Match::endTurn() {
    // asked_ is emptied before the call, so a nested endTurn cannot tell the same player twice.
    if (Player* player = std::exchange(asked_, nullptr)) player->turnOver();
}

bool Match::play(chess::Move move) {
    if (outcome_ || !chess::isLegal(game_.position(), move)) return false;
    // Taken before the move is made, since the transition is worked out from the position the move
    // starts in.
    const chess::Transition transition = chess::transitionOf(game_.position(), move);
    // The move is tried on the real game to learn whether it ends it, then taken back, so accepts_
    // sees the game as it was before the move.
    game_.play(move);
    const std::optional<chess::Outcome> over = rulesOutcome();
    game_.takeBack();
    if (!over && accepts_ && !accepts_(game_, move)) {
        if (listener_) listener_->onMoveRefused(transition);
        // A refused move leaves the revision alone and still returns true; the same side is simply
        // asked again.
        askSideToMove();
        return true;
    }
    game_.play(move);
    // The mover answered by itself, so it is dropped without a turnOver call.
    asked_ = nullptr;
    ++revision_;
    if (listener_) listener_->onMoveMade(transition);
    if (over)
        end(*over);
    else
        askSideToMove();
    return true;
}

bool Match::canTakeBack() const {
    if (game_.moves().empty()) return false;
    if (!outcome_) return true;
    const chess::EndReason reason = outcome_->reason;
    return reason != chess::EndReason::Resignation && reason != chess::EndReason::Agreement &&
           reason != chess::EndReason::Time;
}

bool Match::undo() {
    if (!canTakeBack()) return false;
    std::size_t plies = 1;
    if (mode_ == MODE_VS_COMPUTER && engineSide_) {
        // The engine's reply goes with the player's own move, unless the engine is to move.
        const chess::Color lastMover = ~game_.position().sideToMove();
        // With the engine as Black, after one move each Black moved last and two plies go. While
        // Black is still thinking, White moved last and one goes. An engine that opened as White
        // has only its single ply to lose.
        if (lastMover == *engineSide_ && game_.moves().size() >= 2) plies = 2;
    }
    takeBack(plies);
    return true;
}

void Match::takeBack(std::size_t plies) {
    // The awaited player is released first, so its search for the old position is cancelled before
    // the game changes.
    endTurn();
    outcome_.reset();
    std::vector<chess::Transition> back;
    for (std::size_t i = 0; i < plies && !game_.moves().empty(); ++i) {
        const chess::Move move = game_.moves().back();
        game_.takeBack();
        // The transition is rebuilt from the position before the move, which exists only once
        // takeBack has run, and then reversed.
        back.push_back(chess::reversed(chess::transitionOf(game_.position(), move)));
    }
    ++revision_;
    if (listener_) listener_->onTakenBack(back);
    askSideToMove();
}

void Match::resign(chess::Color side) {
    if (!outcome_) end(chess::Outcome::win(~side, chess::EndReason::Resignation));
}

void Match::agreeDraw() {
    if (!outcome_) end(chess::Outcome::draw(chess::EndReason::Agreement));
}

void Match::flagFell(chess::Color side) {
    if (outcome_) return;
    // A fallen flag loses only against a side that could still mate.
    end(chess::hasMatingMaterial(game_.position(), ~side)
            ? chess::Outcome::win(~side, chess::EndReason::Time)
            : chess::Outcome::draw(chess::EndReason::Time));
}

void Match::abandon() {
    // The listener goes first, so nothing a player does in turnOver can reach it.
    listener_ = nullptr;
    endTurn();
    begun_ = false;
}

void Match::end(const chess::Outcome& outcome) {
    // The player still owing a move is released before the outcome is announced; after a move that
    // ended the game there is none.
    endTurn();
    outcome_ = outcome;
    ++revision_;
    if (listener_) listener_->onGameEnded(outcome);
}

} // namespace match
