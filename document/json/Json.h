#pragma once
// The document's JSON type: the library's value over OrderedObject, so
// members keep insertion order and growing an object moves its members,
// with its blocks from the block pool (ValueAllocator.h).
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "document/json/storage/OrderedObject.h"
#include "document/json/storage/ValueAllocator.h"

namespace quorvel {

using Json = nlohmann::basic_json<OrderedObject, std::vector, std::string, bool, std::int64_t, std::uint64_t, double,
                                  ValueAllocator>;
using JsonPointer = Json::json_pointer;

}  // namespace quorvel
