#pragma once
// Drawing tests of the framework: a running scene on a square frame drawn off screen, read back as pixels. Tests
// skip when no GL context can be made. With QB_PICTURE_DIR set, `save` keeps the frame as a PNG for looking at.

#include "engine/core/Ref.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace qbtest {

class PictureTest : public ::testing::Test {
public:
    static constexpr int kFrame = 160;

protected:
    void SetUp() override {
        auto& view = eng::Director::getInstance().getView();
        view.setFrameSize({kFrame, kFrame});
        view.setDesignResolutionSize(kFrame, kFrame, eng::ResolutionPolicy::ExactFit);
        scene_ = eng::Scene::create();
        eng::Director::getInstance().runWithScene(scene_);
    }
    void TearDown() override {
        scene_.reset();
        eng::Director::getInstance().reset();
        eng::AutoreleasePool::drain();
    }
    // Draws the scene; false when there is no way to draw.
    bool draw() { return eng::renderScenePixels(pixels_, width_, height_); }
    // The pixel at (x, y) from the bottom left, as scene coordinates count.
    eng::Rgba at(int x, int y) const {
        std::size_t i = (static_cast<std::size_t>(height_ - 1 - y) * static_cast<std::size_t>(width_) +
                         static_cast<std::size_t>(x)) *
                        4;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
    }
    void save(const std::string& name) const {
        if (const char* dir = std::getenv("QB_PICTURE_DIR"))
            eng::renderSceneToPng(std::string(dir) + "/" + name + ".png");
    }

    eng::Ptr<eng::Scene> scene_;
    std::vector<uint8_t> pixels_;
    int width_ = 0, height_ = 0;
};

} // namespace qbtest
