#pragma once
#include "stage/Action.h"
#include "stage/Texture2D.h"

#include <map>
#include <string>
#include <vector>

namespace stage {

template <class T> class Immortal;

// Frames (image files) shown one after another with a fixed delay, a number of loops.
class Animation : public Ref {
public:
    static RefPtr<Animation> create();
    static RefPtr<Animation> createWithFiles(const std::vector<std::string>& files, float delay,
                                             unsigned loops = 1);

    void addSpriteFrameWithFile(const std::string& file) { files_.push_back(file); }
    const std::vector<std::string>& getFrameFiles() const { return files_; }
    void setDelayPerUnit(float d) { delay_ = d; }
    void setLoops(unsigned loops) { loops_ = loops; }
    unsigned getLoops() const { return loops_; }
    // Frames × delay × loops.
    float getDuration() const;

private:
    std::vector<std::string> files_;
    float delay_ = 0;
    unsigned loops_ = 1;
};

// Plays an Animation on a Sprite target (other targets are left alone); the last frame stays.
class Animate : public FiniteTimeAction {
public:
    static RefPtr<Animate> create(RefPtr<Animation> animation);
    explicit Animate(RefPtr<Animation> animation);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;
    Animation* getAnimation() const { return animation_.get(); }

private:
    RefPtr<Animation> animation_;
    int shown_ = -1;
};

// Animations by name, kept for the whole run. Main thread only.
class AnimationCache {
public:
    static AnimationCache* getInstance();
    void addAnimation(RefPtr<Animation> animation, const std::string& name);
    // Null when none has that name.
    Animation* getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);

private:
    friend class Immortal<AnimationCache>;
    AnimationCache() = default;
    std::map<std::string, RefPtr<Animation>> animations_;
};

} // namespace stage
