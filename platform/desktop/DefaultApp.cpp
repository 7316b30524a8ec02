/*
 * Builds one scene of sky, grass and a cover picture, ties a touch listener to the grass and a key
 * listener to the scene, and hands the scene to the director. Going to the background stops the
 * director's animation and coming back starts it again.
 */
#include "platform/desktop/DefaultApp.h"

#include "engine/core/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace desktop {

namespace {

constexpr float kDesignWidth = 720;
constexpr float kDesignHeight = 1280;
constexpr float kGrassShare = 0.3f;
const eng::Rgba kSky(0x9F, 0xE0, 0xFF);
const eng::Rgb kGrass{0x8F, 0xD1, 0x4F};
const eng::Rgb kGrassTouched{0xB4, 0xE8, 0x7A};
// The loading picture stands in for the game until the game's own start-up runs here.
constexpr auto kCoverPicture = "img/loading_cover.jpg";

} // namespace

bool DefaultApp::applicationDidFinishLaunching() {
    auto& director = eng::Director::getInstance();
    // The resolution comes before the visible size is read, because everything below is laid out
    // from that size.
    director.getView().setDesignResolutionSize(kDesignWidth, kDesignHeight, eng::ResolutionPolicy::FixedWidth);
    eng::Size visible = director.getVisibleSize();

    auto* scene = eng::Scene::create();
    scene->addChild(eng::LayerColor::create(kSky, visible.width, visible.height));
    auto* grass = eng::LayerColor::create(eng::Rgba(kGrass), visible.width, visible.height * kGrassShare);
    scene->addChild(grass);
    // Without the picture the sky and the grass alone make the scene.
    if (auto* cover = eng::Sprite::create(kCoverPicture)) {
        // Cover the whole screen, whatever its shape, cropping what does not fit.
        eng::Size size = cover->getContentSize();
        // The larger ratio fills both directions: a picture of 1000x1000 on a screen of 720x1280
        // gets max(0.72, 1.28) = 1.28, so it is 1280 wide and loses 560 across.
        cover->setScale(std::max(visible.width / size.width, visible.height / size.height));
        cover->setPosition(visible.width / 2, visible.height / 2);
        scene->addChild(cover);
    }

    auto* touches = eng::EventListenerTouchOneByOne::create();
    // No position is tested here, so a touch that starts outside the grass brightens it too.
    // Returning true claims the touch, which is what brings its end to the callback below.
    touches->onTouchBegan = [grass](eng::Touch* touch, eng::Event*) {
        grass->setColor(kGrassTouched);
        return true;
    };
    touches->onTouchEnded = [grass](eng::Touch* touch, eng::Event*) {
        grass->setColor(kGrass);
        eng::log::info("tap at {:.0f},{:.0f}", touch->getLocation().x, touch->getLocation().y);
    };
    director.getEventDispatcher().addEventListenerWithSceneGraphPriority(touches, grass);

    auto* keys = eng::EventListenerKeyboard::create();
    keys->onKeyReleased = [](eng::KeyCode code, eng::Event*) {
        if (code == eng::KeyCode::Back)
            eng::log::info("back key");
    };
    director.getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, scene);

    director.runWithScene(scene);
    return true;
}

void DefaultApp::applicationDidEnterBackground() {
    eng::Director::getInstance().stopAnimation();
}

void DefaultApp::applicationWillEnterForeground() {
    eng::Director::getInstance().startAnimation();
}

void DefaultApp::applicationWillTerminate() {
    eng::log::info("nothing to save yet");
}

} // namespace desktop
