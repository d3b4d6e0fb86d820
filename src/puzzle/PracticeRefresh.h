#pragma once
#include "training/TrainingRecord.h"

#include <cstddef>

// Brings the practice positions up to date with the reviewed games of the games folder: every
// mistake and blunder of the player in a game the game wrote and a review completed. Reads the
// files; main thread.
std::size_t refreshPractice(training::TrainingRecord& record);
