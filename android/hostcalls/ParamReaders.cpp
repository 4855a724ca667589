#include "android/hostcalls/ParamReaders.h"

#include "android/runtime/RuntimeHostRefs.h"
#include "document/Extension.h"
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
  if (converted.empty()) converted.reserve(MaxTexts);
  converted.push_back(FromModifiedUtf8(chars));
  return converted.back().c_str();
}

void DispatchTexts::ReleaseAll() {
  while (count > 0) {
    --count;
    if (strings[count] != nullptr) funcs.freeString(nullptr, strings[count], chars[count]);
  }
  converted.clear();
}

// ---- ConditionOrActionManager_Android ----------------------------------------
ConditionOrActionManager_Android::ConditionOrActionManager_Android(Extension& ext, jobject hostObject,
                                                                   bool isCondition)
    : ext(ext), hostObject(hostObject), isCondition(isCondition), texts(TheRuntimeFunctions()) {}

jobject ConditionOrActionManager_Android::Wrapper() const { return ext.Runtime.Refs().javaExtPtr.get(); }

float ConditionOrActionManager_Android::ReadFloatParam(int index) {
  RuntimeFunctions& f = TheRuntimeFunctions();
  return (isCondition ? f.cnd_getParamExpFloat : f.act_getParamExpFloat)(Wrapper(), hostObject, index);
}

const char* ConditionOrActionManager_Android::ReadTextParam(int index) {
  if (texts.Full()) {
    ReportTooManyTexts(index);
    return nullptr;
  }
  RuntimeFunctions& f = TheRuntimeFunctions();
  return texts.Record((isCondition ? f.cnd_getParamExpString : f.act_getParamExpString)(Wrapper(), hostObject, index));
}

int ConditionOrActionManager_Android::ReadIntegerParam(int index, std::uint16_t code) {
  RuntimeFunctions& f = TheRuntimeFunctions();
  return (isCondition ? f.cnd_getParamExpression : f.act_getParamExpression)(Wrapper(), hostObject, index, code);
}

// ---- ExpressionManager_Android -----------------------------------------------
ExpressionManager_Android::ExpressionManager_Android(jobject hostObject, Extension& ext)
    : hostObject(hostObject), ext(ext), texts(TheRuntimeFunctions()) {}

jobject ExpressionManager_Android::Wrapper() const { return ext.Runtime.Refs().javaExtPtr.get(); }

float ExpressionManager_Android::ReadFloatParam(int) { return TheRuntimeFunctions().exp_getParamExpFloat(Wrapper(), hostObject); }

const char* ExpressionManager_Android::ReadTextParam(int index) {
  if (texts.Full()) {
    ReportTooManyTexts(index);
    return nullptr;
  }
  return texts.Record(TheRuntimeFunctions().exp_getParamExpString(Wrapper(), hostObject));
}

int ExpressionManager_Android::ReadIntegerParam(int, std::uint16_t) {
  return TheRuntimeFunctions().exp_getParamExpression(Wrapper(), hostObject);
}

}  // namespace quorvel
