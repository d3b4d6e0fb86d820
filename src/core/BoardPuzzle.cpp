#include "core/Board.h"
#include "core/Hand.h"
#include "core/Piece.h"
#include "engine/PositionTracker.h"
#include "stage/Actions.h"
#include "stage/Label.h"
#include "stage/Sequence.h"
#include <cstdlib>

namespace {
constexpr int BANNER_TAG = 65534;
constexpr int HINT_TAG = 65535;
constexpr float BOOK_MOVE_DELAY = 0.35f;
const stage::Color4F HINT_COLOR{0.62352943f, 0.79607844f, 0.7411765f, 1.0f};
} // namespace

std::string Board::getCorrectMove() const {
    if (answerStr.size() <= 3) return "";
    return answerStr.substr(0, answerStr.find(' '));
}

void Board::updateAnswer() {
    std::size_t space = answerStr.find(' ');
    answerStr = space == std::string::npos ? "" : answerStr.substr(space + 1);
    if (sprite && sprite->getParent()) {
        stage::Node* parent = sprite->getParent();
        while (parent->getChildByTag(BANNER_TAG))
            parent->removeChildByTag(BANNER_TAG);
    }
}

void Board::makeABookMove() {
    if (!sprite) {
        if (answerStr.size() > 3) onMoveGeneratedByAI(getCorrectMove());
        return;
    }
    sprite->runAction(stage::Sequence::create(stage::DelayTime::create(BOOK_MOVE_DELAY),
                                              stage::CallFunc::create([this] {
                                                  if (answerStr.size() > 3)
                                                      onMoveGeneratedByAI(getCorrectMove());
                                              })));
}

void Board::puzzleMoveMade(Hand* mover) {
    std::string last = moveList.empty() ? "" : moveList.back();
    auto tellEngine = [this, &last] {
        env->sendCommand("position fen " + env->engineFen() + " moves " + last);
    };
    if (mover == engine) {
        tellEngine();
        updateAnswer();
        savePuzzleCounters();
    } else if (last == getCorrectMove()) {
        tellEngine();
        updateAnswer();
        savePuzzleCounters();
        makeABookMove();
    } else {
        revertPuzzleMove();
    }
    env->commitCommands();
}

void Board::giveAHint() {
    if (answerStr.size() <= 3 || !sprite || sprite->getChildByTag(HINT_TAG)) return;
    auto squares = getPosFromUCIMove(getCorrectMove());
    if (!squares) return;
    const float q = visibleWidth / 8;
    auto marks = stage::DrawNode::create();
    for (int k : {0, 2}) {
        float x = (*squares)[k], y = (*squares)[k + 1];
        marks->drawSolidRect({q * x, q * y}, {q * (x + 1), q * (y + 1)}, HINT_COLOR);
    }
    marks->setTag(HINT_TAG);
    sprite->addChild(marks);
}

void Board::showRejectionBanner() {
    if (!sprite || !sprite->getParent()) return;
    float s = sprite->getScale();
    auto banner = stage::Sprite::create("input_bar.png");
    banner->setAnchorPoint({0.5f, 0.0f});
    banner->setPosition(visibleWidth / 2, 0.55f * visibleWidth * s + visibleHeight / 2);
    banner->setScale(s * 0.7f);
    banner->setTag(BANNER_TAG);
    auto label =
        stage::Label::createWithTTF(env->getText("Incorrect Move!"), "fonts/arial.ttf", 120);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(banner->getContentSize().width / 2, banner->getContentSize().height / 2);
    banner->addChild(label);
    sprite->getParent()->addChild(banner);
}

void Board::revertPuzzleMove() {
    if (moveList.empty()) return;
    showRejectionBanner();
    std::string move = moveList.back();
    moveList.pop_back();
    auto squares = getPosFromUCIMove(move);
    if (!squares) return;
    int fromX = static_cast<int>((*squares)[0]), fromY = static_cast<int>((*squares)[1]);
    int toX = static_cast<int>((*squares)[2]), toY = static_cast<int>((*squares)[3]);
    Piece* piece = pieceGrid[toY][toX];
    if (!piece) return;
    puzzleRestoreFen = positionBeforeRejectedMove();
    restorePuzzleCounters();
    // The move gave the clock to the other side; it goes back to the user.
    env->pushClock();
    legalMoves.clear();
    Piece* rook = nullptr;
    int rookX = 0;
    if (piece->getType() == KING && std::abs(toX - fromX) == 2) {
        int middle = (fromX + toX) / 2;
        rook = pieceGrid[toY][middle];
        rookX = middle < 4 ? 0 : 7;
    }
    // A piece without a picture lands at once; the count makes the last landing rebuild.
    pendingPuzzleArrivals = rook ? 2 : 1;
    movePieceBack(piece, fromX, fromY, true);
    if (rook) movePieceBack(rook, rookX, fromY, true);
}

std::string Board::positionBeforeRejectedMove() const {
    engine::PositionTracker position;
    if (startFen.size() > 3 && position.setFen(startFen) && position.applyMoves(moveList) < 0)
        return position.fen();
    return env->engineFen();
}

void Board::savePuzzleCounters() {
    puzzleCounters = PuzzleCounters{moveMade, moveHistory.size(), lostLists, lostCounts};
}

void Board::restorePuzzleCounters() {
    // Before any accepted step the board is as newly set up.
    PuzzleCounters saved;
    if (puzzleCounters) {
        saved = *puzzleCounters;
    } else {
        for (PIECE_COLOR color : {BLACK, WHITE}) {
            saved.lostLists[color] = {ROOK, KNIGHT, BISHOP, QUEEN, KING, PAWN};
            for (PIECE_TYPE type : saved.lostLists[color])
                saved.lostCounts[color][type] = 0;
        }
    }
    moveMade = saved.moveMade;
    if (moveHistory.size() > saved.historySize) moveHistory.resize(saved.historySize);
    lostLists = saved.lostLists;
    lostCounts = saved.lostCounts;
}

void Board::onPuzzlePieceBack() {
    if (--pendingPuzzleArrivals > 0) return;
    pendingPuzzleArrivals = 0;
    std::string fen = puzzleRestoreFen.empty() ? env->engineFen() : puzzleRestoreFen;
    puzzleRestoreFen.clear();
    if (fen.empty()) return;
    clearSelection();
    gameFromStartFen(fen, false);
    checkCanMove(bottom.get());
    auto last = moveList.empty() ? std::nullopt : getPosFromUCIMove(moveList.back());
    if (last)
        showLastMove(static_cast<int>((*last)[0]), static_cast<int>((*last)[1]),
                     static_cast<int>((*last)[2]), static_cast<int>((*last)[3]));
    else
        hideLastMove();
}
