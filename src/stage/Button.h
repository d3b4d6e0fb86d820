#pragma once
#include "stage/Label.h"
#include "stage/Texture2D.h"
#include "stage/Widget.h"

#include <string>

namespace stage {

// A widget with normal, pressed and disabled images and an optional title label centred on it.
// With the pressed-zoom effect on, it is drawn larger (1 + zoom scale) around its centre while
// pressed. Touch is on and swallowing by default. Missing images show the magenta placeholder.
class Button : public Widget {
public:
    static RefPtr<Button> create(const std::string& normal, const std::string& pressed = "",
                                 const std::string& disabled = "");
    Button();
    ~Button() override;
    bool initWithImages(const std::string& normal, const std::string& pressed,
                        const std::string& disabled);

    void loadTextures(const std::string& normal, const std::string& pressed,
                      const std::string& disabled = "");
    void loadTextureNormal(const std::string& file);
    void loadTexturePressed(const std::string& file);
    void loadTextureDisabled(const std::string& file);
    const std::string& getNormalImage() const { return normalFile_; }

    void setPressedActionEnabled(bool on) { zoomOnPress_ = on; }
    bool isPressedActionEnabled() const { return zoomOnPress_; }
    void setZoomScale(float s) { zoomScale_ = s; }
    float getZoomScale() const { return zoomScale_; }

    // Title; the label is created on first use (font "fonts/arial.ttf" unless set).
    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleFontName(const std::string& fontFile);
    void setTitleFontSize(float size);
    void setTitleColor(Color3B c);
    void setTitleAlignment(TextHAlignment h);
    Label* getTitleLabel();

    void setEnabled(bool on) override;
    std::string getImageName() const override { return normalFile_; }
    std::string getDisplayText() const override { return getTitleText(); }
    TextHeights getTextHeights() const override;
    void draw(Renderer& renderer, const Transform& world, uint8_t opacity) override;
    Transform getDrawAdjustment() const override;
    void onEnter() override;
    void onExit() override;

protected:
    void onHighlightChanged() override;

private:
    Label& titleLabel();

    std::string normalFile_, pressedFile_, disabledFile_;
    RefPtr<Texture2D> normal_, pressed_, disabled_;
    bool zoomOnPress_ = false;
    float zoomScale_ = 0.1f;
    RefPtr<Label> title_;
};

} // namespace stage
