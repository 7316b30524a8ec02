/*
 * Carries chat results from the native side to the callback slots of ChatSDK. Each handler checks
 * the code, takes ownership of its texts and posts a job to the main queue, where the slot is
 * called. A failure still reaches the slot, with null texts and the code, while a success that
 * lacks one of its texts is dropped without a call. Results of one text or of two texts and a code
 * share a helper; the others repeat the same steps with their own arguments.
 */
#include "Classes/bridge/ChatNatives.h"
#include "Classes/bridge/ChatSDK.h"

#include "engine/core/MainQueue.h"

#include <sstream>

namespace bridge::chat {

namespace {

bool succeeded(int code) {
    return code == ChatSDK::kChatSuccess;
}

template <class... Texts>
bool allPresent(const Texts&... texts) {
    // Folds over all arguments: a single missing text makes the result false.
    return (texts.has_value() && ...);
}

// A leading decimal number, white space skipped first; 0 when there is none.
uint64_t toUInt64(const std::string& text) {
    // " 42abc" gives 42 and "abc" gives 0; a number too large for 64 bits gives the largest
    // uint64_t.
    std::istringstream in(text);
    uint64_t value = 0;
    in >> value;
    return value;
}

template <class Slot, class... Args>
void callSlot(Slot& slot, Args&&... args) {
    // The slot is tested when the job runs, not when it is posted, so an unset slot is skipped and
    // one set in between is called.
    if (slot)
        slot(std::forward<Args>(args)...);
}

// The shape most results share: one text and the code.
void postTextResult(std::function<void(ChatSDK::Text, int)>& slot, Text text, int code) {
    if (!succeeded(code)) {
        // The slot is captured by reference, which requires it to outlive the queued job; the
        // callers here pass static members of ChatSDK.
        eng::mainQueue::post([&slot, code] { callSlot(slot, nullptr, code); });
        return;
    }
    if (!allPresent(text))
        return;
    // The job owns the string, so the pointer handed to the slot is good for the length of the
    // call. A slot that needs the text later must copy it.
    eng::mainQueue::post([&slot, text = std::move(*text), code] { callSlot(slot, text.c_str(), code); });
}

} // namespace

void onInit(int code) {
    eng::mainQueue::post([code] { callSlot(ChatSDK::_onInitResult, code); });
}

void onJoinRoom(Text room, int code) {
    postTextResult(ChatSDK::_onJoinRoomResult, std::move(room), code);
}

void onJoinAutoAddRoom(Text room, int code) {
    postTextResult(ChatSDK::_onJoinAutoAddRoomResult, std::move(room), code);
}

void onLeaveRoom(Text room, int code) {
    postTextResult(ChatSDK::_onLeaveRoomResult, std::move(room), code);
}

void onGetUserList(Text users, int code) {
    postTextResult(ChatSDK::_onGetUserListResult, std::move(users), code);
}

void onGetTalkHistories(Text histories, int code) {
    postTextResult(ChatSDK::_onGetTalkHistoriesResult, std::move(histories), code);
}

void onGetRoomInfoByPrefix(Text rooms, int code) {
    postTextResult(ChatSDK::_onGetRoomInfoByPrefixResult, std::move(rooms), code);
}

void onTalking(Text a, Text b, bool flag, Text c, Text stamp, int code) {
    if (!succeeded(code)) {
        eng::mainQueue::post(
            [code] { callSlot(ChatSDK::_onTalkingResult, nullptr, nullptr, true, nullptr, uint64_t{0}, code); });
        return;
    }
    if (!allPresent(a, b, c, stamp))
        return;
    eng::mainQueue::post(
        [a = std::move(*a), b = std::move(*b), flag, c = std::move(*c), stamp = std::move(*stamp), code] {
            callSlot(ChatSDK::_onTalkingResult, a.c_str(), b.c_str(), flag, c.c_str(), toUInt64(stamp), code);
        });
}

void onGetUserCount(Text room, int count, int code) {
    if (!succeeded(code)) {
        // The count that came with a failure is replaced by 0, so the slot must read the code to
        // tell this from an empty room.
        eng::mainQueue::post([code] { callSlot(ChatSDK::_onGetUserCountResult, nullptr, 0, code); });
        return;
    }
    if (!allPresent(room))
        return;
    eng::mainQueue::post([room = std::move(*room), count, code] {
        callSlot(ChatSDK::_onGetUserCountResult, room.c_str(), count, code);
    });
}

void onSetCloudData(Text key, Text value, int number, int code) {
    if (!succeeded(code)) {
        eng::mainQueue::post([code] { callSlot(ChatSDK::_onSetCloudDataResult, nullptr, nullptr, 0, code); });
        return;
    }
    if (!allPresent(key, value))
        return;
    // Both strings move into the job because the handler's parameters are gone by the time it
    // runs.
    eng::mainQueue::post([key = std::move(*key), value = std::move(*value), number, code] {
        callSlot(ChatSDK::_onSetCloudDataResult, key.c_str(), value.c_str(), number, code);
    });
}

namespace {

// The two-text counterpart of postTextResult(), with the same rule that the slot must outlive the
// job. Both texts must be present on success; one alone is not delivered.
void postPairResult(std::function<void(ChatSDK::Text, ChatSDK::Text, int)>& slot, Text a, Text b, int code) {
    if (!succeeded(code)) {
        eng::mainQueue::post([&slot, code] { callSlot(slot, nullptr, nullptr, code); });
        return;
    }
    if (!allPresent(a, b))
        return;
    eng::mainQueue::post(
        [&slot, a = std::move(*a), b = std::move(*b), code] { callSlot(slot, a.c_str(), b.c_str(), code); });
}

} // namespace

void onGetCloudData(Text key, Text value, int code) {
    postPairResult(ChatSDK::_onGetCloudDataResult, std::move(key), std::move(value), code);
}

void onGetSimpleId(Text a, Text b, int code) {
    postPairResult(ChatSDK::_onGetSimpleIdResult, std::move(a), std::move(b), code);
}

} // namespace bridge::chat
