/*
 * Runs the two-step hint: next() starts a search or repeats a known move in full, and poll()
 * collects the answer and gives the first step. Ply and FEN, stored when the search is asked for,
 * tie the answer to its position.
 */
#include "game/GameHint.h"

#include "chess/Fen.h"

GameHint::GameHint() = default;

GameHint::GameHint(std::unique_ptr<training::PracticeEngine> engine)
    : testEngine_(std::move(engine)) {}

GameHint::~GameHint() = default;
GameHint::GameHint(GameHint&&) noexcept = default;
GameHint& GameHint::operator=(GameHint&&) noexcept = default;

bool GameHint::samePosition(const chess::Game& game) const {
    // An unset ply_ equals no move count, so resetting it is enough to forget the position.
    return ply_ == game.moves().size() && fen_ == chess::writeFen(game.position());
}

std::optional<GameHint::Shown> GameHint::next(const chess::Game& game) {
    if (thinking()) return std::nullopt;
    if (move_ && samePosition(game)) {
        return Shown{{move_->from(), move_->to()}, false};
    }
    // The engine starts with the first hint and is kept for the next ones.
    if (!search_)
        search_ = testEngine_ ? std::make_unique<training::PracticeSearch>(std::move(testEngine_))
                              : std::make_unique<training::PracticeSearch>();
    ply_ = game.moves().size();
    fen_ = chess::writeFen(game.position());
    // The old move goes before the search starts, so it cannot be taken for the new position's.
    move_.reset();
    search_->askBestMove(game);
    return std::nullopt;
}

std::optional<GameHint::Shown> GameHint::poll(const chess::Game& game) {
    if (!search_) return std::nullopt;
    std::optional<training::PracticeSearch::Answer> answer = search_->take();
    if (!answer) return std::nullopt;
    if (!samePosition(game)) {
        ply_.reset();
        return std::nullopt;
    }
    move_ = answer->move;
    // The empty square list tells the caller that no move came; the next tap searches again.
    if (!move_) {
        ply_.reset();
        return Shown{{}, false};
    }
    return Shown{{move_->from()}, true};
}
