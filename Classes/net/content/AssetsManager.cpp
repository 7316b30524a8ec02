/*
 * Brings the storage folder in line with a remote manifest, one download at a time. update fetches
 * the manifest and fills the queue; each reply starts the next download until the queue is empty,
 * and finishRound then either reports the failures or stores the new manifest. Failed paths stay
 * listed until downloadFailedAssets queues them again. The object has to be owned by a shared_ptr,
 * because each request holds only a weak pointer and a reply that outlives the manager does
 * nothing.
 */
#include "Classes/net/content/AssetsManager.h"

#include "Classes/net/Md5.h"
#include "Classes/net/content/WritableNames.h"

#include "engine/io/FileUtils.h"
#include "engine/io/HttpClient.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cctype>

namespace {

std::string textOf(const rapidjson::Value& object, const char* name) {
    auto it = object.FindMember(name);
    return it != object.MemberEnd() && it->value.IsString() ? it->value.GetString() : std::string();
}

// Upper-case hex is refused because digests are later compared as plain text, where "AB" and "ab"
// differ.
bool isDigest(const std::string& text) {
    return text.size() == 32 && std::all_of(text.begin(), text.end(), [](char c) {
               return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f');
           });
}

// Creates every folder on the way to `file`.
void makeFoldersFor(const std::string& file) {
    // The search starts at 1 so that a leading slash gives no empty folder name. For
    // "/data/download/a.json" it visits "/data" and then "/data/download", parents first; the part
    // after the last slash is the file and is left alone.
    for (std::size_t slash = file.find('/', 1); slash != std::string::npos; slash = file.find('/', slash + 1)) {
        const std::string folder = file.substr(0, slash);
        if (!eng::files::isDirectoryExist(folder))
            eng::files::createDirectory(folder);
    }
}

} // namespace

AssetsManager::AssetsManager(std::string localManifest, std::string storagePath)
    : localManifestPath_(std::move(localManifest)), storagePath_(std::move(storagePath)) {
    // Asset paths are appended directly, so the folder must end in a slash. An empty folder stays
    // empty, as a lone slash would turn relative paths into paths from the root.
    if (!storagePath_.empty() && storagePath_.back() != '/')
        storagePath_ += '/';
}

bool AssetsManager::parseManifest(const std::string& text, Manifest& out) {
    rapidjson::Document doc;
    doc.Parse(text.c_str());
    if (doc.HasParseError() || !doc.IsObject())
        return false;
    // Filled apart and moved out only at the end, so a text that fails halfway leaves the caller's
    // manifest as it was.
    Manifest m;
    m.version = textOf(doc, "version");
    m.remoteManifestUrl = textOf(doc, "remoteManifestUrl");
    m.packageUrl = textOf(doc, "packageUrl");
    auto assets = doc.FindMember("assets");
    // A version is required because update takes an empty one to mean that no manifest is loaded.
    // Missing addresses are let through as empty text.
    if (m.version.empty() || assets == doc.MemberEnd() || !assets->value.IsObject())
        return false;
    for (const auto& a : assets->value.GetObject()) {
        // The whole name, a NUL inside it too.
        const std::string path(a.name.GetString(), a.name.GetStringLength());
        if (!a.value.IsObject())
            return false;
        const std::string digest = textOf(a.value, "md5");
        if (!net::isSafeRelativePath(path) || !isDigest(digest))
            return false;
        m.digests[path] = digest;
    }
    out = std::move(m);
    return true;
}

bool AssetsManager::loadLocalManifest() {
    const std::string stored = storagePath_ + kManifestName;
    // A stored manifest that does not parse leaves local_ untouched and falls through to the
    // packaged one.
    if (eng::files::isFileExist(stored) && parseManifest(eng::files::getStringFromFile(stored), local_))
        return true;
    return eng::files::isFileExist(localManifestPath_) &&
           parseManifest(eng::files::getStringFromFile(localManifestPath_), local_);
}

void AssetsManager::emit(Event event, const std::string& asset) {
    if (listener_)
        listener_(event, asset);
}

void AssetsManager::update() {
    if (local_.version.empty() && !loadLocalManifest()) {
        emit(Event::ErrorNoLocalManifest);
        return;
    }
    eng::HttpRequest request;
    request.url = local_.remoteManifestUrl;
    request.tag = "remoteManifest";
    std::weak_ptr<AssetsManager> weak = weak_from_this();
    request.callback = [weak](const eng::HttpResponse& reply) {
        auto self = weak.lock();
        if (!self)
            return;
        if (!reply.succeeded) {
            self->emit(Event::ErrorDownloadManifest);
            return;
        }
        if (!parseManifest(reply.body, self->remote_)) {
            self->emit(Event::ErrorParseManifest);
            return;
        }
        // Versions are compared for equality, not order: with "7" here and "6" on the server, the
        // update still runs.
        if (self->remote_.version == self->local_.version) {
            self->emit(Event::AlreadyUpToDate);
            return;
        }
        // The raw reply is kept so that finishRound can store the manifest exactly as it came.
        self->remoteText_ = reply.body;
        self->emit(Event::NewVersionFound);
        for (const auto& [path, digest] : self->remote_.digests) {
            auto old = self->local_.digests.find(path);
            const bool same = old != self->local_.digests.end() && old->second == digest;
            // The file is looked for in the storage folder, so an asset with an unchanged digest
            // is still queued when it is not there.
            if (!same || !eng::files::isFileExist(self->storagePath_ + path))
                self->queue_.push_back(path);
        }
        // Counted once for the update and not again for retries. With 10 files queued and 2
        // failing, percent stands at 0.8 after the first round, and the retry adds the last 2. An
        // empty queue goes straight to finishRound.
        self->total_ = self->queue_.size();
        self->downloadNext();
    };
    eng::HttpClient::getInstance().send(std::move(request));
}

void AssetsManager::downloadFailedAssets() {
    queue_ = std::move(failed_);
    // A moved-from vector has no promised content; the clear makes sure the new round starts with
    // no failures.
    failed_.clear();
    downloadNext();
}

void AssetsManager::downloadNext() {
    if (queue_.empty()) {
        finishRound();
        return;
    }
    const std::string path = queue_.back();
    queue_.pop_back();
    eng::HttpRequest request;
    request.url = remote_.packageUrl + path;
    request.tag = path;
    std::weak_ptr<AssetsManager> weak = weak_from_this();
    request.callback = [weak, path](const eng::HttpResponse& reply) {
        auto self = weak.lock();
        if (!self)
            return;
        const std::string file = self->storagePath_ + path;
        // The path was taken from remote_.digests, so this lookup finds an entry and adds none.
        if (reply.succeeded && net::md5Hex(reply.body) == self->remote_.digests[path]) {
            makeFoldersFor(file);
            if (eng::files::writeDataToFile(std::vector<uint8_t>(reply.body.begin(), reply.body.end()), file)) {
                ++self->done_;
                self->emit(Event::AssetUpdated, path);
                self->emit(Event::UpdateProgression, path);
                self->downloadNext();
                return;
            }
        }
        // A failed request, a wrong digest and a failed write all end here. The round carries on
        // with the other files.
        self->failed_.push_back(path);
        self->emit(Event::ErrorUpdating, path);
        self->downloadNext();
    };
    eng::HttpClient::getInstance().send(std::move(request));
}

void AssetsManager::finishRound() {
    // failed_ is left filled, because the listener may call downloadFailedAssets from inside this
    // event.
    if (!failed_.empty()) {
        emit(Event::UpdateFailed);
        return;
    }
    makeFoldersFor(storagePath_ + kManifestName);
    eng::files::writeStringToFile(remoteText_, storagePath_ + kManifestName);
    // Replaced before the event, so a later update on this object compares against the version
    // just installed.
    local_ = remote_;
    emit(Event::UpdateFinished);
}
