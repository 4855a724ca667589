#pragma once
// The gate and the store that every value-editing action shares. An action
// writes only a member that exists and holds the kind it writes, or null.
#include <string_view>
#include <utility>

#include "document/Extension.h"
#include "document/OwnedText.h"

namespace quorvel {

struct ValueRule {
  MemberTest accepted;  // the test of the kind written
  const char* failure;  // reported when the gate fails; null for no report
};

// Gate: the accepted kind, then (only when that fails) null. Then the new
// value is computed from the member and replaces the member's value in
// place, keeping its position. Library exceptions are reported with their
// message alone.
//
// The gate's reports run the host's handlers, which may change anything, so
// nothing read before a report is used after it: once the member was
// missing (reported), the null test walks the path afresh and the member is
// found again; the store never creates it. A member found without a report
// is what every further walk would find until something runs, and nothing
// runs between the gate that found it and the store.
//
// The host's texts are read in place: they stay valid for the whole call,
// the handlers it runs included.
template <class Compute>
void EditMember(Extension& ext, const char* pathText, const char* keyText, const ValueRule& rule,
                Compute&& compute) {
  const std::string_view path = TextInPlace(pathText);
  const std::string_view key = TextInPlace(keyText);
  Extension::Json* member = ext.FindMember(path, key);
  if (!ext.MemberPasses(rule.accepted, member)) {
    if (member == nullptr) member = ext.FindMember(path, key);  // afresh: the report ran handlers
    if (!ext.MemberPasses(MemberTest::Null, member)) {
      if (rule.failure) ext.SetError(rule.failure);
      return;
    }
  }
  try {
    Extension::Json value = std::forward<Compute>(compute)(static_cast<const Extension::Json&>(*member));
    *member = std::move(value);
  } catch (const Extension::Json::exception& e) {
    ext.SetError(e.what());
  }
}

}  // namespace quorvel
