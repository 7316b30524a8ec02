#pragma once
// The scrolling list (control type 8): the engine's list view clipped to the element's rectangle.
//
// Each item is wrapped in a cell that places it by its anchor type. All lists pause and resume together through the
// two named broadcasts below (the tutorial pauses them). Pool mode shows a long list (rankings, mail, the level jump
// list) with a few recycled cells: the inner container is as long as all rows together, and every frame the cells
// whose rows left the window are hidden and handed to the rows that came into it, whose refresh function fills them.
// Only the cells made from the prototypes exist, and only those over visible rows are shown.

#include "Classes/zormCore/component/ui/UIBase.h"
#include "Classes/zormCore/component/ui/UILayoutData.h"
#include "Classes/zormCore/component/ui/widget/CustomListView.h"

#include <functional>
#include <map>
#include <vector>

namespace eng {
class Widget;
}

namespace zq {

class UIListView : public UIBase {
public:
    using CreateFunction = std::function<eng::Node*()>;
    using RefreshFunction = std::function<void(eng::Node*, int)>;

    static inline bool bListViewDefaultNotSwallowTouch = false;
    static constexpr const char* UIListViewPauseScrollEventSTR = "_UIListViewPauseScrollEvent_";
    static constexpr const char* UIListViewResumeScrollEventSTR = "_UIListViewResumeScrollEvent_";
    // Answers whether a tutorial runs now; a list made meanwhile starts paused. Set by the tutorial runner.
    static inline std::function<bool()> isTutorialRunning;

    bool initWith(const std::string& form, const std::string& element, const UISourceControlData& data);
    // A list made by code, of a size and direction, without layout data.
    bool initWithSize(const eng::Size& size, eng::ScrollDirection direction);

    void pushBackCustomItem(UIBase* item);
    void insertCustomItem(UIBase* item, int index);
    void removeAllItems();
    void setItemMargin(float margin);
    float getItemMargin() const;
    void setBounceEnabled(bool on);
    void addEventListener(eng::ScrollView::EventCallback callback);
    void jumpToPercent(float percent);
    void scrollToPercent(float percent, float seconds, bool attenuated);
    void jumpToItem(int index, const eng::Vec2& positionRatioInView, const eng::Vec2& itemAnchor);
    void scrollToItem(int index, float seconds, const eng::Vec2& itemAnchor = {0.5f, 0.5f});
    float getCurrentScrollPercent() const;
    eng::Node* getInnerContainer() const;
    float getLengthOfListview() const;
    CustomListView* getListView() const { return list_.get(); }
    const std::vector<eng::Ptr<eng::Widget>>& getCells() const { return cells_; }

    // --- pool mode
    void setUseItemPoolMode(bool use, bool grow, int prototypes, int total, CreateFunction create,
                            RefreshFunction refresh, int preAdded = 0);
    // The item node shown for that row, or null.
    eng::Node* getItemByIndexInPoolMode(int index) const;
    void forceRefreshInPoolMode();
    void clearDataInPoolMode();
    int getPrototypeCount() const { return prototypes_; }
    int getTotalCount() const { return total_; }
    // Cells shown now, over visible rows.
    int getShownCellCount() const { return static_cast<int>(inUse_.size()); }

    void setAnchorType(UIAnchorType type) override;
    void setContentSize(const eng::Size& size) override;
    void onChildCreateComplete() override;
    void onFormReadyLogic() override;
    void update(float dt) override;

private:
    bool makeList(const eng::Size& size, eng::ScrollDirection direction);
    eng::Widget* makeCell(const eng::Size& size, bool swallow);
    // Puts an element where its anchor type says inside a cell of this size; other nodes and types stay put.
    static void placeByAnchor(eng::Node* node, const eng::Size& cell);
    void placeList();
    bool vertical() const;
    bool poolActive() const;
    float cellExtent() const;
    float poolLength() const;
    void fitPoolContainer(bool toStart);
    void addPrototype();
    std::pair<int, int> visibleRange() const;
    void placeCell(eng::Widget* cell, int index);

    eng::Ptr<CustomListView> list_;
    std::vector<eng::Ptr<eng::Widget>> cells_;
    bool pool_ = false, grow_ = false;
    int prototypes_ = 0, total_ = 0;
    eng::Size cellSize_;
    std::vector<eng::Ptr<eng::Widget>> inUse_, free_, preAdded_;
    std::map<eng::Widget*, int> cellIndex_;
    std::map<int, eng::Weak<eng::Node>> itemAt_;
    CreateFunction create_;
    RefreshFunction refresh_;
    bool needsRefresh_ = false;
};

} // namespace zq
