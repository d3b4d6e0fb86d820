#pragma once
#include <string>

namespace stage {

template <class T> class Immortal;

// Platform services outside the scene graph. Main thread only.
class Application {
public:
    static Application* getInstance();

    // Opens an http(s) URL in the desktop's browser (xdg-open, no shell). Anything else is
    // refused. Headless, or with launching turned off, the URL is only recorded.
    bool openURL(const std::string& url);
    const std::string& getLastOpenedURL() const { return lastUrl_; }
    void setLaunchEnabled(bool on) { launch_ = on; }
    static bool isOpenableURL(const std::string& url);

private:
    friend class Immortal<Application>;
    Application() = default;
    std::string lastUrl_;
    bool launch_ = true;
};

} // namespace stage
