#pragma once
#include "game/GameRecord.h"
#include "stage/Label.h"

// The label named "MOVE_LIST" under a game or puzzle board: the moves in SAN with their numbers,
// wrapped to its width, showing the latest moves when the whole list does not fit in its lines
// (the oldest moves give way, a whole move at a time). Main thread.
class MoveListLabel {
public:
    static constexpr const char* NODE_NAME = "MOVE_LIST";

    // A label of the given wrap width and font size that keeps to `lines` lines.
    MoveListLabel(float width, float fontSize, int lines);

    stage::Label* label() const { return label_.get(); }
    // Shows the record's moves, then the ending when there is one; "" when there is neither.
    void show(const GameRecord& record);
    // The result token ("1-0", "0-1", "1/2-1/2" shown as "½-½") after the last move; "" for a
    // game that goes on.
    void setEnding(const std::string& pgnResult);
    void setLines(int lines) { lines_ = lines; }

private:
    float maxHeight() const;
    std::string textFrom(const GameRecord& record, std::size_t ply) const;

    stage::RefPtr<stage::Label> label_;
    int lines_;
    std::string ending_;
    float lineHeight_ = 0;
    float charsPerLine_ = 0;
};
