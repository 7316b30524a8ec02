#pragma once
// A bar that fills to a percentage from one of its four edges, the picture behind every progress bar.
//
// Without nine-slice scaling the picture is stretched to the bar's size and cropped at the fill, so its art stays
// still while the fill uncovers it; with nine-slice scaling the picture is resized to the filled part, so its rounded
// ends stay round. The percentage is clamped to 0 to 100. A bar whose picture is missing keeps its percentage and
// draws nothing.

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"

#include <string>

namespace eng {
class ProgressTimer;
class Scale9Sprite;
} // namespace eng

namespace zq {

class LoadingBarExtend : public eng::Node {
public:
    // The edge the bar fills from.
    enum class Direction : int { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    static LoadingBarExtend* create(const std::string& image, const eng::Size& size);
    using eng::Node::init;
    bool init(const std::string& image, const eng::Size& size);

    // A file, or a sheet frame of that name.
    void loadTexture(const std::string& image);
    void setScale9Enabled(bool on);
    bool isScale9Enabled() const { return scale9_; }
    // The centre of the picture that stretches (the engine's rectangle: left and top insets, centre size).
    void setCapInsets(const eng::Rect& insets);
    // The same from equal insets on the left and right (x) and on the top and bottom (y).
    void setCapEdges(float x, float y);
    void setDirection(Direction direction);
    Direction getDirection() const { return direction_; }
    // Clamped to 0..100; an unchanged value does nothing.
    void setPercent(float percent);
    float getPercent() const { return percent_; }
    void setContentSize(const eng::Size& size) override;

private:
    void rebuild();
    void refresh();

    std::string image_;
    eng::Ptr<eng::ProgressTimer> timer_;
    eng::Ptr<eng::Scale9Sprite> slice_;
    eng::Rect insets_;
    bool scale9_ = false;
    Direction direction_ = Direction::Left;
    float percent_ = 0;
};

} // namespace zq
