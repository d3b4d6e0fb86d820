#include "chess/Fen.h"
#include "core/Board.h"
#include "core/Hand.h"

std::string Board::savedGameText() const {
    std::string text;
    for (const std::string& move : moveList)
        text += move + ",";
    // A set-up position is a game to resume before its first move too.
    if (!text.empty() || startsFromFen()) text = (record->isAIFirst() ? "1" : "0") + text;
    return text;
}

void Board::saveGame() {
    record->storeSavedGame(gameMode == MODE_VS_COMPUTER ? MODE_VS_COMPUTER : MODE_TWO_PLAYERS,
                           savedGameText(), startsFromFen() ? startFen : "");
}

void Board::eraseSavedGame() {
    record->storeSavedGame(gameMode, "", "");
}

void Board::saveFinishedGame() {
    moveList.clear();
    ++revision;
    record->storeSavedGame(gameMode == MODE_VS_COMPUTER ? MODE_VS_COMPUTER : MODE_TWO_PLAYERS, "",
                           "");
    engineLink->commandToEngine("ucinewgame");
}

bool Board::loadSaveGame() {
    gameMode = record->storedGameMode();
    std::string text = record->savedGame(gameMode);
    if (gameMode == MODE_VS_COMPUTER) {
        isAIMove1st = record->isAIFirst();
        if (text.empty()) return false;
        // A game saved for the other side (or not by the game at all) is discarded.
        if (text[0] != (isAIMove1st ? '1' : '0')) {
            record->storeSavedGame(MODE_VS_COMPUTER, "", "");
            return false;
        }
    }
    if (text.empty()) return false;
    const std::string start = record->savedStart(gameMode);
    // A start that is no legal position cannot be resumed; nothing of the saved game is used.
    if (!start.empty() && !chess::readFen(start)) {
        eraseSavedGame();
        return false;
    }
    startFen = start;
    ++revision;
    parseMoveList(text.substr(1));
    return loadMoveList(moveList);
}

void Board::replayGame() {
    lastState.clear();
    startFen.clear();
    ++revision;
    engineLink->commandToEngine("ucinewgame");
    if (gameMode == MODE_VS_COMPUTER) {
        // The clock first: the engine's "go" carries the new game's times, not the old game's.
        feedback->resetClockForNewGame(true);
        if (engine && engine->getPieceColor() == WHITE) {
            engineLink->engineGo();
            engineLink->commitCommands();
        }
    } else if (gameMode == MODE_TWO_PLAYERS) {
        feedback->resetClockForNewGame(false);
    }
}

bool Board::isLiveSavedGame(const std::string& text, const std::string& startFen) {
    if (text.empty() || (text[0] != '0' && text[0] != '1')) return false;
    const std::vector<std::string> moves = movesOfSavedText(text.substr(1));
    // A standard game is kept from its first move on, a set-up position from the start.
    if (moves.empty() && startFen.empty()) return false;
    return isLegalMoveList(startFen, moves);
}
