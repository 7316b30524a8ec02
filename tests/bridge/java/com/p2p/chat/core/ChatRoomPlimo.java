package com.p2p.chat.core;

/** The natives of the host's chat-room module. */
public final class ChatRoomPlimo {
    private ChatRoomPlimo() {}

    public static native void onInit(int code);
    public static native void onJoinRoom(String room, int code);
    public static native void onJoinAutoAddRoom(String room, int code);
    public static native void onLeaveRoom(String room, int code);
    public static native void onTalking(String a, String b, boolean flag, String c, String stamp, int code);
    public static native void onGetUserList(String users, int code);
    public static native void onGetUserCount(String room, int count, int code);
    public static native void onGetTalkHistories(String histories, int code);
    public static native void onGetRoomInfoByPrefix(String rooms, int code);
}
