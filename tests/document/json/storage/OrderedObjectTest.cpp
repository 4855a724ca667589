// The document's object storage must behave exactly like the library's
// insertion-ordered objects (order, first-equal-name lookup, texts, error
// messages) while moving, never copying, members when an object grows.
#include <functional>
#include <iterator>
#include <string>
#include <string_view>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "document/json/Json.h"

using namespace quorvel;

namespace {

using Ours = Json;
using Library = nlohmann::ordered_json;

// Runs `step` on a document of each type parsed from `text`; the outcome is
// the document's text afterwards, or the message of the exception thrown.
template <class Json>
std::string Outcome(const std::string& text, const std::function<void(Json&)>& step) {
  Json document = Json::parse(text);
  try {
    step(document);
    return "ok " + std::string(document.dump());
  } catch (const nlohmann::json::exception& e) {
    return std::string("error ") + e.what() + " / " + std::string(document.dump());
  }
}

struct Step {
  const char* name;
  const char* text;
  std::function<void(Ours&)> ours;
  std::function<void(Library&)> library;
};

// The same operation on either type.
#define BOTH(...) [](Ours& j) { __VA_ARGS__; }, [](Library& j) { __VA_ARGS__; }

TEST(OrderedObject, BehavesLikeTheLibrarysOrderedObjects) {
  const Step steps[] = {
      {"append keeps order", R"({"b":1,"a":2})", BOTH(j["c"] = 3)},
      {"write existing", R"({"b":1,"a":2})", BOTH(j["b"] = "x")},
      {"erase middle", R"({"a":1,"b":2,"c":3})", BOTH(j.erase("b"))},
      {"erase missing", R"({"a":1})", BOTH(j.erase("zz"))},
      {"erase by iterator", R"({"a":1,"b":2,"c":3})", BOTH(j.erase(j.begin()))},
      {"pointer walk creates", R"({"a":{}})", BOTH(j[typename std::decay_t<decltype(j)>::json_pointer("/a/b/0/c")] = 1)},
      {"at missing key", R"({"a":1})", BOTH(j.at("nope"))},
      {"operator[] on array", R"([1])", BOTH(j["k"] = 1)},
      {"operator[] on string", R"("s")", BOTH(j["k"] = 1)},
      {"const operator[]", R"({"a":1})", BOTH(static_cast<const std::decay_t<decltype(j)>&>(j)["a"].dump())},
      {"contains and count", R"({"a":1})", BOTH(j["has"] = j.contains("a") && j.count("a") == 1 && !j.contains("b"))},
      {"insert copies members", R"({"a":1,"b":{"x":[1,2]}})", BOTH(j.insert(j.begin(), j.end()); j["n"] = j.size())},
      {"update", R"({"a":1,"b":2})", BOTH(j.update(std::decay_t<decltype(j)>::parse(R"({"b":9,"c":3})")))},
      {"emplace existing", R"({"a":1})", BOTH(j.emplace("a", 5); j.emplace("z", 6))},
      {"initializer list", R"(null)", BOTH(j = {{"z", 1}, {"a", {1, 2}}, {"z", 3}})},
      {"type name and kinds", R"({"a":[],"b":{},"c":"é😀"})", BOTH(j["t"] = std::string(j.type_name()) + j["b"].type_name())},
      {"compare", R"({"a":1,"b":2})", BOTH(j["eq"] = (j == std::decay_t<decltype(j)>::parse(R"({"a":1,"b":2})")))},
      {"items in order", R"({"z":1,"a":2,"m":3})", BOTH(std::string k; for (const auto& i : j.items()) k += i.key(); j["keys"] = k)},
      {"duplicate names in text", R"({"a":1,"b":2,"a":3})", BOTH(j["n"] = j.size())},
  };
  ASSERT_EQ(std::size(steps), 19u);
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(Outcome<Ours>(s.text, s.ours), Outcome<Library>(s.text, s.library));
  }
}

TEST(OrderedObject, DumpsTheSameTextAtEveryIndent) {
  const std::string text = R"({"z":{"b":[1,2.5,"x\u00e9",null,true],"a":{}},"a":[],"":-0.0,"e":1e300})";
  for (const int indent : {-1, 0, 2, 4}) {
    SCOPED_TRACE(indent);
    EXPECT_EQ(std::string(Ours::parse(text).dump(indent)), Library::parse(text).dump(indent));
  }
}

// A member's subtree must stay where it is while its object grows or
// closes a gap: the strings' own storage is never copied.
TEST(OrderedObject, GrowingAnObjectMovesItsMembers) {
  Ours document = Ours::object();
  document["big"] = std::string(100000, 'x');
  const char* before = document["big"].get_ref<const Ours::string_t&>().data();
  for (int i = 0; i < 1000; ++i) document[std::string_view("k" + std::to_string(i))] = i;  // by operator[]
  document.emplace("e", 1);                                                                // by emplace
  document[Ours::json_pointer("/p/q")] = 1;                                                // by a walk
  Ours parsed = Ours::parse(R"({"x":1})");
  document.update(parsed);
  document.erase("k0");
  document.erase(std::next(document.begin()));
  EXPECT_EQ(document["big"].get_ref<const Ours::string_t&>().data(), before);
  EXPECT_EQ(document.begin().key(), "big");
  EXPECT_EQ(document.size(), 1000u + 1 + 1 + 1 + 1 - 2);
}

}  // namespace
