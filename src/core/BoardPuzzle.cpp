#include "core/Board.h"
#include "core/Hand.h"
#include "core/Piece.h"
#include "stage/Actions.h"
#include "stage/Label.h"
#include "stage/Sequence.h"
#include <cstdlib>

std::string Board::getCorrectMove() const {
    if (answerStr.size() <= 3) return "";
    return answerStr.substr(0, answerStr.find(' '));
}

void Board::updateAnswer() {
    std::size_t space = answerStr.find(' ');
    answerStr = space == std::string::npos ? "" : answerStr.substr(space + 1);
    if (sprite && sprite->getParent()) {
        stage::Node* parent = sprite->getParent();
        while (parent->getChildByTag(65534)) parent->removeChildByTag(65534);
    }
}

void Board::makeABookMove() {
    if (!sprite) {
        if (answerStr.size() > 3) onMoveGeneratedByAI(getCorrectMove());
        return;
    }
    sprite->runAction(stage::Sequence::create(stage::DelayTime::create(0.35f),
                                              stage::CallFunc::create([this] {
                                                  if (answerStr.size() > 3)
                                                      onMoveGeneratedByAI(getCorrectMove());
                                              })));
}

void Board::puzzleMoveMade(Hand* mover) {
    std::string last = moveList.empty() ? "" : moveList.back();
    auto tellEngine = [this, &last] {
        env->sendCommand("position fen " + env->engineFen() + " moves " + last);
        env->commitCommands();
    };
    if (mover == engine) {
        tellEngine();
        updateAnswer();
    } else if (last == getCorrectMove()) {
        tellEngine();
        updateAnswer();
        makeABookMove();
    } else {
        revertPuzzleMove();
    }
}

void Board::revertPuzzleMove() {
    if (moveList.empty()) return;
    if (sprite && sprite->getParent()) {
        float s = sprite->getScale();
        auto banner = stage::Sprite::create("input_bar.png");
        banner->setAnchorPoint({0.5f, 0.0f});
        banner->setPosition(visibleWidth / 2, 0.55f * visibleWidth * s + visibleHeight / 2);
        banner->setScale(s * 0.7f);
        banner->setTag(65534);
        auto label = stage::Label::createWithTTF(env->getText("Incorrect Move!"),
                                                 "fonts/arial.ttf", 120);
        label->setAnchorPoint({0.5f, 0.5f});
        label->setPosition(banner->getContentSize().width / 2,
                           banner->getContentSize().height / 2);
        banner->addChild(label);
        sprite->getParent()->addChild(banner);
    }
    std::string move = moveList.back();
    moveList.pop_back();
    auto squares = getPosFromUCIMove(move);
    if (!squares) return;
    int fromX = static_cast<int>((*squares)[0]), fromY = static_cast<int>((*squares)[1]);
    int toX = static_cast<int>((*squares)[2]), toY = static_cast<int>((*squares)[3]);
    Piece* piece = pieceGrid[toY][toX];
    if (!piece) return;
    movePieceBack(piece, fromX, fromY, true);
    if (piece->getType() == KING && std::abs(toX - fromX) == 2) {
        int middle = (fromX + toX) / 2;
        if (Piece* rook = pieceGrid[toY][middle]) movePieceBack(rook, middle < 4 ? 0 : 7, fromY, true);
    }
}
