// The reporting channels on the device: log lines under the tag "Quorvel",
// message boxes as long toasts, and the fatal stop.
#include "platform/Diagnostics.h"

#include <android/log.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "android/jni/JavaCalls.h"
#include "android/jni/JavaStrings.h"
#include "android/jni/JniEnv.h"
#include "android/runtime/ShowToast.h"

namespace quorvel {

namespace {

constexpr const char* Tag = ProductName;
constexpr int LongToast = 1;

// After every call into Java a pending exception is logged (its text taken,
// which clears it) and the toast goes on with what it has, or is dropped.
bool JavaFailed(const char* what) { return JavaCallFailed(threadEnv, what); }

// Every local reference a toast makes is dropped when it is done, so a box
// shown deep inside a native call does not crowd that call's references.
class LocalFrame {
 public:
  explicit LocalFrame(JNIEnv* env) : env(env), pushed(env->PushLocalFrame(16) == JNI_OK) {
    if (!pushed) env->ExceptionClear();
  }
  ~LocalFrame() {
    if (pushed) env->PopLocalFrame(nullptr);
  }
  LocalFrame(const LocalFrame&) = delete;
  LocalFrame& operator=(const LocalFrame&) = delete;

 private:
  JNIEnv* env;
  bool pushed;
};

const std::string& TitleSuffix() {
  static const std::string suffix = std::string(" - ") + ProductName;
  return suffix;
}

// The context a toast is made with: the current application.
jobject ToastContext(JNIEnv* env) {
  jclass activityThread = env->FindClass("android/app/ActivityThread");
  if (JavaFailed("FindClass android/app/ActivityThread")) return nullptr;
  jmethodID current = env->GetStaticMethodID(activityThread, "currentActivityThread", "()Landroid/app/ActivityThread;");
  if (JavaFailed("GetStaticMethodID currentActivityThread")) return nullptr;
  jobject thread = env->CallStaticObjectMethod(activityThread, current);
  if (JavaFailed("currentActivityThread") || thread == nullptr) return nullptr;
  jclass threadClass = env->GetObjectClass(thread);
  jmethodID getApplication = env->GetMethodID(threadClass, "getApplication", "()Landroid/app/Application;");
  if (JavaFailed("GetMethodID getApplication")) return nullptr;
  jobject application = env->CallObjectMethod(thread, getApplication);
  if (JavaFailed("getApplication")) return nullptr;
  return application;
}

}  // namespace

void LogLineV(int priority, const char* format, va_list args) {
  __android_log_vprint(priority, Tag, format, args);
}

void FatalStop(const char* format, ...) {
  va_list args;
  va_start(args, format);
  LogLineV(LogError, format, args);
  va_end(args);
  LogLine(LogFatal, "Killed by extension %s.", ProductName);
  if (threadEnv != nullptr) {
    threadEnv->FatalError("Killed by extension Quorvel. Look at previous logcat entries from Quorvel for details.");
  }
  LogLine(LogFatal, "Killed from unattached thread! Running exit.");
  std::exit(1);
}

namespace {

// Shows `text` as a long toast; any step that fails is logged and ends it.
void ShowOnScreen(JNIEnv* env, const std::string& text) {
  const LocalFrame frame(env);
  jclass toastClass = env->FindClass("android/widget/Toast");
  if (JavaFailed("FindClass android/widget/Toast")) return;
  jobject context = ToastContext(env);
  jmethodID makeText = env->GetStaticMethodID(toastClass, "makeText",
                                              "(Landroid/content/Context;Ljava/lang/CharSequence;I)Landroid/widget/Toast;");
  if (makeText == nullptr) {
    env->ExceptionClear();
    LogLine(LogError, "toast.makeText not Found\n");
    return;
  }
  jstring javaText = ToJavaString(text.c_str());
  jobject toast = env->CallStaticObjectMethod(toastClass, makeText, context, javaText, LongToast);
  if (JavaFailed("Toast.makeText") || toast == nullptr) return;
  jclass shownClass = env->GetObjectClass(toast);
  jmethodID show = env->GetMethodID(shownClass, "show", "()V");
  if (JavaFailed("GetMethodID Toast.show")) return;
  env->CallVoidMethod(toast, show);
  JavaFailed("Toast.show");
}

}  // namespace

// Whatever happens on screen, the message is logged, and a "Vantrel" box of
// an odd type still stops the process.
int ShowToast(const char* text, const char* title, BoxType type) {
  const int number = static_cast<int>(type);
  ShowOnScreen(threadEnv, std::string(title) + " -  " + text);
  LogLine(number, "Msg Box swallowed: \"%s\", %s.", title, text);
  if ((number & 1) != 0 && std::strncmp(title, "Vantrel", 7) == 0) std::raise(SIGINT);
  return 0;
}

int MessageBox(const char* title, const char* format, va_list args, BoxType type) {
  const std::string fullTitle = title + TitleSuffix();
  char message[4096];
  // Bounded: a longer message is cut to its first 4095 bytes.
  const int length = std::vsnprintf(message, sizeof message, format, args);
  if (length <= 0) {
    ShowToast("Failed to format a message box. Contact extension developer.", fullTitle.c_str(), BoxType::Error);
    std::raise(SIGINT);
    return 1;
  }
  ShowToast(message, fullTitle.c_str(), type);
  return 0;
}

}  // namespace quorvel
