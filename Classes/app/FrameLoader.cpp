/*
 * Spreads the loading over scheduler ticks: `load` registers `step`, which loads the file at
 * `index_`, moves on, and after the last one unschedules itself before calling the completion
 * callback. `LoadResourceProcessor` owns the loader, fills it from `ResourceManager` and passes
 * its progress on. A loader must be cancelled before it is destroyed in mid-run, since the
 * scheduled tick captures a plain `this`.
 */
#include "Classes/app/FrameLoader.h"

#include "Classes/zormCore/component/editorData/EditorDataManager.h"
#include "Classes/zormCore/component/particle/ParticleDataManager.h"
#include "Classes/zormCore/component/sound/SoundManager.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"

float FrameLoader::percent() const {
    if (resources_.empty())
        return 0;
    return 100.0f * static_cast<float>(index_) / static_cast<float>(resources_.size());
}

void FrameLoader::loadOne(const std::string& path, ResourceType type) {
    switch (type) {
    case ResourceType::Plist: zq::ParticleDataManager::getInstance().getParticleValueMapBy(path); break;
    case ResourceType::Music: zq::SoundManager::getInstance().preloadMusic(path); break;
    case ResourceType::Sound: zq::SoundManager::getInstance().preloadSound(path); break;
    case ResourceType::Png:
    case ResourceType::Jpg: eng::TextureCache::getInstance().addImage(path); break;
    case ResourceType::Skeleton: zq::EditorDataManager::getInstance().getSpineAnimationDataBy(path, ""); break;
    case ResourceType::Texture: eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(path); break;
    default: break; // kept in the list, so it still takes its tick
    }
}

void FrameLoader::load(float interval) {
    if (resources_.empty()) {
        onLoaderCompleted();
        return;
    }
    // A second call during a run is ignored, so neither the index nor the schedule starts over.
    if (started_)
        return;
    index_ = 0;
    started_ = true;
    eng::Director::getInstance().getScheduler().schedule([this](float) { step(); }, this, interval, false,
                                                         kScheduleKey);
}

void FrameLoader::syncLoad() {
    const auto& [path, type] = resources_[index_];
    loadOne(path, type);
    if (progress_)
        progress_();
}

void FrameLoader::step() {
    syncLoad();
    // The index moves after the report, so with four files the progress callback sees 0, 25, 50
    // and 75.
    ++index_;
    if (index_ >= static_cast<int>(resources_.size())) {
        // Unscheduling comes first because the completion callback may release this loader;
        // nothing here touches a member after it.
        cancel();
        onLoaderCompleted();
    }
}

void FrameLoader::cancel() {
    if (started_)
        eng::Director::getInstance().getScheduler().unschedule(kScheduleKey, this);
    started_ = false;
}

void FrameLoader::onLoaderCompleted() {
    // The callback may end the owner of this loader; take it first.
    Callback completed = std::move(completed_);
    if (completed)
        completed();
}

void LoadResourceProcessor::start(float interval) {
    // A restart drops the run in progress without calling its completion callback.
    cancel();
    loader_ = std::make_shared<FrameLoader>();
    ResourceManager::getInstance().initFrameLoader(*loader_);
    // A shared pointer held in the loader's own callback would make the loader keep itself alive;
    // the weak one does not.
    std::weak_ptr<FrameLoader> weak = loader_;
    loader_->setProgressCallback([this, weak] {
        if (auto loader = weak.lock(); loader && progress_)
            progress_(loader->percent());
    });
    loader_->setCompletedCallback([this] {
        // The loader is done with its last tick; keep it alive until this callback returns.
        auto finished = std::move(loader_);
        if (completed_)
            completed_();
    });
    loader_->load(interval);
}

void LoadResourceProcessor::cancel() {
    if (loader_)
        loader_->cancel();
    loader_.reset();
}
