#include "document/WalkGuard.h"

#include <algorithm>

#include "document/Limits.h"

namespace {

using Json = Extension::Json;

// The token ending at the next "/" (or the end), unescaped.
std::string NextToken(const std::string& path, std::size_t& pos) {
  const std::size_t end = std::min(path.find('/', pos), path.size());
  std::string token;
  for (std::size_t i = pos; i < end; ++i) {
    if (path[i] == '~' && i + 1 < end) {
      token += path[i + 1] == '1' ? '/' : '~';
      ++i;
    } else {
      token += path[i];
    }
  }
  pos = end + 1;
  return token;
}

// An index as the walk accepts it: "0", or digits without a leading zero.
// Anything else is left for the walk to report in its own words.
bool IsIndex(const std::string& token) {
  if (token.empty() || (token[0] == '0' && token.size() > 1)) return false;
  return std::all_of(token.begin(), token.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Elements an index token adds to an array of `size` (0 when inside).
bool GrowsTooMuch(const std::string& token, std::size_t size) {
  if (!IsIndex(token)) return false;
  if (token.size() > 18) return true;  // beyond any size the limit allows
  const unsigned long long index = std::stoull(token);
  return index >= size && index - size + 1 > MaxArrayGrowth;
}

}  // namespace

void CheckWalk(const Json& document, const std::string& path) {
  // One token per "/"; a walk creates at most one level per token and the
  // value stored at its end needs one more.
  if (static_cast<std::size_t>(std::count(path.begin(), path.end(), '/')) >= MaxNestingDepth) {
    throw NestingTooDeep();
  }
  const Json* node = &document;  // null once the walk is past what exists
  std::size_t pos = 1;
  while (pos <= path.size()) {
    const std::string token = NextToken(path, pos);
    if (node == nullptr || node->is_null()) {
      // Created from here on: a digit token makes a new array of index + 1.
      if (GrowsTooMuch(token, 0)) throw ArrayGrowthTooLarge(token);
      node = nullptr;
    } else if (node->is_array()) {
      if (GrowsTooMuch(token, node->size())) throw ArrayGrowthTooLarge(token);
      const bool inside = IsIndex(token) && token.size() <= 18 && std::stoull(token) < node->size();
      node = inside ? &(*node)[std::stoull(token)] : nullptr;
    } else if (node->is_object()) {
      const auto it = node->find(token);
      node = it == node->end() ? nullptr : &*it;
    } else {
      return;  // the walk itself reports a primitive in the way
    }
  }
}
