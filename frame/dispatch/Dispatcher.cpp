// One dispatcher for the three kinds. What differs between them is how a
// parameter code is read (actions and conditions by Params, expressions by
// ExpParams), the result the member must give, and the reports' words.
#include <cstdio>
#include <new>
#include <string>

#include "document/Extension.h"
#include "frame/catalog/AceCatalog.h"
#include "frame/catalog/DescriptorTree.h"
#include "frame/dispatch/CallCheck.h"
#include "frame/dispatch/Dispatch.h"
#include "frame/dispatch/Unlinked.h"
#include "platform/Diagnostics.h"
#include "platform/OutOfMemory.h"

namespace quorvel {

namespace {

constexpr const char* ActionOrConditionTitle = "ActionOrCondition() error";
constexpr const char* ExpressionTitle = "Oskel::Expression() error";

// "action", "condition", "expression": what reports call each kind.
const char* WordOf(AceKind kind) {
  switch (kind) {
    case AceKind::Condition: return "condition";
    case AceKind::Expression: return "expression";
    case AceKind::Action: break;
  }
  return "action";
}

// One call being dispatched: what the reports name.
struct Call {
  AceKind kind;
  int id;
  const char* title;  // the ACE object's "Title"
  const char* reportTitle;
};

// Reads action or condition parameter `index` by its Params code. False
// when a checked text came back null (reported here).
inline bool ReadParams(const Call& call, ACEParamReader& reader, const AceInfo& info, int index, ParamValue& value,
                       ParamKind& kind) {
  const std::uint16_t code = ParamCodeAt(info, index);
  switch (code) {
    case ParamsFilename:
    case ParamsText:
    case ParamsStringComparison:
      value.text = reader.ReadTextParam(index);
      kind = ParamKind::Text;
      if (value.text != nullptr) return true;
      ErrorBox(call.reportTitle,
               "Error calling %s \"%s\" (ID %i); text parameter index %i was given a null string pointer.\n"
               "Was the parameter type different when the %s was created in the MFA?",
               WordOf(call.kind), call.title, call.id, index, WordOf(call.kind));
      return false;
    case ParamsNumber:
    case ParamsNewDirection:
      if (info.IsFloat(index)) {
        value.number = reader.ReadFloatParam(index);
        kind = ParamKind::Float;
        return true;
      }
      [[fallthrough]];
    case ParamsComparison:
    case ParamsUnnamedInteger:
      value.integer = reader.ReadIntegerParam(index, code);
      kind = ParamKind::Integer;
      return true;
    default:  // passed on as read, null or not
      value.text = reader.ReadTextParam(index);
      kind = ParamKind::Text;
      return true;
  }
}

// Reads expression parameter `index` by its ExpParams code; false after
// reporting a parameter failure.
inline bool ReadExpParams(const Call& call, ACEParamReader& reader, const AceInfo& info, int index,
                          ParamValue& value, ParamKind& kind) {
  const std::uint16_t code = ParamCodeAt(info, index);
  switch (code) {
    case ExpParamsNumber:
      if (info.IsFloat(index)) {
        value.number = reader.ReadFloatParam(index);
        kind = ParamKind::Float;
      } else {
        value.integer = reader.ReadIntegerParam(index, code);
        kind = ParamKind::Integer;
      }
      return true;
    case ExpParamsText:
      value.text = reader.ReadTextParam(index);
      kind = ParamKind::Text;
      if (value.text != nullptr) return true;
      ErrorBox(call.reportTitle,
               "Error calling expression \"%s\" (ID %i); parameter index %i was given a null string pointer.\n"
               "Was the parameter type different when the expression was created in the MFA?",
               call.title, call.id, index);
      return false;
    default:
      ErrorBox(call.reportTitle,
               "Error calling expression \"%s\" (ID %i); parameter index %i has unrecognised ExpParams %hi.",
               call.title, call.id, index, static_cast<std::int16_t>(code));
      return false;
  }
}

// The reading of one parameter, for actions and conditions or for expressions.
using ParamRead = bool (*)(const Call&, ACEParamReader&, const AceInfo&, int, ParamValue&, ParamKind&);

// Reads the record's parameters with `read`, checks them and the result
// kind `expected` against the link and calls the member. False, after a
// report, when any step fails; the member is then not called. The reading
// is a template argument, so the loop and the reads are one function.
template <ParamRead read>
bool ReadAndInvokeUnguarded(const Call& call, const AceRecord& record, const AceLink& link, ResultKind expected,
                            Extension& ext, ACEParamReader& reader, AceResult& result) {
  if (record.paramsToRead > static_cast<long long>(MaxAceParams)) {
    ErrorBox(call.reportTitle,
             "Error calling %s \"%s\" (ID %i); it asks for %lld parameters, but at most %zu can be read.",
             WordOf(call.kind), call.title, call.id, record.paramsToRead, MaxAceParams);
    return false;
  }
  // Only the first `count` are read, each written before.
  ParamValue values[MaxAceParams];
  ParamKind kinds[MaxAceParams];
  const int count = static_cast<int>(record.paramsToRead);
  for (int i = 0; i < count; ++i) {
    if (!read(call, reader, *record.info, i, values[i], kinds[i])) return false;
  }
  if (!SignatureMatches(link, kinds, count, expected)) {
    const std::string mismatch = SignatureMismatch(link, kinds, count, expected);
    ErrorBox(call.reportTitle, "Error calling %s \"%s\" (ID %i); %s.", WordOf(call.kind), call.title, call.id,
             mismatch.c_str());
    return false;
  }
  result = link.invoke(ext, values);
  return true;
}

// The same, where memory running out is reported like any other failure.
// The member has put back whatever it had half changed; the report says
// what it was doing, in its own words where it gave them.
template <ParamRead read>
bool ReadAndInvoke(const Call& call, const AceRecord& record, const AceLink& link, ResultKind expected,
                   Extension& ext, ACEParamReader& reader, AceResult& result) {
  try {
    return ReadAndInvokeUnguarded<read>(call, record, link, expected, ext, reader, result);
  } catch (const OutOfMemoryWhile& failure) {
    return ReportCallOutOfMemory(ext, call.kind, call.id, failure.Activity());
  } catch (const std::bad_alloc&) {
    return ReportCallOutOfMemory(ext, call.kind, call.id, nullptr);
  }
}

// The member's result kind each return type asks for.
ResultKind ExpectedResult(ReturnType returnType) {
  switch (returnType) {
    case ReturnType::Text: return ResultKind::Text;
    case ReturnType::Float: return ResultKind::Float;
    default: return ResultKind::Integer;
  }
}

const AceRecord* RecordOf(const DispatchTables& tables, AceKind kind, int id) {
  return tables.catalog ? tables.catalog->Record(kind, id) : nullptr;
}

const LinkTable* LinksOf(const DispatchTables& tables, AceKind kind) {
  if (tables.links == nullptr) return nullptr;
  switch (kind) {
    case AceKind::Condition: return &tables.links->conditions;
    case AceKind::Expression: return &tables.links->expressions;
    case AceKind::Action: break;
  }
  return &tables.links->actions;
}

const AceLink* LinkOf(const DispatchTables& tables, AceKind kind, int id) {
  const LinkTable* links = LinksOf(tables, kind);
  return links ? links->Find(id) : nullptr;
}

}  // namespace

bool ReportCallOutOfMemory(Extension& ext, AceKind kind, int id, const char* activity) {
  // The call as a whole, in words no longer than these.
  char running[sizeof "running expression -2147483648"];
  static_assert(sizeof running <= OutOfMemoryWhile::ActivityRoom, "the object's report has room for the words");
  if (activity == nullptr) {
    LogLine(LogError, "%s %i ran out of memory.\n", WordOf(kind), id);
    std::snprintf(running, sizeof running, "running %s %i", WordOf(kind), id);
    activity = running;
  } else {
    LogLine(LogError, "%s %i ran out of memory while %s.\n", WordOf(kind), id, activity);
  }
  return ext.ReportOutOfMemory(activity);
}

void DispatchAction(const DispatchTables& tables, Extension& ext, int id, ACEParamReader& reader) {
  const AceLink* link = LinkOf(tables, AceKind::Action, id);
  const AceRecord* record = RecordOf(tables, AceKind::Action, id);
  if (link == nullptr || record == nullptr) {
    UnlinkedAction(id);
    return;
  }
  const Call call{AceKind::Action, id, record->title, ActionOrConditionTitle};
  AceResult ignored{};
  ReadAndInvoke<ReadParams>(call, *record, *link, ResultKind::None, ext, reader, ignored);
}

bool DispatchCondition(const DispatchTables& tables, Extension& ext, int id, ACEParamReader& reader) {
  const LinkTable* links = LinksOf(tables, AceKind::Condition);
  const std::size_t size = tables.catalog && links ? links->size : 0;
  if (static_cast<unsigned>(id) >= size) {
    ErrorBox("Condition linking error",
             "Missing condition ID %d in extension %s. This ID was not linked in Extension ctor with LinkCondition().",
             id, ProductName);
    return UnlinkedCondition(id);
  }
  const AceLink* link = links->Find(id);
  const AceRecord* record = RecordOf(tables, AceKind::Condition, id);
  if (link == nullptr || record == nullptr) {
    ErrorBox("Condition linking error",
             "Missing condition ID %d in extension %s. Condition existed in vector, but was NULL. Might not be linked.",
             id, ProductName);
    return UnlinkedCondition(id);
  }
  const Call call{AceKind::Condition, id, record->title, ActionOrConditionTitle};
  AceResult result{};
  return ReadAndInvoke<ReadParams>(call, *record, *link, ResultKind::Bool, ext, reader, result) && result.truth;
}

ExpressionOutcome DispatchExpression(const DispatchTables& tables, Extension& ext, int id, ACEParamReader& reader) {
  const AceRecord* record = RecordOf(tables, AceKind::Expression, id);
  const AceLink* link = LinkOf(tables, AceKind::Expression, id);
  const ReturnType returnType = record ? record->info->Returns() : ReturnType::Integer;
  ExpressionOutcome out = NeutralOutcome(returnType);
  if (link == nullptr || record == nullptr) {
    // The fallback's own empty text stands in for the neutral one.
    if (const char* text = UnlinkedExpression(ext.Runtime, id, returnType)) out.value.text = text;
    return out;
  }
  const Call call{AceKind::Expression, id, record->title, ExpressionTitle};
  AceResult result{};
  if (!ReadAndInvoke<ReadExpParams>(call, *record, *link, ExpectedResult(returnType), ext, reader, result)) {
    return out;
  }
  out.value = result;
  if (returnType == ReturnType::Text && out.value.text == nullptr) out.value.text = ext.Runtime.CopyString("");
  return out;
}

ExpressionOutcome NeutralOutcome(ReturnType returnType) {
  ExpressionOutcome out;
  out.returnType = returnType;
  if (returnType == ReturnType::Text) {
    out.value.text = "";
  } else if (returnType == ReturnType::Float) {
    out.value.number = 0.0f;
  } else {
    out.value.integer = 0;
  }
  return out;
}

int NumberOfConditions(const AceCatalog* catalog) {
  if (catalog == nullptr) return 0;
  return static_cast<int>(tree::Length(catalog->List(AceKind::Condition)));
}

ReturnType ExpressionReturnType(const AceCatalog* catalog, int id) {
  const AceInfo* info = catalog ? catalog->Info(AceKind::Expression, id) : nullptr;
  return info ? info->Returns() : ReturnType::None;
}

const MemberLinks& ExtensionLinks() {
  static const MemberLinks links{ActionLinks(), ConditionLinks(), ExpressionLinks()};
  return links;
}

DispatchTables ProcessTables() { return {Catalog(), &ExtensionLinks()}; }

void DispatchAction(Extension& ext, int id, ACEParamReader& reader) { DispatchAction(ProcessTables(), ext, id, reader); }
bool DispatchCondition(Extension& ext, int id, ACEParamReader& reader) {
  return DispatchCondition(ProcessTables(), ext, id, reader);
}
ExpressionOutcome DispatchExpression(Extension& ext, int id, ACEParamReader& reader) {
  return DispatchExpression(ProcessTables(), ext, id, reader);
}
int NumberOfConditions() { return NumberOfConditions(Catalog()); }
ReturnType ExpressionReturnType(int id) { return ExpressionReturnType(Catalog(), id); }

}  // namespace quorvel
