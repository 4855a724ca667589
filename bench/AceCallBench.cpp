// The call-cost figures: an action, a condition and an expression called
// from a Java loop through the library's natives, each against a floor
// native that makes the same Java calls without dispatch or document work.
#include <jni.h>

#include <string>
#include <vector>

#include "bench/BenchJvm.h"
#include "bench/DocumentFigures.h"
#include "bench/Figures.h"
#include "bench/FloorText.h"


namespace bench {
namespace {

// The condition and the expression both look up "name" under "/player", so that member must stay.
// The inventory starts empty, so an insert batch begins with no keys in the object it fills.
constexpr char SmallDocument[] =
    R"({"player":{"name":"Sir Galahad","level":7,"inventory":{}},"settings":{"volume":0.5}})";
// Batches per Java run. Each run makes this many times the batch size in calls, and
// RegisterCallFigures multiplies by the same constant, so the per-call figures follow a change
// here.
constexpr int Batches = 32;

// The object the calls go to, made on first use: its wrapper and handle.
struct CallTarget {
  jobject wrapper = nullptr;  // global reference, kept for the process
  jlong handle = 0;
};

const CallTarget& Callee() {
  // A function-local static: the first caller creates the object and every later figure shares it.
  // Whatever document one figure leaves behind is still there for the next, which is why the
  // read-only figures parse SmallDocument first.
  static const CallTarget target = [] {
    BenchJvm& jvm = BenchJvm::Get();
    JNIEnv* env = jvm.Env();
    CallTarget made;
    jobject local = env->CallStaticObjectMethod(jvm.Loops(), jvm.Method("newWrapper", "()LExtensions/CRunQuorvel;"));
    jvm.Check("newWrapper");
    // The local reference ends with the native frame that made it, while the target outlives every
    // figure, so a global one is taken before the local is dropped.
    made.wrapper = env->NewGlobalRef(local);
    env->DeleteLocalRef(local);
    made.handle = env->CallStaticLongMethod(jvm.Loops(), jvm.Method("create", "(LExtensions/CRunQuorvel;)J"),
                                            made.wrapper);
    jvm.Check("create");
    return made;
  }();
  return target;
}

// A Java Object[] of strings (a global reference).
jobjectArray Line(const std::vector<std::string>& texts) {
  // The caller owns the returned global reference and must delete it with DeleteGlobalRef.
  JNIEnv* env = BenchJvm::Get().Env();
  jclass objectClass = env->FindClass("java/lang/Object");
  jobjectArray line = env->NewObjectArray(static_cast<jsize>(texts.size()), objectClass, nullptr);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    jstring text = env->NewStringUTF(texts[i].c_str());
    env->SetObjectArrayElement(line, static_cast<jsize>(i), text);
    // The array now keeps the string alive. Dropping the local here holds the count of live
    // references steady however many texts there are.
    env->DeleteLocalRef(text);
  }
  auto global = static_cast<jobjectArray>(env->NewGlobalRef(line));
  env->DeleteLocalRef(line);
  env->DeleteLocalRef(objectClass);
  return global;
}

void Parse(const char* text) {
  BenchJvm& jvm = BenchJvm::Get();
  JNIEnv* env = jvm.Env();
  jstring javaText = env->NewStringUTF(text);
  env->CallStaticVoidMethod(jvm.Loops(), jvm.Method("parse", "(LExtensions/CRunQuorvel;JLjava/lang/String;)V"),
                            Callee().wrapper, Callee().handle, javaText);
  jvm.Check("parse");
  env->DeleteLocalRef(javaText);
}

// Action 29 (insert a text): path, a new key per call, text; the small
// document is parsed again before each batch so the object stays small.
void InsertCalls(benchmark::State& state, bool floor) {
  BenchJvm& jvm = BenchJvm::Get();
  JNIEnv* env = jvm.Env();
  // Calls per batch. The call count in RegisterCallFigures repeats this 64 by hand, so the two
  // must change together.
  constexpr int size = 64;
  jclass lineClass = env->FindClass("[Ljava/lang/Object;");
  jobjectArray lines = env->NewObjectArray(size, lineClass, nullptr);
  for (int i = 0; i < size; ++i) {
    // Keys run from k0 to k63, so no key repeats within a batch and each insert adds a new member.
    jobjectArray line = Line({"/player/inventory", "k" + std::to_string(i), "sword"});
    env->SetObjectArrayElement(lines, i, line);
    env->DeleteGlobalRef(line);
  }
  jstring reset = env->NewStringUTF(SmallDocument);
  const jmethodID run =
      jvm.Method("actions", "(LExtensions/CRunQuorvel;JI[[Ljava/lang/Object;Ljava/lang/String;IIZ)J");
  for (auto _ : state) {
    // The arguments go through C varargs, so each is given its exact JNI type. A plain 1 where the
    // signature has J would pass an int and be read as 64 bits.
    const jlong ns = env->CallStaticLongMethod(jvm.Loops(), run, Callee().wrapper, Callee().handle, jint{29}, lines,
                                               reset, jint{Batches}, jint{size}, jboolean{floor});
    // A call that threw has no usable result, so the check comes before ns is used.
    jvm.Check("actions");
    // Nanoseconds to seconds: 2048000 ns becomes 0.002048 s, which over 64 * 32 = 2048 calls is
    // 1000 ns each.
    state.SetIterationTime(static_cast<double>(ns) * 1e-9);
  }
  env->DeleteLocalRef(reset);
  env->DeleteLocalRef(lines);
  env->DeleteLocalRef(lineClass);
}

// Calls per batch for the condition and the expression, not the number of parameters: one two-text
// line serves them all.
constexpr int LineSize = 512;

// Condition 29 (has member): "/player", "name"; true.
void HasKeyCalls(benchmark::State& state, bool floor) {
  BenchJvm& jvm = BenchJvm::Get();
  JNIEnv* env = jvm.Env();
  Parse(SmallDocument);
  jobjectArray line = Line({"/player", "name"});
  const jmethodID run = jvm.Method("conditions", "(LExtensions/CRunQuorvel;JI[Ljava/lang/Object;JIIZ)J");
  for (auto _ : state) {
    const jlong ns = env->CallStaticLongMethod(jvm.Loops(), run, Callee().wrapper, Callee().handle, jint{29}, line,
                                               jlong{1}, jint{Batches}, jint{LineSize}, jboolean{floor});
    jvm.Check("conditions");
    state.SetIterationTime(static_cast<double>(ns) * 1e-9);
  }
  env->DeleteGlobalRef(line);
}

// Expression 18 (text member): "/player", "name"; "Sir Galahad".
void StringCalls(benchmark::State& state, bool floor) {
  BenchJvm& jvm = BenchJvm::Get();
  JNIEnv* env = jvm.Env();
  Parse(SmallDocument);
  jobjectArray line = Line({"/player", "name"});
  // Must equal the "name" value in SmallDocument, since the real call and the floor are given the
  // same expected text.
  jstring expected = env->NewStringUTF(FloorText);
  const jmethodID run =
      jvm.Method("expressions", "(LExtensions/CRunQuorvel;JI[Ljava/lang/Object;Ljava/lang/String;IIZ)J");
  for (auto _ : state) {
    const jlong ns = env->CallStaticLongMethod(jvm.Loops(), run, Callee().wrapper, Callee().handle, jint{18}, line,
                                               expected, jint{Batches}, jint{LineSize}, jboolean{floor});
    jvm.Check("expressions");
    state.SetIterationTime(static_cast<double>(ns) * 1e-9);
  }
  env->DeleteLocalRef(expected);
  env->DeleteGlobalRef(line);
}

}  // namespace

void RegisterCallFigures() {
  const char* const group = "one call from a Java loop against a floor native";
  struct Call {
    const char* name;
    void (*body)(benchmark::State&, bool);
    double calls;
  };
  // Calls made by one iteration, the divisor for a per-call time: 2048 for the action, 512 * 32 =
  // 16384 for the other two.
  const Call calls[] = {
      {"call/action29-insert-string", InsertCalls, 64.0 * Batches},
      {"call/condition29-has-key", HasKeyCalls, double{LineSize} * Batches},
      {"call/expression18-string", StringCalls, double{LineSize} * Batches},
  };
  for (const Call& call : calls) {
    const std::string name = call.name;
    // Copied out so that the lambdas hold the function pointer itself. The calls array is gone
    // once this function returns, and a captured reference to its element would dangle.
    auto body = call.body;
    Register(name, call.calls, [body](benchmark::State& state) { body(state, false); }, true);
    Register(name + "/floor", call.calls, [body](benchmark::State& state) { body(state, true); }, true);
    // The limit is a ratio to the floor: with a floor of 100 ns, a call may take up to 130 ns.
    AddRow(group, name, name + "/floor", {1.3, "<= 1.3"});
  }
}

}  // namespace bench
