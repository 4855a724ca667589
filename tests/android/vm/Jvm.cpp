/*
 * Starts a JVM inside the test process, loads the library into it and offers JNI helpers that turn
 * Java exceptions into test failures or null results. Configure has to come before the first
 * Jvm::Get(), because the constructor reads the class path and decides about loading just once.
 * Log lines and JNI warnings come from the capture functions, which the constructor sets up before
 * the VM exists so that its earliest output is caught too.
 */
#include "tests/android/vm/Jvm.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "tests/android/vm/ArtDialect.h"
#include "tests/android/vm/Capture.h"


namespace quorvel::jvm_test {
namespace {

JvmConfig& Config() {
  static JvmConfig config;
  return config;
}

}  // namespace

void Configure(JvmConfig config) { Config() = std::move(config); }

Jvm& Jvm::Get() {
  // Built on first use and kept to the end of the process, since HotSpot cannot be started a
  // second time in one process.
  static Jvm jvm;
  return jvm;
}

Jvm::Jvm() {
  capture::InstallLogger();
  capture::CaptureStderr();
  // -Xcheck:jni reports misuse of JNI, and DisplayVMOutputToStderr sends those reports to the
  // stream being captured. -Xrs keeps the VM from installing handlers for signals such as SIGINT
  // and SIGTERM.
  std::vector<std::string> options = {
      "-Djava.class.path=" + Config().classPath,
      "-Xcheck:jni",
      "-Xrs",
      "-XX:+DisplayVMOutputToStderr",
      "-XX:ErrorFile=/dev/null",
  };
  std::vector<JavaVMOption> vmOptions;
  // The VM options point into these strings, so `options` must stay unchanged until
  // JNI_CreateJavaVM has returned.
  for (std::string& option : options) vmOptions.push_back({option.data(), nullptr});
  JavaVMInitArgs args{};
  args.version = JNI_VERSION_1_6;
  args.nOptions = static_cast<jint>(vmOptions.size());
  args.options = vmOptions.data();
  args.ignoreUnrecognized = JNI_FALSE;
  void* created = nullptr;
  if (JNI_CreateJavaVM(&vm, &created, &args) != JNI_OK) {
    std::fprintf(stderr, "The test JVM did not start.\n");
    std::abort();
  }
  env = static_cast<JNIEnv*>(created);
  if (ArtDialectRequested()) {
    // Static, because the dialect lasts as long as the object does; a plain local would put the
    // old table back at the end of this block. It is in place before the library loads, so the
    // library's first text calls go through it.
    static const ArtDialect art(env, [](const std::string& message) { ADD_FAILURE() << message; });
  }
  RegisterEventHandlerNatives(env);
  if (Config().loadAtStart) LoadLibrary();
}

void Jvm::LoadLibrary() {
  jclass loader = FindClass("host/LibraryLoader");
  if (loader == nullptr) {
    ADD_FAILURE() << "host.LibraryLoader is not on the class path";
    return;
  }
  jmethodID load = env->GetStaticMethodID(loader, "load", "(Ljava/lang/String;)V");
  jstring path = env->NewStringUTF(Config().libraryPath.c_str());
  env->CallStaticVoidMethod(loader, load, path);
  CheckJava("System.load of the library");
  env->DeleteLocalRef(path);
  env->DeleteLocalRef(loader);
}

jclass Jvm::FindClass(const char* name) {
  jclass found = env->FindClass(name);
  // A missing class leaves an exception pending. Clearing it makes null the sole sign, and callers
  // may go on with other JNI calls, as WrapperClass does when it tries its second name.
  if (found == nullptr) env->ExceptionClear();
  return found;
}

jclass Jvm::WrapperClass() {
  jclass found = FindClass("Extensions/CRunQuorvel");
  return found != nullptr ? found : FindClass("Extensions/Quorvel");
}

std::vector<LogEntry> Jvm::Logs() const { return capture::Logs(); }
void Jvm::ClearLogs() { capture::ClearLogs(); }

void Jvm::Clear() {
  capture::ClearLogs();
  jclass toast = FindClass("android/widget/Toast");
  if (toast == nullptr) return;
  env->CallStaticVoidMethod(toast, env->GetStaticMethodID(toast, "clearShown", "()V"));
  CheckJava("Toast.clearShown");
  env->DeleteLocalRef(toast);
}

std::vector<std::string> Jvm::FlushJniWarnings() { return capture::FlushStderr(); }

// Copies the UTF-16 units directly, so the result is the same in both dialects and unpaired
// surrogates and U+0000 survive. Null gives an empty string, the same as an empty text.
std::u16string Jvm::Utf16(jstring text) {
  if (text == nullptr) return {};
  const jsize length = env->GetStringLength(text);
  std::u16string out(static_cast<std::size_t>(length), u'\0');
  env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(out.data()));
  return out;
}

jstring Jvm::NewString(const std::u16string& text) {
  return env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
}

std::string Jvm::TakeException() {
  if (!env->ExceptionCheck()) return {};
  jthrowable thrown = env->ExceptionOccurred();
  // Must come before toString is called, since Java methods may not be called with an exception
  // pending. `thrown` keeps the object reachable.
  env->ExceptionClear();
  jclass type = env->GetObjectClass(thrown);
  auto text = static_cast<jstring>(
      env->CallObjectMethod(thrown, env->GetMethodID(type, "toString", "()Ljava/lang/String;")));
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
    return "(an exception whose toString() failed)";
  }
  std::string out = ToUtf8(Utf16(text));
  env->DeleteLocalRef(text);
  env->DeleteLocalRef(type);
  env->DeleteLocalRef(thrown);
  return out;
}

void Jvm::CheckJava(const char* what) {
  const std::string thrown = TakeException();
  if (!thrown.empty()) ADD_FAILURE() << what << " threw " << thrown;
}

// On a missing method the test is marked as failed but goes on, and the caller gets null.
jmethodID Jvm::Method(jobject target, const char* name, const char* signature) {
  jclass type = env->GetObjectClass(target);
  jmethodID method = env->GetMethodID(type, name, signature);
  env->DeleteLocalRef(type);
  if (method == nullptr) {
    env->ExceptionClear();
    ADD_FAILURE() << "no method " << name << " " << signature;
  }
  return method;
}

}  // namespace quorvel::jvm_test
