#pragma once
#include "stage/Node.h"
#include "stage/Texture2D.h"

#include <string>

namespace stage {

// An image from the texture cache, anchored at its centre by default. A missing file shows a
// magenta placeholder of PLACEHOLDER_SIZE units (and one stderr line from the cache).
class Sprite : public Node {
public:
    static constexpr float PLACEHOLDER_SIZE = 100;

    static RefPtr<Sprite> create();
    static RefPtr<Sprite> create(const std::string& file);
    Sprite();
    bool initWithFile(const std::string& file);

    // Shows another image; the content size follows the image.
    void setTexture(const std::string& file);
    void setTexture(Texture2D* texture);
    bool isPlaceholder() const { return placeholder_; }

    std::string getImageName() const override { return file_; }
    void draw(Renderer& renderer, const Transform& world, uint8_t opacity) override;

private:
    RefPtr<Texture2D> texture_;
    std::string file_;
    bool placeholder_ = false;
};

} // namespace stage
