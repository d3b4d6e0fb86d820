#pragma once
#include "chess/Move.h"

#include <string>

// Receives the engine's best moves from the robot. onMoveGeneratedByAI runs on the engine's
// reading thread and must only hand the move over to the main thread.
class AIRobotDelegate {
public:
    virtual ~AIRobotDelegate() = default;
    // The move is legal in the position the engine was given.
    virtual void onMoveGeneratedByAI(chess::Move move, std::string ponder) = 0;
    virtual void onResetDoneByAI() = 0;
    virtual void onAIRobotStopped() = 0;
};
