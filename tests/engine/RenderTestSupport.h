#pragma once
// Shared set-up for the drawing tests: one offscreen GL context for the process, a 64 x 64 frame whose design size
// equals its pixels, a renderer and a running scene. Tests skip when no context can be made.

#include "engine/core/Ref.h"
#include "engine/render/GLContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <unistd.h>

namespace eng {
inline std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    return os << "rgba(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}
} // namespace eng

namespace rendertest {

constexpr int kFrame = 64;
// Colour channels after blending may be off by one or two from the exact value.
constexpr int kTolerance = 3;

inline ::testing::AssertionResult near(const eng::Rgba& got, const eng::Rgba& want, int tolerance = kTolerance) {
    auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(got.r, want.r) || off(got.g, want.g) || off(got.b, want.b))
        return ::testing::AssertionFailure() << "got " << got << ", want " << want;
    return ::testing::AssertionSuccess();
}

// Kept until the process ends: tearing the driver down at exit only makes it report its own allocations as leaks.
inline eng::GLContext* sharedContext(std::string& error) {
    static auto* context = new std::unique_ptr<eng::GLContext>();
    static std::string why;
    static bool tried = false;
    if (!tried && !eng::GLContext::current()) {
        tried = true;
        *context = eng::GLContext::createOffscreen(kFrame, kFrame, why);
    }
    error = why;
    return eng::GLContext::current();
}

// A texture from a function of (x, y from the top).
inline eng::Texture2D* makeTexture(int w, int h, const std::function<eng::Rgba(int, int)>& at,
                                   bool premultiplied = true) {
    std::vector<uint8_t> px;
    px.reserve(static_cast<std::size_t>(w * h * 4));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            eng::Rgba c = at(x, y);
            px.insert(px.end(), {c.r, c.g, c.b, c.a});
        }
    return eng::Texture2D::createWithPixels(w, h, std::move(px), premultiplied);
}

inline eng::Texture2D* solidTexture(eng::Rgba c, int size = 4) {
    return makeTexture(size, size, [c](int, int) { return c; });
}

// A folder of its own under the system's temporary folder, removed afterwards.
class TempDir {
public:
    TempDir() {
        static int serial = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("qb-render-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        if (!sharedContext(error))
            GTEST_SKIP() << "no offscreen GL context: " << error;
        auto& view = eng::Director::getInstance().getView();
        view.setFrameSize({kFrame, kFrame});
        view.setDesignResolutionSize(kFrame, kFrame, eng::ResolutionPolicy::ExactFit);
        renderer_ = std::make_unique<eng::Renderer>();
        scene_ = eng::Scene::create();
        eng::Director::getInstance().runWithScene(scene_);
    }
    void TearDown() override {
        scene_.reset();
        eng::Director::getInstance().reset();
        renderer_.reset();
        eng::AutoreleasePool::drain();
    }

    void drawFrame() { eng::Director::getInstance().drawFrame(*renderer_); }
    // The frame's pixel at (x, y) from the bottom left.
    eng::Rgba pixel(int x, int y) {
        unsigned char p[4];
        eng::GLContext::current()->readPixels(x, y, 1, 1, p);
        return {p[0], p[1], p[2], p[3]};
    }
    const eng::FrameStats& stats() const { return renderer_->lastFrame(); }

    std::unique_ptr<eng::Renderer> renderer_;
    eng::Ptr<eng::Scene> scene_;
};

// Common colours.
inline const eng::Rgba kBlack{0, 0, 0};
inline const eng::Rgba kRed{255, 0, 0};
inline const eng::Rgba kGreen{0, 255, 0};
inline const eng::Rgba kBlue{0, 0, 255};
inline const eng::Rgba kWhite{255, 255, 255};

} // namespace rendertest
