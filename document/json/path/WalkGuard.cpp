#include "document/json/path/WalkGuard.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "document/json/Limits.h"
#include "document/json/path/PathTokens.h"

namespace quorvel {

namespace {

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

void CheckPointerText(const std::string& path) {
  if (path.empty()) return;
  // The library's parse error 107, which names the text.
  if (path[0] != '/') static_cast<void>(JsonPointer(JsonString(path)));
  for (std::size_t i = path.find('~'); i != std::string::npos; i = path.find('~', i + 1)) {
    if (i + 1 == path.size() || (path[i + 1] != '0' && path[i + 1] != '1')) {
      // The library's parse error 108, whose text names nothing of the path.
      static_cast<void>(JsonPointer("/~"));
    }
  }
  // One token per "/". A walk creates at most one level per token and the
  // value stored at its end needs one more.
  if (static_cast<std::size_t>(std::count(path.begin(), path.end(), '/')) >= MaxNestingDepth) {
    throw NestingTooDeep();
  }
}

JsonPointer GuardedPointer(const std::string& path) {
  CheckPointerText(path);
  return JsonPointer(JsonString(path));
}

void CheckWalk(Json& document, const std::string& path, WalkUndo& undo) {
  GrowthBudget budget;
  Json* node = &document;  // null once the walk is past what exists: a null it creates
  for (PathTokens tokens(path); !tokens.Done();) {
    const std::string token = tokens.Next();
    std::size_t size = 0;  // of the array the token is met on
    if (node == nullptr || node->is_null()) {
      if (node != nullptr) undo.Note(*node);
      // A null becomes an array before a token of digits only (the empty
      // token too) or "-", and an object before any other.
      if (!AllDigits(token) && token != "-") {
        node = nullptr;
        continue;
      }
    } else if (node->is_object()) {
      const auto it = node->find(std::string_view(token));
      if (it == node->end()) undo.Note(*node);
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
    if (node != nullptr) undo.Note(*node);
    node = nullptr;
  }
}

}  // namespace quorvel
