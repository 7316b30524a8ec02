#pragma once
// The Java VM the library was loaded into, and a JNIEnv for whichever thread asks. A thread that the VM does not
// know is attached on first use and detached when it ends, so the game may call the host from a thread of its own.

#include <jni.h>

#include <optional>
#include <string>

namespace jni {

void setJavaVM(JavaVM* vm);
JavaVM* javaVM();
// The calling thread's env, attaching the thread when needed; null without a VM or when attaching fails.
JNIEnv* env();

// Clears a pending Java exception, logging it; true when there was one. Every call into Java is followed by this,
// since no JNI function may be called with an exception pending.
bool clearException(JNIEnv* env, const char* where);

// Texts cross as UTF-16, so every character survives (the "modified UTF-8" of the JNI's own functions would spoil
// characters outside the basic plane). Bytes that are not UTF-8 become U+FFFD, as do lone surrogates on the way back.
std::optional<std::string> toUtf8(JNIEnv* env, jstring text);
// A null string reads as empty.
std::string toUtf8OrEmpty(JNIEnv* env, jstring text);
// A new local reference; null when out of memory (the exception is cleared).
jstring newString(JNIEnv* env, const std::string& utf8);

// UTF-16 conversion alone, for tests.
std::u16string utf8ToUtf16(const std::string& utf8);
std::string utf16ToUtf8(const std::u16string& utf16);

} // namespace jni
