#include "Classes/app/PreloadScene.h"

#include "Classes/board/LevelManager.h"
#include "Classes/zormCore/component/sound/SoundManager.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Sequence.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"

#include <algorithm>

namespace zorm {

namespace {

constexpr float kMusicVolume = 0.6f;
// Each sound file starts at most once a frame while the game loads and plays.
constexpr int kSoundStartsPerFrame = 1;

} // namespace

bool PreloadScene::init() {
    if (!eng::Scene::init())
        return false;
    eng::Size visible = eng::Director::getInstance().getVisibleSize();
    addChild(eng::LayerColor::create(eng::Rgba(0, 0, 0, 255), visible.width, visible.height));
    if (auto* cover = eng::Sprite::create(kCoverPicture)) {
        // Cover the whole screen, whatever its shape, cropping what does not fit.
        eng::Size size = cover->getContentSize();
        cover->setScale(std::max(visible.width / size.width, visible.height / size.height));
        cover->setPosition(visible.width / 2, visible.height / 2);
        addChild(cover, kCoverPictureZ);
    }

    // The process-wide draws (lrand48) start from the clock, unless --seed fixed every source.
    if (!eng::random::isSeeded())
        eng::random::srand48(static_cast<long>(eng::clock::nowSeconds()));

    auto& sound = zq::SoundManager::getInstance();
    sound.audioCountPerFrame = kSoundStartsPerFrame;
    sound.isLimitAudioCountPerFrame = true;
    sound.setMusicVolume(kMusicVolume);

    if (LevelManager::getInstance().agentMode())
        startSteps();
    else
        runAction(eng::Sequence::create(
            {eng::DelayTime::create(kFirstStepDelay), eng::CallFunc::create([this] { startSteps(); })}));
    return true;
}

void PreloadScene::startSteps() {
    scheduleUpdate();
}

void PreloadScene::update(float) {
    runStep(step_);
    ++step_;
}

} // namespace zorm
