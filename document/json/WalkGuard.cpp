#include "document/json/WalkGuard.h"

#include <algorithm>
#include <limits>

#include "document/json/Limits.h"

namespace {

using Json = Extension::Json;

bool AllDigits(const std::string& token) {
  return std::all_of(token.begin(), token.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The elements the walk still may add, and the running account of them.
class GrowthBudget {
 public:
  void Spend(std::uint64_t elements, const std::string& token) {
    if (elements > MaxArrayGrowth) throw ArrayGrowthTooLarge(token, ArrayGrowthTooLarge::Reach::OneStep);
    if (elements > MaxArrayGrowth - spent) throw ArrayGrowthTooLarge(token, ArrayGrowthTooLarge::Reach::WholeWalk);
    spent += elements;
  }

 private:
  std::uint64_t spent = 0;
};

}  // namespace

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

ArrayToken ReadArrayToken(const std::string& token) {
  if (token == "-") return {ArrayToken::Kind::Append, 0};
  const bool index = !token.empty() && AllDigits(token) && (token[0] != '0' || token.size() == 1);
  if (!index) return {ArrayToken::Kind::Refused, 0};
  // The library reads the index as an unsigned long long and refuses one of
  // size_type's maximum and above: 2^64 - 1 on 64 bits. The same bound is
  // kept on 32 bits, where every index from 2^32 - 1 on is past the growth
  // limit anyway.
  constexpr std::uint64_t refusedFrom = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t value = 0;
  for (const char c : token) {
    const auto digit = static_cast<std::uint64_t>(c - '0');
    if (value > (refusedFrom - digit) / 10) return {ArrayToken::Kind::Refused, 0};
    value = value * 10 + digit;
  }
  if (value >= refusedFrom) return {ArrayToken::Kind::Refused, 0};
  return {ArrayToken::Kind::Index, value};
}

void CheckPointerText(const std::string& path) {
  if (path.empty()) return;
  // The library's parse error 107, which names the text.
  if (path[0] != '/') static_cast<void>(Extension::Pointer(path));
  for (std::size_t i = path.find('~'); i != std::string::npos; i = path.find('~', i + 1)) {
    if (i + 1 == path.size() || (path[i + 1] != '0' && path[i + 1] != '1')) {
      // The library's parse error 108, whose text names nothing of the path.
      static_cast<void>(Extension::Pointer("/~"));
    }
  }
  // One token per "/". A walk creates at most one level per token and the
  // value stored at its end needs one more.
  if (static_cast<std::size_t>(std::count(path.begin(), path.end(), '/')) >= MaxNestingDepth) {
    throw NestingTooDeep();
  }
}

Extension::Pointer GuardedPointer(const std::string& path) {
  CheckPointerText(path);
  return Extension::Pointer(path);
}

void CheckWalk(const Json& document, const std::string& path) {
  GrowthBudget budget;
  const Json* node = &document;  // null once the walk is past what exists: a null it creates
  std::size_t pos = 1;
  while (pos <= path.size()) {
    const std::string token = NextToken(path, pos);
    std::size_t size = 0;  // of the array the token is met on
    if (node == nullptr || node->is_null()) {
      // A null becomes an array before a token of digits only (the empty
      // token too) or "-", and an object before any other.
      if (!AllDigits(token) && token != "-") {
        node = nullptr;
        continue;
      }
    } else if (node->is_object()) {
      const auto it = node->find(token);
      node = it == node->end() ? nullptr : &*it;
      continue;
    } else if (node->is_array()) {
      size = node->size();
    } else {
      return;  // a primitive in the way: the library's out-of-range error 404
    }
    const ArrayToken step = ReadArrayToken(token);
    if (step.kind == ArrayToken::Kind::Refused) return;  // the library's own error
    if (step.kind == ArrayToken::Kind::Index && step.index < size) {
      node = &(*node)[static_cast<std::size_t>(step.index)];
      continue;
    }
    budget.Spend(step.kind == ArrayToken::Kind::Append ? 1 : step.index - size + 1, token);
    node = nullptr;
  }
}
