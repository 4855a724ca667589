#pragma once
// The frame and the document see host objects only as opaque references.
// On Android a HostRef is a JNI object reference; off the device it is
// whatever the headless runtime hands in. Nothing outside android/ ever
// dereferences one; the Android runtime keeps its own global references
// (android/jni/Global.h).

namespace Oskel {

using HostRef = void*;

}  // namespace Oskel
