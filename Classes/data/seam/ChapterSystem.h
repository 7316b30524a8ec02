#pragma once
// Player data's way to ChapterSystem, which lives in a later folder. The episode race. The application fills the
// slots when it wires the services; an empty slot does the neutral thing named.

#include <functional>

namespace seam {

struct ChapterSystem {
    // clearData(save): the race's progress is cleared, when the remote race changed. Empty: nothing.
    std::function<void(bool)> clearData;
};
ChapterSystem& chapterSystem();

} // namespace seam
