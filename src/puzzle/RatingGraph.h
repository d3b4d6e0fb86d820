#pragma once
#include "stage/DrawNode.h"

#include <vector>

// A small line graph of the player's rating history, the newest at the right; the last
// kPoints ratings, scaled to their own range (at least kMinRange). Main thread.
namespace puzzlegraph {

constexpr std::size_t kPoints = 60;
constexpr int kMinRange = 100;

// A node of `width` × `height` design units (origin bottom left) showing `history`; a flat
// line at mid height for a history of one rating, an empty frame for none.
stage::RefPtr<stage::DrawNode> makeRatingGraph(const std::vector<int>& history, float width,
                                               float height);

} // namespace puzzlegraph
