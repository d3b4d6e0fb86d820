#include "core/Board.h"
#include "core/Hand.h"
#include "core/Piece.h"
#include "core/PieceNames.h"
#include "shell/Look.h"
#include "stage/Label.h"
#include "stage/Layer.h"

namespace {

constexpr float PANEL_WIDTH = 180;
constexpr float PANEL_HEIGHT = 846;
constexpr const char* PANEL_NAME = "PAWNN_PROMOTION_POPUP";

bool isRelease(stage::TouchEventType type) {
    return type == stage::TouchEventType::ENDED || type == stage::TouchEventType::CANCELED;
}

} // namespace

void Board::pawnPromotion(Hand* hand, Piece* pawn, int toX, int toY) {
    if (!sprite || sprite->getChildByName(PANEL_NAME)) return;
    stage::Button* pawnButton = pawn->getButton();
    float px = pawnButton ? pawnButton->getPositionX() : pawn->getX() * 180.0f + 90;
    float py = pawnButton ? pawnButton->getPositionY() : pawn->getY() * 180.0f + 20;
    auto panel = stage::LayerColor::create({255, 255, 255, 255}, PANEL_WIDTH, PANEL_HEIGHT);
    panel->setName(PANEL_NAME);
    panel->setPosition(px - 90, pawn->getY() > 3 ? py + 160 - PANEL_HEIGHT : py - 20);
    static constexpr PIECE_TYPE choices[] = {QUEEN, ROOK, KNIGHT, BISHOP};
    for (int i = 0; i < 4; ++i) {
        std::string file = pieceImageName(choices[i], hand->getPieceColor(), skin);
        auto choice = stage::Button::create(file, file);
        choice->setAnchorPoint({0.5f, 0.5f});
        choice->setPosition(90, PANEL_HEIGHT - 90 - 180.0f * i);
        choice->setPressedActionEnabled(true);
        choice->setSwallowTouches(true);
        PIECE_TYPE kind = choices[i];
        choice->addTouchEventListener(
            [this, hand, pawn, toX, toY, kind](stage::Widget*, stage::TouchEventType type) {
                if (isRelease(type)) onPromotionChosen(hand, pawn, toX, toY, kind);
            });
        panel->addChild(choice);
    }
    auto close = stage::Button::create("empty_btn.png");
    stage::Size size = close->getContentSize();
    if (size.width > 0 && size.height > 0) close->setScale(180 / size.width, 126 / size.height);
    close->setAnchorPoint({0.5f, 1.0f});
    close->setPosition(90, 126);
    close->addTouchEventListener(
        [this, hand, pawn, toX, toY](stage::Widget*, stage::TouchEventType type) {
            if (isRelease(type)) onPromotionChosen(hand, pawn, toX, toY, NO_PROMOTION);
        });
    panel->addChild(close);
    auto cross = stage::Label::createWithTTF("X", look::FONT, 70);
    cross->setTextColor({128, 128, 128, 255});
    cross->setAnchorPoint({0.5f, 0.5f});
    cross->setPosition(90, 63);
    panel->addChild(cross);
    sprite->addChild(panel, 9999);
}

void Board::onPromotionChosen(Hand* hand, Piece* pawn, int toX, int toY, PIECE_TYPE kind) {
    if (sprite) sprite->removeChildrenByName(PANEL_NAME);
    if (kind == NO_PROMOTION) return;
    const TargetList* targets = legalMoves.find(pawn);
    if (pieceFlying || !targets || !targets->contains({toX, toY})) return;
    if (auto move = legalMove(pawn->getX(), pawn->getY(), toX, toY, kind))
        beginMove(hand, pawn, *move);
}
