/*
 * Works out when a reply may be shown: replyTimeFor takes the request stored by engineGo,
 * describes the position and the reply as a PaceMove, and adds a partly random pause to the moment
 * the search was asked for.
 */
#include "engine/AIRobot.h"

#include "engine/BeginnerSight.h"
#include "engine/PositionTracker.h"

namespace {
int pieceWorth(const chess::Position& position) {
    using chess::PieceType;
    const auto count = [&](PieceType type) { return chess::popcount(position.pieces(type)); };
    // Pawns and kings count nothing: the full sets of both sides make 18 + 20 + 24 = 62.
    return 9 * count(PieceType::Queen) + 5 * count(PieceType::Rook) +
           3 * (count(PieceType::Bishop) + count(PieceType::Knight));
}

engine::PaceMove paceMove(const engine::PositionTracker& position, const std::string& lastMove,
                          chess::Move reply) {
    const engine::BeginnerView view = engine::beginnerView(position.position(), lastMove);
    engine::PaceMove pace;
    pace.legalMoves = static_cast<int>(position.legalMoves().size());
    pace.takesBack = !reply.isNone() && view.justTaken == reply.to();
    pace.fullmove = position.fullmoveNumber();
    pace.pieceWorth = pieceWorth(position.position());
    return pace;
}

double unit(std::mt19937_64& random) {
    // The top 53 bits scaled by 2^-53: from 0 up to, but never reaching, 1.
    return static_cast<double>(random() >> 11) * 0x1.0p-53;
}
} // namespace

std::chrono::steady_clock::time_point AIRobot::replyTimeFor(chess::Move reply) {
    PaceRequest request;
    {
        std::lock_guard lock(pauseMutex);
        request = paceRequest;
    }
    // Without a floor there is no pause: the moment of asking is already past.
    if (request.floor.count() <= 0) return request.asked;
    engine::PositionTracker position;
    position.setPosition(bridge->position());
    const engine::PaceMove move = paceMove(position, bridge->lastMove(), reply);
    // Each draw changes paceRandom, so it happens under the lock.
    std::lock_guard lock(pauseMutex);
    return request.asked + engine::humanPause(move, request.clock, request.floor, unit(paceRandom));
}
