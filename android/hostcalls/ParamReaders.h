#pragma once
// The Android parameter reader: one on the stack per dispatch. It fetches
// each parameter from the host's action, condition or expression object
// through RuntimeFunctions and keeps every text it obtained until the
// entry point releases them, last first, after the result is handed back.
#include <jni.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "android/hostcalls/RuntimeFunctions.h"
#include "frame/dispatch/ParamReader.h"
#include "platform/TextCodec.h"

namespace quorvel {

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
  // Inline: every text of every call passes here.
  const char* Record(TextParam pair) {
    strings[count] = pair.string;
    chars[count] = pair.chars;
    ++count;
    if (pair.chars == nullptr || IsAsciiText(pair.chars)) return pair.chars;
    return Converted(pair.chars);
  }
  // Releases every recorded text, last first.
  void ReleaseAll();

 private:
  // The standard UTF-8 copy of a text that is not ASCII, kept until ReleaseAll.
  const char* Converted(const char* chars);

  RuntimeFunctions& funcs;
  // The pairs held, in two lists: no initializer, since only the first
  // `count` are used and a dispatch is too short to spend time clearing
  // the rest.
  jstring strings[MaxTexts];
  const char* chars[MaxTexts];
  std::size_t count = 0;
  // Reserved to MaxTexts on first use, so the copies never move.
  std::vector<std::string> converted;
};

// The three getters of one kind of host line object, as the host-call record
// holds them (RuntimeFunctions, read at each call). Actions and conditions
// are read by index, integers with their Params code; an expression object
// keeps its own read position, so its getters ignore both.
struct ParamGetters {
  int (*integer)(RuntimeFunctions& funcs, jobject wrapper, jobject line, int index, std::uint16_t code);
  TextParam (*text)(RuntimeFunctions& funcs, jobject wrapper, jobject line, int index);
  float (*number)(RuntimeFunctions& funcs, jobject wrapper, jobject line, int index);
};
extern const ParamGetters ActionGetters;
extern const ParamGetters ConditionGetters;
extern const ParamGetters ExpressionGetters;

// Reads the parameters of one action, condition or expression line from
// the host. `wrapper` is the object's wrapper reference as the entry point
// found it (null when the object has none: every getter then logs and gives
// its neutral value).
class HostParamReader final : public ACEParamReader {
 public:
  HostParamReader(jobject wrapper, jobject line, const ParamGetters& getters);

  float ReadFloatParam(int index) override;
  const char* ReadTextParam(int index) override;
  int ReadIntegerParam(int index, std::uint16_t code) override;

  void ReleaseTexts() { texts.ReleaseAll(); }

 private:
  jobject wrapper;
  jobject line;
  const ParamGetters& getters;
  DispatchTexts texts;
};

}  // namespace quorvel
