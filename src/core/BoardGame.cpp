#include "core/Board.h"
#include "core/GameEnvironment.h"
#include "user/UserModel.h"

std::unique_ptr<Board> Board::createWithSkin(int skin) {
    UserModel* user = UserModel::getInstance();
    auto board = std::unique_ptr<Board>(new Board(user->getGameMode(), nullptr));
    board->env = std::make_unique<GameEnvironment>(*board);
    board->reviewSpeed = user->getReviewSpeed();
    board->createPicture(skin);
    return board;
}
