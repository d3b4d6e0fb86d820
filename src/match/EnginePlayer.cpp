/*
 * Turns a match's request for a move into one engine search and carries the answer back. yourTurn
 * stores the match, poll starts the search once the picture rests, and deliver passes the move to
 * Match::play. match_ alone means waiting for the picture; match_ with asked_ means searching.
 */
#include "match/EnginePlayer.h"

#include "engine/AIRobot.h"

namespace match {

EnginePlayer::EnginePlayer(AIRobot& robot, std::function<bool()> settled,
                           std::function<engine::SearchClock()> clock)
    : robot_(robot), settled_(std::move(settled)), clock_(std::move(clock)) {}

void EnginePlayer::yourTurn(Match& match) {
    match_ = &match;
    asked_ = false;
    poll();
}

void EnginePlayer::poll() {
    if (match_ && !asked_ && (!settled_ || settled_())) search();
}

void EnginePlayer::search() {
    asked_ = true;
    askedAt_ = match_->revision();
    robot_.setGame(match_->game());
    robot_.setSearchClock(clock_ ? clock_() : engine::SearchClock());
    robot_.engineGo();
    robot_.commitCommands();
}

void EnginePlayer::turnOver() {
    if (asked_) {
        robot_.setEngineIsPlaying(false);
        robot_.abortSearch();
    }
    match_ = nullptr;
    asked_ = false;
}

void EnginePlayer::deliver(chess::Move move) {
    // Only an answer to the question asked, about the position as it still stands.
    if (!match_ || !asked_ || match_->revision() != askedAt_) return;
    // Cleared before play, because a refused move makes the match call yourTurn again from inside
    // it; clearing afterwards would wipe that new request.
    Match* match = match_;
    match_ = nullptr;
    asked_ = false;
    if (!match->play(move)) yourTurn(*match);
}

} // namespace match
