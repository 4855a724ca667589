/*
 * Checks the digit header of a descriptor text, parses the JSON behind it and gives the tree to
 * the caller to own, with one report serving both kinds of failure.
 */
#include "frame/catalog/DescriptorText.h"

#include <cstring>
#include <string>

#include "platform/Diagnostics.h"

namespace quorvel {

namespace {
constexpr std::size_t MinimumDescriptorSize = 23;
}

long long DescriptorBodyOffset(const char* text, std::size_t size) {
  // The size is tested first, so the two characters read after it exist.
  if (size < MinimumDescriptorSize || text[0] != '/' || text[1] != '/') return -1;
  for (std::size_t i = 2; i < size; ++i) {
    // In a text that starts with //12 and a line feed, the feed is at index 4 and the body begins
    // at 5.
    if (text[i] == '\n') return static_cast<long long>(i + 1);
    if (text[i] < '0' || text[i] > '9') return -1;
  }
  return -1;  // no line feed
}

std::unique_ptr<json_value, ParsedTreeFree> ParseDescriptor(const char* text, std::size_t size) {
  // A private copy that ends in a NUL, whatever the caller's text does.
  std::string copy(text, size);
  // This message stands when the header is refused; otherwise it is cleared for the parser's own.
  char error[json_error_max] = "JSON was not minified; does not start with //.";
  json_value* root = nullptr;
  const long long body = DescriptorBodyOffset(copy.data(), copy.size());
  if (body >= 0) {
    json_settings settings;
    std::memset(&settings, 0, sizeof settings);
    error[0] = '\0';
    root = json_parse_ex(&settings, copy.data() + body, copy.size() - static_cast<std::size_t>(body), error);
  }
  if (root == nullptr) {
    ErrorBox("Error parsing JSON", "JSON file for Quorvel couldn't be parsed:\n%s", error);
  }
  return std::unique_ptr<json_value, ParsedTreeFree>(root);
}

}  // namespace quorvel
