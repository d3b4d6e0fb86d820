#include "chess/Fen.h"
#include "core/Board.h"
#include "core/Hand.h"
#include "core/Piece.h"
#include "shell/Look.h"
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
        engineLink->sendCommand("position fen " + engineLink->engineFen() + " moves " + last);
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
    engineLink->commitCommands();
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
    auto label = stage::Label::createWithTTF(feedback->getText("Incorrect Move!"), look::FONT, 120);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(banner->getContentSize().width / 2, banner->getContentSize().height / 2);
    banner->addChild(label);
    sprite->getParent()->addChild(banner);
}

void Board::revertPuzzleMove() {
    if (moveList.empty() || game.moves().empty()) return;
    showRejectionBanner();
    const chess::Move move = game.moves().back();
    const Target from = gridOf(move.from()), to = gridOf(move.to());
    Piece* piece = pieceGrid[to.y][to.x];
    moveList.pop_back();
    ++revision;
    game.takeBack();
    if (!piece) return;
    restorePuzzleCounters();
    // The move gave the clock to the other side; it goes back to the user.
    feedback->pushClock();
    legalMoves.clear();
    Piece* rook = nullptr;
    Target rookHome{};
    if (move.kind() == chess::Move::CASTLING) {
        const bool kingSide = move.to() > move.from();
        const Target rookAt = gridOf(static_cast<chess::Square>(move.to() + (kingSide ? -1 : 1)));
        rookHome = gridOf(static_cast<chess::Square>(move.to() + (kingSide ? 1 : -2)));
        rook = pieceGrid[rookAt.y][rookAt.x];
    }
    // A piece without a picture lands at once; the count makes the last landing rebuild.
    pendingPuzzleArrivals = rook ? 2 : 1;
    movePieceBack(piece, from.x, from.y, true);
    if (rook) movePieceBack(rook, rookHome.x, rookHome.y, true);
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
    clearSelection();
    // The position before the rejected move: what the slides cannot bring back comes from it.
    engineLink->commandToEngine("position fen " + chess::writeFen(game.position()));
    lastMovePiece = nullptr;
    const chess::Setup restored = game.position().setup();
    restorePieces(restored);
    markRightsOnPieces(restored, true);
    checkCanMove(bottom.get());
    if (game.moves().empty()) {
        hideLastMove();
        return;
    }
    const chess::Move last = game.moves().back();
    const Target from = gridOf(last.from()), to = gridOf(last.to());
    showLastMove(from.x, from.y, to.x, to.y);
}
