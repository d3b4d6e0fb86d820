#pragma once

// The game's mode and time control as the user record keeps them, shared by the match, the
// scenes and the record. Their values are stored, so they never change.

enum GAME_MODE : int { MODE_VS_COMPUTER = 0, MODE_TWO_PLAYERS = 1, MODE_PUZZLE = 2 };

// Time controls; 8 to 11 are the fixed-time levels whose clocks count up.
enum GAME_LEVEL : int {
    LEVEL_1_MIN = 0,
    LEVEL_3_MIN = 1,
    LEVEL_5_MIN = 2,
    LEVEL_10_MIN = 3,
    LEVEL_15_PLUS_10 = 4,
    LEVEL_10_PLUS_5 = 5,
    LEVEL_3_PLUS_2 = 6,
    LEVEL_2_PLUS_1 = 7,
    LEVEL_1_SEC_PER_MOVE = 8,
    LEVEL_2_SEC_PER_MOVE = 9,
    LEVEL_5_SEC_PER_MOVE = 10,
    LEVEL_UNLIMITED = 11
};

constexpr int GAME_LEVEL_COUNT = 12;
