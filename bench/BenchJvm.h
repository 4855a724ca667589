#pragma once
// The benchmark's JVM: the host stand-ins and the bench's own Java loops on
// the class path, libQuorvel.so loaded through System.load (so JNI_OnLoad
// runs as on the device), and the floor natives registered on
// benchsupport.AceLoops. Started once, on first use, without -Xcheck:jni
// (whose checks would weigh on every JNI call of both sides).
#include <jni.h>

#include <string>

namespace bench {

class BenchJvm {
 public:
  static BenchJvm& Get();
  JNIEnv* Env() const { return env; }
  jclass Loops() const { return loops; }

  // A static method of benchsupport.AceLoops.
  jmethodID Method(const char* name, const char* signature);
  // Aborts with the pending Java exception's text after a failed call.
  void Check(const char* what);
  jstring String(const std::string& utf8);

  BenchJvm(const BenchJvm&) = delete;
  BenchJvm& operator=(const BenchJvm&) = delete;

 private:
  BenchJvm();
  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
  jclass loops = nullptr;  // global reference, kept for the process
};

// Registers the floor natives on benchsupport.AceLoops (FloorNatives.cpp).
bool RegisterFloorNatives(JNIEnv* env, jclass loops);

}  // namespace bench
