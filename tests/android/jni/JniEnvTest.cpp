// Thread access to the VM, thread ID texts and the stop on a pending exception.
#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <thread>

#include "android/jni/JniEnv.h"
#include "tests/android/vm/JvmTest.h"

using namespace quorvel;

namespace {

using jvm_test::JvmTest;

// Checks the environment pointer that each thread keeps, from attaching to Java through detaching.
// The main thread has its environment from library load, while a new std::thread starts with null
// and must attach first. The death tests use the same difference to reach the wrong states: a
// second attach on the main thread, and a detach or an exception check on a thread that never
// attached.
class JniEnvTest : public JvmTest {};

// A Java exception yields a marker text instead of a name, so the caller's comparison fails and
// shows which call threw. The exception stays pending.
std::string JavaThreadName(JNIEnv* threadEnvironment) {
  jclass thread = threadEnvironment->FindClass("java/lang/Thread");
  jobject current = threadEnvironment->CallStaticObjectMethod(
      thread, threadEnvironment->GetStaticMethodID(thread, "currentThread", "()Ljava/lang/Thread;"));
  if (threadEnvironment->ExceptionCheck()) return "(currentThread threw)";
  auto name = static_cast<jstring>(threadEnvironment->CallObjectMethod(
      current, threadEnvironment->GetMethodID(thread, "getName", "()Ljava/lang/String;")));
  if (threadEnvironment->ExceptionCheck()) return "(getName threw)";
  const char* chars = threadEnvironment->GetStringUTFChars(name, nullptr);
  // Copies the characters before they are released, since the pointer is not valid afterwards.
  std::string out = chars;
  threadEnvironment->ReleaseStringUTFChars(name, chars);
  threadEnvironment->DeleteLocalRef(name);
  threadEnvironment->DeleteLocalRef(current);
  threadEnvironment->DeleteLocalRef(thread);
  return out;
}

TEST_F(JniEnvTest, LoadSetTheMainThreadsEnvironments) {
  EXPECT_EQ(threadEnv, env);
  EXPECT_EQ(mainThreadEnv, env);
  EXPECT_EQ(javaVM, jvm.Vm());
}

TEST_F(JniEnvTest, AttachAndDetachAnotherThread) {
  for (const bool daemon : {false, true}) {
    SCOPED_TRACE(daemon ? "daemon" : "ordinary");
    std::thread([&] {
      // threadEnv is per thread: the main thread's value does not show here.
      EXPECT_EQ(threadEnv, nullptr);
      JNIEnv* attached = AttachThreadToJava("quorvel-worker", daemon);
      ASSERT_NE(attached, nullptr);
      EXPECT_EQ(threadEnv, attached);
      EXPECT_EQ(JavaThreadName(attached), "quorvel-worker");
      char name[32] = {};
      // Attaching also names the native thread. Linux keeps at most 15 characters, and
      // "quorvel-worker" has 14, so it comes back whole.
      pthread_getname_np(pthread_self(), name, sizeof name);
      EXPECT_STREQ(name, "quorvel-worker");
      // Must run before the thread ends, as the VM requires attached native threads to detach
      // before they exit.
      DetachThreadFromJava();
      EXPECT_EQ(threadEnv, nullptr);
    }).join();
  }
  EXPECT_TRUE(jvm.Logs().empty());
}

TEST_F(JniEnvTest, ThreadIdText) {
  // For the calling thread the text is the kernel's thread ID in decimal.
  EXPECT_EQ(GetThreadIdStr(pthread_self()), std::to_string(syscall(SYS_gettid)));
  EXPECT_TRUE(jvm.Logs().empty());

  pthread_t other{};
  std::thread worker([&] { other = pthread_self(); });
  worker.join();
  char hex[32];
  std::snprintf(hex, sizeof hex, "%lx", static_cast<unsigned long>(other));
  // For another thread's handle the text is the handle's own value in hex, with an error logged.
  // The thread has already been joined, so the handle serves only as a number.
  EXPECT_EQ(GetThreadIdStr(other), hex);
  const std::vector<jvm_test::LogEntry> expected = {{6, "Quorvel", "Not the right ID.\n"}};
  EXPECT_EQ(jvm.Logs(), expected);
}

TEST_F(JniEnvTest, ExceptionCheckPassesWithNothingPending) {
  JNIExceptionCheck("f.cpp", "Fn", 12);
  EXPECT_TRUE(jvm.Logs().empty());
}

using JniEnvDeathTest = JniEnvTest;

TEST_F(JniEnvDeathTest, WrongStatesStopTheProcess) {
  EXPECT_EXIT(AttachThreadToJava("again", false), ::testing::KilledBySignal(SIGABRT),
              "log 6 Quorvel: Thread ID [0-9]+ already has JNI access\\.\n");
  EXPECT_EXIT(std::thread([] { DetachThreadFromJava(); }).join(), ::testing::ExitedWithCode(1),
              "log 6 Quorvel: Can't detach JVM access, thread ID [0-9]+ already doesn't have JNI access\\.\n");
  EXPECT_EXIT(std::thread([] { JNIExceptionCheck("f.cpp", "Fn", 12); }).join(), ::testing::ExitedWithCode(1),
              "log 6 Quorvel: JNIExceptionCheck\\(\\) called before threadEnv was initialized\\.\n");
  // The exception is thrown inside the child process, so none is left pending in the test's own
  // VM.
  EXPECT_EXIT(
      {
        JNIEnv* e = jvm_test::Jvm::Get().Env();
        e->ThrowNew(e->FindClass("java/lang/IllegalStateException"), "bad state");
        JNIExceptionCheck("f.cpp", "Fn", 12);
      },
      ::testing::KilledBySignal(SIGABRT),
      "log 6 Quorvel: JNIExceptionCheck\\(\\) in file \"f\\.cpp\", func \"Fn\", line 12, found a JNI exception: "
      "java\\.lang\\.IllegalStateException: bad state\\.\n");
}

}  // namespace
