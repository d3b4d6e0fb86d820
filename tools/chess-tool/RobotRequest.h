#pragma once
#include "RobotPlayer.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The options that choose how the robot plays, shared by the commands that run it:
// --level B1..B4|1..20, --time LABEL (a time control as the setup screen writes it),
// --seed N, --engine PATH.
enum class OptionRead { NOT_MINE, READ, BAD };
// Reads the option at args[i] into settings; on READ, i is left at its value. BAD prints why.
OptionRead readRobotOption(const std::vector<std::string>& args, std::size_t& i,
                           RobotPlayer::Settings& settings);

// A whole decimal number of at most 9 digits, sign allowed.
std::optional<int> readInt(const std::string& text);

// The usage text of the options above.
extern const char* const ROBOT_OPTIONS_USAGE;
