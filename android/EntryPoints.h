#pragma once
// The ten native methods the host's wrapper class declares, exported under
// these names and registered by JNI_OnLoad. None of them lets an exception
// reach the VM: what is left is logged and the neutral value returned.
#include <jni.h>

// The VM promises no 16-byte stack alignment on 32-bit x86; SSE code in
// the library needs it, so every entry from the VM realigns.
#if defined(__i386__)
#define QUORVEL_VM_ENTRY __attribute__((force_align_arg_pointer))
#else
#define QUORVEL_VM_ENTRY
#endif

extern "C" {
JNIEXPORT QUORVEL_VM_ENTRY jint JNICALL getNumberOfConditions(JNIEnv*, jobject, jlong);
JNIEXPORT QUORVEL_VM_ENTRY jlong JNICALL createRunObject(JNIEnv*, jobject wrapper, jobject editBuffer,
                                                         jobject createInfo, jint version);
JNIEXPORT QUORVEL_VM_ENTRY void JNICALL destroyRunObject(JNIEnv*, jobject, jlong handle, jboolean);
JNIEXPORT QUORVEL_VM_ENTRY jshort JNICALL handleRunObject(JNIEnv*, jobject, jlong handle);
JNIEXPORT QUORVEL_VM_ENTRY jshort JNICALL displayRunObject(JNIEnv*, jobject, jlong handle);
JNIEXPORT QUORVEL_VM_ENTRY jshort JNICALL pauseRunObject(JNIEnv*, jobject, jlong handle);
JNIEXPORT QUORVEL_VM_ENTRY jshort JNICALL continueRunObject(JNIEnv*, jobject, jlong handle);
JNIEXPORT QUORVEL_VM_ENTRY jlong JNICALL conditionJump(JNIEnv*, jobject, jlong handle, jint id, jobject condition);
JNIEXPORT QUORVEL_VM_ENTRY void JNICALL actionJump(JNIEnv*, jobject, jlong handle, jint id, jobject action);
JNIEXPORT QUORVEL_VM_ENTRY void JNICALL expressionJump(JNIEnv*, jobject, jlong handle, jint id, jobject expression);
}
