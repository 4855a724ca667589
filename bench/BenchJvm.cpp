/*
 * Starts a JVM inside the benchmark process, loads the library into it and gives the figures
 * access to their Java loops. The first Get does all of this in a fixed order: the JVM, the
 * library, the loop class, then the floor natives. The env belongs to the thread that made that
 * first call, so later calls must stay on it. A pending Java exception found by Check ends the
 * process.
 */
#include "bench/BenchJvm.h"

#include <cstdio>
#include <cstdlib>
#include <vector>


namespace bench {

BenchJvm& BenchJvm::Get() {
  static BenchJvm jvm;
  return jvm;
}

BenchJvm::BenchJvm() {
  std::string classPath = "-Djava.class.path=" QUORVEL_BENCH_CLASSPATH;
  // The options point into the strings' own buffers, so both strings must live unchanged until
  // JNI_CreateJavaVM returns.
  std::vector<JavaVMOption> options = {{classPath.data(), nullptr}};
  std::string reduceSignals = "-Xrs";
  options.push_back({reduceSignals.data(), nullptr});
  JavaVMInitArgs args{};
  args.version = JNI_VERSION_1_6;
  args.nOptions = static_cast<jint>(options.size());
  args.options = options.data();
  // An option the JVM does not know makes the start fail instead of being skipped.
  args.ignoreUnrecognized = JNI_FALSE;
  void* created = nullptr;
  if (JNI_CreateJavaVM(&vm, &created, &args) != JNI_OK) {
    std::fprintf(stderr, "The benchmark JVM did not start.\n");
    std::abort();
  }
  env = static_cast<JNIEnv*>(created);

  jclass loader = env->FindClass("host/LibraryLoader");
  Check("host.LibraryLoader");
  jstring path = env->NewStringUTF(QUORVEL_BENCH_LIBRARY);
  env->CallStaticVoidMethod(loader, env->GetStaticMethodID(loader, "load", "(Ljava/lang/String;)V"), path);
  Check("System.load of the library");
  env->DeleteLocalRef(path);
  env->DeleteLocalRef(loader);

  jclass local = env->FindClass("benchsupport/AceLoops");
  Check("benchsupport.AceLoops");
  loops = static_cast<jclass>(env->NewGlobalRef(local));
  env->DeleteLocalRef(local);
  if (!RegisterFloorNatives(env, loops)) Check("registering the floor natives");
}

jmethodID BenchJvm::Method(const char* name, const char* signature) {
  // Looked up afresh on each call, so the figures fetch their method before the timed loop.
  jmethodID method = env->GetStaticMethodID(loops, name, signature);
  Check(name);
  return method;
}

void BenchJvm::Check(const char* what) {
  if (!env->ExceptionCheck()) return;
  std::fprintf(stderr, "Java exception in %s:\n", what);
  env->ExceptionDescribe();
  std::abort();
}

jstring BenchJvm::String(const std::string& utf8) {
  // Test texts are built from plain UTF-8 of the Basic Multilingual Plane
  // or are converted by the caller; NewStringUTF reads modified UTF-8.
  return env->NewStringUTF(utf8.c_str());
}

}  // namespace bench
