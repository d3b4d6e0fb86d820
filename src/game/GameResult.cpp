#include "game/GameResult.h"

#include "user/UserModel.h"

GameWinner winnerOf(const chess::Outcome& outcome, std::optional<chess::Color> engineSide) {
    if (!outcome.winner) return GameWinner::Draw;
    if (engineSide) return *outcome.winner == *engineSide ? GameWinner::Computer : GameWinner::You;
    return *outcome.winner == chess::Color::White ? GameWinner::White : GameWinner::Black;
}

namespace {

// Marks an interface text key: the language table holds a row for each one.
constexpr const char* textKey(const char* key) {
    return key;
}

const char* whiteWins(chess::EndReason reason) {
    switch (reason) {
    case chess::EndReason::Checkmate:
        return textKey("White wins by checkmate");
    case chess::EndReason::Time:
        return textKey("White wins on time");
    case chess::EndReason::Resignation:
        return textKey("White wins by resignation");
    default:
        return textKey("White wins");
    }
}

const char* blackWins(chess::EndReason reason) {
    switch (reason) {
    case chess::EndReason::Checkmate:
        return textKey("Black wins by checkmate");
    case chess::EndReason::Time:
        return textKey("Black wins on time");
    case chess::EndReason::Resignation:
        return textKey("Black wins by resignation");
    default:
        return textKey("Black wins");
    }
}

const char* youWin(chess::EndReason reason) {
    switch (reason) {
    case chess::EndReason::Checkmate:
        return textKey("You win by checkmate");
    case chess::EndReason::Time:
        return textKey("You win on time");
    default:
        return textKey("You win");
    }
}

const char* computerWins(chess::EndReason reason) {
    switch (reason) {
    case chess::EndReason::Checkmate:
        return textKey("The computer wins by checkmate");
    case chess::EndReason::Time:
        return textKey("The computer wins on time");
    case chess::EndReason::Resignation:
        return textKey("The computer wins by resignation");
    default:
        return textKey("The computer wins");
    }
}

const char* drawn(chess::EndReason reason) {
    switch (reason) {
    case chess::EndReason::Stalemate:
        return textKey("Draw by stalemate");
    case chess::EndReason::Repetition:
        return textKey("Draw by threefold repetition");
    case chess::EndReason::FiftyMoves:
        return textKey("Draw by the fifty-move rule");
    case chess::EndReason::InsufficientMaterial:
        return textKey("Draw by insufficient material");
    case chess::EndReason::Agreement:
        return textKey("Draw by agreement");
    case chess::EndReason::Time:
        return textKey("Draw: time is up, but no mate is possible");
    default:
        return textKey("Draw");
    }
}

} // namespace

const char* resultKey(GameWinner winner, chess::EndReason reason) {
    switch (winner) {
    case GameWinner::White:
        return whiteWins(reason);
    case GameWinner::Black:
        return blackWins(reason);
    case GameWinner::You:
        return youWin(reason);
    case GameWinner::Computer:
        return computerWins(reason);
    case GameWinner::Draw:
        break;
    }
    return drawn(reason);
}

std::string resultText(GameWinner winner, chess::EndReason reason) {
    return UserModel::getInstance()->getText(resultKey(winner, reason));
}

const char* resultSound(GameWinner winner) {
    return winner == GameWinner::Computer || winner == GameWinner::Draw ? "alert_sound.mp3"
                                                                        : "right.mp3";
}

const char* resultEvent(GameWinner winner) {
    switch (winner) {
    case GameWinner::White:
        return "White_Win";
    case GameWinner::Black:
        return "Black_Win";
    case GameWinner::You:
        return "You_Win";
    case GameWinner::Computer:
        return "Computer_Win";
    case GameWinner::Draw:
        break;
    }
    return "Draw";
}
