#pragma once

// The chooser's page arithmetic: 500 puzzles a theme, 20 a page in four rows of five, the top
// row holding the lowest numbers. Pure functions, any thread.
namespace PuzzleSelectPages {

constexpr int kPuzzlesPerTheme = 500;
constexpr int kColumns = 5;
constexpr int kRows = 4;
constexpr int kPuzzlesPerPage = kColumns * kRows;
constexpr int kPageCount = kPuzzlesPerTheme / kPuzzlesPerPage;

// The page the chooser opens on after puzzle `lastOpened` was opened: the one holding the
// puzzle after it, and the last page once the last puzzle (or a damaged number) is past it.
int openingPage(int lastOpened);
// The page left of `page`, wrapping from the first to the last.
int previousPage(int page);
// The page right of `page`, wrapping from the last to the first.
int nextPage(int page);
// The number on `page` at `row` (0 = bottom) and `column` (0 = left); may exceed the last
// puzzle on a short page.
int numberAt(int page, int row, int column);

} // namespace PuzzleSelectPages
