#pragma once
#include "stage/Types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace stage {

// Pixels in memory, RGBA 8 bits per channel, rows from the top. Loads PNG/JPEG and saves PNG.
// A plain value; safe on any thread.
class Image {
public:
    Image() = default;
    Image(int width, int height, Color4B fill = Color4B::TRANSPARENT);

    // False (and the image left empty) when the file is missing or cannot be decoded.
    bool loadFromFile(const std::string& path, std::string* error = nullptr);
    // The same, kept at `scale` of the file's size when that is smaller, without ever holding
    // the whole picture twice; the file's own size goes to *fileWidth and *fileHeight.
    bool loadFromFile(const std::string& path, std::string* error, float scale, int* fileWidth,
                      int* fileHeight);
    // The same from a whole file's bytes.
    bool loadFromMemory(const std::vector<uint8_t>& bytes, std::string* error, float scale,
                        int* fileWidth, int* fileHeight);
    bool saveToPng(const std::string& path, std::string* error = nullptr) const;
    // An area-averaged copy at the given size (alpha weighted, so transparent edges do not
    // darken); meant for shrinking.
    Image shrunkTo(int width, int height) const;
    // The same from RGBA rows `pitch` bytes apart.
    static Image shrink(const uint8_t* rgba, int width, int height, int pitch, int toWidth,
                        int toHeight);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    bool isEmpty() const { return width_ == 0 || height_ == 0; }
    // (x, y) from the top-left corner; outside the image gives a transparent colour.
    Color4B getPixel(int x, int y) const;
    void setPixel(int x, int y, Color4B c);
    void fillRect(int x, int y, int w, int h, Color4B c);
    const std::vector<uint8_t>& getData() const { return rgba_; }
    std::vector<uint8_t>& getData() { return rgba_; }

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> rgba_;
};

} // namespace stage
