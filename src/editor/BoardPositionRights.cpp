#include "chess/Fen.h"
#include "chess/Game.h"
#include "editor/BoardPositionScene.h"
#include "editor/PastedFen.h"
#include "editor/Piece.h"
#include "editor/PositionProblem.h"
#include "editor/RightsPopUp.h"
#include "editor/SetUpRights.h"
#include "look/Look.h"
#include "review/PastedGames.h"
#include "shell/TapButton.h"
#include "stage/Clipboard.h"
#include "stage/Director.h"
#include "user/UserModel.h"

#include <algorithm>

namespace {
constexpr float SIDE_MARGIN = 0.04f;
constexpr float ROWS_GAP = 30;
constexpr const char* RIGHTS_NAME = "RIGHTS_PANEL";
// The share of the start position button the little board takes.
constexpr float START_PICTURE_SHARE = 0.56f;

// Marks an interface text key: the language table holds a row for each one.
constexpr const char* textKey(const char* key) {
    return key;
}

std::string trimmed(const std::string& text) {
    const auto begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return {};
    return text.substr(begin, text.find_last_not_of(" \t\r\n") - begin + 1);
}
// Tags or a first move number: a game's text rather than a position's.
bool looksLikePgn(const std::string& text) {
    return !text.empty() && (text.front() == '[' || text.rfind("1.", 0) == 0);
}
} // namespace

// "Paste FEN" at the left of the top row; on a short screen the rights button at its right.
void BoardPositionScene::addPasteAndRightsButtons(float top, float scale) {
    const float W = visibleSize.width;
    pasteButton = shell::makeTapButton("paste_btn.png", [this] { onPasteButton(); });
    pasteButton->setAnchorPoint({0, 1});
    pasteButton->setPosition(SIDE_MARGIN * W, top);
    pasteButton->setScale(scale);
    container->addChild(pasteButton);
    rightsButton = nullptr;
}

// A round button at the right of the top row showing the start position in small.
void BoardPositionScene::addStartPositionButton(float top, float scale) {
    startPositionButton =
        shell::makeTapButton("circle_btn.png", [this] { onStartPositionButton(); });
    startPositionButton->setName("START_POSITION");
    const float side = startPositionButton->getContentSize().width;
    startPicture = std::make_unique<board::BoardView>();
    startPicture->show(chess::Game().position());
    stage::Sprite* picture = startPicture->picture();
    picture->setAnchorPoint({0.5f, 0.5f});
    picture->setPosition(side / 2, side / 2);
    const float pictureScale = START_PICTURE_SHARE * side / board::BoardView::SIDE;
    picture->setScale(pictureScale);
    startPositionButton->addChild(stage::RefPtr<stage::Node>(picture));
    startPositionButton->setAnchorPoint({1, 1});
    startPositionButton->setPosition((1 - SIDE_MARGIN) * visibleSize.width, top);
    const float buttonScale = scale * pasteButton->getContentSize().height / side;
    startPositionButton->setScale(buttonScale);
    // Coordinates on so small a picture would be unreadable specks.
    startPicture->setShownScale(pictureScale * buttonScale);
    container->addChild(startPositionButton);
}

void BoardPositionScene::onStartPositionButton() {
    if (closing) return;
    setUpPosition(chess::Game().position().setup());
}

// The rows under the palette when there is room for them, else a button that opens them.
void BoardPositionScene::addRights(float paletteBottom) {
    rightsPanel = nullptr;
    shownRights = nullptr;
    const float W = visibleSize.width;
    const float height = RightsPanel::ROWS * RightsPanel::ROW_HEIGHT;
    const float floor = stage::Director::getInstance()->getSafeAreaRect().getMinY();
    if (paletteBottom - ROWS_GAP - height >= floor) {
        rightsPanel = RightsPanel::create(W, rightsActions());
        rightsPanel->setName(RIGHTS_NAME);
        rightsPanel->setPosition(0, paletteBottom - ROWS_GAP - height);
        container->addChild(rightsPanel);
        shownRights = rightsPanel.get();
    } else {
        rightsButton = shell::makeTapButton("rect_btn.png", [this] { onRightsButton(); });
        rightsButton->setTitleFontName(look::FONT);
        rightsButton->setTitleFontSize(56);
        rightsButton->setTitleText("O-O");
        rightsButton->setAnchorPoint({1, 1});
        rightsButton->setPosition(startPositionButton->getBoundingBox().getMinX() - ROWS_GAP,
                                  pasteButton->getPositionY());
        rightsButton->setScale(pasteButton->getBoundingBox().size.height /
                               rightsButton->getContentSize().height);
        container->addChild(rightsButton);
    }
    refreshRights();
}

RightsPanel::Actions BoardPositionScene::rightsActions() {
    return {[this](std::uint8_t right) { toggleCastling(right); }, [this] { nextEnPassant(); }};
}

void BoardPositionScene::onRightsButton() {
    if (closing) return;
    auto popUp = RightsPopUp::create(rightsActions());
    addChild(popUp, 10000);
    shownRights = popUp->panel();
    refreshRights();
}

void BoardPositionScene::refreshRights() {
    const auto offered = enPassantOffered(grid, sideColor());
    if (enPassantChosen &&
        std::find(offered.begin(), offered.end(), *enPassantChosen) == offered.end())
        enPassantChosen.reset();
    // The rows of a closed dialog are gone.
    if (shownRights && !shownRights->getParent()) shownRights = rightsPanel.get();
    if (!shownRights) return;
    shownRights->show(castlingOffered(grid), castlingChosen,
                      enPassantChosen ? chess::squareName(*enPassantChosen) : "", !offered.empty());
}

void BoardPositionScene::toggleCastling(std::uint8_t right) {
    if (closing) return;
    castlingChosen = static_cast<std::uint8_t>(castlingChosen ^ right);
    refreshRights();
}

// "-", then each square offered in turn, then "-" again.
void BoardPositionScene::nextEnPassant() {
    if (closing) return;
    const auto offered = enPassantOffered(grid, sideColor());
    if (offered.empty()) return;
    auto at = enPassantChosen ? std::find(offered.begin(), offered.end(), *enPassantChosen)
                              : offered.end();
    if (!enPassantChosen)
        enPassantChosen = offered.front();
    else if (at == offered.end() || std::next(at) == offered.end())
        enPassantChosen.reset();
    else
        enPassantChosen = *std::next(at);
    refreshRights();
}

void BoardPositionScene::onPasteButton() {
    if (closing) return;
    const std::string text = trimmed(stage::Clipboard::getInstance()->getText());
    if (auto position = readPastedFen(text)) {
        setUpPosition(position->setup());
        return;
    }
    const char* reason = textKey("The clipboard holds no FEN");
    if (auto setup = chess::readFenLeniently(text)) {
        reason = positionProblem(gridOfSetup(*setup), setup->sideToMove);
        if (!reason) reason = textKey("This FEN is not a legal position");
    } else if (looksLikePgn(text)) {
        // A game on the clipboard opens in its review, above the editor.
        std::string problem;
        if (review::openPastedGames(text, problem)) return;
        showInvalidPosition(UserModel::getInstance()->getText(problem));
        return;
    }
    showInvalidPosition(UserModel::getInstance()->getText(reason));
}

void BoardPositionScene::setUpPosition(const chess::Setup& setup) {
    for (auto& piece : pieces)
        if (isSmallPiece(piece.get())) piece->getButton()->setVisible(false);
    grid = emptyEditorGrid();
    placePieces(gridOfSetup(setup));
    castlingChosen = setup.castling;
    counters = {setup.halfmoveClock, setup.fullmoveNumber};
    enPassantChosen.reset();
    if (setup.enPassant != chess::NO_SQUARE) enPassantChosen = setup.enPassant;
    onSideButton(setup.sideToMove == chess::Color::Black ? "b" : "w");
}
