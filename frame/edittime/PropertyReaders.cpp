// Readers of an edittime properties block, by property ID and by name.
#include <algorithm>
#include <cstring>

#include "frame/catalog/AceCatalog.h"
#include "platform/Diagnostics.h"
#include "frame/catalog/DescriptorTree.h"
#include "frame/catalog/ParamCodes.h"
#include "frame/edittime/Properties.h"

namespace quorvel {

namespace {

// Title for requests that can't be met as asked: an ID or name that isn't there, or a property of
// the wrong kind or value size.
constexpr const char* PropertyError = "Vantrel property error";
// A malformed block comes from the editor, not from a mistake in the event
// sheet: it is reported under a title that does not stop the game, and the
// reader gives its neutral value.
constexpr const char* MalformedBlock = "Properties block error";
// The property count takes bytes 12 and 13, low byte first. The checkbox bits start at byte 20,
// one per property, and the entries follow them.
constexpr std::size_t CountOffset = 12;
constexpr std::size_t CheckboxOffset = 20;
// An entry's size field counts these 7 bytes and the name too, so a size of 16 with a 5-byte name
// leaves a 4-byte value.
constexpr std::size_t EntryHead = 7;  // size (4), type (2), name length (1)

enum class ValueKind { Text, Integer, Float, Other };

struct TypeKind {
  PropertyType type;
  ValueKind kind;
};
const TypeKind valueKinds[] = {
    {PropertyType::Text5, ValueKind::Text},        {PropertyType::Text7, ValueKind::Text},
    {PropertyType::Text16, ValueKind::Text},       {PropertyType::Text19, ValueKind::Text},
    {PropertyType::Text20, ValueKind::Text},       {PropertyType::MultilineText, ValueKind::Text},
    {PropertyType::Text24, ValueKind::Text},       {PropertyType::Text26, ValueKind::Text},
    {PropertyType::Integer6, ValueKind::Integer},  {PropertyType::Integer9, ValueKind::Integer},
    {PropertyType::Integer11, ValueKind::Integer}, {PropertyType::Integer12, ValueKind::Integer},
    {PropertyType::Integer13, ValueKind::Integer}, {PropertyType::Float21, ValueKind::Float},
    {PropertyType::Float27, ValueKind::Float},
};

// A type not in the table gives Other, which both the text and the number reader turn down.
ValueKind KindOf(PropertyType type) {
  for (const TypeKind& entry : valueKinds) {
    if (entry.type == type) return entry.kind;
  }
  return ValueKind::Other;
}

// Descriptor property types that hold no value in the block.
bool HoldsNoValue(const char* type) {
  // These are type names from the JSON descriptor, not the block's numeric types, so "Text" here
  // has nothing to do with ValueKind::Text.
  static const char* const exact[] = {"Checkbox", "Text", "Edit button", "Group"};
  for (const char* name : exact) {
    if (SameNameIgnoringCase(type, name)) return true;
  }
  return StartsWithIgnoringCase(type, "Folder");
}

// Built byte by byte because entries follow names of any length and so may start at any address.
// Each byte is widened before its shift, which keeps a high top byte out of the sign bit of an
// int.
std::uint32_t ReadU32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t ReadU16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

std::string NameLabel(const char* name) { return std::string("name = \"") + name + "\""; }
std::string IdLabel(int id) { return "ID = " + std::to_string(id); }

}  // namespace

// A null block gets size 0 whatever the caller passed, so the size checks in the readers stop
// before the pointer is used.
EditProperties::EditProperties(const json_value& language, const std::uint8_t* block, std::size_t size)
    : language(language), block(block), size(block ? size : 0) {}

// A block shorter than 14 bytes counts as having no properties, so lookups by name or ID find
// nothing in it rather than calling it malformed.
std::uint16_t EditProperties::Count() const {
  return size >= CountOffset + 2 ? ReadU16(block + CountOffset) : 0;
}

// The checkbox bits are rounded up to whole bytes: 10 properties take 2 bytes, so the first entry
// is at 22. The result may lie past the end of the block; EntryAt checks that.
std::size_t EditProperties::FirstEntryOffset() const { return CheckboxOffset + (Count() + 7u) / 8u; }

// Entries vary in size, so this walks from the first one and checks each on the way; one bad entry
// makes all later ones unreachable. Malformed blocks are reported here, so callers only report
// Missing. The name and value pointers are set only when Entry is returned, and they point into
// the block itself.
EditProperties::Found EditProperties::EntryAt(int index, Entry& entry) const {
  if (index < 0 || index >= Count()) return Found::Missing;
  std::size_t offset = FirstEntryOffset();
  for (int k = 0;; ++k) {
    const char* problem = nullptr;
    // The first test must come before the subtraction, which would wrap if the offset were past
    // the end, as when a 14-byte block claims one property and its first entry would be at 21.
    if (offset > size || size - offset < EntryHead) {
      problem = "runs past the end of the block";
    } else {
      entry.size = ReadU32(block + offset);
      entry.type = static_cast<PropertyType>(ReadU16(block + offset + 4));
      entry.nameLength = block[offset + 6];
      // With a 3-byte name, a size of 9 is refused because 10 is the least possible. This keeps
      // the value size from wrapping below zero and makes each step of the walk move forward by at
      // least 7 bytes.
      if (entry.size < EntryHead + entry.nameLength) {
        problem = "is smaller than its header and name";
      } else if (entry.size > size - offset) {
        problem = "runs past the end of the block";
      }
    }
    if (problem != nullptr) {
      ErrorBox(MalformedBlock, "Property entry %d of the %zu-byte properties block %s.", k, size, problem);
      return Found::Malformed;
    }
    // The loop has no bound of its own: it ends here or at a malformed entry.
    if (k == index) {
      entry.name = block + offset + EntryHead;
      entry.value = entry.name + entry.nameLength;
      entry.valueSize = entry.size - EntryHead - entry.nameLength;
      return Found::Entry;
    }
    offset += entry.size;
  }
}

// The first entry with exactly this name wins, case included, and its position comes back in
// index. A malformed entry ahead of the match ends the search. Each EntryAt call walks from the
// start again, so finding index 3 visits 1 + 2 + 3 + 4 = 10 entries.
EditProperties::Found EditProperties::FindName(const char* name, int& index, Entry& entry) const {
  const std::size_t length = std::strlen(name);
  for (index = 0; index < Count(); ++index) {
    const Found found = EntryAt(index, entry);
    if (found != Found::Entry) return found;
    // Names in the block are counted, not terminated, so the lengths must match before the bytes
    // are compared.
    if (entry.nameLength == length && std::memcmp(entry.name, name, length) == 0) return Found::Entry;
  }
  return Found::Missing;
}

// Lookup by ID needs the descriptor as well as the block: the ID is both the position in
// "Properties" and the entry's index. Types that hold no value come back as Missing without the
// block being read.
EditProperties::Found EditProperties::Locate(int id, Entry& entry) const {
  const json_value& properties = tree::Member(language, "Properties");
  if (properties.type != json_array) {
    ErrorBox("Premature function call",
             "Internal_DataAt() const called for prop ID %u without JSON properties being valid.",
             static_cast<unsigned>(id));
    return Found::Missing;
  }
  if (HoldsNoValue(tree::Text(tree::Member(tree::Element(properties, id), "Type")))) return Found::Missing;
  return EntryAt(id, entry);
}

const std::uint8_t* EditProperties::Internal_DataAt(int id) const {
  Entry entry{};
  // Steps back from the name over the header, giving the address of the entry's size field.
  return Locate(id, entry) == Found::Entry ? entry.name - EntryHead : nullptr;
}

// The index must not be negative; both callers see to that. Index 10 reads byte 21, bit 2,
// counting from the lowest bit.
bool EditProperties::CheckboxBit(int index) const {
  const std::size_t byte = CheckboxOffset + static_cast<std::size_t>(index) / 8u;
  if (byte >= size) {
    ErrorBox(MalformedBlock, "The %zu-byte properties block is too short for the checkbox of property ID %d.", size,
             index);
    return false;
  }
  return ((block[byte] >> (index % 8)) & 1u) != 0;
}

// Reads the bit without walking the entries, so a malformed entry doesn't matter here, while the
// lookup by name does depend on the entries.
bool EditProperties::IsPropChecked(int id) const {
  const std::uint16_t count = Count();
  if (id < 0 || id >= count) {
    // With no properties the upper bound is shown as 0; count - 1 would turn into 65535 in the
    // message.
    const unsigned short last = count == 0 ? 0 : static_cast<unsigned short>(count - 1);
    ErrorBox(PropertyError, "Can't read property checkbox for property ID %d, the valid ID range is 0 to %hu.", id,
             last);
    return false;
  }
  return CheckboxBit(id);
}

bool EditProperties::IsPropChecked(const char* name) const {
  int index = 0;
  Entry entry{};
  const Found found = FindName(name, index, entry);
  if (found == Found::Missing) {
    ErrorBox(PropertyError, "IsPropChecked() error; property name \"%s\" does not exist.", name);
  }
  return found == Found::Entry && CheckboxBit(index);
}

// Returns false and leaves the text as it was if the entry isn't a text type. The length comes
// from the entry, so zero bytes inside the value are kept.
bool EditProperties::TextOf(const Entry& entry, std::string& text) {
  if (KindOf(entry.type) != ValueKind::Text) return false;
  text.assign(reinterpret_cast<const char*>(entry.value), entry.valueSize);
  // Multiline text loses its carriage returns, so "a\r\nb" becomes "a\nb".
  if (entry.type == PropertyType::MultilineText) text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  return true;
}

std::string EditProperties::GetPropertyStr(int id) const {
  Entry entry{};
  const Found found = Locate(id, entry);
  if (found == Found::Missing) ErrorBox(PropertyError, "GetPropertyStr() error; property ID %d does not exist.", id);
  // Malformed leaves here without a second message, and before the entry's unset pointers could be
  // used.
  if (found != Found::Entry) return {};
  std::string text;
  if (!TextOf(entry, text)) ErrorBox(PropertyError, "GetPropertyStr(ID = %d) is not a string property.", id);
  return text;
}

std::string EditProperties::GetPropertyStr(const char* name) const {
  int index = 0;
  Entry entry{};
  const Found found = FindName(name, index, entry);
  if (found == Found::Missing) {
    ErrorBox(PropertyError, "GetPropertyStr() error; property name \"%s\" does not exist.", name);
  }
  std::string text;
  if (found == Found::Entry && !TextOf(entry, text)) {
    ErrorBox(PropertyError, "GetPropertyStr(name = \"%s\") is not a string property.", name);
  }
  return text;
}

// The label only names the property in messages, so both overloads share this code. The number is
// written only when true is returned.
bool EditProperties::NumberOf(const Entry& entry, const std::string& label, float& number) const {
  const ValueKind kind = KindOf(entry.type);
  if (kind != ValueKind::Integer && kind != ValueKind::Float) {
    ErrorBox(PropertyError, "GetPropertyNum(%s) is not a numeric property.", label.c_str());
    return false;
  }
  // Any size but 4 is reported, yet a longer value is still read from its first 4 bytes.
  if (entry.valueSize != 4) {
    ErrorBox(PropertyError, "GetPropertyNum(%s) is a numeric property, but has an unexpected size.", label.c_str());
    if (entry.valueSize < 4) return false;  // nothing to read inside the entry
  }
  const std::uint32_t bits = ReadU32(entry.value);
  if (kind == ValueKind::Integer) {
    // Going through the signed type makes 0xFFFFFFFF read as -1. A float can't hold every integer
    // past 2^24: 16777217 becomes 16777216.
    number = static_cast<float>(static_cast<std::int32_t>(bits));
  } else {
    // Copies the bit pattern; a cast would convert the integer's value instead.
    std::memcpy(&number, &bits, sizeof number);
  }
  return true;
}

float EditProperties::GetPropertyNum(int id) const {
  Entry entry{};
  const Found found = Locate(id, entry);
  if (found == Found::Missing) ErrorBox(PropertyError, "GetPropertyNum() error; property ID %d does not exist.", id);
  if (found != Found::Entry) return 0.0f;
  float number = 0.0f;
  return NumberOf(entry, IdLabel(id), number) ? number : 0.0f;
}

float EditProperties::GetPropertyNum(const char* name) const {
  int index = 0;
  Entry entry{};
  const Found found = FindName(name, index, entry);
  if (found == Found::Missing) {
    ErrorBox(PropertyError, "GetPropertyNum() error; property name \"%s\" does not exist.", name);
  }
  float number = 0.0f;
  // The && binds tighter than the ?:, so NumberOf runs only for a found entry and every failure
  // gives 0.
  return found == Found::Entry && NumberOf(entry, NameLabel(name), number) ? number : 0.0f;
}

EditProperties ProcessEditProperties(const std::uint8_t* block, std::size_t size) {
  const AceCatalog* catalog = Catalog();
  // Without a catalog the empty JSON value stands in for the language. Lookups by name and
  // checkbox reads use the block alone and don't depend on it.
  return EditProperties(catalog ? catalog->Language() : json_value_none, block, size);
}

}  // namespace quorvel
