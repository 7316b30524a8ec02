#pragma once
// What the account service needs of the services above its folder: the level catalogue, the first-purchase gift
// records, the forms and scenes of the login's end, and the leaderboards. The application fills the slots at
// start-up; an empty slot does the neutral thing its comment names, so the service runs alone in tests.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zorm {

struct AccountWorld {
    // The level catalogue. Empty: level 1, no stars, no scores, no levels.
    std::function<int()> unlockLevelId;
    std::function<std::vector<int8_t>()> levelStars;
    std::function<std::vector<int32_t>()> levelScores;
    std::function<int()> levelCount;
    // Sets the reached level and every level's stars and score (index 0 is level 1), then saves the catalogue.
    // Empty: nothing.
    std::function<void(int unlockLevelId, const std::vector<int8_t>& stars, const std::vector<int32_t>& scores)>
        takeLevels;

    // The can-show flag of a product's first-purchase gift record, none when the product has no record; and its
    // setter. Empty: no record.
    std::function<std::optional<bool>(int payId)> firstGiftCanShow;
    std::function<void(int payId, bool canShow)> setFirstGiftCanShow;
    // Saves the payment data. Empty: nothing.
    std::function<void()> savePayments;

    // After the cloud record was taken: the rich road's data and the chapter race's are rebuilt. Empty: nothing.
    std::function<void()> afterCloudTaken;
    // The login ended while the cover is open: its own check runs. Answers false when no cover is open.
    std::function<bool()> coverCheckLogin;
    // The cloud record was taken outside the cover: the main map is built anew. Empty: nothing.
    std::function<void()> rebuildMap;
    // Pops up the conflict dialog with the player's two answers: `decided` once the data was settled (true when the
    // cloud record was taken), `cancelled` by its close button. False when no dialog could be shown.
    std::function<bool(std::function<void(bool cloudTaken)> decided, std::function<void()> cancelled)> showConflict;
    // Clears the shared busy flag the forms set while a social login runs. Empty: nothing.
    std::function<void()> clearUiBusy;

    // The leaderboards. A login with another social id than the last one empties the cached boards (called after
    // the new id was read). Empty: nothing.
    std::function<void()> resetRankCaches;
    // Posts the player's packed score to the global board; an upload of the save calls it. Empty: nothing.
    std::function<void()> postToAllRank;
    // Fetches the boards' record counts and pulls every board from the cache or the server. Empty: nothing.
    std::function<void()> refreshBoards;
    // Downloads the friends' pictures anew (and the player's own when `own` is set). Empty: nothing.
    std::function<void(bool own)> downloadAvatars;
};

AccountWorld& accountWorld();

} // namespace zorm
