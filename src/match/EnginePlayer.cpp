#include "match/EnginePlayer.h"

#include "chess/Fen.h"
#include "chess/Uci.h"
#include "engine/AIRobot.h"
#include "engine/UciText.h"

#include <cctype>

namespace match {

EnginePlayer::EnginePlayer(AIRobot& robot, std::function<bool()> settled)
    : robot_(robot), settled_(std::move(settled)) {}

void EnginePlayer::yourTurn(Match& match) {
    match_ = &match;
    asked_ = false;
    poll();
}

void EnginePlayer::poll() {
    if (match_ && !asked_ && (!settled_ || settled_())) search();
}

void EnginePlayer::search() {
    const chess::Game& game = match_->game();
    std::vector<std::string> moves;
    for (chess::Move m : game.moves())
        moves.push_back(chess::uciText(m));
    const bool standard = !match_->startsFromSetUp();
    const std::optional<std::string> command =
        engine::positionCommand(standard ? "startpos" : chess::writeFen(game.start()), moves);
    if (!command) return;
    asked_ = true;
    askedAt_ = match_->revision();
    robot_.command_to_engine(*command);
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

void EnginePlayer::deliver(const std::string& uci) {
    // Only an answer to the question asked, about the position as it still stands.
    if (!match_ || !asked_ || match_->revision() != askedAt_) return;
    std::string text = uci;
    if (text.size() == 5)
        text[4] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[4])));
    const chess::Result<chess::Move> move = chess::parseUci(match_->game().position(), text);
    if (!move) return;
    Match* match = match_;
    match_ = nullptr;
    asked_ = false;
    match->play(*move);
}

} // namespace match
