// How many bytes a descriptor's edittime properties need.
#include <algorithm>
#include <cstring>

#include "frame/catalog/AceCatalog.h"
#include "platform/Diagnostics.h"
#include "frame/catalog/DescriptorTree.h"
#include "frame/catalog/ParamCodes.h"
#include "frame/edittime/Properties.h"

namespace quorvel {

namespace {

constexpr unsigned FixedHead = 40;
// Reaching this total already counts as too large; 65534 is the last size that passes without a
// report.
constexpr unsigned TooLarge = 65535;
// An entry stores its name length in one byte, so a longer title is counted only up to this limit.
constexpr std::size_t LongestTitle = 254;

enum class Match { Exact, Prefix };
// What a property adds after its 7-byte header: nothing, its title, or its title plus a default
// text, 4 bytes or 8 bytes.
enum class Extra { NoValue, TitleOnly, DefaultText, Number, Size };

struct TypeRule {
  const char* name;
  Match match;
  Extra extra;
};

// The first matching row wins, ignoring case. Prefix rows cover a family of types with one entry,
// so a new exact row that begins with such a prefix has to stand before it.
const TypeRule typeRules[] = {
    {"Text", Match::Exact, Extra::NoValue},
    {"Edit button", Match::Exact, Extra::NoValue},
    {"Group", Match::Exact, Extra::NoValue},
    {"Folder", Match::Prefix, Extra::NoValue},
    {"Checkbox", Match::Exact, Extra::TitleOnly},
    {"Editbox String", Match::Prefix, Extra::DefaultText},
    {"Combo Box", Match::Prefix, Extra::DefaultText},
    {"Editbox File", Match::Exact, Extra::DefaultText},
    {"Editbox Image File", Match::Exact, Extra::DefaultText},
    {"URL button", Match::Exact, Extra::DefaultText},
    {"Editbox Folder", Match::Exact, Extra::DefaultText},
    {"Editbox Number", Match::Exact, Extra::Number},
    {"Edit spin", Match::Exact, Extra::Number},
    {"Edit slider", Match::Exact, Extra::Number},
    {"Color", Match::Exact, Extra::Number},
    {"Edit direction", Match::Exact, Extra::Number},
    {"Editbox Float", Match::Exact, Extra::Number},
    {"Edit spin float", Match::Exact, Extra::Number},
    {"Size", Match::Exact, Extra::Size},
};

const TypeRule* RuleFor(const char* type) {
  for (const TypeRule& rule : typeRules) {
    const bool matches = rule.match == Match::Exact ? SameNameIgnoringCase(type, rule.name)
                                                    : StartsWithIgnoringCase(type, rule.name);
    if (matches) return &rule;
  }
  return nullptr;
}

}  // namespace

// Adds up head, checkbox bytes and entries. A "Checkbox" titled "Sound" and an "Editbox Number"
// titled "Lives" need 40 + 1 + (7 + 5) + (7 + 5 + 4) = 69 bytes.
unsigned GetEDITDATASizeFromJSON(const json_value& root) {
  const json_value& properties = tree::Member(tree::LastMemberValue(root), "Properties");
  const char* languageName = tree::LastMemberName(root);
  const std::size_t count = tree::Length(properties);
  unsigned long long total = FixedHead + (count + 7) / 8;
  for (std::size_t i = 0; i < count; ++i) {
    const json_value& property = tree::Element(properties, static_cast<long long>(i));
    const char* type = tree::Text(tree::Member(property, "Type"));
    total += 7;
    const TypeRule* rule = RuleFor(type);
    // These types end at the header; even their title is left out of the sum.
    if (rule != nullptr && rule->extra == Extra::NoValue) continue;
    total += std::min(std::strlen(tree::Text(tree::Member(property, "Title"))), LongestTitle);
    // An unknown type is reported and counted with header and title only, and the loop goes on so
    // that further unknown types are reported too.
    if (rule == nullptr) {
      ErrorBox("GetEDITDATASizeFromJSON failed",
               "Calculation of edittime property size can't understand property type \"%s\". (%s)", type,
               languageName);
      continue;
    }
    switch (rule->extra) {
      case Extra::DefaultText: total += std::strlen(tree::Text(tree::Member(property, "DefaultState"))); break;
      case Extra::Number: total += 4; break;
      case Extra::Size: total += 8; break;
      case Extra::NoValue:
      case Extra::TitleOnly: break;
    }
  }
  // The report doesn't change the result: the caller still receives the full total.
  if (total >= TooLarge) {
    ErrorBox("EDITDATA too large!",
             "The JSON extension properties use more than %u bytes to store, and are too large for Fusion. (%s)",
             TooLarge, languageName);
  }
  return static_cast<unsigned>(total);
}

// Falls back to json_value_none when either the catalog or its root is absent.
unsigned GetEDITDATASizeFromJSON() {
  const AceCatalog* catalog = Catalog();
  return GetEDITDATASizeFromJSON(catalog && catalog->descriptorRoot ? *catalog->descriptorRoot : json_value_none);
}

}  // namespace quorvel
