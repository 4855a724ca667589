// HasKey and CheckMemberType: the gates that nearly every query and value
// edit stands on.
#include "document/Extension.h"

namespace {

const char* const UnableToVerify =
    "Error: unable to verify if object exists. Please check if the given name and path are "
    "correct and try again.";

// Byte-for-byte member lookup in stored order; the first equal name wins.
bool HasMemberNamed(const Extension::Json& node, const std::string& key) {
  if (!node.is_object()) return false;
  return node.find(key) != node.end();
}

bool PassesTest(unsigned code, const Extension::Json& value) {
  switch (code) {
    case 0: return value.is_object() || value.is_array();
    case 1: return value.is_object();
    case 2: return value.is_array();
    case 3: return value.is_number();
    case 4: return value.is_number_integer();
    case 5:
    case 6: return value.is_number_float();
    case 7: return value.is_string();
    case 8: return value.is_boolean();
    case 9: return value.is_null();
    case 10: return value.is_binary();
    default: return false;
  }
}

}  // namespace

bool Extension::HasKey(const std::string& path, const std::string& key) {
  try {
    return HasMemberNamed(ResolvePath(path), key);
  } catch (const Json::exception& e) {
    return SetError(std::string("Error: ") + e.what());
  }
}

bool Extension::CheckMemberType(unsigned code, const std::string& path, const std::string& key) {
  if (!HasKey(path, key)) return SetError(UnableToVerify);
  try {
    return PassesTest(code, ResolvePath(path)[key]);
  } catch (const Json::exception& e) {
    // Cannot happen after HasKey found the member; reported like HasKey would.
    return SetError(std::string("Error: ") + e.what());
  }
}
