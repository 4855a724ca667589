// Expression dispatch: read the parameters strictly in order, check them
// against the linked member, call it, and give back its result with the
// return type the host must hand it back by.
#include <string>

#include "document/Extension.h"
#include "frame/AceCatalog.h"
#include "frame/CallCheck.h"
#include "frame/Diagnostics.h"
#include "frame/Dispatch.h"

namespace {

constexpr const char* CallErrorTitle = "Oskel::Expression() error";

// The member's result kind each return type asks for.
ResultKind ExpectedResult(int returnType) {
  // Indexed by return type code: 0 integer, 1 text, 2 float. Any other code expects an integer, in
  // line with the integer 0 that NeutralOutcome gives for it.
  static const ResultKind kinds[] = {ResultKind::Integer, ResultKind::Text, ResultKind::Float};
  return returnType >= 0 && returnType <= 2 ? kinds[returnType] : ResultKind::Integer;
}

// The result of an expression that did not run; a fallback's own text
// stands in for the empty one.
ExpressionOutcome Neutral(int returnType, const char* fallbackText = nullptr) {
  ExpressionOutcome out = NeutralOutcome(returnType);
  // Only a text expression can carry the fallback; for integer and float ones the neutral zero
  // stands.
  if (returnType == ReturnText && fallbackText != nullptr) out.value.text = fallbackText;
  return out;
}

// Reads parameter `index`; false after reporting a parameter failure.
bool ReadParam(ACEParamReader& reader, const AceInfo& info, int index, const char* title, int id,
               ParamValue& value, ParamKind& kind) {
  // An index past the record's list gives code 0, which ends in the default case and is reported.
  const auto code = static_cast<std::int16_t>(ParamCodeAt(info, index));
  switch (code) {
    case 1:  // integer or float
      if (info.IsFloat(index)) {
        value.number = reader.ReadFloatParam(index);
        kind = ParamKind::Float;
      } else {
        value.integer = reader.ReadIntegerParam(index, 1);
        kind = ParamKind::Integer;
      }
      return true;
    case 3:  // text
      value.text = reader.ReadTextParam(index);
      kind = ParamKind::Text;
      // A null text stops the dispatch here, so the linked member is not called with one.
      if (value.text != nullptr) return true;
      ErrorBox(CallErrorTitle,
               "Error calling expression \"%s\" (ID %i); parameter index %i was given a null string pointer.\n"
               "Was the parameter type different when the expression was created in the MFA?",
               title, id, index);
      return false;
    default:
      ErrorBox(CallErrorTitle, "Error calling expression \"%s\" (ID %i); parameter index %i has unrecognised ExpParams %hi.",
               title, id, index, code);
      return false;
  }
}

}  // namespace

// The member is called only after the link, the count, every read and the signature check have
// passed. Each failure on the way returns a neutral outcome that still carries the record's return
// type, so the result can be handed back in the form the expression declares.
ExpressionOutcome DispatchExpression(const AceCatalog* catalog, Extension& ext, int id, ACEParamReader& reader) {
  const AceInfo* info = catalog ? catalog->Info(AceKind::Expression, id) : nullptr;
  const AceLink* link = catalog ? catalog->LinkOf(AceKind::Expression, id) : nullptr;
  // Without a record the type is 0, the integer code, so the fallback's text is then dropped.
  const int returnType = info ? info->flags : 0;
  if (link == nullptr || info == nullptr) {
    // No parameter has been read from the reader when this path is taken.
    const char* fallback = ext.UnlinkedExpression(id);
    return Neutral(returnType, fallback);
  }
  const char* title = AceTitle(*catalog, AceKind::Expression, id);
  const long long count = ParamsToRead(*catalog, AceKind::Expression, id, *info);
  // Checked as long long, before the narrowing to int and before the fixed arrays are filled,
  // because the count can come straight from the descriptor.
  if (count > static_cast<long long>(MaxAceParams)) {
    ErrorBox(CallErrorTitle, "Error calling expression \"%s\" (ID %i); it asks for %lld parameters, but at most %zu can be read.",
             title, id, count, MaxAceParams);
    return Neutral(returnType);
  }
  ParamValue values[MaxAceParams] = {};
  ParamKind kinds[MaxAceParams] = {};
  const int n = static_cast<int>(count);
  for (int i = 0; i < n; ++i) {
    // Reading stops at the first failure, and the parameters after it stay unread.
    if (!ReadParam(reader, *info, i, title, id, values[i], kinds[i])) return Neutral(returnType);
  }
  // Kinds must be identical, as nothing is converted: an Integer read for a member that takes a
  // Float is refused.
  const std::string mismatch = SignatureMismatch(*link, kinds, n, ExpectedResult(returnType));
  if (!mismatch.empty()) {
    ErrorBox(CallErrorTitle, "Error calling expression \"%s\" (ID %i); %s.", title, id, mismatch.c_str());
    return Neutral(returnType);
  }
  ExpressionOutcome out;
  out.returnType = returnType;
  // The member gets the values without their count or kinds, so the check above is what ties them
  // to its signature.
  out.value = link->invoke(ext, values);
  // A null text from the member is replaced, so a text result that reaches the host through here
  // has a pointer to read.
  if (returnType == ReturnText && out.value.text == nullptr) out.value.text = ext.Runtime.CopyString("");
  return out;
}

ExpressionOutcome NeutralOutcome(int returnType) {
  ExpressionOutcome out;
  out.returnType = returnType;
  if (returnType == ReturnText) {
    out.value.text = "";
  } else if (returnType == ReturnFloat) {
    out.value.number = 0.0f;
  } else {
    out.value.integer = 0;
  }
  return out;
}

int ExpressionReturnType(const AceCatalog* catalog, int id) {
  const AceInfo* info = catalog ? catalog->Info(AceKind::Expression, id) : nullptr;
  // The -1 lies outside the ReturnType codes and so tells a missing record from an integer
  // expression, while DispatchExpression treats a missing record as code 0.
  return info ? info->flags : -1;
}

ExpressionOutcome DispatchExpression(Extension& ext, int id, ACEParamReader& reader) {
  // Before a successful LoadDescriptor Catalog() gives null, and the call takes the unlinked path.
  return DispatchExpression(Catalog(), ext, id, reader);
}
int ExpressionReturnType(int id) { return ExpressionReturnType(Catalog(), id); }
