/*
 * Drives one run of the asset updater and turns its many events into progress calls and one finish
 * call. A static set owns each processor from create until its end, so the caller need not hold
 * it. Events from the manager arrive in onEvent, which retries or passes to onLoadEnd.
 */
#include "Classes/net/content/AssetExProcessor.h"

#include "engine/core/MainQueue.h"
#include "engine/io/FileUtils.h"

#include <set>

namespace {

std::set<std::shared_ptr<AssetExProcessor>>& live() {
    static std::set<std::shared_ptr<AssetExProcessor>> processors;
    return processors;
}

} // namespace

std::shared_ptr<AssetExProcessor> AssetExProcessor::create(std::function<void()> onProgress,
                                                           std::function<void()> onFinish) {
    auto processor = std::make_shared<AssetExProcessor>();
    processor->onProgress_ = std::move(onProgress);
    processor->onFinish_ = std::move(onFinish);
    live().insert(processor);
    return processor;
}

std::size_t AssetExProcessor::running() {
    return live().size();
}

void AssetExProcessor::start() {
    manager_ = std::make_shared<AssetsManager>(kLocalManifest, eng::files::getWritablePath() + kStorageFolder);
    if (!manager_->loadLocalManifest()) {
        onLoadEnd();
        return;
    }
    std::weak_ptr<AssetExProcessor> weak = weak_from_this();
    // The processor owns the manager and the manager stores this listener, so a strong pointer
    // here would make the two own each other.
    manager_->setListener([weak](AssetsManager::Event event, const std::string&) {
        if (auto self = weak.lock())
            self->onEvent(event);
    });
    manager_->update();
}

void AssetExProcessor::onEvent(AssetsManager::Event event) {
    using E = AssetsManager::Event;
    switch (event) {
    case E::UpdateProgression:
        if (onProgress_)
            onProgress_();
        break;
    case E::UpdateFailed:
        // The count rises before the test: failures 1 to 4 retry, while the fifth compares 5 with
        // 4, resets the count and ends the run.
        if (++retryCount <= kMaxRetries) {
            manager_->downloadFailedAssets();
        } else {
            retryCount = 0;
            onLoadEnd();
        }
        break;
    case E::ErrorNoLocalManifest:
    case E::ErrorDownloadManifest:
    case E::ErrorParseManifest:
    case E::AlreadyUpToDate:
    case E::UpdateFinished: onLoadEnd(); break;
    // ErrorUpdating concerns a single asset; the round goes on and reports its failures together
    // as UpdateFailed.
    case E::NewVersionFound:
    case E::AssetUpdated:
    case E::ErrorUpdating:
    case E::ErrorDecompress: break;
    }
}

void AssetExProcessor::onLoadEnd() {
    if (ended_)
        return;
    // Set before the callback, so that a finish callback which calls onLoadEnd again returns at
    // once.
    ended_ = true;
    if (onFinish_)
        onFinish_();
    // Let go on the next tick: this may run inside the manager's own reply.
    auto self = shared_from_this();
    eng::mainQueue::post([self] {
        self->manager_.reset();
        live().erase(self);
    });
}
