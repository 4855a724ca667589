#pragma once
// The process-wide catalogue built from the embedded descriptor: one AceInfo
// record per action, condition and expression, and one link-table entry per
// ID that each Extension fills with its members.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include <json-parser/json.h>

#include "frame/Links.h"

// One record, laid out as the signed 16-bit words of a zeroed heap block of
// 8 + 4n bytes: floatMask, id, flags, paramCount, then paramCount parameter
// codes and paramCount reserved (zero) words.
struct AceInfo {
  std::int16_t floatMask;
  std::int16_t id;
  std::int16_t flags;  // conditions: 0 triggered, 0x0220 not; expressions: ExpReturnType code
  std::int16_t paramCount;

  const std::int16_t* Words() const { return reinterpret_cast<const std::int16_t*>(this); }
  // Code of parameter `index`, for 0 <= index < paramCount.
  std::int16_t ParamType(int index) const { return Words()[4 + index]; }
  bool IsFloat(int index) const {
    return index < 16 && ((static_cast<std::uint16_t>(floatMask) >> index) & 1u) != 0;
  }
};
static_assert(sizeof(AceInfo) == 8, "AceInfo is the 8-byte head of its record block");

inline constexpr std::int16_t ConditionNotTriggered = 0x0220;
inline constexpr int MaxDescriptorParams = 16;

enum class AceKind { Action, Condition, Expression };

// What a dispatch needs of an ID's descriptor object, worked out once with
// its record: the "Title" ("" when it has none) and how many parameters to
// read (the record's count, or "NumAutoProps" when it holds an integer).
struct AceCallFacts {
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
  std::vector<AceInfo*> actionInfos;
  std::vector<AceInfo*> conditionInfos;
  std::vector<AceInfo*> expressionInfos;
  std::vector<AceLink> actionLinks;
  std::vector<AceLink> conditionLinks;
  std::vector<AceLink> expressionLinks;
  // One entry per record, in step with the info vectors.
  std::vector<AceCallFacts> actionFacts;
  std::vector<AceCallFacts> conditionFacts;
  std::vector<AceCallFacts> expressionFacts;
  // The record blocks the info vectors point into; they live as long as the
  // catalogue, which lives until the process ends.
  std::vector<std::unique_ptr<std::int16_t, RecordBlockFree>> recordBlocks;

  // The value of the root's last member ("UK English" here).
  const json_value& Language() const;
  // "Actions", "Conditions" or "Expressions" of the language object.
  const json_value& List(AceKind kind) const;
  // Element `id` of that list (none when out of range).
  const json_value& AceObject(AceKind kind, long long id) const;

  std::vector<AceInfo*>& Infos(AceKind kind);
  const std::vector<AceInfo*>& Infos(AceKind kind) const;
  std::vector<AceLink>& Links(AceKind kind);
  const std::vector<AceLink>& Links(AceKind kind) const;
  std::vector<AceCallFacts>& Facts(AceKind kind);
  const std::vector<AceCallFacts>& Facts(AceKind kind) const;

  // The record of `id`, or null when it has none.
  const AceInfo* Info(AceKind kind, long long id) const;
  // The link of `id`, or null when the ID is out of range or the entry empty.
  const AceLink* LinkOf(AceKind kind, long long id) const;
  // Stores `link` in entry `id`; an ID outside the table is ignored.
  void Bind(AceKind kind, int id, AceLink link);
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
