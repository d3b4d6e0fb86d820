#include "stage/Animation.h"

#include "stage/Immortal.h"
#include "stage/Sprite.h"

#include <algorithm>
#include <cmath>

namespace stage {

RefPtr<Animation> Animation::create() {
    return makeRef<Animation>();
}

RefPtr<Animation> Animation::createWithFiles(const std::vector<std::string>& files, float delay,
                                             unsigned loops) {
    auto a = create();
    for (auto& f : files)
        a->addSpriteFrameWithFile(f);
    a->setDelayPerUnit(delay);
    a->setLoops(loops);
    return a;
}

float Animation::getDuration() const {
    return float(files_.size()) * delay_ * float(loops_);
}

RefPtr<Animate> Animate::create(RefPtr<Animation> animation) {
    return animation ? makeRef<Animate>(std::move(animation)) : nullptr;
}

Animate::Animate(RefPtr<Animation> animation)
    : FiniteTimeAction(animation->getDuration()), animation_(std::move(animation)) {}

void Animate::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    shown_ = -1;
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    const auto& files = animation_->getFrameFiles();
    if (!sprite || files.empty()) return;
    size_t n = files.size();
    size_t loops = std::max(1u, animation_->getLoops());
    size_t step = std::min(n * loops - 1, size_t(std::floor(double(t) * double(n * loops))));
    int frame = int(step % n);
    if (frame == shown_) return;
    shown_ = frame;
    sprite->setTexture(files[frame]);
}

RefPtr<Action> Animate::clone() const {
    return create(animation_);
}

AnimationCache* AnimationCache::getInstance() {
    static Immortal<AnimationCache> cache;
    return &cache.get();
}

void AnimationCache::addAnimation(RefPtr<Animation> animation, const std::string& name) {
    if (animation) animations_[name] = std::move(animation);
}

Animation* AnimationCache::getAnimation(const std::string& name) const {
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : it->second.get();
}

void AnimationCache::removeAnimation(const std::string& name) {
    animations_.erase(name);
}

} // namespace stage
