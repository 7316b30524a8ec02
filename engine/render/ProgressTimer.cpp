#include "engine/render/ProgressTimer.h"

#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

namespace {
constexpr float kFullPercent = 100.f;
constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// Where a ray from `from` (inside the unit square) in direction `dir` leaves the square.
Vec2 exitPoint(const Vec2& from, const Vec2& dir) {
    float t = 1e30f;
    if (dir.x > 0)
        t = std::min(t, (1 - from.x) / dir.x);
    if (dir.x < 0)
        t = std::min(t, -from.x / dir.x);
    if (dir.y > 0)
        t = std::min(t, (1 - from.y) / dir.y);
    if (dir.y < 0)
        t = std::min(t, -from.y / dir.y);
    return from + dir * t;
}
} // namespace

bool ProgressTimer::init(Sprite* sprite) {
    setAnchorPoint({0.5f, 0.5f});
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    sprite_ = sprite;
    if (sprite_)
        setContentSize(sprite_->getContentSize());
    dirty_ = true;
}

void ProgressTimer::setType(Type type) {
    type_ = type;
    dirty_ = true;
}

void ProgressTimer::setPercentage(float percent) {
    float p = std::clamp(percent, 0.f, kFullPercent);
    if (p != percentage_) {
        percentage_ = p;
        dirty_ = true;
    }
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    midpoint_ = glm::clamp(midpoint, Vec2(0, 0), Vec2(1, 1));
    dirty_ = true;
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
    barChangeRate_ = glm::clamp(rate, Vec2(0, 0), Vec2(1, 1));
    dirty_ = true;
}

void ProgressTimer::setReverseDirection(bool reverse) {
    reverse_ = reverse;
    dirty_ = true;
}

// A point of the sprite given as a fraction of its quad (0,0 bottom left), with position and texture coordinates
// interpolated from the quad, so rotated, trimmed and flipped frames come out right.
Vertex ProgressTimer::at(const Vec2& a, const Rgba& color) const {
    const Quad& q = sprite_->getQuad();
    auto lerp = [](const auto& x, const auto& y, float t) { return x + (y - x) * t; };
    Vertex v;
    v.pos = lerp(lerp(q.bl.pos, q.br.pos, a.x), lerp(q.tl.pos, q.tr.pos, a.x), a.y);
    v.uv = lerp(lerp(q.bl.uv, q.br.uv, a.x), lerp(q.tl.uv, q.tr.uv, a.x), a.y);
    v.color = color;
    return v;
}

const std::vector<Vertex>& ProgressTimer::getVertices() const {
    if (dirty_)
        rebuild();
    return vertices_;
}

void ProgressTimer::rebuild() const {
    vertices_.clear();
    indices_.clear();
    dirty_ = false;
    if (!sprite_ || percentage_ <= 0)
        return;
    if (type_ == Type::Bar)
        rebuildBar();
    else
        rebuildRadial();
}

void ProgressTimer::rebuildBar() const {
    Rgba c = sprite_->getQuad().bl.color;
    float alpha = percentage_ / kFullPercent;
    Vec2 mid = reverse_ ? Vec2(1, 1) - midpoint_ : midpoint_;
    // On an axis with rate r the shown extent is (1 - r) + r * alpha, placed about the midpoint and kept inside.
    Vec2 extent = (Vec2(1, 1) - barChangeRate_) + barChangeRate_ * alpha;
    Vec2 lo = mid * (Vec2(1, 1) - extent);
    Vec2 hi = lo + extent;
    Vertex bl = at(lo, c), br = at({hi.x, lo.y}, c), tl = at({lo.x, hi.y}, c), tr = at(hi, c);
    vertices_ = {bl, br, tl, tr};
    indices_ = {0, 1, 2, 2, 1, 3};
}

void ProgressTimer::rebuildRadial() const {
    Rgba c = sprite_->getQuad().bl.color;
    const Vec2 m = midpoint_;
    const float sweep = kTwoPi * percentage_ / kFullPercent;
    const float turn = reverse_ ? -1.f : 1.f;
    // Angle measured from straight up, clockwise (or counter-clockwise when reversed), in [0, 2 pi).
    auto angleOf = [&](const Vec2& p) {
        float a = std::atan2(turn * (p.x - m.x), p.y - m.y);
        return a < 0 ? a + kTwoPi : a;
    };
    auto direction = [&](float a) { return Vec2(turn * std::sin(a), std::cos(a)); };

    std::vector<Vec2> outline;
    outline.push_back(exitPoint(m, direction(0)));
    std::vector<std::pair<float, Vec2>> corners;
    for (Vec2 corner : {Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Vec2(1, 1)}) {
        if (corner == m)
            continue;
        float a = angleOf(corner);
        if (a > 0 && a < sweep)
            corners.emplace_back(a, corner);
    }
    std::sort(corners.begin(), corners.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (const auto& [a, corner] : corners)
        outline.push_back(corner);
    outline.push_back(percentage_ >= kFullPercent ? outline.front() : exitPoint(m, direction(sweep)));

    vertices_.push_back(at(m, c));
    for (const Vec2& p : outline)
        vertices_.push_back(at(p, c));
    for (std::size_t i = 1; i + 1 < vertices_.size(); ++i)
        indices_.insert(indices_.end(), {0, static_cast<uint16_t>(i), static_cast<uint16_t>(i + 1)});
}

void ProgressTimer::draw(Renderer& renderer, const Mat4& transform, uint32_t flags) {
    if (!sprite_)
        return;
    // The sprite is outside the tree, so this node's displayed colour and opacity stand in for its parent's.
    sprite_->updateDisplayedColor(displayedColor_);
    sprite_->updateDisplayedOpacity(displayedOpacity_);
    if (dirty_ || sprite_->getQuad().bl.color != (vertices_.empty() ? Rgba() : vertices_.front().color))
        rebuild();
    if (indices_.empty())
        return;
    renderer.drawTriangles(sprite_->getTexture(), sprite_->getShaderState(), sprite_->getBlendFunc(), vertices_.data(),
                           vertices_.size(), indices_.data(), indices_.size(), transform);
}

} // namespace eng
