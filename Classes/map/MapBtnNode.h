#pragma once
// A side icon beside the map: the control "or10" of the layout "node_list", keyed by its `MapSaleProductType`. Its
// row of the map-icon table gives the button's animation, the tip's, the form a touch opens and an editor action run
// as it is built. Each live kind adds its own labels and timers (`runExtraFunc`) and may open its form its own way
// (`runBtnClickedCallback`).

#include "Classes/data/RunDataRecords.h"
#include "Classes/map/MapSaleProductType.h"
#include "Classes/zormCore/component/ui/UIBase.h"
#include "engine/scene/Node.h"

#include <string>

namespace zorm {

class MapBtnNode : public eng::Node {
public:
    static constexpr const char* kLayout = "node_list";
    static constexpr const char* kControl = "or10";
    static constexpr const char* kButton = "bt5";
    static constexpr const char* kActionHolder = "or12";
    static constexpr const char* kTip = "or13";
    static constexpr const char* kTimeLabel = "tb6";
    static constexpr const char* kTextLabel = "tb28";
    static constexpr const char* kRedDot = "or37";
    // The refresh broadcast that ticks every icon's clock once a second.
    static constexpr const char* kTimerRefresh = "RefreshTimerLabel";
    static constexpr const char* kUpdateIcons = "UpdateMapSaleProducts";

    static MapBtnNode* create();
    bool init() override;
    ~MapBtnNode() override;

    // Stores the kind, takes its row of the table and shows the kind's own labels.
    void initBtn(MapSaleProductType kind);
    virtual void runBtnClickedCallback();
    virtual void runExtraFunc() {}

    MapSaleProductType type() const { return type_; }
    const std::string& formName() const { return formName_; }
    zq::UIBase* topControl() const { return topControl_; }
    // The row of a kind, found by its key column; null when the table has none.
    static const IconBtnInfo* infoOf(MapSaleProductType kind);

protected:
    zq::UIBase* part(const std::string& name) const;
    void showPart(const std::string& name, bool shown) const;
    void setLabel(const std::string& name, const std::string& text) const;
    // Registers a refresh broadcast for this icon's lifetime.
    void onRefresh(const std::string& name, std::function<void()> fn);

    zq::UIBase* topControl_ = nullptr;
    MapSaleProductType type_{};
    std::string formName_;
    bool changeButtonAni_ = true;

private:
    void initNode();
};

// Creates the node of a kind's class; null for a kind with no icon.
MapBtnNode* createMapBtnNode(MapSaleProductType kind);

} // namespace zorm
