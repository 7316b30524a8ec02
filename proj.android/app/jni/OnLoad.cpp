// The library's entry when the host app loads it: keep the VM, find the bridge class while the app's class loader
// is in reach, and make JNI the game's host.

#include "Classes/bridge/HostBridge.h"
#include "proj.android/app/jni/JniEnv.h"
#include "proj.android/app/jni/JniHost.h"

#include <jni.h>

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    constexpr jint kVersion = JNI_VERSION_1_6;
    jni::setJavaVM(vm);
    if (JNIEnv* env = jni::env())
        jni::cachePlimoClass(env);
    bridge::setHost(std::make_unique<jni::JniHost>());
    return kVersion;
}
