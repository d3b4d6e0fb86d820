/*
 * Turns key presses, typed text and focus changes from one widget into chess moves and cursor
 * steps. Each edit of `typed_` goes through `refresh`, which works out the matching moves for the
 * current position and redraws the strip. Return leads to `submit`, which either hands a legal
 * move to the owner's hooks or keeps the text and shows why it was refused. The square cursor
 * itself is kept by the board view, and with nothing typed the same keys steer it. The position is
 * asked for afresh through `hooks_.position`, which must be set.
 */
#include "board/KeyboardMoves.h"

#include "board/BoardView.h"
#include "board/SpokenChess.h"
#include "chess/TypedMove.h"
#include "user/UserModel.h"

namespace board {

namespace {

constexpr std::size_t LONGEST_TYPED = 12;

std::string textKey(const std::string& key) {
    return UserModel::getInstance()->getText(key);
}

// A translated text with %1 and %2 filled in.
std::string filledText(const std::string& key, const std::string& first,
                       const std::string& second = "") {
    // The first occurrence of each mark is replaced; a text without the mark stays as it is.
    std::string out = textKey(key);
    for (auto [mark, value] : {std::pair{"%1", &first}, std::pair{"%2", &second}})
        if (auto at = out.find(mark); at != std::string::npos) out.replace(at, 2, *value);
    return out;
}

std::string joined(const std::vector<std::string>& words) {
    std::string out;
    for (const auto& w : words)
        out += (out.empty() ? "" : ", ") + w;
    return out;
}

} // namespace

KeyboardMoves::KeyboardMoves(BoardView& view, stage::Widget& pad, Hooks hooks)
    : view_(view), hooks_(std::move(hooks)), panel_(view) {
    pad.setFocusable(true);
    pad.setKeyHandler([this](const stage::KeyPress& k) { return key(k); });
    pad.setTextHandler([this](const std::string& t) { return text(t); });
    pad.setFocusHandler([this](bool on) { focused(on); });
}

void KeyboardMoves::reset() {
    typed_.clear();
    matches_.clear();
    picked_ = -1;
    refusal_.clear();
    panel_.hide();
}

void KeyboardMoves::note(const std::string& text) {
    typed_.clear();
    matches_.clear();
    picked_ = -1;
    refusal_.clear();
    // With no typed text the panel lays the message out as a note. It is not stored here, so the
    // next `refresh` replaces or hides it.
    panel_.show("", {}, -1, text);
}

void KeyboardMoves::focused(bool on) {
    if (!on) {
        view_.markCursor(std::nullopt);
        return;
    }
    // Also reached from `key` and `moveCursor` when there is no cursor; one already on the board
    // stays where it is.
    if (view_.cursor()) return;
    // Where a player's hand starts: the king's pawn of the side at the bottom.
    view_.markCursor(chess::makeSquare(4, view_.blackAtBottom() ? 6 : 1));
}

bool KeyboardMoves::key(const stage::KeyPress& k) {
    using stage::KeyCode;
    if ((k.ctrl || k.alt) && extraKeys_ && extraKeys_(k)) return true;
    switch (k.code) {
    case KeyCode::UP:
    case KeyCode::DOWN:
        // Up and Down belong to the list while text with matches is typed, and otherwise move the
        // cursor.
        if (!matches_.empty() && !typed_.empty()) {
            const int n = int(matches_.size());
            picked_ = k.code == KeyCode::DOWN ? (picked_ + 1) % n : (picked_ + n - 1) % n;
            refresh();
            return true;
        }
        moveCursor(k.code);
        return true;
    case KeyCode::LEFT:
    case KeyCode::RIGHT:
        moveCursor(k.code);
        return true;
    case KeyCode::ENTER:
    case KeyCode::SPACE:
        // Space is used up without effect while text is typed, so it cannot pick a square in the
        // middle of a move.
        if (!typed_.empty()) {
            if (k.code == KeyCode::ENTER) submit();
            return true;
        }
        if (!view_.cursor())
            focused(true);
        else if (hooks_.pick)
            hooks_.pick(*view_.cursor());
        return true;
    case KeyCode::BACKSPACE:
        if (typed_.empty()) return false;
        typed_.pop_back();
        // The list is about to change, so an index into the old one would point at another move.
        picked_ = -1;
        refusal_.clear();
        refresh();
        return true;
    case KeyCode::BACK:
        // The panel can be up with nothing typed when it shows a note; Escape closes that before
        // it reaches the owner's `cancel`.
        if (!typed_.empty() || panel_.isShown()) {
            reset();
            return true;
        }
        return hooks_.cancel && hooks_.cancel();
    default:
        return false;
    }
}

bool KeyboardMoves::text(const std::string& t) {
    bool added = false;
    for (char c : t) {
        // Move text is ASCII; a space (Space also picks with the cursor) and the rest are not.
        if (static_cast<unsigned char>(c) <= ' ' || static_cast<unsigned char>(c) >= 0x7f) continue;
        if (typed_.size() >= LONGEST_TYPED) break;
        typed_ += c;
        added = true;
    }
    // Input that adds nothing still counts as used while a move is being typed, such as a
    // thirteenth character. With nothing typed it is left to others.
    if (!added) return !typed_.empty();
    picked_ = -1;
    refusal_.clear();
    refresh();
    return true;
}

void KeyboardMoves::moveCursor(stage::KeyCode code) {
    using stage::KeyCode;
    if (!view_.cursor()) {
        focused(true);
        return;
    }
    // Up is toward the top of the screen, whichever side is at the bottom.
    const int flip = view_.blackAtBottom() ? -1 : 1;
    int file = chess::fileOf(*view_.cursor()), rank = chess::rankOf(*view_.cursor());
    // With Black at the bottom, Up from e7 gives rank 6 - 1 = 5, which is e6.
    if (code == KeyCode::UP) rank += flip;
    if (code == KeyCode::DOWN) rank -= flip;
    if (code == KeyCode::RIGHT) file += flip;
    if (code == KeyCode::LEFT) file -= flip;
    if (file < 0 || file > 7 || rank < 0 || rank > 7) return;
    view_.markCursor(chess::makeSquare(file, rank));
    speak(spokenSquare(hooks_.position(), *view_.cursor()), true);
}

void KeyboardMoves::submit() {
    const chess::Position& position = hooks_.position();
    std::optional<chess::Move> move;
    if (picked_ >= 0 && picked_ < int(matches_.size())) {
        if (auto m = chess::readTypedMove(position, matches_[size_t(picked_)]); m.move)
            move = m.move;
    } else if (auto m = chess::readTypedMove(position, typed_); m.move) {
        move = m.move;
    }
    // Only a move that could be read gets this answer; other text gets its own reason below,
    // whoever's turn it is. The typed text stays, so Return can send it again later.
    if (move && hooks_.accepting && !hooks_.accepting()) {
        refusal_ = textKey("Wait for your turn");
        refresh();
        speak(refusal_, true);
        return;
    }
    if (!move) {
        refusal_ = refusalOf(typed_);
        refresh();
        speak(refusal_, true);
        return;
    }
    const chess::Move made = *move;
    // Typing is cleared before the hooks run, so a note they put on the strip is not wiped
    // afterwards. The cursor follows the piece to its target if it was showing.
    reset();
    view_.markCursor(view_.cursor() ? std::optional(made.to()) : std::nullopt);
    if (hooks_.make) hooks_.make(made);
    if (onTyped_) onTyped_(made);
}

std::string KeyboardMoves::refusalOf(const std::string& typed) const {
    using Verdict = chess::TypedMove::Verdict;
    const chess::TypedMove read = chess::readTypedMove(hooks_.position(), typed);
    switch (read.verdict) {
    case Verdict::NOT_A_MOVE:
        return filledText("%1 is not a move: type it as e4, Nf3, O-O or e2e4", typed);
    case Verdict::NO_PIECE:
        return filledText("There is no piece on %1", read.square);
    case Verdict::NOT_YOURS:
        return filledText("The piece on %1 is not yours", read.square);
    case Verdict::ILLEGAL:
        return read.inCheck ? filledText("%1 is not a legal move: your king is in check", typed)
                            : filledText("%1 is not a legal move here", typed);
    case Verdict::AMBIGUOUS:
        return filledText("%1 could be more than one move: %2", typed, joined(read.choices));
    case Verdict::EMPTY:
    case Verdict::MOVE:
        break;
    }
    // Empty text and a readable move have no reason to give.
    return {};
}

void KeyboardMoves::refresh() {
    matches_ = chess::completeTypedMove(hooks_.position(), typed_);
    // The position may have changed since the pick, leaving a shorter list.
    if (picked_ >= int(matches_.size())) picked_ = -1;
    if (typed_.empty() && refusal_.empty()) {
        panel_.hide();
        return;
    }
    panel_.show(typed_, matches_, picked_, refusal_);
}

} // namespace board
