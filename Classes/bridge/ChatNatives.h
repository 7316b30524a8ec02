#pragma once
// What the natives of the host's chat-room and cloud-data modules do, callable from any thread. A failure (any code
// but -1) always posts its code with null texts and zero numbers. A success with a missing (null) text posts
// nothing; otherwise it posts copies of the texts. The slot is looked up when the closure runs on the main thread.

#include <optional>
#include <string>

namespace bridge::chat {

using Text = std::optional<std::string>;

void onInit(int code);
void onJoinRoom(Text room, int code);
void onJoinAutoAddRoom(Text room, int code);
void onLeaveRoom(Text room, int code);
// `stamp` is decimal text, read as an unsigned 64-bit number when the slot is called.
void onTalking(Text a, Text b, bool flag, Text c, Text stamp, int code);
void onGetUserList(Text users, int code);
void onGetUserCount(Text room, int count, int code);
void onGetTalkHistories(Text histories, int code);
void onGetRoomInfoByPrefix(Text rooms, int code);
void onSetCloudData(Text key, Text value, int number, int code);
void onGetCloudData(Text key, Text value, int code);
void onGetSimpleId(Text a, Text b, int code);

} // namespace bridge::chat
