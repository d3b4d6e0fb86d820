#pragma once
#include <string>

// Receives the engine's best moves from the robot. onMoveGeneratedByAI runs on the engine's
// reading thread and must only hand the move over to the main thread.
class AIRobotDelegate {
public:
    virtual ~AIRobotDelegate() = default;
    virtual void onMoveGeneratedByAI(std::string move, std::string ponder) = 0;
    virtual void onResetDoneByAI() = 0;
    virtual void onAIRobotStopped() = 0;
};
