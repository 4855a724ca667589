#pragma once
// The document's JSON type: the library's value over OrderedObject, so
// members keep insertion order and growing an object moves its members,
// with its blocks from the block pool (ValueAllocator.h).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "document/json/storage/OrderedObject.h"
#include "document/json/storage/ValueAllocator.h"

namespace quorvel {

// A string's characters, past those its holder keeps inline, come from the
// pool too. Names and texts reach the document as std::string_view, and
// leave it as one or as a std::string.
using JsonString = std::basic_string<char, std::char_traits<char>, ValueAllocator<char>>;

using Json = nlohmann::basic_json<OrderedObject, std::vector, JsonString, bool, std::int64_t, std::uint64_t, double,
                                  ValueAllocator>;
using JsonPointer = Json::json_pointer;

}  // namespace quorvel
