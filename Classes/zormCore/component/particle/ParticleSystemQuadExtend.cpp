/*
 * Turns the base class's particle arrays into textured quads and hands the live ones to the
 * renderer. Quad i belongs to particle slot i, so the quad array has to cover the slots and follow
 * when a death moves a particle. Positions and colours are rewritten by each
 * updateParticleQuads(), while texture coordinates persist: they are set for all quads when the
 * texture or the allocation changes, and per particle when its animation enters a new cell. The
 * base update() drives this through the virtual hooks, and draw() only reads the result.
 */
#include "Classes/zormCore/component/particle/ParticleSystemQuadExtend.h"

#include "Classes/zormCore/component/particle/ParticleDataManager.h"
#include "engine/render/Renderer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace {
using T = zq::ExtendParticleData::TimeLineType;
constexpr float kPercent = 100.f;
// The editor tuned the follow-the-movement turn with 3.14 for pi.
constexpr float kEditorPi = 3.14f;
constexpr float kHalfTurn = 180.f;
constexpr float kFullTurn = 360.f;
constexpr float kQuarterTurn = 90.f;
constexpr float kDegToRad = 0.017453292f;
constexpr float kMaxChannel = 255.f;
constexpr int kPlayLoop = 0, kPlayOnce = 1;

// Colours may drift outside 0 to 1, as update() adds their deltas without a limit, so they are
// clamped before rounding: 0.5 gives 128, 1.3 gives 255.
uint8_t channel(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * kMaxChannel));
}

int holdOf(const zq::ParticleDynamicTextrueData& d, int slot) {
    return d.frames[static_cast<std::size_t>(slot)].hold;
}
} // namespace

ParticleSystemQuadExtend* ParticleSystemQuadExtend::create() {
    return eng::createAutoreleased<ParticleSystemQuadExtend>();
}

ParticleSystemQuadExtend* ParticleSystemQuadExtend::create(const std::string& plist) {
    auto* system = new ParticleSystemQuadExtend();
    // Until autorelease() is called nobody else owns the system, so a failed init deletes it
    // directly. The other factories below follow the same pattern.
    if (!system->initWithFile(plist)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

ParticleSystemQuadExtend* ParticleSystemQuadExtend::create(const std::map<std::string, std::string>& dictionary) {
    auto* system = new ParticleSystemQuadExtend();
    if (!system->initWithDictionary(dictionary)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

ParticleSystemQuadExtend* ParticleSystemQuadExtend::createWithTotalParticles(int count) {
    auto* system = new ParticleSystemQuadExtend();
    if (!system->initWithTotalParticles(count)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

ParticleSystemQuadExtend* ParticleSystemQuadExtend::createWithExtendParticalDataNamePath(const std::string& key) {
    auto* system = new ParticleSystemQuadExtend();
    if (!system->initWithExtendParticalDataNamePath(key)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

bool ParticleSystemQuadExtend::initWithTotalParticles(int count) {
    return ParticleSystemExtend::initWithTotalParticles(count) && allocQuads(count);
}

// Negative counts become zero. Resizing can add quads, so the current rectangle is written again
// to the whole array.
bool ParticleSystemQuadExtend::allocQuads(int count) {
    try {
        quads_.resize(static_cast<std::size_t>(std::max(0, count)));
    } catch (const std::bad_alloc&) {
        return false;
    }
    setAllTexCoords(textureRect_);
    return true;
}

void ParticleSystemQuadExtend::setTotalParticles(int count) {
    ParticleSystemExtend::setTotalParticles(count);
    // The quads only grow here. A smaller count leaves spare quads behind, which draw() does not
    // reach because it stops at particleCount_.
    if (static_cast<int>(quads_.size()) < allocated_)
        allocQuads(allocated_);
}

void ParticleSystemQuadExtend::setTexture(eng::Texture2D* texture) {
    eng::Rect whole;
    if (texture)
        whole = {0, 0, static_cast<float>(texture->getPixelsWide()), static_cast<float>(texture->getPixelsHigh())};
    setTextureWithRect(texture, whole);
}

void ParticleSystemQuadExtend::setTextureWithRect(eng::Texture2D* texture, const eng::Rect& rect) {
    // The texture has to be stored first, since setAllTexCoords() divides by its pixel size. The
    // qualified call skips this class's setTexture(), which would call back here without end.
    ParticleSystemExtend::setTexture(texture);
    textureRect_ = rect;
    setAllTexCoords(rect);
}

void ParticleSystemQuadExtend::updateTexCoords() {
    setTexture(texture_.get());
}

void ParticleSystemQuadExtend::setDisplayFrame(eng::SpriteFrame* frame) {
    if (frame)
        setTextureWithRect(frame->getTexture(), frame->getRect());
}

// Converts a pixel rectangle to 0..1 coordinates: x 32, width 32 on a texture 128 wide gives u
// from 0.25 to 0.5. Without a texture, or with an empty rectangle, the full 0..1 range is used.
void ParticleSystemQuadExtend::setAllTexCoords(const eng::Rect& px) {
    float w = texture_ ? static_cast<float>(texture_->getPixelsWide()) : 1.f;
    float h = texture_ ? static_cast<float>(texture_->getPixelsHigh()) : 1.f;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (texture_ && w > 0 && h > 0 && !px.size.empty()) {
        u0 = px.getMinX() / w;
        u1 = px.getMaxX() / w;
        v0 = px.getMinY() / h; // rows from the top
        v1 = px.getMaxY() / h;
    }
    for (eng::Quad& q : quads_) {
        q.tl.uv = {u0, v0};
        q.tr.uv = {u1, v0};
        q.bl.uv = {u0, v1};
        q.br.uv = {u1, v1};
    }
}

// Packed cells take precedence over the clip grid. With no packed cells clip_ must be set, which
// the `cells` test in updateParticleQuads() ensures. A packed index out of range leaves the quad's
// old coordinates.
void ParticleSystemQuadExtend::setCellTexCoords(eng::Quad& quad, int cell) const {
    float u0, v0, u1, v1;
    if (!packedCells_.empty()) {
        if (cell < 0 || cell >= static_cast<int>(packedCells_.size()) || !texture_)
            return;
        const eng::Rect& r = packedCells_[static_cast<std::size_t>(cell)];
        float w = static_cast<float>(texture_->getPixelsWide()), h = static_cast<float>(texture_->getPixelsHigh());
        if (w <= 0 || h <= 0)
            return;
        u0 = r.getMinX() / w;
        u1 = r.getMaxX() / w;
        v0 = r.getMinY() / h;
        v1 = r.getMaxY() / h;
    } else {
        int columns = std::max(1, clip_->columns), rows = std::max(1, clip_->rows);
        // Cells count along the rows from the top left: with 4 columns and 2 rows, cell 6 is
        // column 2, row 1, so u runs from 0.5 to 0.75 and v from 0.5 to 1.
        u0 = static_cast<float>(cell % columns) / static_cast<float>(columns);
        u1 = u0 + 1.f / static_cast<float>(columns);
        v0 = static_cast<float>(cell / columns) / static_cast<float>(rows);
        v1 = v0 + 1.f / static_cast<float>(rows);
    }
    quad.tl.uv = {u0, v0};
    quad.tr.uv = {u1, v0};
    quad.bl.uv = {u0, v1};
    quad.br.uv = {u1, v1};
}

// Copies texture coordinates only; positions and colours are rebuilt at the next
// updateParticleQuads(), but a cell is written just when its hold begins.
void ParticleSystemQuadExtend::onParticleMoved(int dst, int src) {
    // The moved particle keeps the cell it showed.
    auto& d = quads_[static_cast<std::size_t>(dst)];
    const auto& s = quads_[static_cast<std::size_t>(src)];
    d.tl.uv = s.tl.uv;
    d.tr.uv = s.tr.uv;
    d.bl.uv = s.bl.uv;
    d.br.uv = s.br.uv;
}

void ParticleSystemQuadExtend::updateParticleQuads() {
    ParticleDataExtend& p = particles_;
    const bool cells = dynamic_ && !dynamic_->frames.empty() && (clip_ || !packedCells_.empty());
    const float opacity = static_cast<float>(getDisplayedOpacity()) / kMaxChannel;
    const bool premultiply = isOpacityModifyRGB();
    const int frames = cells ? static_cast<int>(dynamic_->frames.size()) : 0;
    for (int i = 0; i < particleCount_ && i < static_cast<int>(quads_.size()); ++i) {
        auto s = static_cast<std::size_t>(i);
        eng::Quad& quad = quads_[s];
        eng::Vec2 pos = drawnPosition(i);

        float w, h;
        if (separateSizes_) {
            w = p.width[s] * particleLine(T::WidthPercent, i) / kPercent;
            h = p.height[s] * particleLine(T::HeightPercent, i) / kPercent;
        } else {
            w = h = p.size[s] * particleLine(T::SizePercent, i) / kPercent;
        }

        float rotation = p.rotation[s];
        if (mode_ == Mode::Radius && rotationFollows_) {
            // In radius mode the heading comes from the last step, previous to current position;
            // gravity mode has already stored its own heading in `rotation`.
            float deg = std::atan2(p.posy[s] - p.prevPosY[s], p.posx[s] - p.prevPosX[s]) * kHalfTurn / kEditorPi;
            if (deg < 0)
                deg += kFullTurn;
            rotation = deg + kQuarterTurn;
        }

        float x1 = -w / 2, y1 = -h / 2, x2 = w / 2, y2 = h / 2;
        // Particle rotation is clockwise in degrees, the formula below turns counter-clockwise,
        // hence the minus: at 90 degrees the top right corner lands at the bottom right.
        float r = -rotation * kDegToRad, cr = std::cos(r), sr = std::sin(r);
        auto corner = [&](float x, float y) { return eng::Vec3(x * cr - y * sr + pos.x, x * sr + y * cr + pos.y, 0); };
        quad.tl.pos = corner(x1, y2);
        quad.bl.pos = corner(x1, y1);
        quad.tr.pos = corner(x2, y2);
        quad.br.pos = corner(x2, y1);

        float alpha = p.colorA[s] * opacity;
        // Premultiplied colours carry the alpha in their channels: full red at alpha 0.5 becomes
        // red 128, alpha 128.
        float k = premultiply ? alpha : 1.f;
        eng::Rgba color(channel(p.colorR[s] * k), channel(p.colorG[s] * k), channel(p.colorB[s] * k), channel(alpha));
        quad.tl.color = quad.bl.color = quad.tr.color = quad.br.color = color;

        if (cells) {
            int& slot = p.frameSlot[s];
            int& countdown = p.frameCountdown[s];
            slot = std::clamp(slot, 0, frames - 1);
            // A countdown equal to the slot's hold marks a slot just entered, so the coordinates
            // are written then and left alone for the rest of the hold.
            if (countdown == holdOf(*dynamic_, slot))
                setCellTexCoords(quad, dynamic_->frames[static_cast<std::size_t>(slot)].cell);
            if (dynamic_->playMode == kPlayLoop || dynamic_->playMode == kPlayOnce) {
                // Holds count updates, not seconds. With a hold of 2, the first update writes the
                // cell and leaves 1, the second reaches 0 and selects the next slot, and the third
                // writes that one.
                if (countdown > 0 && --countdown == 0) {
                    if (slot + 1 < frames) {
                        ++slot;
                        countdown = holdOf(*dynamic_, slot);
                    } else if (dynamic_->playMode == kPlayLoop) {
                        slot = 0;
                        countdown = holdOf(*dynamic_, slot);
                    } else {
                        // The last cell stays on show: -1 fails the test above for a running
                        // countdown.
                        countdown = -1;
                    }
                }
            } else if (countdown == holdOf(*dynamic_, slot)) {
                // Other play modes stay on their slot; one step down keeps the cell from being
                // written again each time.
                --countdown;
            }
        }
    }
}

void ParticleSystemQuadExtend::draw(eng::Renderer& renderer, const eng::Mat4& transform, uint32_t) {
    if (particleCount_ <= 0)
        return;
    // Live particles fill the slots from 0 without gaps, because update() closes each hole, so a
    // prefix of the array is enough.
    std::size_t count = std::min(static_cast<std::size_t>(particleCount_), quads_.size());
    renderer.drawQuads(texture_.get(), shader_.get(), blend_, quads_.data(), count, transform);
}

std::string ParticleSystemQuadExtend::getDescription() const {
    return fmt::format("<ParticleSystemQuadExtend | Tag = {}, Total Particles = {}>", getTag(), totalParticles_);
}
