/*
 * Plays the animation that tells the player how a finished round changed the league. The old
 * league and the final place select a box and a word; the box is shown, a skeleton is put into it,
 * and the word is hung into one of the skeleton's slots. Events fired by the animation are then
 * matched by name to sounds.
 */
#include "Classes/features/league/UIFormRankTips.h"

#include "Classes/features/league/LeagueMove.h"
#include "Classes/features/league/RankSystem.h"
#include "Classes/zormCore/component/animation/Spine.h"
#include "Classes/zormCore/component/sound/SoundManager.h"

#include <array>
#include <cstring>

namespace zorm {

namespace {
// By league (4, 3, 2, 1 from the top) and outcome (promoted, kept, demoted).
constexpr std::array<UIFormRankTips::Choice, 12> kChoices = {{
    {"or3", UIFormRankTips::kKept},
    {"or3", UIFormRankTips::kKept},
    {"or4", UIFormRankTips::kDemoted},
    {"or6", UIFormRankTips::kPromoted},
    {"or5", UIFormRankTips::kKept},
    {"or7", UIFormRankTips::kDemoted},
    {"or9", UIFormRankTips::kPromoted},
    {"or8", UIFormRankTips::kKept},
    {"or10", UIFormRankTips::kDemoted},
    {"or12", UIFormRankTips::kPromoted},
    {"or11", UIFormRankTips::kKept},
    {"or11", UIFormRankTips::kKept},
}};
constexpr std::array<std::pair<const char*, const char*>, 5> kSounds = {{
    {"rank_keep", "sounds/rank_keep.mp3"},
    {"rank_down", "sounds/rank_down.mp3"},
    {"rank_up", "sounds/rank_up.mp3"},
    {"word_up_1", "sounds/word_up_1.mp3"},
    {"word_up_2", "sounds/word_up_2.mp3"},
}};
} // namespace

UIFormRankTips::Choice UIFormRankTips::choose(int rank, int level, const std::vector<int>& settings) {
    // A league outside the range would index past the table. The empty choice has no box, which
    // makes initWithRanking() stop.
    if (level < league::kLowestLeague || level > league::kHighestLeague)
        return {};
    const league::Move move = league::moveOf(level, rank, settings);
    const int outcome = move.up ? Promoted : move.down ? Demoted : Kept;
    // Each league takes three entries, the highest first. League 3 starts at 3 * (4 - 3) = 3, so a
    // demotion reads entry 5: "or7" with kDemoted.
    const int base = 3 * (league::kHighestLeague - level);
    return kChoices[static_cast<std::size_t>(base + outcome)];
}

// The name must match exactly. An unknown event gives null, and the listener then plays nothing.
const char* UIFormRankTips::soundOf(const std::string& event) {
    for (const auto& [name, path] : kSounds)
        if (event == name)
            return path;
    return nullptr;
}

bool UIFormRankTips::init() {
    return UICustomBase::init();
}

void UIFormRankTips::initWithRanking(int rank, int level) {
    const Choice choice = choose(rank, level, RankSystem::getInstance().riseSetting);
    if (!choice.box)
        return;
    zq::UIBase* box = element(choice.box);
    if (!box)
        return;
    box->setVisible(true);
    // Set only once the box was found, so shownBox() stays null if nothing was shown.
    shown_ = choice.box;
    // Each box plays the animation of its own name.
    zq::Spine* skeleton = zq::Spine::create(kSkeleton);
    // Without the skeleton the box remains visible, but with no word or sound.
    if (!skeleton)
        return;
    box->addChild(skeleton);
    skeleton->setAnimation(0, choice.box, false);
    if (zq::UIBase* word = zq::UIManager::getInstance().createUIControlByName(kForm, choice.word)) {
        word->setVisible(true);
        word->setPosition(eng::Vec2(0, 0));
        skeleton->addSlotChild(kWordSlot, word);
    }
    // The listener captures nothing, so it does not depend on this window still existing.
    skeleton->setEventNameListener([](const std::string& event) {
        if (const char* sound = soundOf(event))
            zq::SoundManager::getInstance().playSound(sound, false, 1.0f, nullptr);
    });
}

} // namespace zorm
