#pragma once
// The one JVM of a JVM test process, with the Java stand-ins of host/ on its
// class path and libQuorvel.so loaded through System.load (so JNI_OnLoad runs
// as on the device).
//
// Start-up (done by the test environment of JvmMain.cpp, before any test):
//   - liblog's logger is replaced so every line (priority, tag, text) is kept
//     and echoed to stderr as "log <priority> <tag>: <text>" (death tests
//     match on that), and the minimum priority is lowered so priority-1
//     lines arrive;
//   - the VM starts with -Xcheck:jni -Xrs -XX:+DisplayVMOutputToStderr
//     -XX:ErrorFile=/dev/null and the class path
//     the test executable was built for (standard, fallback, none, nopause;
//     see quorvel_add_jvm_test);
//   - unless the executable was built NO_LOAD, the library is loaded.
// Outside death-test children, stderr goes to a capture file: JvmTest's
// TearDown forwards it to the real stderr and fails the test when the VM
// printed a JNI warning. QUORVEL_JVM_KEEP_STDERR=1 in the environment keeps
// stderr as it is (a crash then shows its output; warnings go unchecked).
//
// Local references made by these helpers belong to the caller's local frame;
// JvmTest pushes one per test.

#include <jni.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

namespace quorvel::jvm_test {

struct LogEntry {
  int priority;
  std::string tag;
  std::string text;  // exactly as formatted, trailing newline included
  bool operator==(const LogEntry& o) const {
    return priority == o.priority && tag == o.tag && text == o.text;
  }
};
void PrintTo(const LogEntry& entry, std::ostream* out);

struct ToastShown {
  std::u16string text;
  int duration;
};

// A parameter value of a stand-in event line: null text, UTF-8 text, exact
// UTF-16 text, integer or float.
using Value = std::variant<std::nullptr_t, std::string, std::u16string, int, float>;

struct ExpressionResult {
  std::string kind;  // "int", "float", "string"; empty when none was set
  int count = 0;     // how many times a result was set
  int intValue = 0;
  float floatValue = 0;
  bool nullText = false;
  std::u16string text;
};

// Set by the test executable's main (JvmMain.cpp) before the VM starts.
struct JvmConfig {
  std::string classPath;
  std::string libraryPath;
  bool loadAtStart = true;
};
void Configure(JvmConfig config);

class Jvm {
 public:
  static Jvm& Get();  // starts the VM on first use
  JavaVM* Vm() const { return vm; }
  JNIEnv* Env() const { return env; }

  // Loads libQuorvel.so through System.load; a Java exception fails the test.
  void LoadLibrary();

  // A local reference to a class, or null (the lookup error is cleared).
  jclass FindClass(const char* name);
  // "Extensions/CRunQuorvel" or, failing that, "Extensions/Quorvel".
  jclass WrapperClass();

  // ---- stand-in objects ---------------------------------------------------
  // A new wrapper with its own "rh" (CRun) and "ho" (CExtension).
  jobject NewWrapper();
  jobject Ho(jobject wrapper);
  jobject Rh(jobject wrapper);
  jobject NewAction(const std::vector<Value>& params);
  jobject NewCondition(const std::vector<Value>& params);
  jobject NewExpression(const std::vector<Value>& params);
  jstring NewString(const std::u16string& text);

  // ---- what the stand-ins recorded ----------------------------------------
  // Parameter reads of an action, condition or expression: "T0", "F1", "I2:22";
  // a trailing "!" marks a read of the wrong kind or out of range.
  std::vector<std::string> Reads(jobject eventOrExpression);
  // Calls on a wrapper ("setPosition 3 4") or a "ho" object ("pause").
  std::vector<std::string> Calls(jobject wrapperOrHo);
  std::vector<int> Events(jobject ho);
  ExpressionResult Result(jobject expression);
  std::vector<ToastShown> Toasts();
  // Runs `handler` inside the ho object's generateEvent, before it returns.
  void OnEvent(jobject ho, std::function<void(int id, int value)> handler);

  // ---- the natives, called through their Java declarations ----------------
  jint GetNumberOfConditions(jobject wrapper, jlong handle = 0);
  jlong CreateRunObject(jobject wrapper, jint version = 0);
  void DestroyRunObject(jobject wrapper, jlong handle);
  jshort HandleRunObject(jobject wrapper, jlong handle);
  jshort DisplayRunObject(jobject wrapper, jlong handle);
  jshort PauseRunObject(jobject wrapper, jlong handle);
  jshort ContinueRunObject(jobject wrapper, jlong handle);
  jlong ConditionJump(jobject wrapper, jlong handle, jint id, jobject condition);
  void ActionJump(jobject wrapper, jlong handle, jint id, jobject action);
  void ExpressionJump(jobject wrapper, jlong handle, jint id, jobject expression);

  // ---- the log ---------------------------------------------------------------
  std::vector<LogEntry> Logs() const;
  void ClearLogs();
  // Clears the log lines and the toasts shown.
  void Clear();

  // ---- Java strings and exceptions -------------------------------------------
  std::u16string Utf16(jstring text);
  // The pending exception's toString(), cleared; empty when none is pending.
  std::string TakeException();

  // After a Java call: a pending exception fails the test (and is cleared).
  void CheckJava(const char* what);

  // Forwards captured stderr; returns the JNI warnings found in it.
  std::vector<std::string> FlushJniWarnings();

  Jvm(const Jvm&) = delete;
  Jvm& operator=(const Jvm&) = delete;

 private:
  Jvm();
  jmethodID Method(jobject target, const char* name, const char* signature);
  jobject NewEvent(const char* className, const std::vector<Value>& params);
  jobjectArray ToObjectArray(const std::vector<Value>& params);
  std::vector<std::string> StringArray(jobject target, const char* method);

  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
};

// UTF-8 <-> UTF-16 for expectations (valid input assumed).
std::u16string ToUtf16(const std::string& utf8);
std::string ToUtf8(const std::u16string& utf16);

}  // namespace quorvel::jvm_test
