#pragma once
// The Android parameter readers: one on the stack per dispatch. They fetch
// each parameter from the host's action, condition or expression object
// through RuntimeFunctions and keep every text they obtained until the
// entry point releases them, last first, after the result is handed back.
#include <jni.h>

#include <cstddef>
#include <string>
#include <vector>

#include "android/hostcalls/RuntimeFunctions.h"
#include "frame/dispatch/ParamReader.h"

namespace quorvel {

class Extension;

// The texts one dispatch obtained (at most MaxTexts): the host's pairs and,
// for texts that were not standard UTF-8 already, their converted copies.
// Released through freeString, last first.
class DispatchTexts {
 public:
  static constexpr std::size_t MaxTexts = 16;

  explicit DispatchTexts(RuntimeFunctions& funcs) : funcs(funcs) {}
  ~DispatchTexts() { ReleaseAll(); }
  DispatchTexts(const DispatchTexts&) = delete;
  DispatchTexts& operator=(const DispatchTexts&) = delete;

  bool Full() const { return count == MaxTexts; }
  // Records the pair and returns the member's text (null for no string).
  const char* Record(TextParam pair);
  // Releases every recorded text, last first.
  void ReleaseAll();

 private:
  // A pair as held: no initializer, since only the first `count` are used
  // and a dispatch is too short to spend time clearing the rest.
  struct HeldPair {
    jstring string;
    const char* chars;
  };

  RuntimeFunctions& funcs;
  HeldPair pairs[MaxTexts];
  std::size_t count = 0;
  // Reserved to MaxTexts on first use, so the copies never move.
  std::vector<std::string> converted;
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
