// The runtime's services through the JVM: the host calls reach the right
// Java method with the right arguments; unavailable services stop the
// process or throw; the object-selection stubs report themselves.
#include <csignal>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "document/Extension.h"
#include "frame/edittime/ObjectSelection.h"
#include "tests/android/vm/RunObjectFixture.h"

using namespace quorvel;

namespace quorvel::jvm_test {
namespace {

class ServicesTest : public RunObjectTest {
 protected:
  // The handle is the address of the Extension carried in a jlong, so the reference holds just as
  // long as the fixture's run object does.
  Oskel::Runtime& Runtime() {
    return reinterpret_cast<Extension*>(static_cast<std::uintptr_t>(handle))->Runtime;
  }
  // Looks the field up on the wrapper's actual class. The class reference can go at once: a field
  // ID is no local reference and stays valid while the class is loaded, which the living wrapper
  // ensures.
  jfieldID WrapperField(const char* name, const char* signature) {
    jclass type = env->GetObjectClass(wrapper);
    jfieldID field = env->GetFieldID(type, name, signature);
    env->DeleteLocalRef(type);
    return field;
  }
};

// One host call and the entry the Java side should record for it: the method's name, then its
// arguments separated by spaces. PushEvent(12) is recorded as "pushEvent 12 0", so the Java method
// gets a second argument, 0, that the C++ caller never passes.
struct HostCallCase {
  const char* name;
  std::function<void(Oskel::Runtime&)> call;
  bool onWrapper;  // else on the "ho" object
  std::string recorded;
};

TEST_F(ServicesTest, EachHostCallReachesItsJavaMethod) {
  const std::vector<HostCallCase> cases = {
      {"Pause", [](Oskel::Runtime& r) { r.Pause(); }, false, "pause"},
      {"Resume", [](Oskel::Runtime& r) { r.Resume(); }, false, "resume"},
      {"Redisplay", [](Oskel::Runtime& r) { r.Redisplay(); }, false, "redisplay"},
      {"Redraw", [](Oskel::Runtime& r) { r.Redraw(); }, false, "redraw"},
      {"Destroy", [](Oskel::Runtime& r) { r.Destroy(); }, false, "destroy"},
      {"Rehandle", [](Oskel::Runtime& r) { r.Rehandle(); }, false, "reHandle"},
      {"PushEvent", [](Oskel::Runtime& r) { r.PushEvent(12); }, false, "pushEvent 12 0"},
      {"GenerateEvent", [](Oskel::Runtime& r) { r.GenerateEvent(57); }, false, "generateEvent 57 0"},
      {"SetPosition", [](Oskel::Runtime& r) { r.SetPosition(3, -4); }, true, "setPosition 3 -4"},
  };
  for (const HostCallCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The recorded calls pile up from case to case, so the sizes are taken before the call and
    // compared with those after it.
    const std::size_t wrapperBefore = jvm.Calls(wrapper).size();
    const std::size_t hoBefore = jvm.Calls(ho).size();
    c.call(Runtime());
    const std::vector<std::string> onWrapper = jvm.Calls(wrapper);
    const std::vector<std::string> onHo = jvm.Calls(ho);
    const std::vector<std::string>& target = c.onWrapper ? onWrapper : onHo;
    // Adding up both objects shows that one Java call was made in total. A call made twice, or an
    // extra one on the other object, would break the sum even if the last entry looked right.
    ASSERT_EQ(onWrapper.size() + onHo.size(), wrapperBefore + hoBefore + 1);
    EXPECT_EQ(target.back(), c.recorded);
  }
  // Success is silent here, GenerateEvent included. The generateEvent slot of the runtime
  // functions differs: it logs a warning before it raises.
  EXPECT_TRUE(jvm.Logs().empty());
}

TEST_F(ServicesTest, EventNumberAndUnembeddedPathComeFromTheWrapper) {
  env->SetIntField(wrapper, WrapperField("currentFusionEventNum", "I"), 41);
  EXPECT_EQ(Runtime().GetCurrentFusionEventNum(), 41);

  // The emoji lies outside the 16-bit range, so Java holds it as two surrogates. The path must
  // come back with the four bytes F0 9F 98 80 of standard UTF-8, not with the six bytes ED A0 BD
  // ED B8 80 that HotSpot's modified UTF-8 would give.
  env->SetObjectField(wrapper, WrapperField("unembeddedPrefix", "Ljava/lang/String;"), jvm.NewString(u"/data/\U0001F600/"));
  EXPECT_EQ(Runtime().MakePathUnembeddedIfNeeded("level.json"), "/data/\xF0\x9F\x98\x80/level.json");
  EXPECT_EQ(Runtime().MakePathUnembeddedIfNeeded(""), ">File path was blank");
  // The prefix is still set, so the empty result below comes from this switch alone. The Java
  // method is called all the same, as the recorded calls show.
  env->SetBooleanField(wrapper, WrapperField("unembedToNull", "Z"), JNI_TRUE);
  EXPECT_EQ(Runtime().MakePathUnembeddedIfNeeded("gone.json"), "");

  // Four services were called but three Java calls are recorded: the blank path is answered with
  // its fixed text before Java is reached.
  EXPECT_EQ(jvm.Calls(wrapper), (std::vector<std::string>{"getCurrentFusionEventNum",
                                                            "makePathUnembeddedIfNeeded level.json",
                                                            "makePathUnembeddedIfNeeded gone.json"}));
}

TEST_F(ServicesTest, EventNumberOffTheMainThreadIsMinusOne) {
  // Starts at 0 so that the -1 must have been written by the thread. The join comes before the
  // read, so the two threads do not race on it.
  int number = 0;
  std::thread other([&] { number = Runtime().GetCurrentFusionEventNum(); });
  other.join();
  EXPECT_EQ(number, -1);
  EXPECT_EQ(jvm.Logs(), (std::vector<LogEntry>{
                            {6, "Quorvel", "Read GetCurrentFusionEventNum from non-main thread. Returning -1.\n"}}));
  EXPECT_TRUE(jvm.Calls(wrapper).empty());
}

TEST_F(ServicesTest, AJavaExceptionInAnEventHandlerIsLoggedAndCleared) {
  // ThrowNew just leaves the exception pending; it takes effect when the handler returns to Java,
  // and from there it travels back into the library's GenerateEvent call.
  jvm.OnEvent(ho, [&](int, int) {
    jclass type = env->FindClass("java/lang/IllegalStateException");
    env->ThrowNew(type, "handler failed");
  });
  Runtime().GenerateEvent(5);
  // An exception left pending here would make most later JNI calls on this thread illegal, so the
  // library has to clear it as well as log it.
  EXPECT_FALSE(env->ExceptionCheck());
  EXPECT_EQ(jvm.Logs(), (std::vector<LogEntry>{
                            {6, "Quorvel",
                             "Java call GenerateEvent failed with exception java.lang.IllegalStateException: handler "
                             "failed.\n"}}));
}

using ServicesDeathTest = ServicesTest;

// A service that ends the process. The message is a regular expression, which is why its
// parentheses, stars and dots are escaped.
struct FatalCase {
  const char* name;
  std::function<void(Oskel::Runtime&)> call;
  const char* message;
};

TEST_F(ServicesDeathTest, UnavailableServicesStopTheProcessWithTheirMessage) {
  const std::vector<FatalCase> cases = {
      {"Allocate", [](Oskel::Runtime& r) { r.Allocate(8); },
       "Function void \\*Oskel::Runtime::Allocate\\(size_t\\) not implemented in Vantrel Android"},
      {"GetApplicationDrive", [](Oskel::Runtime& r) { r.GetApplicationDrive(nullptr); },
       "Function void Oskel::Runtime::GetApplicationDrive\\(char \\*\\) not implemented"},
      {"GetApplicationDirectory", [](Oskel::Runtime& r) { r.GetApplicationDirectory(nullptr); },
       "Function void Oskel::Runtime::GetApplicationDirectory\\(char \\*\\) not implemented"},
      {"GetApplicationPath", [](Oskel::Runtime& r) { r.GetApplicationPath(nullptr); },
       "Function void Oskel::Runtime::GetApplicationPath\\(char \\*\\) not implemented"},
      {"GetApplicationName", [](Oskel::Runtime& r) { r.GetApplicationName(nullptr); },
       "Function void Oskel::Runtime::GetApplicationName\\(char \\*\\) not implemented"},
      {"GetApplicationTempPath", [](Oskel::Runtime& r) { r.GetApplicationTempPath(nullptr); },
       "Function void Oskel::Runtime::GetApplicationTempPath\\(char \\*\\) not implemented"},
      {"CallMovement", [](Oskel::Runtime& r) { r.CallMovement(1, 2); },
       "Function void Oskel::Runtime::CallMovement\\(int, long\\) not implemented"},
      {"GetEventCount", [](Oskel::Runtime& r) { r.GetEventCount(); },
       "GetEventCount not implemented on this platform\\."},
  };
  ASSERT_EQ(cases.size(), 8u);
  for (const FatalCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Off the loading thread the stop takes its exit path, with status 1.
    EXPECT_EXIT(std::thread([&] { c.call(Runtime()); }).join(), testing::ExitedWithCode(1),
                std::string("log 6 Quorvel: ") + c.message + "[^\n]*\nlog 7 Quorvel: Killed by extension Quorvel\\.");
  }
}

TEST_F(ServicesTest, ServicesWithoutAnAndroidFormThrow) {
  // Unlike the fatal services above, these leave the process running and throw std::runtime_error,
  // whose text must match in full.
  const std::vector<std::pair<std::function<void(Oskel::Runtime&)>, std::string>> cases = {
      {[](Oskel::Runtime& r) { r.GetRunningApplicationPath(); },
       "GetRunningApplicationPath function not implemented on non-Windows."},
      {[](Oskel::Runtime& r) { r.GetMFXRelativeFolder(); }, "GetMFXRelativeFolder function not implemented on non-Windows."},
      {[](Oskel::Runtime& r) { r.NotImplemented(); }, "Function not implemented in non-Windows"},
      {[](Oskel::Runtime& r) { r.WideText(L"x"); }, "Do not use wchar_t in Android!"},
  };
  for (const auto& [call, text] : cases) {
    SCOPED_TRACE(text);
    try {
      call(Runtime());
      ADD_FAILURE() << "nothing was thrown";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), text);
    }
  }
}

TEST_F(ServicesTest, ObjectSelectionReportsItIsMissingUnlessNothingIsSelected) {
  Drummet::ObjectSelection selection;
  // Counts of 0 and -1 mean nothing is selected, so no toast appears.
  selection.SelectObjects(3, nullptr, 0);
  selection.SelectObjects(3, nullptr, -1);
  EXPECT_TRUE(ToastTexts().empty());

  // With a count of 2 the missing function is reported, and the null array shows that the report
  // does not depend on the objects. SelectOneObject takes no count and reports even for null.
  selection.SelectObjects(3, nullptr, 2);
  selection.SelectOneObject(nullptr);
  EXPECT_EQ(ToastTexts(),
            (std::vector<std::string>{
                "Missing function - Quorvel -  Function void Drummet::ObjectSelection::SelectObjects(short, RunObject "
                "**, int) has not been programmed on Android.",
                "Missing function - Quorvel -  Function void Drummet::ObjectSelection::SelectOneObject(RunObject *) "
                "has not been programmed on Android."}));
}

}  // namespace
}  // namespace quorvel::jvm_test
