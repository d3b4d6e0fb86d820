#include "game/ResumeRecord.h"

#include "chess/Fen.h"
#include "chess/MoveGen.h"
#include "chess/Uci.h"
#include "user/UserModel.h"

#include <cctype>

namespace resume {

namespace {

// The moves of a text after its side digit: each one before a comma, while at least four
// characters are left.
std::vector<std::string> movesOf(std::string text) {
    std::vector<std::string> moves;
    std::size_t comma;
    while (text.size() >= 4 && (comma = text.find(',')) != std::string::npos) {
        moves.push_back(text.substr(0, comma));
        text.erase(0, comma + 1);
    }
    return moves;
}

} // namespace

std::string textOf(const chess::Game& game, bool computerFirst, bool setUp) {
    std::string text;
    for (chess::Move move : game.moves())
        text += chess::uciText(move) + ",";
    // A set-up position is a game to resume before its first move too.
    if (!text.empty() || setUp) text = (computerFirst ? "1" : "0") + text;
    return text;
}

std::optional<chess::Game> fromSetUp(const std::string& fen) {
    const auto setup = chess::readFenLeniently(fen);
    if (!setup) return std::nullopt;
    const auto position = chess::Position::fromSetup(*setup);
    if (!position) return std::nullopt;
    return chess::Game(*position);
}

std::optional<chess::Game> gameOf(const std::string& text, const std::string& startFen) {
    if (text.empty() || (text[0] != '0' && text[0] != '1')) return std::nullopt;
    chess::Game game;
    if (!startFen.empty()) {
        const chess::Result<chess::Position> start = chess::readFen(startFen);
        if (!start) return std::nullopt;
        game = chess::Game(*start);
    }
    for (std::string move : movesOf(text.substr(1))) {
        // Readers of a promotion letter take it in either case.
        if (move.size() == 5)
            move[4] = static_cast<char>(std::tolower(static_cast<unsigned char>(move[4])));
        if (!game.playUci(move)) return std::nullopt;
    }
    // A stored game that ended in mate or stalemate is over.
    if (!chess::hasLegalMove(game.position())) return std::nullopt;
    return game;
}

bool isLive(const std::string& text, const std::string& startFen) {
    const std::optional<chess::Game> game = gameOf(text, startFen);
    return game && (!game->moves().empty() || !startFen.empty());
}

std::optional<chess::Game> read(GAME_MODE mode, bool computerFirst) {
    UserModel* user = UserModel::getInstance();
    if (mode != MODE_VS_COMPUTER && mode != MODE_TWO_PLAYERS) return std::nullopt;
    const bool computer = mode == MODE_VS_COMPUTER;
    const std::string text = computer ? user->getGameStr() : user->getTwoPlayerStr();
    const std::string start = computer ? user->getGameStartFen() : user->getTwoPlayerStartFen();
    if (text.empty()) return std::nullopt;
    // A game saved for the other side (or not by the game at all) is not this one.
    const bool sideFits = !computer || text[0] == (computerFirst ? '1' : '0');
    std::optional<chess::Game> game = sideFits ? gameOf(text, start) : std::nullopt;
    if (!game) store(mode, "", "");
    return game;
}

void store(GAME_MODE mode, const std::string& text, const std::string& startFen) {
    UserModel* user = UserModel::getInstance();
    if (mode == MODE_VS_COMPUTER) {
        user->setGameStr(text);
        user->setGameStartFen(startFen);
    } else if (mode == MODE_TWO_PLAYERS) {
        user->setTwoPlayerStr(text);
        user->setTwoPlayerStartFen(startFen);
    } else {
        return;
    }
    user->commitSetting();
}

} // namespace resume
