#include "core/Board.h"
#include "core/BoardDelegate.h"
#include "core/FenFields.h"
#include "core/Hand.h"
#include "core/Piece.h"
#include <charconv>

void Board::reportResult(const std::string& message, const std::string& eventName,
                         const std::string& sound) {
    env->playSound(sound);
    if (delegate) delegate->onPlayerWin(message, eventName);
    isWatching = false;
    replayCounter = 0;
    eraseSavedGame();
}

void Board::onGameOver(Hand* winner) {
    legalMoves.clear();
    if (gameMode == MODE_PUZZLE) updateAnswer();
    finishedHistory = moveHistory;
    if (gameMode == MODE_TWO_PLAYERS) {
        if (winner->getPieceColor() == WHITE)
            reportResult("White Win!", "White_Win", "right.mp3");
        else
            reportResult("Black Win!", "Black_Win", "right.mp3");
    } else if (winner == engine) {
        reportResult("Computer Win!", "Computer_Win", "alert_sound.mp3");
    } else {
        reportResult("You Win!", "You_Win", "right.mp3");
    }
}

void Board::onDraw() {
    legalMoves.clear();
    finishedHistory = moveHistory;
    reportResult("Draw!", "Draw", "alert_sound.mp3");
}

void Board::onHandWin(Hand*) {}

bool Board::endsWithoutAMove(Hand* toMove) {
    if (!toMove || checkCanMove(toMove)) return false;
    Hand* other = opponentOf(toMove);
    if (checkAttackedAfterPieceMoved(other))
        onGameOver(other);
    else
        onDraw();
    return true;
}

void Board::onHandLoose(Hand* loser) {
    isRuleLoose = true;
    winnerHand = opponentOf(loser);
    onGameOver(winnerHand);
}

void Board::onHandTimeOut(PIECE_COLOR color) {
    Hand* loser = color == WHITE ? whiteHand() : blackHand();
    if (!loser) return;
    Hand* other = opponentOf(loser);
    if (other->isInsufficientMating() || (other->is2KnightsOnly() && loser->getTotalPiece() == 1))
        onDraw();
    else
        onHandLoose(loser);
}

bool Board::checkInsufficientMating() {
    if (gameMode == MODE_PUZZLE || !bottom) return false;
    bool bothMinor = bottom->isInsufficientMating() && top->isInsufficientMating();
    bool knightsBottom = bottom->is2KnightsOnly() && top->getTotalPiece() == 1;
    bool knightsTop = bottom->getTotalPiece() == 1 && top->is2KnightsOnly();
    if (!bothMinor && !knightsBottom && !knightsTop) return false;
    onDraw();
    return true;
}

void Board::check50MovesRule() {
    std::string fen = env->engineFen();
    std::size_t last = fen.find_last_of(' ');
    if (last == std::string::npos) return;
    std::string rest = fen.substr(0, last);
    std::size_t before = rest.find_last_of(' ');
    std::string clock = before == std::string::npos ? rest : rest.substr(before + 1);
    int halfMoves = 0;
    auto [end, error] = std::from_chars(clock.data(), clock.data() + clock.size(), halfMoves);
    if (error != std::errc() || end != clock.data() + clock.size()) return;
    if (halfMoves >= 100) onDraw();
}

void Board::checkAndSaveState() {
    std::string fen = env->engineFen();
    std::string key = fen.substr(0, fen.find(' '));
    // Without a known engine position there is nothing to count.
    if (key.empty()) return;
    lastState = key;
    int& count = positionCounts[key];
    ++count;
    if (count == 3) onDraw();
}
