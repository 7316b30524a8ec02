#pragma once
// A scroll view whose children are items laid out one after another: top down in a vertical list, left to right in a
// horizontal one, `itemsMargin` apart, placed across by the gravity. Items are any nodes; each takes the room of its
// scaled content size.
//
// Layout runs only when something changed (an item added or removed, the margin, the gravity, the size) and then once,
// before the next query or at the next tick; a list that is at rest does no work per item. An item whose size changes
// asks for it with `requestDoLayout`. Long lists are shown with a few recycled items by the code above; item positions
// set by hand stay until the next layout.
//
// With a magnetic type, a released drag ends with the nearest item's point (at the type's place in the item) brought
// to the same place in the view; without `magneticAllowedOutOfBoundary` that scroll stays within range.

#include "engine/widget/ScrollView.h"

#include <vector>

namespace eng {

class ListView : public ScrollView {
public:
    enum class Gravity { Left, Right, CenterHorizontal, Top, Bottom, CenterVertical };
    // The numbers are the ones layouts store.
    enum class MagneticType { None = 0, Center = 1, BothEnd = 2, Left = 3, Right = 4, Top = 5, Bottom = 6 };
    static constexpr float kMagneticScrollSeconds = 0.3f;
    static constexpr float kDefaultItemScrollSeconds = 1.0f;

    static ListView* create() { return createAutoreleased<ListView>(); }
    bool init() override;

    void pushBackCustomItem(Node* item);
    // At `index` (clamped to the end).
    void insertCustomItem(Node* item, long index);
    void removeItem(long index);
    void removeLastItem();
    void removeAllItems();
    // Null out of range.
    Node* getItem(long index) const;
    const std::vector<Ptr<Node>>& getItems() const { return items_; }
    // -1 when not an item of this list.
    long getIndex(const Node* item) const;

    void setItemsMargin(float margin);
    float getItemsMargin() const { return margin_; }
    void setGravity(Gravity gravity);
    Gravity getGravity() const { return gravity_; }
    void setMagneticType(MagneticType type) { magnetic_ = type; }
    MagneticType getMagneticType() const { return magnetic_; }
    void setMagneticAllowedOutOfBoundary(bool on) { magneticOutOfBoundary_ = on; }
    bool isMagneticAllowedOutOfBoundary() const { return magneticOutOfBoundary_; }

    // Lays out at the next chance; `forceDoLayout` lays out now.
    void requestDoLayout() { layoutDirty_ = true; }
    void forceDoLayout();
    void doLayout();

    // Brings the point of the item at `itemAnchor` (0..1 in the item) to `positionRatioInView` (0..1 in the view).
    void jumpToItem(long index, const Vec2& positionRatioInView, const Vec2& itemAnchor);
    void scrollToItem(long index, const Vec2& positionRatioInView, const Vec2& itemAnchor,
                      float seconds = kDefaultItemScrollSeconds);

    // The item whose point at `itemAnchor` is nearest to `target` (view coordinates); null without items.
    Node* getClosestItemToPosition(const Vec2& target, const Vec2& itemAnchor);
    Node* getClosestItemToPositionInCurrentView(const Vec2& positionRatioInView, const Vec2& itemAnchor);
    // The items whose centres are nearest to the middle of each edge of the view, and to its centre.
    Node* getTopmostItemInCurrentView();
    Node* getBottommostItemInCurrentView();
    Node* getLeftmostItemInCurrentView();
    Node* getRightmostItemInCurrentView();
    Node* getCenterItemInCurrentView();

    void setDirection(ScrollDirection direction) override;
    void setContentSize(const Size& size) override;
    void update(float dt) override;

protected:
    void handlePressLogic(Touch* touch) override;
    void handleReleaseLogic(Touch* touch) override;
    void onAutoScrollEnded() override;
    // Scrolls the nearest item to its magnetic place; nothing without a magnetic type or items.
    virtual void startMagneticScroll();
    Vec2 itemDestination(Node* item, const Vec2& positionRatioInView, const Vec2& itemAnchor) const;

    std::vector<Ptr<Node>> items_;

private:
    bool vertical() const { return direction_ != ScrollDirection::Horizontal; }
    void addItem(Node* item, long index);

    float margin_ = 0;
    Gravity gravity_ = Gravity::CenterHorizontal;
    MagneticType magnetic_ = MagneticType::None;
    bool magneticOutOfBoundary_ = true;
    bool layoutDirty_ = true;
    bool magnetAfterGlide_ = false;
};

} // namespace eng
