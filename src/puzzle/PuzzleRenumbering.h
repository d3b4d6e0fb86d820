#pragma once
#include <map>
#include <vector>

class SQLiteHelper;
class UserModel;

// Moves the player's solved marks and current puzzle with their puzzles when a new puzzle
// database numbers them differently (it reorders a theme, or replaces some puzzles). The
// database says, step by step, which earlier number each kept puzzle had; a puzzle that was
// replaced takes its mark with it, and its newcomer starts unsolved. Main thread.

// One step for one theme: the new number (1-based) by the number before.
using Renumbering = std::map<int, int>;

// The marks (index = number − 1) in the new numbers.
std::vector<bool> renumberedMarks(const std::vector<bool>& marks, const Renumbering& step);
// The new number of puzzle `number`; the same number when that puzzle left (the player goes
// on from the same place in the list).
int renumberedPuzzle(int number, const Renumbering& step);

// Brings the marks of every theme and the current puzzle from the numbering the record follows
// to the database's; true when anything changed (the caller saves the record).
bool followPuzzleNumbering(UserModel& user, SQLiteHelper& db);
