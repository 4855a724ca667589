// The priorities of the log lines a game's developer filters logcat by: an
// exception that stops an entry point is an error; raising a condition
// through the host-call slot is announced as a warning.
#include <stdexcept>
#include <string>
#include <vector>

#include "android/hostcalls/RuntimeFunctions.h"
#include "tests/android/vm/RunObjectFixture.h"
#include "tests/android/vm/JniTablePatch.h"

using namespace quorvel;

namespace quorvel::jvm_test {
namespace {

using LogPrioritiesTest = RunObjectTest;

constexpr int Warn = 5;
constexpr int Error = 6;

std::vector<LogEntry> LinesWith(const std::vector<LogEntry>& logs, const std::string& part) {
  std::vector<LogEntry> out;
  for (const LogEntry& line : logs)
    if (line.text.find(part) != std::string::npos) out.push_back(line);
  return out;
}

// While it lives, a call of a Java method on `target` throws a C++
// exception out of the JNI function, into the library's code that made it.
class ThrowingCallsOn {
 public:
  ThrowingCallsOn(JNIEnv* env, jobject target)
      : patch(env, [this, target](JNINativeInterface_& table) {
          current = this;
          this->target = target;
          table.CallVoidMethodV = &Throwing;
        }) {}
  ~ThrowingCallsOn() { current = nullptr; }
  ThrowingCallsOn(const ThrowingCallsOn&) = delete;
  ThrowingCallsOn& operator=(const ThrowingCallsOn&) = delete;

 private:
  static void JNICALL Throwing(JNIEnv* e, jobject object, jmethodID method, va_list args) {
    if (current->patch.Next().IsSameObject(e, object, current->target)) throw std::runtime_error("planted");
    current->patch.Next().CallVoidMethodV(e, object, method, args);
  }

  static inline ThrowingCallsOn* current = nullptr;
  jobject target = nullptr;
  JniTablePatch patch;  // last: installed once the target is known
};

struct StoppedCase {
  Ace kind;
  int id;
  std::vector<Value> params;  // the member raises a condition: parsed, or an error
  const char* entry;
};

TEST_F(LogPrioritiesTest, AnEntryStoppedByAnExceptionLogsAnError) {
  const std::vector<StoppedCase> cases = {
      {Ace::Action, 58, {R"({"a":1})"}, "actionJump"},
      {Ace::Condition, 53, {"abc", "k"}, "conditionJump"},
      {Ace::Expression, 22, {"abc", "k"}, "expressionJump"},
  };
  for (const StoppedCase& c : cases) {
    SCOPED_TRACE(c.entry);
    jvm.Clear();
    {
      const ThrowingCallsOn raising(env, ho);
      Run(c.kind, c.id, c.params);
    }
    EXPECT_EQ(LinesWith(jvm.Logs(), "stopped by"),
              (std::vector<LogEntry>{{Error, "Quorvel", std::string(c.entry) + " stopped by an exception: planted.\n"}}));
  }
}

TEST_F(LogPrioritiesTest, RaisingThroughTheHostCallSlotLogsAWarning) {
  TheRuntimeFunctions().generateEvent(wrapper, 57, 0);
  EXPECT_EQ(jvm.Events(ho), std::vector<int>{57});
  EXPECT_EQ(LinesWith(jvm.Logs(), "GenerateEvent"),
            (std::vector<LogEntry>{{Warn, "Quorvel", "GenerateEvent ID 57 attempting...\n"}}));
}

}  // namespace
}  // namespace quorvel::jvm_test
