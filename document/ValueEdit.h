#pragma once
// The gate and the store that every value-editing action shares. An action
// writes only a member that exists and holds the kind it writes, or null.
#include <string>
#include <utility>

#include "document/Extension.h"

namespace quorvel {

struct ValueRule {
  MemberTest accepted;  // the test of the kind written
  const char* failure;  // reported when the gate fails; null for no report
};

// Gate: the accepted kind, then (only when that fails) null. Then the new
// value is computed and replaces the member's value in place, keeping its
// position. Library exceptions are reported with their message alone.
//
// The gate's reports run the host's handlers, which may change anything, so
// nothing read before them is used after: the value and the store both look
// the member up afresh, and the store never creates it.
template <class Compute>
void EditMember(Extension& ext, const std::string& path, const std::string& key, const ValueRule& rule,
                Compute&& compute) {
  if (!ext.CheckMemberType(rule.accepted, path, key) && !ext.CheckMemberType(MemberTest::Null, path, key)) {
    if (rule.failure) ext.SetError(rule.failure);
    return;
  }
  try {
    Extension::Json value = std::forward<Compute>(compute)();
    ext.ResolvePath(path).at(key) = std::move(value);
  } catch (const Extension::Json::exception& e) {
    ext.SetError(e.what());
  }
}

}  // namespace quorvel
