#pragma once
// Decodes a list of files ahead of play, one file per tick, so the cover keeps animating while textures, sounds and
// skeletons load. `LoadResourceProcessor` runs one loader over the preload list and reports the percentage done
// before each file (so a bar never shows 100) and the end.
//
// A kind without a way to load ahead still takes its tick; a file that fails to load is noted by the engine and
// skipped. The loader lives on the scheduler until its last tick; `cancel` drops it early (a scene that goes away).

#include "Classes/app/ResourceManager.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class FrameLoader {
public:
    static constexpr const char* kScheduleKey = "FrameLoader";

    using Callback = std::function<void()>;

    void addResource(const std::string& path, ResourceType type) { resources_.emplace_back(path, type); }
    std::size_t count() const { return resources_.size(); }
    int currentIndex() const { return index_; }
    float percent() const;

    void setCompletedCallback(Callback fn) { completed_ = std::move(fn); }
    void setProgressCallback(Callback fn) { progress_ = std::move(fn); }

    // Starts the ticks (interval 0: every tick). An empty list completes at once.
    void load(float interval);
    // Loads the file at the current index and reports the progress.
    void syncLoad();
    void step();
    void cancel();

    // Loads one file by its kind.
    static void loadOne(const std::string& path, ResourceType type);

private:
    void onLoaderCompleted();

    std::vector<std::pair<std::string, ResourceType>> resources_;
    bool started_ = false;
    int index_ = 0;
    Callback completed_, progress_;
};

class LoadResourceProcessor {
public:
    using Progress = std::function<void(float percent)>;

    LoadResourceProcessor(std::function<void()> completed, Progress progress)
        : completed_(std::move(completed)), progress_(std::move(progress)) {}
    ~LoadResourceProcessor() { cancel(); }
    LoadResourceProcessor(const LoadResourceProcessor&) = delete;
    LoadResourceProcessor& operator=(const LoadResourceProcessor&) = delete;

    // Fills a loader from the preload list and starts it.
    void start(float interval);
    // Stops the loader without completing.
    void cancel();

private:
    std::function<void()> completed_;
    Progress progress_;
    std::shared_ptr<FrameLoader> loader_;
};
