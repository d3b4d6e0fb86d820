#pragma once
#include <string>

namespace stage {

template <class T> class Immortal;

// Platform services outside the scene graph. Main thread only.
class Application {
public:
    static Application* getInstance();

    // Opens an http(s) URL in the desktop's browser (xdg-open, no shell). Anything else is
    // refused. Headless, the URL is only recorded.
    bool openURL(const std::string& url);
    const std::string& getLastOpenedURL() const { return lastUrl_; }
    static bool isOpenableURL(const std::string& url);

private:
    friend class Immortal<Application>;
    Application() = default;
    std::string lastUrl_;
};

} // namespace stage
