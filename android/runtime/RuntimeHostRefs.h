#pragma once
// The Java references each Oskel::Runtime holds on Android. Declared in
// this order so they are deleted in the reverse one: javaHoClass,
// javaHoObject, javaExtPtrClass, then javaExtPtr.
#include <jni.h>

#include "android/jni/Global.h"
#include "platform/Runtime.h"

struct Oskel::Runtime::HostRefs {
  quorvel::global<jobject> javaExtPtr;
  quorvel::global<jclass> javaExtPtrClass;
  quorvel::global<jobject> javaHoObject;
  quorvel::global<jclass> javaHoClass;

  // Empty references are never read (a read would raise SIGTRAP): the
  // service that needs one logs and does nothing.
  jobject Wrapper() const { return javaExtPtr.empty() ? nullptr : javaExtPtr.get(); }
  jclass WrapperClass() const { return javaExtPtrClass.empty() ? nullptr : javaExtPtrClass.get(); }
  jobject Ho() const { return javaHoObject.empty() ? nullptr : javaHoObject.get(); }
  jclass HoClass() const { return javaHoClass.empty() ? nullptr : javaHoClass.get(); }
};
