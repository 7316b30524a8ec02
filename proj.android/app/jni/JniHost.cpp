/*
 * Turns each host request of the game into a call of a static Java method and its answer back into
 * a C++ value. A JniHost method passes a name, a JNI signature and its arguments to the call
 * helper for its return type. The helper builds a StaticMethod, which finds the env, class and
 * method id for that one call and owns the local references made on the way. When the lookup fails
 * or Java throws, the helper returns a neutral value. The class reference stored by
 * cachePlimoClass is shared by all calls and replaces the lookup by name.
 */
#include "proj.android/app/jni/JniHost.h"
#include "proj.android/app/jni/JniEnv.h"

#include "engine/core/Log.h"

#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace jni {

namespace {

// A global reference, usable from any thread; null until cachePlimoClass succeeds, and then calls
// look the class up themselves.
jclass cachedPlimo = nullptr;

// A host without one of the methods is told once per method; the game goes on with the neutral answer.
void noteMissing(const char* name, const char* signature) {
    // Calls may come from several threads, and the set is shared by them all.
    static std::mutex mutex;
    static std::set<std::string> told;
    std::lock_guard lock(mutex);
    // insert reports true only for a new name, so the second failure of the same method is silent.
    // The signature is not part of the key.
    if (told.insert(name).second)
        eng::log::warn("jni: {} has no static {}{}; the game uses a neutral answer", kPlimoClass, name, signature);
}

// One static method of the bridge class, looked up for one call. Empty when the VM, the class or the method is
// missing; the lookup's exception is cleared.
class StaticMethod {
public:
    StaticMethod(const char* name, const char* signature) : name_(name) {
        env_ = env();
        if (!env_)
            return;
        // The cached class comes first because FindClass on a thread attached from native code
        // searches the system's loader and would miss the app's class.
        cls_ = cachedPlimo;
        if (!cls_) {
            localClass_ = env_->FindClass(kPlimoClass);
            if (!localClass_) {
                clearException(env_, kPlimoClass);
                return;
            }
            cls_ = localClass_;
        }
        id_ = env_->GetStaticMethodID(cls_, name, signature);
        if (!id_) {
            // A failed lookup leaves NoSuchMethodError pending, which has to go before the next
            // JNI call.
            env_->ExceptionClear();
            noteMissing(name, signature);
        }
    }
    // A thread attached from native code has no Java frame whose return would free local
    // references, so they would pile up until it detaches. Only localClass_ is freed, never cls_,
    // which may be the shared global reference.
    ~StaticMethod() {
        for (jobject ref : locals_)
            env_->DeleteLocalRef(ref);
        if (localClass_)
            env_->DeleteLocalRef(localClass_);
    }
    // A copy would delete the same local references a second time.
    StaticMethod(const StaticMethod&) = delete;
    StaticMethod& operator=(const StaticMethod&) = delete;

    explicit operator bool() const { return id_ != nullptr; }
    JNIEnv* e() const { return env_; }
    jclass cls() const { return cls_; }
    jmethodID id() const { return id_; }
    const char* name() const { return name_; }

    // Arguments as the JNI passes them; created strings are freed with the call.
    jint arg(int v) { return v; }
    // A string literal would choose this overload, since a pointer converts to bool before it
    // converts to std::string. Pass texts as std::string.
    jboolean arg(bool v) { return v ? JNI_TRUE : JNI_FALSE; }
    // When the string cannot be created, Java receives null and the call still goes ahead.
    jstring arg(const std::string& v) {
        jstring s = newString(env_, v);
        if (s)
            locals_.push_back(s);
        return s;
    }
    // True when the call threw (and clears it).
    bool threw() { return clearException(env_, name_); }
    // Hands a reference returned by Java to this object, which deletes it with the argument
    // strings.
    void keep(jobject ref) {
        if (ref)
            locals_.push_back(ref);
    }

private:
    const char* name_;
    JNIEnv* env_ = nullptr;
    jclass cls_ = nullptr;
    jclass localClass_ = nullptr;
    jmethodID id_ = nullptr;
    std::vector<jobject> locals_;
};

// The JNI call is variadic, so nothing compares the arguments with the signature. Their number,
// order and types must match it: "(Ljava/lang/String;I)V" needs a std::string and then an int.
template <class... A>
void callVoid(const char* name, const char* signature, const A&... args) {
    StaticMethod m(name, signature);
    if (!m)
        return;
    m.e()->CallStaticVoidMethod(m.cls(), m.id(), m.arg(args)...);
    m.threw();
}

template <class... A>
bool callBool(const char* name, const char* signature, const A&... args) {
    StaticMethod m(name, signature);
    if (!m)
        return false;
    jboolean result = m.e()->CallStaticBooleanMethod(m.cls(), m.id(), m.arg(args)...);
    // threw() has to be asked first: after an exception the result means nothing, and the
    // exception must not stay pending.
    return !m.threw() && result == JNI_TRUE;
}

// A caller cannot tell a 0 that Java returned from the 0 given for a missing method or an
// exception.
template <class... A>
int callInt(const char* name, const char* signature, const A&... args) {
    StaticMethod m(name, signature);
    if (!m)
        return 0;
    jint result = m.e()->CallStaticIntMethod(m.cls(), m.id(), m.arg(args)...);
    return m.threw() ? 0 : result;
}

template <class... A>
double callDouble(const char* name, const char* signature, const A&... args) {
    StaticMethod m(name, signature);
    if (!m)
        return 0;
    jdouble result = m.e()->CallStaticDoubleMethod(m.cls(), m.id(), m.arg(args)...);
    return m.threw() ? 0 : result;
}

// `missing` is what a lacking method (or one that throws) answers; a null string answers "".
template <class... A>
std::string callString(const char* missing, const char* name, const char* signature, const A&... args) {
    StaticMethod m(name, signature);
    if (!m)
        return missing;
    jobject result = m.e()->CallStaticObjectMethod(m.cls(), m.id(), m.arg(args)...);
    // Checked before the result is touched, because a call that threw returns no usable reference.
    if (m.threw())
        return missing;
    // The reference lives until m is destroyed, which happens after the text below has been copied
    // out of it.
    m.keep(result);
    return toUtf8OrEmpty(m.e(), static_cast<jstring>(result));
}

// The fallback for plain texts; getConfig, getExtraData, me and friends pass kEmptyObject instead.
// Either one stands in only for a failed call, as a null string from Java gives "" in both cases.
constexpr const char* kNoText = "";
using bridge::kEmptyObject;

} // namespace

void cachePlimoClass(JNIEnv* env) {
    jclass local = env->FindClass(kPlimoClass);
    if (!local) {
        clearException(env, kPlimoClass);
        eng::log::warn("jni: {} is not loaded yet; it will be looked up on each call", kPlimoClass);
        return;
    }
    // The local reference ends with the native call that made it, so only a global one can be kept
    // for later calls and other threads.
    cachedPlimo = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
}

// The methods from here on differ only in name, signature, arguments and fallback. In "(I)V" the
// brackets hold the parameter types and the letter after them is the return type, which decides
// the helper to use.
void JniHost::pay(int payId) {
    callVoid("pay", "(I)V", payId);
}

std::string JniHost::getPaymentData(int payId) {
    return callString(kNoText, "getPaymentData", "(I)Ljava/lang/String;", payId);
}

std::string JniHost::getPaymentDatas() {
    return callString(kNoText, "getPaymentDatas", "()Ljava/lang/String;");
}

void JniHost::showRewardAd(const std::string& placement, int adId) {
    callVoid("showRewardAd", "(Ljava/lang/String;I)V", placement, adId);
}

bool JniHost::hasRewardAd(const std::string& placement) {
    return callBool("hasRewardAd", "(Ljava/lang/String;)Z", placement);
}

void JniHost::showFullAd(const std::string& placement) {
    callVoid("showFullAd", "(Ljava/lang/String;)V", placement);
}

void JniHost::showBanner(int position) {
    callVoid("showBanner", "(I)V", position);
}

void JniHost::closeBanner() {
    callVoid("closeBanner", "()V");
}

// The four I's are x, y, width and height in that order; swapping two of them would go unnoticed.
// False also stands for a call that failed.
bool JniHost::showNativeBanner(const std::string& tag, int x, int y, int width, int height, const std::string& config) {
    return callBool("showNativeBanner", "(Ljava/lang/String;IIIILjava/lang/String;)Z", tag, x, y, width, height,
                    config);
}

void JniHost::closeNativeBanner(const std::string& tag) {
    callVoid("closeNativeBanner", "(Ljava/lang/String;)V", tag);
}

bool JniHost::hasTrumbelBannerAd() {
    return callBool("hasTrumbelBannerAd", "()Z");
}

void JniHost::showTrumbelBannerAd(int x, int y, int width, int height, const std::string& config) {
    callVoid("showTrumbelBannerAd", "(IIIILjava/lang/String;)V", x, y, width, height, config);
}

void JniHost::closeTrumbelBannerAd() {
    callVoid("closeTrumbelBannerAd", "()V");
}

void JniHost::trackEvent(const std::string& name, const std::string& params) {
    callVoid("trackEvent", "(Ljava/lang/String;Ljava/lang/String;)V", name, params);
}

void JniHost::setUserProperty(const std::string& key, const std::string& value) {
    callVoid("setUserProperty", "(Ljava/lang/String;Ljava/lang/String;)V", key, value);
}

void JniHost::logFinishTutorial(const std::string& tutorial) {
    callVoid("logFinishTutorial", "(Ljava/lang/String;)V", tutorial);
}

void JniHost::logFinishLevel(const std::string& level) {
    callVoid("logFinishLevel", "(Ljava/lang/String;)V", level);
}

std::string JniHost::getRemoteConfigString(const std::string& key) {
    return callString(kNoText, "getRemoteConfigString", "(Ljava/lang/String;)Ljava/lang/String;", key);
}

// False may be the configured value or the neutral answer, so a setting whose absence matters
// cannot be read through this alone.
bool JniHost::getRemoteConfigBoolean(const std::string& key) {
    return callBool("getRemoteConfigBoolean", "(Ljava/lang/String;)Z", key);
}

int JniHost::getRemoteConfigInt(const std::string& key) {
    return callInt("getRemoteConfigInt", "(Ljava/lang/String;)I", key);
}

// D is a Java double; a signature ending in F would not find this method.
double JniHost::getRemoteConfigDouble(const std::string& key) {
    return callDouble("getRemoteConfigDouble", "(Ljava/lang/String;)D", key);
}

std::string JniHost::getConfig(int key) {
    return callString(kEmptyObject, "getConfig", "(I)Ljava/lang/String;", key);
}

std::string JniHost::getExtraData() {
    return callString(kEmptyObject, "getExtraData", "()Ljava/lang/String;");
}

bool JniHost::isLogin() {
    return callBool("isLogin", "()Z");
}

void JniHost::login() {
    callVoid("login", "()V");
}

void JniHost::logout() {
    callVoid("logout", "()V");
}

std::string JniHost::me() {
    return callString(kEmptyObject, "me", "()Ljava/lang/String;");
}

std::string JniHost::friends() {
    return callString(kEmptyObject, "friends", "()Ljava/lang/String;");
}

void JniHost::share() {
    callVoid("share", "()V");
}

bool JniHost::isNetworkConnected() {
    return callBool("isNetworkConnected", "()Z");
}

bool JniHost::hasNotch() {
    return callBool("hasNotch", "()Z");
}

void JniHost::pushLocalMessage(const std::string& key, const std::string& title, const std::string& body,
                               int delaySeconds, int repeatSeconds, bool flag, const std::string& sound,
                               const std::string& extra) {
    // Eight arguments match the signature in order: three strings, two ints, Z for flag, two
    // strings. The five Java strings made for them are freed when the call ends.
    callVoid("pushLocalMessage",
             "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;IIZLjava/lang/String;Ljava/lang/String;)V", key,
             title, body, delaySeconds, repeatSeconds, flag, sound, extra);
}

void JniHost::cancelLocalMessage(const std::string& key) {
    callVoid("cancelLocalMessage", "(Ljava/lang/String;)V", key);
}

void JniHost::getApp(const std::string& target) {
    callVoid("getApp", "(Ljava/lang/String;)V", target);
}

void JniHost::rate() {
    callVoid("rate", "()V");
}

} // namespace jni
