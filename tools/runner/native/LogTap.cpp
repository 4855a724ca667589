// The runner's log tap: installs a liblog logger that hands every line the
// library logs to runner.LogTap.line, so the transcript shows it where it
// happened. A line logged while a Java exception is pending cannot be handed
// over at once (no Java call is allowed then); it waits in a queue that
// runner.LogTap.drain empties at the runner's next step.
// With QUORVEL_JNI_DIALECT=art in the environment it also makes the thread
// that drives the library speak ART's dialect at the JNI text functions.
#include <android/log.h>
#include <jni.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/android/vm/ArtDialect.h"
#include "android/jni/LocalRef.h"

using namespace quorvel;

namespace {

JavaVM* vm = nullptr;

struct Line {
  int priority;
  std::string tag;
  std::string text;
};

std::vector<Line>& Waiting() {
  static std::vector<Line> lines;
  return lines;
}

LocalRef<jbyteArray> Bytes(JNIEnv* env, const std::string& text) {
  LocalRef<jbyteArray> array(env, env->NewByteArray(static_cast<jsize>(text.size())));
  if (array.get() != nullptr) {
    env->SetByteArrayRegion(array.get(), 0, static_cast<jsize>(text.size()),
                            reinterpret_cast<const jbyte*>(text.data()));
  }
  return array;
}

// Calls runner.LogTap.line(priority, tag, text); false when Java could not
// be reached (the line is then kept for later).
bool Deliver(JNIEnv* env, const Line& line) {
  if (env->ExceptionCheck()) return false;
  LocalRef<jclass> tap(env, env->FindClass("runner/LogTap"));
  if (tap.get() == nullptr) {
    env->ExceptionClear();
    return false;
  }
  jmethodID method = env->GetStaticMethodID(tap.get(), "line", "(I[B[B)V");
  if (method == nullptr) {
    env->ExceptionClear();
    return false;
  }
  LocalRef<jbyteArray> tag = Bytes(env, line.tag);
  LocalRef<jbyteArray> text = Bytes(env, line.text);
  if (tag.get() == nullptr || text.get() == nullptr) {
    env->ExceptionClear();
    return false;
  }
  env->CallStaticVoidMethod(tap.get(), method, static_cast<jint>(line.priority), tag.get(), text.get());
  if (env->ExceptionCheck()) env->ExceptionClear();  // the runner's own fault; the line is shown or lost
  return true;
}

JNIEnv* CurrentEnv() {
  JNIEnv* env = nullptr;
  if (vm == nullptr || vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return nullptr;
  return env;
}

void Tap(const __android_logger_data* data, const char* message) {
  Line line{data->priority, data->tag != nullptr ? data->tag : "", message != nullptr ? message : ""};
  JNIEnv* env = CurrentEnv();
  if (env == nullptr || !Deliver(env, line)) Waiting().push_back(std::move(line));
}

void JNICALL Install(JNIEnv*, jclass) {
  __android_log_set_logger(&Tap);
  __android_log_set_minimum_priority(0);
}

void JNICALL Drain(JNIEnv* env, jclass) {
  std::vector<Line> lines;
  lines.swap(Waiting());
  for (const Line& line : lines) {
    if (!Deliver(env, line)) Waiting().push_back(line);
  }
}

const JNINativeMethod methods[] = {
    {const_cast<char*>("install"), const_cast<char*>("()V"), reinterpret_cast<void*>(&Install)},
    {const_cast<char*>("drain"), const_cast<char*>("()V"), reinterpret_cast<void*>(&Drain)},
};

// What ART does with an invalid NewStringUTF input: the app stops.
void StopLikeArt(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  std::abort();
}

}  // namespace

bool RegisterDescriptorNatives(JNIEnv* env);

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* loaded, void*) {
  vm = loaded;
  JNIEnv* env = CurrentEnv();
  if (env == nullptr) return JNI_ERR;
  // QUORVEL_JNI_DIALECT=art: the thread that loads the tap (and then the
  // library, and drives it) speaks ART's dialect at the JNI text functions.
  if (jvm_test::ArtDialectRequested()) static const jvm_test::ArtDialect art(env, &StopLikeArt);
  LocalRef<jclass> tap(env, env->FindClass("runner/LogTap"));
  if (tap.get() == nullptr) return JNI_ERR;
  if (env->RegisterNatives(tap.get(), methods, sizeof methods / sizeof methods[0]) != 0) return JNI_ERR;
  if (!RegisterDescriptorNatives(env)) return JNI_ERR;
  return JNI_VERSION_1_6;
}
