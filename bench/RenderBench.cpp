// Drawing speed: 2,000 moving sprites of one atlas through the scene graph and the batcher, against the same quads
// moved in a plain array and sent with raw GL in the same run. Both draw off screen into a 720 x 1280 frame and wait
// for the frame to finish. The goal: one draw call, and at most 1.3 times the plain array's frame time.

#include "engine/render/GL.h"
#include "engine/render/GLContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Pixels of the off-screen frame, and the bounds the movers bounce between.
constexpr int kWidth = 720, kHeight = 1280;
constexpr int kSprites = 2000;
// Works out to 8 cells a row and 64 in all; kCell has to divide kAtlasSize evenly for the cells to
// cover the atlas.
constexpr int kAtlasSize = 256, kCell = 32, kCellsPerRow = kAtlasSize / kCell, kCells = kCellsPerRow * kCellsPerRow;
constexpr float kGoalRatio = 1.3f;
// main looks the measured times up by these names, so registration and lookup share the constants.
constexpr const char* kSceneBench = "SceneSprites";
constexpr const char* kRawBench = "RawQuads";

// Position in pixels and movement per frame, not per second, so both benchmarks follow the same
// paths whatever their speed. The position is not clamped at an edge: x = 719 with dx = 2 shows at
// 721 once, then dx is -2 and the next step returns to 719.
struct Mover {
    float x, y, dx, dy;
    void step() {
        x += dx;
        y += dy;
        if (x < 0 || x > kWidth)
            dx = -dx;
        if (y < 0 || y > kHeight)
            dy = -dy;
    }
};

// The fixed seed gives both benchmarks identical movers.
std::vector<Mover> startingMovers() {
    std::vector<Mover> m;
    uint32_t seed = 12345;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly, so the result lies in 0..1 and never rounds up to
        // 1. The multiplication above wraps modulo 2^32, which is well defined for unsigned
        // values.
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    // A braced list is evaluated left to right, so the four draws go to x, y, dx and dy in that
    // order; speeds fall between -3 and 3 pixels a frame.
    for (int i = 0; i < kSprites; ++i)
        m.push_back({next() * kWidth, next() * kHeight, next() * 6 - 3, next() * 6 - 3});
    return m;
}

std::vector<uint8_t> atlasPixels() {
    std::vector<uint8_t> px;
    for (int y = 0; y < kAtlasSize; ++y)
        for (int x = 0; x < kAtlasSize; ++x) {
            // Pixel (40, 70) is in column 1, row 2, hence cell 17: red 68, green 187, blue 64. The
            // highest cell, 63, gives 252, so no channel overflows its byte.
            int cell = (y / kCell) * kCellsPerRow + x / kCell;
            px.insert(px.end(), {static_cast<uint8_t>(cell * 4), static_cast<uint8_t>(255 - cell * 4),
                                 static_cast<uint8_t>((x % kCell) * 8), 255});
        }
    return px;
}

// Created on the first call and shared by both benchmarks. A failure is kept too: the message
// prints once and later calls return null without another try.
eng::GLContext* context() {
    static std::unique_ptr<eng::GLContext> ctx = [] {
        std::string error;
        auto c = eng::GLContext::createOffscreen(kWidth, kHeight, error);
        if (!c)
            std::fprintf(stderr, "no offscreen GL context: %s\n", error.c_str());
        return c;
    }();
    return ctx.get();
}

void SceneSprites(benchmark::State& state) {
    if (!context()) {
        state.SkipWithError("no GL context");
        return;
    }
    auto& director = eng::Director::getInstance();
    director.getView().setFrameSize({kWidth, kHeight});
    // Design size equals frame size, so one scene unit is one pixel and a sprite covers the same
    // 32 x 32 pixels as a raw quad.
    director.getView().setDesignResolutionSize(kWidth, kHeight, eng::ResolutionPolicy::ExactFit);
    eng::Renderer renderer;
    eng::Ptr<eng::Texture2D> atlas = eng::Texture2D::createWithPixels(kAtlasSize, kAtlasSize, atlasPixels(), true);
    eng::Ptr<eng::Scene> scene = eng::Scene::create();
    director.runWithScene(scene);
    std::vector<eng::Sprite*> sprites;
    std::vector<Mover> movers = startingMovers();
    for (int i = 0; i < kSprites; ++i) {
        // Neighbouring sprites show different cells of one texture, so the batch never needs a
        // texture change. RawQuads picks its cells the same way.
        int cell = i % kCells;
        eng::Rect rect(static_cast<float>(cell % kCellsPerRow * kCell), static_cast<float>(cell / kCellsPerRow * kCell),
                       kCell, kCell);
        eng::Sprite* s = eng::Sprite::createWithTexture(atlas, rect);
        scene->addChild(s);
        sprites.push_back(s);
    }
    for (auto _ : state) {
        for (int i = 0; i < kSprites; ++i) {
            movers[i].step();
            sprites[i]->setPosition(movers[i].x, movers[i].y);
        }
        director.drawFrame(renderer);
        // Waits until GL has carried out the frame; without it the loop would time little more
        // than queuing commands.
        glFinish();
    }
    // Both counters describe the last frame drawn, not a sum over the run.
    state.counters["drawCalls"] = renderer.lastFrame().drawCalls;
    state.counters["quads"] = renderer.lastFrame().quads;
    scene.reset();
    director.reset();
}

// The null length array makes GL read the source up to its terminating zero.
GLuint compile(GLenum kind, const char* source) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    return s;
}

// The same quads, the same texture, the same blending and frame clear, with nothing between the array and GL.
void RawQuads(benchmark::State& state) {
    if (!context()) {
        state.SkipWithError("no GL context");
        return;
    }
    // Positions arrive already in clip space, so the vertex shader transforms nothing.
    const char* vs = "attribute vec2 p; attribute vec4 c; attribute vec2 t; varying vec4 vc; varying vec2 vt;"
                     "void main() { gl_Position = vec4(p, 0.0, 1.0); vc = c; vt = t; }";
    const char* fs = "precision mediump float; varying vec4 vc; varying vec2 vt; uniform sampler2D s;"
                     "void main() { gl_FragColor = vc * texture2D(s, vt); }";
    GLuint program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER, vs));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, fs));
    // Locations take effect at link time, so they are bound before glLinkProgram; 0, 1 and 2 are
    // the slots the attribute pointers use below.
    glBindAttribLocation(program, 0, "p");
    glBindAttribLocation(program, 1, "c");
    glBindAttribLocation(program, 2, "t");
    glLinkProgram(program);

    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    std::vector<uint8_t> px = atlasPixels();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kAtlasSize, kAtlasSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    // GL's default minifying filter expects mipmaps, and only level 0 is uploaded; without this
    // the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    // Twenty bytes without padding: position at 0, colour at 8, texture coordinates at 12.
    struct V {
        float x, y;
        uint8_t c[4];
        float u, v;
    };
    std::vector<V> vertices(kSprites * 4);
    std::vector<uint16_t> indices;
    for (int i = 0; i < kSprites; ++i) {
        // Indices are 16 bits wide: 2,000 quads reach index 7,999, and 16,384 quads would be the
        // limit.
        auto b = static_cast<uint16_t>(i * 4);
        // Two triangles share the edge b+1 to b+2; quad 1 gives 4, 5, 6 and 6, 5, 7.
        indices.insert(indices.end(),
                       {b, static_cast<uint16_t>(b + 1), static_cast<uint16_t>(b + 2), static_cast<uint16_t>(b + 2),
                        static_cast<uint16_t>(b + 1), static_cast<uint16_t>(b + 3)});
    }
    GLuint buffers[2];
    glGenBuffers(2, buffers);
    std::vector<Mover> movers = startingMovers();

    // The context is shared with the scene benchmark, so target and viewport are set here rather
    // than inherited.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, kWidth, kHeight);
    for (auto _ : state) {
        for (int i = 0; i < kSprites; ++i) {
            movers[i].step();
            int cell = i % kCells;
            // Cell 17 spans u 0.125 to 0.25 and v 0.25 to 0.375.
            float u0 = static_cast<float>(cell % kCellsPerRow * kCell) / kAtlasSize,
                  u1 = u0 + float(kCell) / kAtlasSize;
            float v0 = static_cast<float>(cell / kCellsPerRow * kCell) / kAtlasSize,
                  v1 = v0 + float(kCell) / kAtlasSize;
            // Centre in pixels to left edge in clip space: x = 360 gives 344 / 720 * 2 - 1, about
            // -0.044, and the right edge lands at about +0.044.
            float x0 = (movers[i].x - kCell / 2.f) / kWidth * 2 - 1, x1 = x0 + 2.f * kCell / kWidth;
            float y0 = (movers[i].y - kCell / 2.f) / kHeight * 2 - 1, y1 = y0 + 2.f * kCell / kHeight;
            V* q = &vertices[static_cast<std::size_t>(i) * 4];
            // The lower corners take v1, because the atlas's first row has v = 0 and belongs at
            // the top of the quad.
            q[0] = {x0, y0, {255, 255, 255, 255}, u0, v1};
            q[1] = {x1, y0, {255, 255, 255, 255}, u1, v1};
            q[2] = {x0, y1, {255, 255, 255, 255}, u0, v0};
            q[3] = {x1, y1, {255, 255, 255, 255}, u1, v0};
        }
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        // State is set again every frame, so its cost is part of the raw time.
        glUseProgram(program);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(V)), vertices.data(),
                     GL_STREAM_DRAW);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glEnableVertexAttribArray(2);
        // With an array buffer bound, the last argument is a byte offset into it, so the binding
        // has to come first.
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(offsetof(V, x)));
        // GL_TRUE scales bytes to 0..1, so 255 leaves the texel's colour unchanged.
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(V), reinterpret_cast<void*>(offsetof(V, c)));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(offsetof(V, u)));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)),
                     indices.data(), GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_SHORT, nullptr);
        glFinish();
    }
    state.counters["drawCalls"] = 1;
    state.counters["quads"] = kSprites;
    // The context outlives this function, so its objects would stay allocated otherwise.
    glDeleteBuffers(2, buffers);
    glDeleteTextures(1, &texture);
    glDeleteProgram(program);
}

BENCHMARK(SceneSprites)->Name(kSceneBench)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RawQuads)->Name(kRawBench)->Unit(benchmark::kMillisecond)->UseRealTime();

// Prints the usual table and remembers each run's time per iteration, for the comparison at the end.
class Reporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // Skips failed runs and aggregates such as the mean; with repetitions, the last one
        // overwrites the earlier ones.
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred)
                seconds[r.run_name.function_name] = r.GetAdjustedRealTime();
    }
    // Holds each benchmark's time in its registered unit, milliseconds for both, so their ratio
    // has no unit.
    std::map<std::string, double> seconds;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Either entry is absent when a filter left it out or it was skipped for lack of a context;
    // then no comparison is printed.
    auto scene = reporter.seconds.find(kSceneBench), raw = reporter.seconds.find(kRawBench);
    if (scene != reporter.seconds.end() && raw != reporter.seconds.end() && raw->second > 0) {
        double ratio = scene->second / raw->second;
        std::printf("%d sprites through the scene: %.2fx the plain array's frame time (goal at most %.1fx): %s\n",
                    kSprites, ratio, kGoalRatio, ratio <= kGoalRatio ? "met" : "NOT met");
    }
    benchmark::Shutdown();
    // The verdict is only printed: a missed goal does not change the exit code.
    return 0;
}
