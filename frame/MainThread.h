#pragma once
// The bridge records the loading thread as the process's main thread. The
// frame calls this first thing in LoadDescriptor; the Android bridge defines
// it, and where nobody does (the headless host) the weak reference is null.
extern "C" __attribute__((weak)) void RecordMainThread();
