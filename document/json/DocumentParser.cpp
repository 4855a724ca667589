#include "document/json/DocumentParser.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "document/json/Limits.h"

namespace quorvel {

namespace {

// Open-addressing index of an object's member positions, keyed by name.
// Positions survive the member vector's reallocation; names are compared
// against the members themselves.
class NameIndex {
 public:
  // The position of `name` in `members`, or -1 after recording `next` as its
  // position when it is new.
  template <class Members>
  std::int64_t FindOrAdd(const Members& members, std::string_view name, std::uint32_t next) {
    if ((count + 1) * 4 > slots.size() * 3) Grow(members);
    const std::size_t mask = slots.size() - 1;
    for (std::size_t i = Hash(name) & mask;; i = (i + 1) & mask) {
      const std::uint32_t slot = slots[i];
      if (slot == Empty) {
        slots[i] = next;
        ++count;
        return -1;
      }
      if (std::string_view(members[slot].first) == name) return slot;
    }
  }

 private:
  static constexpr std::uint32_t Empty = UINT32_MAX;
  static std::size_t Hash(std::string_view s) { return std::hash<std::string_view>{}(s); }

  template <class Members>
  void Grow(const Members& members) {
    std::vector<std::uint32_t> old = std::move(slots);
    slots.assign(old.empty() ? 16 : old.size() * 2, Empty);
    const std::size_t mask = slots.size() - 1;
    for (std::uint32_t pos : old) {
      if (pos == Empty) continue;
      std::size_t i = Hash(members[pos].first) & mask;
      while (slots[i] != Empty) i = (i + 1) & mask;
      slots[i] = pos;
    }
  }

  std::vector<std::uint32_t> slots;
  std::size_t count = 0;
};

// Objects with few members are searched directly; the index is built once
// an object grows past this many.
constexpr std::size_t IndexFrom = 16;

class DocumentBuilder {
 public:
  explicit DocumentBuilder(Json& target) : root(target) {}

  bool null() { return Value(nullptr); }
  bool boolean(bool v) { return Value(v); }
  bool number_integer(Json::number_integer_t v) { return Value(v); }
  bool number_unsigned(Json::number_unsigned_t v) { return Value(v); }
  bool number_float(Json::number_float_t v, const Json::string_t&) { return Value(v); }
  bool string(Json::string_t& v) { return Value(std::move(v)); }
  bool binary(Json::binary_t& v) { return Value(std::move(v)); }

  bool start_object(std::size_t) { return Open(Json::value_t::object); }
  bool start_array(std::size_t) { return Open(Json::value_t::array); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }

  bool key(Json::string_t& name) {
    Frame& frame = stack.back();
    // The member storage is a vector underneath: index it by position.
    Json::object_t::Container& members = frame.node->get_ref<Json::object_t&>();
    std::int64_t found = -1;
    if (!frame.indexed && members.size() < IndexFrom) {
      for (std::size_t i = 0; i < members.size() && found < 0; ++i) {
        if (members[i].first == name) found = static_cast<std::int64_t>(i);
      }
    } else {
      if (!frame.indexed) {
        for (std::size_t i = 0; i < members.size(); ++i) {
          frame.index.FindOrAdd(members, members[i].first, static_cast<std::uint32_t>(i));
        }
        frame.indexed = true;
      }
      found = frame.index.FindOrAdd(members, name, static_cast<std::uint32_t>(members.size()));
    }
    if (found >= 0) {
      member = &members[static_cast<std::size_t>(found)].second;
    } else {
      members.emplace_back(std::move(name), nullptr);
      member = &members.back().second;
    }
    return true;
  }

  template <class Exception>
  bool parse_error(std::size_t, const std::string&, const Exception& ex) {
    throw ex;
  }

 private:
  struct Frame {
    Json* node;
    NameIndex index;  // built once the object grows large
    bool indexed = false;
  };

  template <class V>
  Json* Place(V&& v) {
    if (stack.empty()) {
      root = Json(std::forward<V>(v));
      return &root;
    }
    Json& parent = *stack.back().node;
    if (parent.is_array()) {
      auto& elements = parent.get_ref<Json::array_t&>();
      elements.emplace_back(std::forward<V>(v));
      return &elements.back();
    }
    *member = Json(std::forward<V>(v));
    return member;
  }

  template <class V>
  bool Value(V&& v) {
    Place(std::forward<V>(v));
    return true;
  }

  bool Open(Json::value_t kind) {
    if (stack.size() >= MaxNestingDepth) throw NestingTooDeep();
    stack.push_back(Frame{Place(kind), {}, false});
    return true;
  }

  bool Close() {
    stack.pop_back();
    return true;
  }

  Json& root;
  std::vector<Frame> stack;
  Json* member = nullptr;
};

}  // namespace

Json ParseDocument(const std::string& text) {
  Json result;
  DocumentBuilder builder(result);
  Json::sax_parse(text, &builder, nlohmann::detail::input_format_t::json, true, false);
  return result;
}

}  // namespace quorvel
