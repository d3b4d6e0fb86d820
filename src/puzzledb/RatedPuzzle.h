#pragma once

// One puzzle of the database by its place and difficulty: theme 1..5, number 1..500 within
// the theme, and its rating on the scale of players' puzzle ratings.
struct RatedPuzzle {
    int theme = 0;
    int number = 0;
    int rating = 0;
    // The database's ID: (theme − 1) × 500 + number.
    int id() const { return (theme - 1) * 500 + number; }
};
