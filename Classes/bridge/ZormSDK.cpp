/*
 * Gives the static slots of ZormSDK and ChatSDK their storage and empties them again. Every slot
 * starts empty, handlers are put in from outside, and the main-thread closures of the natives read
 * them. Only isInit_ is atomic; the slots and maps have no lock, so they must be set, called and
 * reset on the main thread. A new slot needs a definition here and a line in the matching reset.
 */
#include "Classes/bridge/ZormSDK.h"
#include "Classes/bridge/ChatSDK.h"

std::atomic<bool> ZormSDK::isInit_{false};
int32_t ZormSDK::notchState_ = -1;

// Status comes first and pay id second, the reverse of natives::pr; both are int, so a handler
// with them swapped would still compile.
std::function<void(int, int)> ZormSDK::paymentCallback_;
std::function<void(bool, int)> ZormSDK::rewardAdCallback_;
std::function<void(const char*, const char*)> ZormSDK::onTrumbeleIconClickedCallback_;
std::function<void(const char*)> ZormSDK::receiveNotificationDataCallback_;
std::function<void(int, const char*)> ZormSDK::adshowdCallback_;
std::function<void(int, const char*)> ZormSDK::adclickedCallback_;
std::function<void(int, const char*)> ZormSDK::adclosedCallback_;
std::function<void(int, bool, int)> ZormSDK::snsCallback_;
std::function<void(bool)> ZormSDK::onNetworkStatusChanged_Globle_;
std::function<void(int)> ZormSDK::onADLoaded_Globle_;
std::function<void(int, bool)> ZormSDK::achieveCallBack_;
std::function<void(bool)> ZormSDK::protocolCallBack_;
std::function<void(bool, bool, const char*, const char*)> ZormSDK::leaderBoardCallback_;
std::function<void(int, bool, const char*)> ZormSDK::serverCallback_;
std::function<void(int, bool, const char*)> ZormSDK::cacheCallback_;
std::function<void(const char*, bool)> ZormSDK::adloadCallback_;
std::function<void(const char*)> ZormSDK::paymentErrorCallback_;
std::function<void(const char*)> ZormSDK::receiveBillPricesCallback_;

// One listener per id: assigning to an id that still has one replaces it, and the replaced one is
// never called. An entry leaves the map when its result arrives.
std::map<int, std::function<void(bool)>> ZormSDK::paymentListeners_;
std::map<int, std::function<void()>> ZormSDK::rewardListeners_;

void ZormSDK::reset() {
    // Clearing the flag keeps later results from being queued until it is set again. Closures
    // queued before this still run, but find empty slots and no listeners.
    isInit_ = false;
    notchState_ = -1;
    paymentCallback_ = nullptr;
    rewardAdCallback_ = nullptr;
    onTrumbeleIconClickedCallback_ = nullptr;
    receiveNotificationDataCallback_ = nullptr;
    adshowdCallback_ = nullptr;
    adclickedCallback_ = nullptr;
    adclosedCallback_ = nullptr;
    snsCallback_ = nullptr;
    onNetworkStatusChanged_Globle_ = nullptr;
    onADLoaded_Globle_ = nullptr;
    achieveCallBack_ = nullptr;
    protocolCallBack_ = nullptr;
    leaderBoardCallback_ = nullptr;
    serverCallback_ = nullptr;
    cacheCallback_ = nullptr;
    adloadCallback_ = nullptr;
    paymentErrorCallback_ = nullptr;
    receiveBillPricesCallback_ = nullptr;
    // Pending listeners are destroyed without being called, so code that waits for one gets no
    // answer.
    paymentListeners_.clear();
    rewardListeners_.clear();
}

std::function<void(int)> ChatSDK::_onInitResult;
std::function<void(ChatSDK::Text, int)> ChatSDK::_onJoinRoomResult;
std::function<void(ChatSDK::Text, int)> ChatSDK::_onJoinAutoAddRoomResult;
std::function<void(ChatSDK::Text, int)> ChatSDK::_onLeaveRoomResult;
std::function<void(ChatSDK::Text, ChatSDK::Text, bool, ChatSDK::Text, uint64_t, int)> ChatSDK::_onTalkingResult;
std::function<void(ChatSDK::Text, int)> ChatSDK::_onGetUserListResult;
std::function<void(ChatSDK::Text, int, int)> ChatSDK::_onGetUserCountResult;
std::function<void(ChatSDK::Text, int)> ChatSDK::_onGetTalkHistoriesResult;
std::function<void(ChatSDK::Text, int)> ChatSDK::_onGetRoomInfoByPrefixResult;
std::function<void(ChatSDK::Text, ChatSDK::Text, int, int)> ChatSDK::_onSetCloudDataResult;
std::function<void(ChatSDK::Text, ChatSDK::Text, int)> ChatSDK::_onGetCloudDataResult;
std::function<void(ChatSDK::Text, ChatSDK::Text, int)> ChatSDK::_onGetSimpleIdResult;

// Separate from ZormSDK::reset(), which leaves these slots as they are; a full clean-up calls
// both.
void ChatSDK::reset() {
    _onInitResult = nullptr;
    _onJoinRoomResult = nullptr;
    _onJoinAutoAddRoomResult = nullptr;
    _onLeaveRoomResult = nullptr;
    _onTalkingResult = nullptr;
    _onGetUserListResult = nullptr;
    _onGetUserCountResult = nullptr;
    _onGetTalkHistoriesResult = nullptr;
    _onGetRoomInfoByPrefixResult = nullptr;
    _onSetCloudDataResult = nullptr;
    _onGetCloudDataResult = nullptr;
    _onGetSimpleIdResult = nullptr;
}
