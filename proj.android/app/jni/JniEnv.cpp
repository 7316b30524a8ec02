/*
 * Gives native code a JNIEnv on whatever thread it runs, and carries texts between Java's UTF-16
 * and the game's UTF-8. setJavaVM has to run first, because env() answers null until the VM is
 * stored. A thread attached by env() gets a thread-local record whose destructor detaches it.
 * Texts go through a std::u16string in both directions, and malformed input becomes U+FFFD instead
 * of failing the conversion.
 */
#include "proj.android/app/jni/JniEnv.h"

#include "engine/core/Log.h"

#include <atomic>

namespace jni {

namespace {

constexpr jint kVersion = JNI_VERSION_1_6;
// The name a thread of ours has while attached, as Java's tools show it.
constexpr const char* kAttachedThreadName = "quillenbry-native";

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kMaxCodePoint = 0x10FFFF;
// The ranges are half open: high surrogates run from D800 up to DBFF, low ones from DC00 up to
// DFFF.
constexpr char16_t kHighSurrogate = 0xD800, kLowSurrogate = 0xDC00, kSurrogateEnd = 0xE000;
constexpr char32_t kSupplementary = 0x10000;
constexpr int kSurrogateBits = 10;
constexpr char32_t kSurrogateMask = 0x3FF;

// Atomic because the loading thread writes it while other threads may read it through env().
std::atomic<JavaVM*> vm_{nullptr};

// Detaches at thread exit the thread that `env()` attached.
struct Attachment {
    // Stays null on a thread that was already attached, so the destructor leaves Java's own
    // threads alone.
    JavaVM* vm = nullptr;
    ~Attachment() {
        if (vm)
            vm->DetachCurrentThread();
    }
};
thread_local Attachment attachment;

// Expects a valid code point and does no check of its own. U+20AC takes the three-byte branch and
// gives E2 82 AC.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < kSupplementary) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Reads one code point at `i`, moving past it; a malformed sequence gives U+FFFD and skips one byte.
char32_t nextCodePoint(const std::string& s, std::size_t& i) {
    auto byte = [&](std::size_t n) { return static_cast<unsigned char>(s[n]); };
    unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    // The count of continuation bytes comes from the lead's top bits: E2 gives 2. A stray
    // continuation byte such as 80, or a lead from F8 up, gives 0 and is malformed.
    std::size_t extra = (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : 0;
    if (extra == 0 || i + extra >= s.size()) {
        ++i;
        return kReplacement;
    }
    static constexpr unsigned char kLeadMask[] = {0x7F, 0x1F, 0x0F, 0x07};
    // Indexed by the count of extra bytes. C0 80 decodes to 0, below the minimum of 80 hex for two
    // bytes, so it is refused as overlong.
    static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, kSupplementary};
    char32_t cp = lead & kLeadMask[extra];
    for (std::size_t n = 1; n <= extra; ++n) {
        unsigned char c = byte(i + n);
        if ((c >> 6) != 0x2) {
            // Only the lead is skipped, so the byte that broke the sequence is read again: E2 41
            // gives U+FFFD and then "A".
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and values past the last code point are not UTF-8.
    if (cp < kMinimum[extra] || cp > kMaxCodePoint || (cp >= kHighSurrogate && cp < kSurrogateEnd)) {
        ++i;
        return kReplacement;
    }
    i += extra + 1;
    return cp;
}

} // namespace

void setJavaVM(JavaVM* vm) {
    vm_ = vm;
}

JavaVM* javaVM() {
    return vm_;
}

JNIEnv* env() {
    JavaVM* vm = vm_;
    if (!vm)
        return nullptr;
    JNIEnv* e = nullptr;
    jint got = vm->GetEnv(reinterpret_cast<void**>(&e), kVersion);
    if (got == JNI_OK)
        return e;
    if (got != JNI_EDETACHED)
        return nullptr;
    JavaVMAttachArgs args{kVersion, const_cast<char*>(kAttachedThreadName), nullptr};
#ifdef __ANDROID__
    // Android's jni.h declares the first parameter as JNIEnv**, the desktop one as void**.
    jint attached = vm->AttachCurrentThread(&e, &args);
#else
    jint attached = vm->AttachCurrentThread(reinterpret_cast<void**>(&e), &args);
#endif
    if (attached != JNI_OK) {
        eng::log::error("jni: cannot attach a thread to the Java VM");
        return nullptr;
    }
    // Set only on the path that attached the thread; later calls on it return early from GetEnv.
    attachment.vm = vm;
    return e;
}

bool clearException(JNIEnv* env, const char* where) {
    if (!env->ExceptionCheck())
        return false;
    env->ExceptionClear();
    eng::log::warn("jni: {} threw; its answer is ignored", where);
    return true;
}

std::u16string utf8ToUtf16(const std::string& utf8) {
    std::u16string out;
    // Enough for any input: no sequence yields more UTF-16 units than it has bytes.
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp = nextCodePoint(utf8, i);
        if (cp >= kSupplementary) {
            // U+1F600 leaves F600 here; its upper bits, 3D, give D83D and its lower ten, 200, give
            // DE00.
            cp -= kSupplementary;
            out += static_cast<char16_t>(kHighSurrogate + (cp >> kSurrogateBits));
            out += static_cast<char16_t>(kLowSurrogate + (cp & kSurrogateMask));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string utf16ToUtf8(const std::u16string& utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char16_t u = utf16[i];
        char32_t cp = u;
        if (u >= kHighSurrogate && u < kLowSurrogate) {
            if (i + 1 < utf16.size() && utf16[i + 1] >= kLowSurrogate && utf16[i + 1] < kSurrogateEnd) {
                cp = kSupplementary +
                     ((char32_t(u - kHighSurrogate) << kSurrogateBits) | (utf16[i + 1] - kLowSurrogate));
                // The low half has been used up; without this step it would be read again as a
                // lone surrogate.
                ++i;
            } else {
                cp = kReplacement;
            }
        } else if (u >= kLowSurrogate && u < kSurrogateEnd) {
            cp = kReplacement;
        }
        appendUtf8(out, cp);
    }
    return out;
}

std::optional<std::string> toUtf8(JNIEnv* env, jstring text) {
    if (!text)
        return std::nullopt;
    jsize length = env->GetStringLength(text);
    const jchar* chars = env->GetStringChars(text, nullptr);
    if (!chars) {
        clearException(env, "GetStringChars");
        // Empty rather than nullopt, since the Java string did exist.
        return std::string();
    }
    // The length is passed because the JNI does not promise a terminating zero; it also keeps
    // zeros inside the text.
    std::u16string copy(reinterpret_cast<const char16_t*>(chars), static_cast<std::size_t>(length));
    env->ReleaseStringChars(text, chars);
    return utf16ToUtf8(copy);
}

std::string toUtf8OrEmpty(JNIEnv* env, jstring text) {
    return toUtf8(env, text).value_or(std::string());
}

jstring newString(JNIEnv* env, const std::string& utf8) {
    std::u16string units = utf8ToUtf16(utf8);
    jstring s = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    if (!s)
        clearException(env, "NewString");
    return s;
}

} // namespace jni
