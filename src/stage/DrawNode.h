#pragma once
#include "stage/Node.h"

#include <vector>

namespace stage {

// Solid rectangles and dots in the node's own coordinates, drawn in the order added.
class DrawNode : public Node {
public:
    static RefPtr<DrawNode> create(float lineWidth = 1);
    DrawNode();

    // A filled rectangle between two opposite corners.
    void drawSolidRect(Vec2 origin, Vec2 destination, Color4F color);
    // An outlined rectangle using the line width.
    void drawRect(Vec2 origin, Vec2 destination, Color4F color);
    void drawDot(Vec2 centre, float radius, Color4F color);
    // Filled triangles, every three points one, drawn in one go (no seams where they meet).
    void drawTriangles(std::vector<Vec2> points, Color4F color);
    void clear();
    void setLineWidth(float w) { lineWidth_ = w; }
    size_t getShapeCount() const { return shapes_.size(); }

    void draw(Renderer& renderer, const Transform& world, uint8_t opacity) override;

    struct Shape {
        enum Kind { RECT, DOT, TRIANGLES } kind;
        Vec2 a, b;
        float radius;
        Color4F color;
        std::vector<Vec2> points; // TRIANGLES
    };
    const std::vector<Shape>& getShapes() const { return shapes_; }

private:
    std::vector<Shape> shapes_;
    float lineWidth_ = 1;
};

} // namespace stage
