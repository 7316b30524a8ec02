#pragma once
// The engine's list view as the framework's lists use it: only one list scrolls from a drag at a time, an overscroll
// allowance can be set, and a released drag snaps to the nearest item when the list has a magnetic type.
//
// The list being dragged is remembered process-wide. The mark is cleared on release, on a cancelled touch and when
// the list leaves the scene or is destroyed mid-drag, so a list that goes away while a finger is on it never leaves
// every other list frozen.

#include "engine/widget/ListView.h"

namespace zq {

class CustomListView : public eng::ListView {
public:
    // The list a finger is dragging now; null when none.
    static inline CustomListView* scrollingListView_ = nullptr;

    static CustomListView* create() { return eng::createAutoreleased<CustomListView>(); }
    ~CustomListView() override;

    // Set when pool mode is switched off: a release is the engine list's own (with its glide-then-snap).
    void setPlainRelease(bool on) { plainRelease_ = on; }
    bool isPlainRelease() const { return plainRelease_; }
    // How far the list may go past an end before it counts as out of bounds; 0: as the engine has it.
    void setMaxOutOfBoundaryLength(int length) { maxOutOfBoundary_ = length; }
    int getMaxOutOfBoundaryLength() const { return maxOutOfBoundary_; }

    eng::Vec2 getHowMuchOutOfBoundary(const eng::Vec2& addition = {0, 0}) const override;
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void onTouchCancelled(eng::Touch* touch, eng::Event* event) override;
    void onExit() override;

protected:
    void handleMoveLogic(eng::Touch* touch) override;
    void handleReleaseLogic(eng::Touch* touch) override;

private:
    void forgetDrag();

    // The finger on the list: a list that leaves the scene under it ends that touch itself, as no end reaches it
    // while it is away, and it would refuse every later touch.
    eng::Ptr<eng::Touch> held_;
    bool plainRelease_ = false;
    int maxOutOfBoundary_ = 0;
};

} // namespace zq
