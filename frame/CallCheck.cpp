/*
 * Supplies an ID's title, parameter count and parameter codes, and words the complaint when the
 * values read do not fit the linked member. Title and count come from the facts stored for the ID
 * when it has them, and are otherwise looked up in the descriptor object. SignatureMismatch only
 * returns text, so the caller adds the title and ID and does the reporting.
 */
#include "frame/CallCheck.h"

#include <algorithm>

#include "frame/JsonLookup.h"

namespace {

const char* KindName(ParamKind kind) {
  // Indexed by the enumerator's value, so the order of the names must follow ParamKind.
  static const char* const names[] = {"Text", "Integer", "Float"};
  return names[static_cast<int>(kind)];
}

const char* ResultName(ResultKind kind) {
  static const char* const names[] = {"nothing", "a boolean", "an integer", "a text", "a float"};
  return names[static_cast<int>(kind)];
}

// The facts worked out with the ID's record; every ID that has a record
// has them.
const AceCallFacts* FactsOf(const AceCatalog& catalog, AceKind kind, int id) {
  const std::vector<AceCallFacts>& facts = catalog.Facts(kind);
  return id >= 0 && static_cast<std::size_t>(id) < facts.size() ? &facts[static_cast<std::size_t>(id)] : nullptr;
}

}  // namespace

const char* AceTitle(const AceCatalog& catalog, AceKind kind, int id) {
  if (const AceCallFacts* facts = FactsOf(catalog, kind, id)) return facts->title;
  return tree::Text(tree::Member(catalog.AceObject(kind, id), "Title"));
}

long long ParamsToRead(const AceCatalog& catalog, AceKind kind, int id, const AceInfo& info) {
  if (const AceCallFacts* facts = FactsOf(catalog, kind, id)) return facts->paramsToRead;
  const json_value& autoProps = tree::Member(catalog.AceObject(kind, id), "NumAutoProps");
  // An integer here replaces the record's count in either direction: with two parameters listed, 5
  // gives 5 and -3 gives 0.
  if (autoProps.type != json_integer) return info.paramCount;
  return std::max<long long>(0, autoProps.u.integer);
}

std::uint16_t ParamCodeAt(const AceInfo& info, int index) {
  // ParamsToRead can exceed the record's list, so an index past the end must not reach ParamType.
  return index < info.paramCount ? static_cast<std::uint16_t>(info.ParamType(index)) : 0;
}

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
  // The counts are compared first, so std::equal runs over link.kinds only when both lists are
  // equally long.
  const bool sameParams = count == link.arity && std::equal(kinds, kinds + count, link.kinds);
  if (!sameParams) {
    return "the parameters read (" + KindList(kinds, count) + ") do not match the linked member's (" +
           KindList(link.kinds, link.arity) + ")";
  }
  // Reached only when the parameters agree; a link that differs in both is reported for its
  // parameters alone.
  if (result != link.result) {
    return std::string("the linked member returns ") + ResultName(link.result) + " where " + ResultName(result) +
           " is expected";
  }
  return {};
}
