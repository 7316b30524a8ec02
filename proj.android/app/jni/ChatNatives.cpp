// The natives of the host's chat-room ("com.p2p.chat.core.ChatRoomPlimo") and cloud-data
// ("com.zorm.pvp.core.PVPPlimo") modules. Texts are copied here, null staying absent; the bridge decides what a
// missing text means.

#include "Classes/bridge/ChatNatives.h"
#include "proj.android/app/jni/JniEnv.h"

#include <jni.h>

namespace {

// A null reference gives nullopt and an empty Java string gives an empty text. The bridge has to
// tell the two apart, so toUtf8OrEmpty must not be used here.
bridge::chat::Text text(JNIEnv* env, jstring s) {
    return jni::toUtf8(env, s);
}

} // namespace

namespace chat = bridge::chat;

extern "C" {

// The VM finds a native by a name built from its package, class and method, so renaming this
// function, or taking it out of the extern "C" block, breaks the link to Java.
JNIEXPORT void JNICALL Java_com_p2p_chat_core_ChatRoomPlimo_onInit(JNIEnv*, jclass, jint code) {
    chat::onInit(code);
}

JNIEXPORT void JNICALL Java_com_p2p_chat_core_ChatRoomPlimo_onJoinRoom(JNIEnv* env, jclass, jstring room, jint code) {
    chat::onJoinRoom(text(env, room), code);
}

// The parameters equal those of onJoinRoom, so forwarding to the wrong one of the two would still
// compile.
JNIEXPORT void JNICALL Java_com_p2p_chat_core_ChatRoomPlimo_onJoinAutoAddRoom(JNIEnv* env, jclass, jstring room,
                                                                              jint code) {
    chat::onJoinAutoAddRoom(text(env, room), code);
}

JNIEXPORT void JNICALL Java_com_p2p_chat_core_ChatRoomPlimo_onLeaveRoom(JNIEnv* env, jclass, jstring room, jint code) {
    chat::onLeaveRoom(text(env, room), code);
}

// Four of the arguments are texts of one type, and each may be absent on its own. Keep the order
// a, b, on, c, stamp, code, since the compiler cannot notice two swapped texts.
JNIEXPORT void JNICALL Java_com_p2p_chat_core_ChatRoomPlimo_onTalking(JNIEnv* env, jclass, jstring a, jstring b,
                                                                      jboolean on, jstring c, jstring stamp,
                                                                      jint code) {
    chat::onTalking(text(env, a), text(env, b), on == JNI_TRUE, text(env, c), text(env, stamp), code);
}

// The list comes as a single text and is passed on unparsed.
JNIEXPORT void JNICALL Java_com_p2p_chat_core_ChatRoomPlimo_onGetUserList(JNIEnv* env, jclass, jstring users,
                                                                          jint code) {
    chat::onGetUserList(text(env, users), code);
}

// count and code are both plain integers; count comes first, here as in the Java declaration.
JNIEXPORT void JNICALL Java_com_p2p_chat_core_ChatRoomPlimo_onGetUserCount(JNIEnv* env, jclass, jstring room,
                                                                           jint count, jint code) {
    chat::onGetUserCount(text(env, room), count, code);
}

JNIEXPORT void JNICALL Java_com_p2p_chat_core_ChatRoomPlimo_onGetTalkHistories(JNIEnv* env, jclass, jstring histories,
                                                                               jint code) {
    chat::onGetTalkHistories(text(env, histories), code);
}

JNIEXPORT void JNICALL Java_com_p2p_chat_core_ChatRoomPlimo_onGetRoomInfoByPrefix(JNIEnv* env, jclass, jstring rooms,
                                                                                  jint code) {
    chat::onGetRoomInfoByPrefix(text(env, rooms), code);
}

// number stands before code, and either would be accepted in the other's place.
JNIEXPORT void JNICALL Java_com_zorm_pvp_core_PVPPlimo_onSetCloudData(JNIEnv* env, jclass, jstring key, jstring value,
                                                                      jint number, jint code) {
    chat::onSetCloudData(text(env, key), text(env, value), number, code);
}

// A null value reaches the bridge as absent, while a stored empty text arrives as "".
JNIEXPORT void JNICALL Java_com_zorm_pvp_core_PVPPlimo_onGetCloudData(JNIEnv* env, jclass, jstring key, jstring value,
                                                                      jint code) {
    chat::onGetCloudData(text(env, key), text(env, value), code);
}

// The two texts are converted separately, so one can be absent while the other is present.
JNIEXPORT void JNICALL Java_com_zorm_pvp_core_PVPPlimo_onGetSimpleId(JNIEnv* env, jclass, jstring a, jstring b,
                                                                     jint code) {
    chat::onGetSimpleId(text(env, a), text(env, b), code);
}

} // extern "C"
