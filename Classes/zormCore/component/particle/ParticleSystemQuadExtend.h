#pragma once
// Draws every live particle of an emitter as one textured, coloured quad, all in one draw call: the quads are
// rebuilt in place after each update and handed to the renderer together. Particle time lines scale the drawn size
// without changing the particle's own; clip, dynamic and packed textures give each particle its own texture cell.

#include "Classes/zormCore/component/particle/ParticleSystemExtend.h"
#include "engine/render/SpriteFrame.h"

#include <string>
#include <vector>

class ParticleSystemQuadExtend : public ParticleSystemExtend {
public:
    static ParticleSystemQuadExtend* create();
    static ParticleSystemQuadExtend* create(const std::string& plist);
    static ParticleSystemQuadExtend* create(const std::map<std::string, std::string>& dictionary);
    static ParticleSystemQuadExtend* createWithTotalParticles(int count);
    static ParticleSystemQuadExtend* createWithExtendParticalDataNamePath(const std::string& key);

    bool initWithTotalParticles(int count) override;
    void setTotalParticles(int count) override;
    void setTexture(eng::Texture2D* texture) override;
    void setTextureWithRect(eng::Texture2D* texture, const eng::Rect& rect) override;
    // The whole texture.
    void updateTexCoords();
    void setDisplayFrame(eng::SpriteFrame* frame);

    void draw(eng::Renderer& renderer, const eng::Mat4& transform, uint32_t flags) override;
    // Nothing to upload: the renderer takes the quads as they stand when the frame is drawn.
    void postStep() {}
    std::string getDescription() const;
    const std::vector<eng::Quad>& getQuads() const { return quads_; }

    ParticleSystemQuadExtend() = default;

protected:
    void updateParticleQuads() override;
    void onParticleMoved(int dst, int src) override;
    ParticleSystemExtend* createSibling() const override { return new ParticleSystemQuadExtend(); }

private:
    bool allocQuads(int count);
    void setAllTexCoords(const eng::Rect& pixels);
    void setCellTexCoords(eng::Quad& quad, int cell) const;

    std::vector<eng::Quad> quads_;
    eng::Rect textureRect_;
};
