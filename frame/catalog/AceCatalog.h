#pragma once
// The catalogue built from the embedded descriptor: one record per action,
// condition and expression. Which member runs for an ID is not kept here
// (see frame/dispatch/Links.h).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include <json-parser/json.h>

#include "frame/catalog/ParamCodes.h"

namespace quorvel {

// One record, laid out as the signed 16-bit words of a zeroed heap block of
// 8 + 4n bytes: floatMask, id, flags, paramCount, then paramCount parameter
// codes and paramCount reserved (zero) words.
struct AceInfo {
  std::int16_t floatMask;
  std::int16_t id;
  // Actions: 0. Conditions: ConditionTriggered or ConditionNotTriggered.
  // Expressions: the ExpReturnType code (see Returns()).
  std::int16_t flags;
  std::int16_t paramCount;

  const std::int16_t* Words() const { return reinterpret_cast<const std::int16_t*>(this); }
  // Code of parameter `index`, for 0 <= index < paramCount.
  std::int16_t ParamType(int index) const { return Words()[4 + index]; }
  bool IsFloat(int index) const {
    return index < 16 && ((static_cast<std::uint16_t>(floatMask) >> index) & 1u) != 0;
  }
  // The flags word of an expression's record.
  ReturnType Returns() const { return static_cast<ReturnType>(flags); }

  static constexpr std::int16_t ConditionTriggered = 0;
  static constexpr std::int16_t ConditionNotTriggered = 0x0220;
};
static_assert(sizeof(AceInfo) == 8, "AceInfo is the 8-byte head of its record block");

inline constexpr int MaxDescriptorParams = 16;

enum class AceKind { Action, Condition, Expression };

// One ID of one kind: its record block, and what a dispatch needs of its
// descriptor object, worked out once: the "Title" ("" when it has none) and
// how many parameters to read (the record's count, or "NumAutoProps" when it
// holds an integer, negative counting as 0).
struct AceRecord {
  AceInfo* info = nullptr;
  const char* title = "";
  long long paramsToRead = 0;
};

struct ParsedTreeFree {
  void operator()(json_value* value) const { json_value_free(value); }
};
struct RecordBlockFree {
  void operator()(std::int16_t* block) const { std::free(block); }
};

struct AceCatalog {
  std::unique_ptr<json_value, ParsedTreeFree> descriptorRoot;
  // The records of actions, conditions and expressions, by AceKind, each
  // list by ID.
  std::vector<AceRecord> records[3];
  // The record blocks the records point into; they live as long as the
  // catalogue, which lives until the process ends.
  std::vector<std::unique_ptr<std::int16_t, RecordBlockFree>> recordBlocks;

  // The value of the root's last member ("UK English" here).
  const json_value& Language() const;
  // "Actions", "Conditions" or "Expressions" of the language object.
  const json_value& List(AceKind kind) const;
  // Element `id` of that list (none when out of range).
  const json_value& AceObject(AceKind kind, long long id) const;

  std::vector<AceRecord>& Records(AceKind kind) { return records[static_cast<int>(kind)]; }
  const std::vector<AceRecord>& Records(AceKind kind) const { return records[static_cast<int>(kind)]; }
  // The record of `id`, or null when it has none.
  const AceRecord* Record(AceKind kind, long long id) const;
  const AceInfo* Info(AceKind kind, long long id) const {
    const AceRecord* record = Record(kind, id);
    return record ? record->info : nullptr;
  }
};

// Builds a catalogue from a descriptor text (header line and minified body,
// `size` bytes, no terminator needed). Reports every problem through
// ErrorBox; null when the text does not parse.
std::unique_ptr<AceCatalog> BuildCatalog(const char* text, std::size_t size);

// Build the record for the next ID of their kind and append it; false, with
// a report, when the entry cannot give one.
bool BuildActionInfo(AceCatalog& catalog);
bool BuildConditionInfo(AceCatalog& catalog);
bool BuildExpressionInfo(AceCatalog& catalog);

// Loads the embedded descriptor and builds the catalogue: 0 once the
// catalogue exists, -1 when the descriptor fails to parse. The descriptor is
// parsed by the first call only; later calls give the same answer.
int LoadDescriptor();

// The process-wide catalogue; null before a successful LoadDescriptor.
AceCatalog* Catalog();

}  // namespace quorvel
