/*
 * Fetches the parameters of one host line and keeps their texts usable while the dispatch runs. A
 * HostParamReader passes each read through its ParamGetters to the current slots of
 * TheRuntimeFunctions. Numbers come straight back, while texts are recorded in DispatchTexts,
 * which hands out the host's characters or a converted copy. Those pointers hold until ReleaseAll,
 * so it must run after the last use of any text.
 */
#include "android/hostcalls/ParamReaders.h"

#include "platform/Diagnostics.h"
#include "platform/TextCodec.h"

namespace quorvel {

namespace {

void ReportTooManyTexts(int index) {
  LogLine(LogError, "Text parameter index %d not read: one call holds at most %zu texts.\n", index,
          DispatchTexts::MaxTexts);
}

}  // namespace

// ---- DispatchTexts --------------------------------------------------------------
const char* DispatchTexts::Converted(const char* chars) {
  // Without the reserve, a growing vector would move short strings, whose characters lie inside
  // the string object, and break pointers already returned.
  if (converted.empty()) converted.reserve(MaxTexts);
  converted.push_back(FromModifiedUtf8(chars));
  return converted.back().c_str();
}

void DispatchTexts::ReleaseAll() {
  while (count > 0) {
    // Counting down first makes `count` the index to release: 3 held texts go as 2, 1, 0. It ends
    // at 0, so the destructor's later call releases nothing twice.
    --count;
    if (strings[count] != nullptr) funcs.freeString(nullptr, strings[count], chars[count]);
  }
  converted.clear();
}

// ---- The getters ---------------------------------------------------------------
namespace {

// The getters of a line object read by index: the three slots of
// RuntimeFunctions named by the arguments.
template <auto integer, auto text, auto number>
constexpr ParamGetters ByIndex() {
  // The slots are template arguments, so the lambdas capture nothing and convert to plain function
  // pointers. Each call reads the slot anew, so the record may be filled after these constants
  // exist.
  return {
      [](RuntimeFunctions& f, jobject wrapper, jobject line, int index, std::uint16_t code) {
        return (f.*integer)(wrapper, line, index, code);
      },
      [](RuntimeFunctions& f, jobject wrapper, jobject line, int index) { return (f.*text)(wrapper, line, index); },
      [](RuntimeFunctions& f, jobject wrapper, jobject line, int index) { return (f.*number)(wrapper, line, index); },
  };
}

}  // namespace

const ParamGetters ActionGetters = ByIndex<&RuntimeFunctions::act_getParamExpression,
                                           &RuntimeFunctions::act_getParamExpString,
                                           &RuntimeFunctions::act_getParamExpFloat>();
const ParamGetters ConditionGetters = ByIndex<&RuntimeFunctions::cnd_getParamExpression,
                                              &RuntimeFunctions::cnd_getParamExpString,
                                              &RuntimeFunctions::cnd_getParamExpFloat>();

const ParamGetters ExpressionGetters{
    [](RuntimeFunctions& f, jobject wrapper, jobject exp, int, std::uint16_t) {
      return f.exp_getParamExpression(wrapper, exp);
    },
    [](RuntimeFunctions& f, jobject wrapper, jobject exp, int) { return f.exp_getParamExpString(wrapper, exp); },
    [](RuntimeFunctions& f, jobject wrapper, jobject exp, int) { return f.exp_getParamExpFloat(wrapper, exp); },
};

// ---- HostParamReader -------------------------------------------------------------
HostParamReader::HostParamReader(jobject wrapper, jobject line, const ParamGetters& getters)
    : wrapper(wrapper), line(line), getters(getters), texts(TheRuntimeFunctions()) {}

float HostParamReader::ReadFloatParam(int index) {
  return getters.number(TheRuntimeFunctions(), wrapper, line, index);
}

const char* HostParamReader::ReadTextParam(int index) {
  // Checked before the host is asked, because Record stores without a bounds check. With 16
  // recorded, the 17th read returns null; null strings use up a place too.
  if (texts.Full()) {
    ReportTooManyTexts(index);
    return nullptr;
  }
  return texts.Record(getters.text(TheRuntimeFunctions(), wrapper, line, index));
}

int HostParamReader::ReadIntegerParam(int index, std::uint16_t code) {
  return getters.integer(TheRuntimeFunctions(), wrapper, line, index, code);
}

}  // namespace quorvel
