#pragma once
// ART's dialect at the JNI text functions, spoken by a HotSpot environment:
// the JVM fixture and the event-script runner install it when
// QUORVEL_JNI_DIALECT=art is in the environment, so the JVM suites and the
// runner's transcripts run against both VMs' behaviour.
//
// While an ArtDialect lives, on its thread's environment (a JniTablePatch):
//   - GetStringUTFChars gives ART's form of the string (tests/support/VmText.h), computed
//     from its UTF-16 characters into a copy of the dialect's own, which
//     ReleaseStringUTFChars frees (characters taken before the dialect was
//     installed go back to the VM);
//   - NewStringUTF checks its input as ART's CheckJNI does and hands an
//     invalid one to the report function (ART's message and the input); if
//     that returns, the input goes on to the VM, where ART would have
//     stopped the app.
// One dialect per process.
#include <jni.h>

#include <string>

#include "tests/android/vm/JniTablePatch.h"

namespace quorvel::jvm_test {

// True when QUORVEL_JNI_DIALECT asks for ART's dialect ("art").
bool ArtDialectRequested();

class ArtDialect {
 public:
  using Report = void (*)(const std::string& message);
  ArtDialect(JNIEnv* env, Report report);
  ~ArtDialect();
  ArtDialect(const ArtDialect&) = delete;
  ArtDialect& operator=(const ArtDialect&) = delete;

 private:
  JniTablePatch patch;
};

}  // namespace quorvel::jvm_test
