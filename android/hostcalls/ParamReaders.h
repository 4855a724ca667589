#pragma once
// The Android parameter readers: one on the stack per dispatch. They fetch
// each parameter from the host's action, condition or expression object
// through RuntimeFunctions and keep every text they obtained until the
// entry point releases them, last first, after the result is handed back.
#include <jni.h>

#include <cstddef>
#include <string>

#include "android/hostcalls/RuntimeFunctions.h"
#include "frame/dispatch/ParamReader.h"

namespace quorvel {

class Extension;

// One text parameter: the host's pair and, when the characters were not
// standard UTF-8 already, their converted copy. Released through freeString.
class HeldTextParam {
 public:
  HeldTextParam() = default;
  ~HeldTextParam() {
    if (funcs != nullptr) Release();  // most slots of a dispatch were never used
  }
  HeldTextParam(const HeldTextParam&) = delete;
  HeldTextParam& operator=(const HeldTextParam&) = delete;

  // Takes the pair; returns the text a member sees (null for no string).
  const char* Take(RuntimeFunctions& funcs, TextParam pair);
  void Release();

 private:
  RuntimeFunctions* funcs = nullptr;
  TextParam pair;
  std::string converted;
};

// The texts one dispatch obtained; at most MaxTexts.
class DispatchTexts {
 public:
  static constexpr std::size_t MaxTexts = 16;

  explicit DispatchTexts(RuntimeFunctions& funcs) : funcs(funcs) {}
  ~DispatchTexts() { ReleaseAll(); }
  DispatchTexts(const DispatchTexts&) = delete;
  DispatchTexts& operator=(const DispatchTexts&) = delete;

  bool Full() const { return count == MaxTexts; }
  // Records the pair and returns the member's text.
  const char* Record(TextParam pair);
  // Releases every recorded text, last first.
  void ReleaseAll();

 private:
  RuntimeFunctions& funcs;
  HeldTextParam texts[MaxTexts];
  std::size_t count = 0;
};

class ConditionOrActionManager_Android final : public ACEParamReader {
 public:
  ConditionOrActionManager_Android(Extension& ext, jobject hostObject, bool isCondition);

  float ReadFloatParam(int index) override;
  const char* ReadTextParam(int index) override;
  int ReadIntegerParam(int index, std::uint16_t code) override;

  void ReleaseTexts() { texts.ReleaseAll(); }

 private:
  jobject Wrapper() const;

  Extension& ext;
  jobject hostObject;
  bool isCondition;
  DispatchTexts texts;
};

class ExpressionManager_Android final : public ACEParamReader {
 public:
  ExpressionManager_Android(jobject hostObject, Extension& ext);

  float ReadFloatParam(int index) override;
  const char* ReadTextParam(int index) override;
  int ReadIntegerParam(int index, std::uint16_t code) override;

  void ReleaseTexts() { texts.ReleaseAll(); }

 private:
  jobject Wrapper() const;

  jobject hostObject;
  Extension& ext;
  DispatchTexts texts;
};

}  // namespace quorvel
