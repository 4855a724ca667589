/*
 * Words the report for a call whose values don't fit its linked member; the dispatcher asks for it
 * only after the inline SignatureMatches has failed, so a matching call builds no strings here.
 */
#include "frame/dispatch/CallCheck.h"

namespace quorvel {

namespace {

const char* KindName(ParamKind kind) {
  // Indexed by the enum's value, so the order must follow ParamKind.
  static const char* const names[] = {"Text", "Integer", "Float"};
  return names[static_cast<int>(kind)];
}

const char* ResultName(ResultKind kind) {
  // Same order as ResultKind, None first.
  static const char* const names[] = {"nothing", "a boolean", "an integer", "a text", "a float"};
  return names[static_cast<int>(kind)];
}

}  // namespace

std::string KindList(const ParamKind* kinds, int count) {
  if (count == 0) return "none";
  std::string out;
  for (int i = 0; i < count; ++i) {
    if (i > 0) out += ", ";
    out += KindName(kinds[i]);
  }
  return out;
}

std::string SignatureMismatch(const AceLink& link, const ParamKind* kinds, int count, ResultKind result) {
  // Parameters come first: when the result differs too, only they are named.
  if (!SameParams(link, kinds, count)) {
    return "the parameters read (" + KindList(kinds, count) + ") do not match the linked member's (" +
           KindList(link.kinds, link.arity) + ")";
  }
  if (result != link.result) {
    return std::string("the linked member returns ") + ResultName(link.result) + " where " + ResultName(result) +
           " is expected";
  }
  return {};
}

}  // namespace quorvel
