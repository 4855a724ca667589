#pragma once
// The descriptor text: a "//" header line of digits, then minified JSON.

#include <cstddef>
#include <memory>

#include "frame/catalog/AceCatalog.h"

namespace quorvel {

// Where the body begins, when the header line is sound: at least 23 bytes in
// all, "//", zero or more digits, a line feed. Otherwise -1.
long long DescriptorBodyOffset(const char* text, std::size_t size);

// Checks the header and parses the body with json-parser (default settings).
// On failure shows the "Error parsing JSON" box and returns null.
std::unique_ptr<json_value, ParsedTreeFree> ParseDescriptor(const char* text, std::size_t size);

}  // namespace quorvel
