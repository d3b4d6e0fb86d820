/*
 * Carries a player's solved and tried marks, and the current puzzle, over to the numbers a newer
 * puzzle database uses. followPuzzleNumbering applies one numbering version at a time to each
 * theme's marks, working on copies. The user is written to only after the last step has been read,
 * so a step that cannot be read leaves the record as it was.
 */
#include "puzzle/PuzzleRenumbering.h"

#include "puzzledb/PuzzleRecord.h"
#include "puzzledb/SQLiteHelper.h"
#include "user/UserModel.h"

// Marks whose number has no entry in the step are dropped. With marks {true, false, true} and step
// {1→2, 3→1} the result is {true, true, false}.
std::vector<bool> renumberedMarks(const std::vector<bool>& marks, const Renumbering& step) {
    std::vector<bool> moved(marks.size(), false);
    for (const auto& [earlier, number] : step) {
        bool solved = earlier >= 1 && earlier <= int(marks.size()) && marks[earlier - 1];
        if (!solved || number < 1 || number > UserModel::kMaxPuzzleNumber) continue;
        if (int(moved.size()) < number) moved.resize(number, false);
        moved[number - 1] = true;
    }
    return moved;
}

int renumberedPuzzle(int number, const Renumbering& step) {
    auto it = step.find(number);
    return it == step.end() ? number : it->second;
}

bool followPuzzleNumbering(UserModel& user, SQLiteHelper& db) {
    const int target = db.getNumbering();
    int version = user.getPuzzleNumbering();
    // A record from a later database than this one keeps its marks as they are.
    if (version >= target) return false;
    std::vector<std::vector<bool>> marks = user.getPuzzles_win();
    std::vector<std::vector<bool>> tried = user.getPuzzlesTried();
    // One tried list per theme in marks, so both can share the loop's index.
    tried.resize(marks.size());
    int puzzle = user.getPuzzle();
    // Starts with the version after the record's: from 2 to a target of 4, steps 3 and 4 run in
    // order.
    for (++version; version <= target; ++version) {
        for (size_t theme = 0; theme < marks.size(); ++theme) {
            Renumbering step;
            // Without the step the marks cannot be moved: better where they are than lost.
            if (!db.getRenumbering(version, puzzleThemeName(int(theme) + 1), step)) return false;
            marks[theme] = renumberedMarks(marks[theme], step);
            tried[theme] = renumberedMarks(tried[theme], step);
            if (int(theme) + 1 == user.getPuzzleTheme()) puzzle = renumberedPuzzle(puzzle, step);
        }
    }
    user.setPuzzles_win(marks);
    user.setPuzzlesTried(tried);
    user.setPuzzle(puzzle);
    user.setPuzzleNumbering(target);
    return true;
}
