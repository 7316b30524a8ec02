#pragma once
// The video box (control type 19). This game plays no video: the box keeps its file name, lays out like any element
// and shows nothing. Boxes are kept in a cache for the scene, which `initUISystem` clears.

#include "Classes/zormCore/component/ui/UIBase.h"
#include "Classes/zormCore/component/ui/UILayoutData.h"

#include <vector>

namespace zq {

class UIVideoPlayBox : public UIBase {
public:
    bool initWith(const std::string& form, const std::string& element, const UISourceControlData& data);
    const std::string& getFileName() const { return file_; }
    // Nothing plays; the calls are there for layouts and code that expect them.
    void play() {}
    void stop() {}

private:
    std::string file_;
};

class UIVideoPlayBoxCache {
public:
    static void add(UIVideoPlayBox* box);
    static void clear();
    static std::size_t size();

private:
    static std::vector<eng::Weak<UIVideoPlayBox>>& boxes();
};

} // namespace zq
