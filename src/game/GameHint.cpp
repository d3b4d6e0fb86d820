#include "game/GameHint.h"

#include "analysis/ReviewService.h"

GameHint::GameHint() = default;

GameHint::GameHint(std::unique_ptr<training::PracticeEngine> engine) : engine_(std::move(engine)) {}

GameHint::~GameHint() = default;

std::vector<chess::Square> GameHint::next(const chess::Game& game, bool& fresh) {
    const std::size_t ply = game.moves().size();
    fresh = ply_ != ply;
    if (fresh) {
        if (!engine_)
            engine_ = std::make_unique<training::PracticeEngine>(
                analysis::ReviewService::getInstance()->enginePath());
        ply_ = ply;
        move_ = engine_->bestMove(game);
        step_ = 0;
        if (!move_) ply_.reset();
    }
    if (!move_) return {};
    step_ = std::min(step_ + 1, 2);
    if (step_ == 1) return {move_->from()};
    return {move_->from(), move_->to()};
}
