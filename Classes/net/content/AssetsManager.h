#pragma once
// The manifest-driven asset updater. A manifest is a JSON object:
//
//   {"version": "7", "remoteManifestUrl": "https://.../project.manifest", "packageUrl": "https://.../",
//    "assets": {"levels/level1.json": {"md5": "<32 lower-case hex digits>"}, ...}}
//
// The updater reads the local manifest (the copy in the storage folder once an update finished, else the packaged
// one), fetches the remote one, and when its version differs downloads every asset whose digest changed or whose
// file is missing from packageUrl + its path. A download counts only when its MD5 digest is the manifest's; it is
// written into the storage folder under its path, and a path that is not relative plain components ("..", a leading
// "/", a backslash) makes the whole remote manifest unreadable. The remote manifest is stored last, so an update cut
// short starts again next time.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class AssetsManager : public std::enable_shared_from_this<AssetsManager> {
public:
    enum class Event {
        ErrorNoLocalManifest,
        ErrorDownloadManifest,
        ErrorParseManifest,
        NewVersionFound,
        AlreadyUpToDate,
        UpdateProgression,
        AssetUpdated,
        ErrorUpdating,
        UpdateFinished,
        UpdateFailed,
        ErrorDecompress
    };
    struct Manifest {
        std::string version;
        std::string remoteManifestUrl;
        std::string packageUrl;
        std::map<std::string, std::string> digests; // path -> md5
    };
    using Listener = std::function<void(Event event, const std::string& asset)>;

    static constexpr const char* kManifestName = "project.manifest";

    AssetsManager(std::string localManifest, std::string storagePath);
    // False when neither the stored nor the packaged manifest reads.
    bool loadLocalManifest();
    void setListener(Listener listener) { listener_ = std::move(listener); }
    void update();
    void downloadFailedAssets();
    const std::vector<std::string>& failedAssets() const { return failed_; }
    float percent() const { return total_ ? static_cast<float>(done_) / static_cast<float>(total_) : 1.f; }

    // Reads a manifest; false for anything that is not one, or that names an unsafe path or a malformed digest.
    static bool parseManifest(const std::string& text, Manifest& out);

private:
    void emit(Event event, const std::string& asset = {});
    void downloadNext();
    void finishRound();

    std::string localManifestPath_;
    std::string storagePath_;
    Manifest local_, remote_;
    std::string remoteText_;
    std::vector<std::string> queue_, failed_;
    std::size_t total_ = 0, done_ = 0;
    Listener listener_;
};
