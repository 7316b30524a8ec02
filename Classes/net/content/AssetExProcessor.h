#pragma once
// Runs the asset updater over the packaged manifest into the writable folder's "download", with a retry rule: an
// update that failed asks for its failed assets again up to four times (a count shared by all processors), and the
// fifth failure gives up. Every ending, success or not, calls the finish callback once and then lets the processor
// go.

#include "Classes/net/content/AssetsManager.h"

#include <functional>
#include <memory>

class AssetExProcessor : public std::enable_shared_from_this<AssetExProcessor> {
public:
    static constexpr const char* kLocalManifest = "manifests/project.manifest";
    static constexpr const char* kStorageFolder = "download";
    static constexpr int kMaxRetries = 4;
    static inline int retryCount = 0;

    // A processor that keeps itself alive until it ends.
    static std::shared_ptr<AssetExProcessor> create(std::function<void()> onProgress, std::function<void()> onFinish);
    void start();
    void onLoadEnd();
    AssetsManager* manager() const { return manager_.get(); }
    // Processors started and not ended yet.
    static std::size_t running();

private:
    void onEvent(AssetsManager::Event event);

    std::shared_ptr<AssetsManager> manager_;
    std::function<void()> onProgress_, onFinish_;
    bool ended_ = false;
};
