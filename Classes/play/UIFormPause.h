#pragma once
// The pause form over a level ("option_2"): go on, switch sound, music and hints, retry or quit (each through its
// warning). A timed level's clock stands while it is open and runs again however it closes: by "go on", by the
// back key, or after a retry or quit was cancelled.

#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

namespace zorm {

class UIFormPause : public zq::CreateSimpleT<UIFormPause, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    static constexpr const char* kContinueButton = "bt1";
    static constexpr const char* kMusicBox = "bt2";
    static constexpr const char* kSoundBox = "bt3";
    static constexpr const char* kQuitButton = "bt4";
    static constexpr const char* kHintBox = "bt5";
    static constexpr const char* kRetryButton = "bt6";
    static constexpr const char* kDailyQuitButton = "bt7";
    // Retrying from here opens the map at the current level.
    static constexpr int kMapAtCurrentLevel = 1;

    bool init() override;

private:
    void goMenu();
    void retry();
};

} // namespace zorm
