#pragma once
// "testshop" is a plain shop whose goods come from the test shop table rather than the product list: one row per
// entry with its picture, title and price, six rows until the player asks for all of them. A row is bought with
// real money; the purchase handler grants it and this form shows what came.

#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

namespace zq {
class UIListView;
}

namespace zorm {

class UIFormTestShop : public zq::CreateSimpleT<UIFormTestShop, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    static constexpr const char* kForm = "testshop";
    static constexpr const char* kRowLayout = "ts_list";
    static constexpr const char* kMoreLayout = "shoplist_3";
    static constexpr const char* kList = "tb2";
    static constexpr const char* kCloseButton = "bt1";
    static constexpr const char* kCoinsLabel = "tb9";
    static constexpr const char* kHeader = "or7";
    static constexpr const char* kFooter = "or11";
    static constexpr const char* kMoreRows = "or1";
    static constexpr const char* kMoreButton = "bt1";
    // A row's template and parts.
    static constexpr const char* kRow = "or3";
    static constexpr const char* kRowIcon = "or2";
    static constexpr const char* kRowBuy = "bt1";
    static constexpr const char* kRowTitle = "tb9";
    static constexpr const char* kRowPrice = "tb2";
    static constexpr const char* kRowHidden[] = {"or6", "or5"};
    static constexpr int kShortList = 6;

    bool init() override;
    void buildList();
    bool showsAll() const { return showAll_; }
    bool hasBought() const { return bought_; }

private:
    zq::UIBase* makeRow(int index);
    zq::UIBase* makeMoreRows();

    zq::UIListView* list_ = nullptr;
    bool showAll_ = false;
    bool bought_ = false;
};

} // namespace zorm
