#pragma once
// Edittime properties: the size a descriptor's "Properties" need in the
// host's edittime data, and the readers of a properties block.
//
// The block the readers are handed is the properties structure itself: its
// property count N at bytes 12-13, its checkbox bits from byte 20, then N
// entries back to back (size, type, name length, name, value). Bytes 0-11
// and 14-19 belong to the host's editor and are not read. The size
// calculation counts the whole edittime data: a fixed 40-byte head, the
// checkbox bytes, then the entries.
//
// Every reader stays inside the block and inside each entry: a malformed
// entry or a block too short for what it claims is reported and gives the
// neutral value (false, "", 0).

#include <cstddef>
#include <cstdint>
#include <string>

#include <json-parser/json.h>

namespace quorvel {

// The type codes the host gives a property entry, where the readers know
// what its value holds: a text, a 32-bit signed integer or a 32-bit float,
// as each name says. Codes of one kind are told apart by their number
// alone; a MultilineText is read without its carriage returns. An entry of
// any other code holds no value the readers give.
enum class PropertyType : std::uint16_t {
  Text5 = 5,
  Integer6 = 6,
  Text7 = 7,
  Integer9 = 9,
  Integer11 = 11,
  Integer12 = 12,
  Integer13 = 13,
  Text16 = 16,
  Text19 = 19,
  Text20 = 20,
  Float21 = 21,
  MultilineText = 22,
  Text24 = 24,
  Text26 = 26,
  Float27 = 27,
};

// The byte size the "Properties" of `root`'s language object need.
unsigned GetEDITDATASizeFromJSON(const json_value& root);
// The same for the process-wide descriptor (40 here: it has no properties).
unsigned GetEDITDATASizeFromJSON();

class EditProperties {
 public:
  // `language` is the descriptor's language object; `block` holds `size` bytes.
  EditProperties(const json_value& language, const std::uint8_t* block, std::size_t size);

  // The entry of property `id`, or null (no "Properties" in the descriptor,
  // a property without value, an ID without entry, a malformed block).
  const std::uint8_t* Internal_DataAt(int id) const;

  bool IsPropChecked(int id) const;
  bool IsPropChecked(const char* name) const;
  std::string GetPropertyStr(int id) const;
  std::string GetPropertyStr(const char* name) const;
  float GetPropertyNum(int id) const;
  float GetPropertyNum(const char* name) const;

 private:
  struct Entry {
    std::uint32_t size;
    PropertyType type;
    const std::uint8_t* name;
    std::uint8_t nameLength;
    const std::uint8_t* value;
    std::size_t valueSize;
  };
  enum class Found { Entry, Missing, Malformed };

  std::uint16_t Count() const;
  std::size_t FirstEntryOffset() const;
  Found EntryAt(int index, Entry& entry) const;  // reports a malformed block
  // Internal_DataAt's steps: the descriptor check, then the entry.
  Found Locate(int id, Entry& entry) const;
  Found FindName(const char* name, int& index, Entry& entry) const;
  bool CheckboxBit(int index) const;
  // The value of a text entry, or false when `entry` is not a text type.
  static bool TextOf(const Entry& entry, std::string& text);
  // The number of a numeric entry; reports a wrong size under `label`.
  bool NumberOf(const Entry& entry, const std::string& label, float& number) const;

  const json_value& language;
  const std::uint8_t* block;
  std::size_t size;
};

// The readers over the process-wide descriptor's language object.
EditProperties ProcessEditProperties(const std::uint8_t* block, std::size_t size);

}  // namespace quorvel
