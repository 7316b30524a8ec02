#pragma once
// The callback slots of the host's chat-room and cloud-data modules. Nothing in the game fills them yet; a feature
// that plays against other players installs its handlers here. Texts are valid only during the call, and an absent
// text is null. A code of -1 means success (see kChatSuccess).

#include <cstdint>
#include <functional>

class ChatSDK {
public:
    ChatSDK() = delete;

    static constexpr int kChatSuccess = -1;

    using Text = const char*;
    static std::function<void(int code)> _onInitResult;
    static std::function<void(Text room, int code)> _onJoinRoomResult;
    static std::function<void(Text room, int code)> _onJoinAutoAddRoomResult;
    static std::function<void(Text room, int code)> _onLeaveRoomResult;
    static std::function<void(Text, Text, bool, Text, uint64_t, int code)> _onTalkingResult;
    static std::function<void(Text users, int code)> _onGetUserListResult;
    static std::function<void(Text room, int count, int code)> _onGetUserCountResult;
    static std::function<void(Text histories, int code)> _onGetTalkHistoriesResult;
    static std::function<void(Text rooms, int code)> _onGetRoomInfoByPrefixResult;
    static std::function<void(Text key, Text value, int, int code)> _onSetCloudDataResult;
    static std::function<void(Text key, Text value, int code)> _onGetCloudDataResult;
    static std::function<void(Text, Text, int code)> _onGetSimpleIdResult;

    static void reset();
};
