#pragma once
// The daily task page: the three missions of the day, each with its progress, its reward and its claim button, the
// final chest with its rewards, and a bar of the rewards taken. The pop-up "daily_task" holds one in "or20", and the
// side bar builds one as its task page. The page is a copy of the side bar's template "or54", its list header a
// copy of "or74", its rows copies of "task_list"/"or1".
//
// Claims go through the missions service, so a second tap, or a tap on a page built again, grants nothing.

#include "engine/scene/Node.h"

#include <vector>

namespace zq {
class UIBase;
}

class DailyTaskNode : public eng::Node {
public:
    static constexpr const char* kSidebar = "sidebar";
    static constexpr const char* kPageTemplate = "or54";
    static constexpr const char* kHeaderTemplate = "or74";
    static constexpr const char* kRowForm = "task_list";
    static constexpr const char* kRowTemplate = "or1";
    static constexpr const char* kChestIconForm = "qiandao";
    static constexpr const char* kChestIconTemplate = "or15";
    static constexpr const char* kList = "tb20";
    static constexpr const char* kChest = "bt11";
    static constexpr const char* kChestRewards = "tb24";
    static constexpr const char* kTaken = "or71";
    static constexpr const char* kHint = "or73";
    static constexpr const char* kOpen = "or76";
    static constexpr const char* kClosed = "or75";
    static constexpr const char* kLowText = "tb25";
    static constexpr const char* kOpenText = "tb26";
    static constexpr const char* kTaskForm = "daily_task";
    static constexpr int kReadyAction = 122;
    static constexpr float kChestIconScale = 0.5f;
    static constexpr float kChestIconSpacing = 50.0f;

    static DailyTaskNode* create();
    bool init() override;
    void initUI();
    void showByCondition();
    zq::UIBase* createTaskItem(int group);
    void refreshItemGroup(zq::UIBase* row, int group);
    void refreshTaskUI();
    void showCurrentCompleteGain();
    zq::UIBase* page() const { return page_; }

private:
    zq::UIBase* child(const char* name) const;
    void claimMission(int group);
    void claimFinalChest();

    zq::UIBase* page_ = nullptr;
    std::vector<zq::UIBase*> rows_;
};
