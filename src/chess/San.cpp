#include "chess/San.h"
#include "chess/MoveGen.h"

namespace chess {

namespace {

constexpr std::string_view PIECE_LETTERS = "..NBRQK"; // indexed by PieceType

// The file, rank or both that tell this move apart from others of the same kind to the square.
std::string disambiguation(const Position& pos, Move m, const MoveList& legal) {
    const PieceType type = typeOf(pos.pieceOn(m.from()));
    bool clash = false, sameFile = false, sameRank = false;
    for (Move other : legal) {
        if (other.to() != m.to() || other.from() == m.from()) continue;
        if (typeOf(pos.pieceOn(other.from())) != type) continue;
        clash = true;
        sameFile = sameFile || fileOf(other.from()) == fileOf(m.from());
        sameRank = sameRank || rankOf(other.from()) == rankOf(m.from());
    }
    if (!clash) return "";
    const std::string from = squareName(m.from());
    if (!sameFile) return from.substr(0, 1);
    if (!sameRank) return from.substr(1, 1);
    return from;
}

std::string withoutSuffix(const Position& pos, Move m, const MoveList& legal) {
    if (m.kind() == Move::CASTLING) return m.to() > m.from() ? "O-O" : "O-O-O";
    const PieceType type = typeOf(pos.pieceOn(m.from()));
    const bool capture = pos.pieceOn(m.to()) != Piece::None || m.kind() == Move::EN_PASSANT;
    std::string text;
    if (type == PieceType::Pawn) {
        if (capture) text += squareName(m.from())[0];
    } else {
        text += PIECE_LETTERS[index(type)];
        text += disambiguation(pos, m, legal);
    }
    if (capture) text += 'x';
    text += squareName(m.to());
    if (m.kind() == Move::PROMOTION) {
        text += '=';
        text += PIECE_LETTERS[index(m.promotion())];
    }
    return text;
}

// What a SAN text asks for; unknown parts stay open.
struct Wanted {
    PieceType type = PieceType::Pawn;
    int fromFile = -1;
    int fromRank = -1;
    Square to = NO_SQUARE;
    PieceType promotion = PieceType::None;
    int castle = 0; // +1 king side, -1 queen side
};

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && std::string_view("+#!? ").find(text.back()) != std::string_view::npos)
        text.remove_suffix(1);
    return text;
}

std::optional<Wanted> readCastle(std::string_view text) {
    if (text == "O-O" || text == "0-0") return Wanted{.castle = 1};
    if (text == "O-O-O" || text == "0-0-0") return Wanted{.castle = -1};
    return std::nullopt;
}

std::optional<PieceType> pieceOfLetter(char c) {
    const std::size_t at = PIECE_LETTERS.find(c);
    if (at == std::string_view::npos || c == '.') return std::nullopt;
    return static_cast<PieceType>(at);
}

std::optional<Wanted> readSan(std::string_view text) {
    if (auto castle = readCastle(text)) return castle;
    Wanted w;
    if (text.size() >= 2) { // a promotion at the end: "=Q" or "Q"
        if (auto promo = pieceOfLetter(text.back());
            promo && *promo != PieceType::King && text.size() > 2) {
            w.promotion = *promo;
            text.remove_suffix(1);
            if (text.back() == '=') text.remove_suffix(1);
        }
    }
    if (text.size() < 2) return std::nullopt;
    const std::optional<Square> to = parseSquare(text.substr(text.size() - 2));
    if (!to) return std::nullopt;
    w.to = *to;
    text.remove_suffix(2);
    if (!text.empty() && (text.back() == 'x' || text.back() == ':')) text.remove_suffix(1);
    if (!text.empty()) {
        if (auto type = pieceOfLetter(text.front())) {
            w.type = *type;
            text.remove_prefix(1);
        }
    }
    for (char c : text) {
        if (c >= 'a' && c <= 'h' && w.fromFile < 0)
            w.fromFile = c - 'a';
        else if (c >= '1' && c <= '8' && w.fromRank < 0)
            w.fromRank = c - '1';
        else if (c != '-')
            return std::nullopt;
    }
    return w;
}

bool matches(const Position& pos, Move m, const Wanted& w) {
    if (w.castle) return m.kind() == Move::CASTLING && (m.to() > m.from()) == (w.castle > 0);
    if (m.kind() == Move::CASTLING) return false;
    return typeOf(pos.pieceOn(m.from())) == w.type && m.to() == w.to &&
           m.promotion() == w.promotion && (w.fromFile < 0 || fileOf(m.from()) == w.fromFile) &&
           (w.fromRank < 0 || rankOf(m.from()) == w.fromRank);
}

} // namespace

std::string sanText(const Position& pos, Move m) {
    const MoveList legal = legalMoves(pos);
    std::string text = withoutSuffix(pos, m, legal);
    const Position next = pos.after(m);
    if (next.inCheck()) text += hasLegalMove(next) ? '+' : '#';
    return text;
}

bool isSanMoveText(std::string_view text) {
    return readSan(trimmed(text)).has_value();
}

Result<Move> parseSan(const Position& pos, std::string_view text) {
    const std::optional<Wanted> wanted = readSan(trimmed(text));
    if (!wanted) return Result<Move>::fail("not a move in algebraic notation");
    std::optional<Move> found;
    for (Move m : legalMoves(pos)) {
        if (!matches(pos, m, *wanted)) continue;
        if (found) return Result<Move>::fail("names more than one legal move");
        found = m;
    }
    if (!found) return Result<Move>::fail("not a legal move here");
    return Result<Move>::ok(*found);
}

} // namespace chess
