/*
 * Turns a descriptor text into records that are looked up by kind and ID. BuildCatalog parses the
 * text, hands the tree to the catalogue, and BuildAll then walks the action, condition and
 * expression lists, with BuildInfo making one record at a time. An ID is a position in its list,
 * so records have to be appended in list order. Titles point into the tree and info pointers into
 * recordBlocks, so a record is good only as long as its catalogue.
 */
#include "frame/catalog/AceCatalog.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <utility>

#include "frame/catalog/DescriptorText.h"
#include "platform/Diagnostics.h"
#include "frame/catalog/DescriptorTree.h"
#include "frame/catalog/ParamCodes.h"

namespace quorvel {

namespace {

// What differs between the three kinds while building their records.
struct KindReports {
  const char* listName;
  const char* readTitle;
  // This text, tooMany and allocText are formats that take the ID as their one %zu argument.
  const char* notObject;
  const char* tooMany;
  const char* allocTitle;
  const char* allocText;
};

const KindReports& ReportsOf(AceKind kind) {
  // Indexed by AceKind, so the rows must stay in the order Action, Condition, Expression.
  static const KindReports texts[] = {
      {"Actions", "Error reading action JSON", "Invalid JSON reference for action ID %zu, expected object.",
       "Too many parameters in action ID %zu.", "Error creating action info",
       "Could not allocate memory for action ID %zu return."},
      {"Conditions", "Error reading condition JSON",
       "Invalid JSON reference for condition ID %zu, expected a JSON object.",
       "Too many parameters in condition ID %zu.", "Error creating condition info",
       "Could not allocate memory for condition ID %zu return."},
      {"Expressions", "Error reading expression JSON",
       "Invalid JSON reference for expression ID %zu, expected a JSON object.",
       "Too many JSON parameters in expression ID %zu.", "Error creating expression info",
       "Could not allocate memory for expression ID %zu return."},
  };
  return texts[static_cast<int>(kind)];
}

// The record's flags word: 0 for actions, the triggered test for conditions,
// the return type for expressions.
std::int16_t FlagsOf(AceKind kind, const json_value& entry) {
  switch (kind) {
    case AceKind::Condition: {
      const json_value& triggered = tree::Member(entry, "Triggered");
      // Only a JSON true counts; a missing member, a number or a text makes the condition not
      // triggered.
      const bool isTriggered = triggered.type == json_boolean && triggered.u.boolean != 0;
      return isTriggered ? AceInfo::ConditionTriggered : AceInfo::ConditionNotTriggered;
    }
    case AceKind::Expression:
      // A name outside the return type table is reported by the lookup, and the record gets the
      // Integer code.
      return static_cast<std::int16_t>(ExpReturnTypeFromName(tree::Text(tree::Member(entry, "Returns"))));
    case AceKind::Action:
      break;
  }
  return 0;
}

// The type name of a parameter entry: the first element when it is a string.
const char* ParamTypeName(const json_value& param) {
  return tree::Text(tree::Element(param, 0));
}

AceRecord RecordOf(const json_value& entry, AceInfo& info) {
  AceRecord record;
  record.info = &info;
  record.title = tree::Text(tree::Member(entry, "Title"));
  const json_value& autoProps = tree::Member(entry, "NumAutoProps");
  // With three parameters listed, no NumAutoProps gives 3, a value of 2 gives 2 and -1 gives 0.
  record.paramsToRead = autoProps.type == json_integer ? std::max<long long>(0, autoProps.u.integer) : info.paramCount;
  return record;
}

bool BuildInfo(AceCatalog& catalog, AceKind kind) {
  const KindReports& texts = ReportsOf(kind);
  std::vector<AceRecord>& records = catalog.Records(kind);
  // The next ID is the number of records this kind has so far, which keeps ID and vector index
  // equal.
  const std::size_t id = records.size();
  const json_value& entry = catalog.AceObject(kind, static_cast<long long>(id));
  if (entry.type != json_object) {
    ErrorBox(texts.readTitle, texts.notObject, id);
    return false;
  }
  const json_value& params = tree::Member(entry, "Parameters");
  const std::size_t count = tree::Length(params);
  // The limit of 16 is also the number of bits in floatMask, so each accepted parameter has a bit
  // of its own.
  if (count > static_cast<std::size_t>(MaxDescriptorParams)) {
    ErrorBox(texts.readTitle, texts.tooMany, id);
    return false;
  }
  std::unique_ptr<std::int16_t, RecordBlockFree> block(
      static_cast<std::int16_t*>(std::calloc(1, 8 + 4 * count)));
  if (!block) {
    ErrorBox(texts.allocTitle, texts.allocText, id);
    return false;
  }
  std::int16_t* words = block.get();
  // The word numbers follow the field order of AceInfo, with the parameter codes starting at word
  // 4; a change to either must be made in both.
  words[1] = static_cast<std::int16_t>(id);
  words[3] = static_cast<std::int16_t>(count);
  words[2] = FlagsOf(kind, entry);
  std::uint16_t floatMask = 0;
  for (std::size_t i = 0; i < count; ++i) {
    bool isFloat = false;
    const char* name = ParamTypeName(tree::Element(params, static_cast<long long>(i)));
    words[4 + i] = kind == AceKind::Expression ? ExpParamsFromName(name, isFloat) : ParamsFromName(name, isFloat);
    // Parameters Text, Float, Integer, Float set bits 1 and 3, a mask of 10.
    if (isFloat) floatMask = static_cast<std::uint16_t>(floatMask | (1u << i));
  }
  // Stored as a signed word, where a float in the sixteenth place sets the sign bit; IsFloat casts
  // back to unsigned before it shifts.
  words[0] = static_cast<std::int16_t>(floatMask);
  // Moving the pointer does not move the block, so words stays valid for the record made next.
  catalog.recordBlocks.push_back(std::move(block));
  records.push_back(RecordOf(entry, *reinterpret_cast<AceInfo*>(words)));
  return true;
}

void BuildAll(AceCatalog& catalog) {
  // The catalogue is still returned in this case, with its record lists empty.
  if (catalog.Language().type != json_object) {
    ErrorBox("Internal JSON error", "The JSON parser could not find a JSON object to use for current language.");
    return;
  }
  using Builder = bool (*)(AceCatalog&);
  static const std::pair<AceKind, Builder> builders[] = {
      {AceKind::Action, BuildActionInfo},
      {AceKind::Condition, BuildConditionInfo},
      {AceKind::Expression, BuildExpressionInfo},
  };
  for (const auto& [kind, build] : builders) {
    const std::size_t count = tree::Length(catalog.List(kind));
    for (std::size_t i = 0; i < count; ++i) build(catalog);
  }
}

}  // namespace

bool BuildActionInfo(AceCatalog& catalog) { return BuildInfo(catalog, AceKind::Action); }
bool BuildConditionInfo(AceCatalog& catalog) { return BuildInfo(catalog, AceKind::Condition); }
bool BuildExpressionInfo(AceCatalog& catalog) { return BuildInfo(catalog, AceKind::Expression); }

const json_value& AceCatalog::Language() const {
  // A catalogue without a tree gives the none value, and so List and AceObject give none as well.
  return descriptorRoot ? tree::LastMemberValue(*descriptorRoot) : json_value_none;
}

const json_value& AceCatalog::List(AceKind kind) const {
  return tree::Member(Language(), ReportsOf(kind).listName);
}

const json_value& AceCatalog::AceObject(AceKind kind, long long id) const {
  return tree::Element(List(kind), id);
}

const AceRecord* AceCatalog::Record(AceKind kind, long long id) const {
  const std::vector<AceRecord>& list = Records(kind);
  if (id < 0 || static_cast<unsigned long long>(id) >= list.size()) return nullptr;
  // The pointer goes into the vector, so appending another record of this kind can invalidate it.
  return &list[static_cast<std::size_t>(id)];
}

std::unique_ptr<AceCatalog> BuildCatalog(const char* text, std::size_t size) {
  auto root = ParseDescriptor(text, size);
  if (!root) return nullptr;
  auto catalog = std::make_unique<AceCatalog>();
  // The tree has to be in place before BuildAll, since each list is reached through
  // descriptorRoot.
  catalog->descriptorRoot = std::move(root);
  BuildAll(*catalog);
  return catalog;
}

}  // namespace quorvel
