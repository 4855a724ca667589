#pragma once
// The document's JSON type: the library's value over OrderedObject, so
// members keep insertion order and growing an object moves its members.
#include <nlohmann/json.hpp>

#include "document/json/OrderedObject.h"

namespace quorvel {

using Json = nlohmann::basic_json<OrderedObject>;
using JsonPointer = Json::json_pointer;

}  // namespace quorvel
