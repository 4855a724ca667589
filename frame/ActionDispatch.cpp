// Action and condition dispatch: read each parameter in the kind the ID's
// record gives, check the values against the linked member, call it.
#include <string>

#include "document/Extension.h"
#include "frame/AceCatalog.h"
#include "frame/CallCheck.h"
#include "frame/Diagnostics.h"
#include "frame/Dispatch.h"
#include "frame/JsonLookup.h"

namespace {

constexpr const char* CallErrorTitle = "ActionOrCondition() error";

// Reads parameter `index` by its code into `value` and `kind`. False when a
// checked text came back null (reported here).
bool ReadParam(ACEParamReader& reader, const AceInfo& info, int index, const char* word, const char* title,
               int id, ParamValue& value, ParamKind& kind) {
  const std::uint16_t code = ParamCodeAt(info, index);
  switch (code) {
    case 40:  // file name
    case 45:  // text
    case 46:  // string comparison
      value.text = reader.ReadTextParam(index);
      kind = ParamKind::Text;
      // Only the three codes above refuse a null text. The default case hands a null on to the
      // linked member, so a member taking such a parameter has to cope with it.
      if (value.text == nullptr) {
        ErrorBox(CallErrorTitle,
                 "Error calling %s \"%s\" (ID %i); text parameter index %i was given a null string pointer.\n"
                 "Was the parameter type different when the %s was created in the MFA?",
                 word, title, id, index, word);
        return false;
      }
      return true;
    case 22:  // integer or float
    case 29:  // new direction
      // The record's floatMask decides, one bit per parameter: with a mask of 0x0004 parameter 2
      // is read as a float and parameter 1 as an integer. IsFloat is false from index 16 on, so
      // those parameters take the integer read below.
      if (info.IsFloat(index)) {
        value.number = reader.ReadFloatParam(index);
        kind = ParamKind::Float;
        return true;
      }
      [[fallthrough]];
    case 23:  // comparison
    case 42:
      value.integer = reader.ReadIntegerParam(index, code);
      kind = ParamKind::Integer;
      return true;
    default:  // passed on as read, null or not
      value.text = reader.ReadTextParam(index);
      kind = ParamKind::Text;
      return true;
  }
}

// Returns 0 for actions, 0 or 1 for conditions.
int ActionOrCondition(const AceCatalog& catalog, int id, Extension& ext, const AceInfo& info, const AceLink& link,
                      ACEParamReader& reader, bool isCondition) {
  const AceKind kind = isCondition ? AceKind::Condition : AceKind::Action;
  const char* word = isCondition ? "condition" : "action";
  const char* title = AceTitle(catalog, kind, id);
  const long long count = ParamsToRead(catalog, kind, id, info);
  // The count can come from the descriptor instead of the record, so it is checked while still a
  // long long, before the cast to int and before the loop fills the two fixed arrays.
  if (count > static_cast<long long>(MaxAceParams)) {
    ErrorBox(CallErrorTitle, "Error calling %s \"%s\" (ID %i); it asks for %lld parameters, but at most %zu can be read.",
             word, title, id, count, MaxAceParams);
    return 0;
  }
  ParamValue values[MaxAceParams] = {};
  ParamKind kinds[MaxAceParams] = {};
  const int n = static_cast<int>(count);
  // Parameters are read in index order and the first failure ends the call: later ones stay
  // unread, the member is not run, and a condition answers false.
  for (int i = 0; i < n; ++i) {
    if (!ReadParam(reader, info, i, word, title, id, values[i], kinds[i])) return 0;
  }
  // The check uses the kinds actually read, not the descriptor codes, and also expects a bool
  // result from a condition and none from an action. It has to come before invoke, which gets the
  // values without their kinds.
  const std::string mismatch = SignatureMismatch(link, kinds, n, isCondition ? ResultKind::Bool : ResultKind::None);
  if (!mismatch.empty()) {
    ErrorBox(CallErrorTitle, "Error calling %s \"%s\" (ID %i); %s.", word, title, id, mismatch.c_str());
    return 0;
  }
  const AceResult result = link.invoke(ext, values);
  return isCondition && result.truth ? 1 : 0;
}

}  // namespace

void DispatchAction(const AceCatalog* catalog, Extension& ext, int id, ACEParamReader& reader) {
  const AceLink* link = catalog ? catalog->LinkOf(AceKind::Action, id) : nullptr;
  const AceInfo* info = catalog ? catalog->Info(AceKind::Action, id) : nullptr;
  // A null catalogue leaves both pointers null, so it ends in the same fallback as an unlinked ID.
  // Unlike a condition, an action shows no error box here.
  if (link == nullptr || info == nullptr) {
    ext.UnlinkedAction(id);
    return;
  }
  ActionOrCondition(*catalog, id, ext, *info, *link, reader, false);
}

bool DispatchCondition(const AceCatalog* catalog, Extension& ext, int id, ACEParamReader& reader) {
  const std::size_t size = catalog ? catalog->conditionLinks.size() : 0;
  // The cast folds two tests into one: an ID of -1 becomes 4294967295 and fails like any ID past
  // the end. A null catalogue gives size 0, which every ID fails, so the catalogue is never null
  // below this check.
  if (static_cast<unsigned>(id) >= size) {
    ErrorBox("Condition linking error",
             "Missing condition ID %d in extension %s. This ID was not linked in Extension ctor with LinkCondition().",
             id, ProductName);
    return ext.UnlinkedCondition(id);
  }
  const AceLink* link = catalog->LinkOf(AceKind::Condition, id);
  const AceInfo* info = catalog->Info(AceKind::Condition, id);
  // The ID is inside the link table here, but its entry is empty or it has no record.
  if (link == nullptr || info == nullptr) {
    ErrorBox("Condition linking error",
             "Missing condition ID %d in extension %s. Condition existed in vector, but was NULL. Might not be linked.",
             id, ProductName);
    return ext.UnlinkedCondition(id);
  }
  return ActionOrCondition(*catalog, id, ext, *info, *link, reader, true) != 0;
}

int NumberOfConditions(const AceCatalog* catalog) {
  if (catalog == nullptr) return 0;
  return static_cast<int>(tree::Length(catalog->List(AceKind::Condition)));
}

// These overloads use the process-wide catalogue. Until LoadDescriptor has succeeded it is null,
// so actions and conditions go to the extension's unlinked handlers and the condition count is 0.
void DispatchAction(Extension& ext, int id, ACEParamReader& reader) { DispatchAction(Catalog(), ext, id, reader); }
bool DispatchCondition(Extension& ext, int id, ACEParamReader& reader) {
  return DispatchCondition(Catalog(), ext, id, reader);
}
int NumberOfConditions() { return NumberOfConditions(Catalog()); }
