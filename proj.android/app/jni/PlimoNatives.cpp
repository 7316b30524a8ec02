// The natives of the host's bridge class "com.android.client.Plimo". Each runs on one of the host's threads: it
// copies its Java arguments (texts as UTF-8, a null one as empty) and hands them to the bridge, which posts them to
// the game's main thread.

#include "Classes/bridge/Natives.h"
#include "proj.android/app/jni/JniEnv.h"

#include <jni.h>

namespace {

// Null and empty become the same text here, unlike in the chat natives, so the bridge cannot tell
// them apart.
std::string text(JNIEnv* env, jstring s) {
    return jni::toUtf8OrEmpty(env, s);
}

// Compares with JNI_TRUE, so the bridge gets a real bool and not the raw byte that jboolean is.
bool flag(jboolean b) {
    return b == JNI_TRUE;
}

} // namespace

namespace nv = bridge::natives;

extern "C" {

// The exported name is how the VM binds Plimo.pr to this function; the Java method, its parameters
// and this declaration have to change together.
JNIEXPORT void JNICALL Java_com_android_client_Plimo_pr(JNIEnv*, jclass, jint payId, jint status) {
    nv::pr(payId, status);
}

// The flag comes before the number here, while gr takes them the other way round.
JNIEXPORT void JNICALL Java_com_android_client_Plimo_rr(JNIEnv*, jclass, jboolean success, jint adId) {
    nv::rr(flag(success), adId);
}

JNIEXPORT void JNICALL Java_com_android_client_Plimo_networkstatus(JNIEnv*, jclass, jboolean connected) {
    nv::networkstatus(flag(connected));
}

JNIEXPORT void JNICALL Java_com_android_client_Plimo_adloaded(JNIEnv*, jclass, jint kind) {
    nv::adloaded(kind);
}

// The Java strings are valid only while this native runs. Both are copied into std::string before
// the bridge is called, since its work is done later on another thread.
JNIEXPORT void JNICALL Java_com_android_client_Plimo_trumbeleiconclicked(JNIEnv* env, jclass, jstring path,
                                                                         jstring url) {
    nv::trumbeleiconclicked(text(env, path), text(env, url));
}

JNIEXPORT void JNICALL Java_com_android_client_Plimo_oag(JNIEnv*, jclass, jboolean value) {
    nv::oag(flag(value));
}

JNIEXPORT void JNICALL Java_com_android_client_Plimo_gr(JNIEnv*, jclass, jint value, jboolean on) {
    nv::gr(value, flag(on));
}

JNIEXPORT void JNICALL Java_com_android_client_Plimo_sns(JNIEnv*, jclass, jint kind, jboolean success, jint extra) {
    nv::sns(kind, flag(success), extra);
}

// Two flags and then two texts: a swap inside either pair would compile, so the order has to
// follow the Java declaration.
JNIEXPORT void JNICALL Java_com_android_client_Plimo_lb(JNIEnv* env, jclass, jboolean first, jboolean second, jstring a,
                                                        jstring b) {
    nv::lb(flag(first), flag(second), text(env, a), text(env, b));
}

JNIEXPORT void JNICALL Java_com_android_client_Plimo_sr(JNIEnv* env, jclass, jint code, jboolean on, jstring s) {
    nv::sr(code, flag(on), text(env, s));
}

JNIEXPORT void JNICALL Java_com_android_client_Plimo_url(JNIEnv* env, jclass, jint code, jboolean on, jstring s) {
    nv::url(code, flag(on), text(env, s));
}

// aws, awc and awd take the same arguments, so only the name of the function called keeps the
// three events apart.
JNIEXPORT void JNICALL Java_com_android_client_Plimo_aws(JNIEnv* env, jclass, jint code, jstring tag) {
    nv::aws(code, text(env, tag));
}

JNIEXPORT void JNICALL Java_com_android_client_Plimo_awc(JNIEnv* env, jclass, jint code, jstring tag) {
    nv::awc(code, text(env, tag));
}

JNIEXPORT void JNICALL Java_com_android_client_Plimo_awd(JNIEnv* env, jclass, jint code, jstring tag) {
    nv::awd(code, text(env, tag));
}

// The tag comes first here, not last as in the three natives above.
JNIEXPORT void JNICALL Java_com_android_client_Plimo_lar(JNIEnv* env, jclass, jstring tag, jboolean loaded) {
    nv::lar(text(env, tag), flag(loaded));
}

JNIEXPORT void JNICALL Java_com_android_client_Plimo_pe(JNIEnv* env, jclass, jstring s) {
    nv::pe(text(env, s));
}

JNIEXPORT void JNICALL Java_com_android_client_Plimo_ps(JNIEnv* env, jclass, jstring s) {
    nv::ps(text(env, s));
}

// The data goes on as it came, without being parsed or checked here.
JNIEXPORT void JNICALL Java_com_android_client_Plimo_nd(JNIEnv* env, jclass, jstring data) {
    nv::nd(text(env, data));
}

// With no arguments there is nothing to copy, so env is left unnamed, as in the natives that take
// only numbers and flags.
JNIEXPORT void JNICALL Java_com_android_client_Plimo_hal(JNIEnv*, jclass) {
    nv::hal();
}

JNIEXPORT void JNICALL Java_com_android_client_Plimo_pv(JNIEnv*, jclass) {
    nv::pv();
}

} // extern "C"
