#pragma once
#include <optional>
#include <string>
#include <utility>

namespace platform {

// Implemented by a scene that shows a chess board, so that automation can tap a square by
// name ("e2"). The answer is the square's centre in world design units in the board's current
// orientation, or nullopt when the name is not a square of the board. Main thread only.
class SquareLocator {
public:
    virtual ~SquareLocator() = default;
    virtual std::optional<std::pair<float, float>> squareCenter(const std::string& square) = 0;
};

} // namespace platform
