// global<> through the real VM.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include "android/jni/Global.h"
#include "platform/HostRef.h"
#include "tests/android/vm/JvmTest.h"

using namespace quorvel;

namespace {

using jvm_test::JvmTest;

// Runs global<> against a live VM and judges leaks by what the Java collector can still reach.
// Tests make plain objects, register them through Track, drop their local references and ask
// SurvivorsOfCollection how many are still alive. The list of weak references is the shared state,
// made anew in SetUp for each test. The remaining tests check the log line for a null source and
// the trap on reading an empty reference.
class GlobalRefTest : public JvmTest {
 protected:
  // The caller owns the returned local reference and must delete it: while it exists it keeps the
  // object alive, whatever the global references do.
  jobject NewObject() {
    jclass type = env->FindClass("java/lang/Object");
    jobject made = env->NewObject(type, env->GetMethodID(type, "<init>", "()V"));
    env->DeleteLocalRef(type);
    return made;
  }

  // Leaks are counted through the objects: a weak reference to a sample of
  // them is kept, and after a full collection every object whose global
  // reference was deleted is gone. A global reference left behind keeps its
  // object, so its weak reference survives.
  void Track(jobject object) {
    jclass weakType = env->FindClass("java/lang/ref/WeakReference");
    // The list holds the WeakReference strongly but not the object itself, so tracking an object
    // does not keep it alive.
    jobject weak = env->NewObject(weakType, env->GetMethodID(weakType, "<init>", "(Ljava/lang/Object;)V"), object);
    jclass listType = env->GetObjectClass(tracked);
    env->CallBooleanMethod(tracked, env->GetMethodID(listType, "add", "(Ljava/lang/Object;)Z"), weak);
    jvm.CheckJava("List.add");
    for (jobject local : {static_cast<jobject>(weakType), weak, static_cast<jobject>(listType)}) env->DeleteLocalRef(local);
  }

  // Delete the local references to tracked objects first, or they count as survivors. The list is
  // not emptied, so a later call counts the same objects again.
  int SurvivorsOfCollection() {
    jclass system = env->FindClass("java/lang/System");
    for (int pass = 0; pass < 2; ++pass) {
      env->CallStaticVoidMethod(system, env->GetStaticMethodID(system, "gc", "()V"));
      jvm.CheckJava("System.gc");
    }
    jclass listType = env->GetObjectClass(tracked);
    jclass weakType = env->FindClass("java/lang/ref/WeakReference");
    jmethodID get = env->GetMethodID(listType, "get", "(I)Ljava/lang/Object;");
    jmethodID referent = env->GetMethodID(weakType, "get", "()Ljava/lang/Object;");
    int alive = 0;
    const jint count = env->CallIntMethod(tracked, env->GetMethodID(listType, "size", "()I"));
    jvm.CheckJava("List.size");
    for (jint i = 0; i < count; ++i) {
      jobject weak = env->CallObjectMethod(tracked, get, i);
      jvm.CheckJava("List.get");
      jobject object = env->CallObjectMethod(weak, referent);
      jvm.CheckJava("WeakReference.get");
      if (object != nullptr) ++alive;
      // WeakReference.get hands out a strong local reference. Left in place, it would keep the
      // object alive through the next collection and spoil a second count.
      if (object != nullptr) env->DeleteLocalRef(object);
      env->DeleteLocalRef(weak);
    }
    return alive;
  }

  void SetUp() override {
    JvmTest::SetUp();
    jclass listType = env->FindClass("java/util/ArrayList");
    tracked = env->NewObject(listType, env->GetMethodID(listType, "<init>", "()V"));
  }

  jobject tracked = nullptr;
};

TEST_F(GlobalRefTest, HundredThousandCyclesLeaveNoReferenceBehind) {
  global<jobject> kept;
  global<jobject> held;
  for (int i = 0; i < 100000; ++i) {
    jobject object = NewObject();
    // Tracks 101 objects: 0, 1000, up to 99000, and 1001. The multiples of 1000 are even and take
    // the scoped branch, so 1001 is the one sample from the held branch.
    if (i % 1000 == 0 || i == 1001) Track(object);
    if (i % 2 == 0) {
      global<jobject> scoped(object, "scoped");
      ASSERT_FALSE(scoped.empty());
    } else {
      held = global<jobject>(object, "held");  // deletes the reference held before
    }
    // The move empties held, so the assignment at i = 1003 has no earlier reference to delete and
    // object 1001 lives on in kept.
    if (i == 1001) kept = std::move(held);  // the control: this one stays
    env->DeleteLocalRef(object);
  }
  // held still owns the object of i = 99999 here.
  held.reset();
  EXPECT_EQ(SurvivorsOfCollection(), 1) << "only the kept reference's object may survive";
  kept.reset();
  EXPECT_EQ(SurvivorsOfCollection(), 0);
  EXPECT_TRUE(jvm.Logs().empty());
}

TEST_F(GlobalRefTest, KeptReferenceKeepsItsObject) {
  jobject object = NewObject();
  Track(object);
  global<jobject> kept(object, "kept");
  env->DeleteLocalRef(object);
  EXPECT_EQ(SurvivorsOfCollection(), 1);
  // The move hands the reference over: the source reads as empty, yet the object still survives
  // the second collection.
  global<jobject> moved(std::move(kept));
  EXPECT_TRUE(kept.empty());
  EXPECT_EQ(SurvivorsOfCollection(), 1);
}

TEST_F(GlobalRefTest, NullIsLoggedWithItsName) {
  global<jobject> fromNull(nullptr, "Extension::javaHoClass from Extension ctor");
  EXPECT_TRUE(fromNull.empty());
  const std::vector<jvm_test::LogEntry> expected = {
      {6, "Quorvel",
       "Couldn't make global ref from null (in \"Extension::javaHoClass from Extension ctor\"). Check the calling "
       "function.\n"},
  };
  EXPECT_EQ(jvm.Logs(), expected);
}

using GlobalRefDeathTest = GlobalRefTest;

TEST_F(GlobalRefDeathTest, ReadingAnEmptyReferenceLogsAndTraps) {
  struct Case {
    const char* name;
    std::function<void()> read;
    const char* log;
  };
  // A default-constructed reference reports itself as "unset", the others by the name given to
  // their constructor. The source keeps that name after being moved from.
  const Case cases[] = {
      {"never assigned", [] { global<jobject> empty; (void)empty.get(); },
       "log 6 Quorvel: null global ref at 0x[0-9a-f]+ \"unset\" was copied!"},
      {"made from null", [] { global<jclass> empty(nullptr, "static global<> actClass"); (void)static_cast<jclass>(empty); },
       "log 6 Quorvel: null global ref at 0x[0-9a-f]+ \"static global<> actClass\" was copied!"},
      {"moved from", [] {
         global<jclass> source(jvm_test::Jvm::Get().FindClass("java/lang/Object"), "moved source");
         global<jclass> target(std::move(source));
         (void)source.get();
       },
       "log 6 Quorvel: null global ref at 0x[0-9a-f]+ \"moved source\" was copied!"},
  };
  ASSERT_EQ(std::size(cases), 3u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The read runs in a child process, so the trap does not end the test run.
    EXPECT_EXIT(c.read(), ::testing::KilledBySignal(SIGTRAP), c.log);
  }
}

}  // namespace
