// Objects large enough to carry a name index must behave exactly like the
// library's insertion-ordered objects, which always scan: every scenario
// below runs on a document of each type and compares the texts and every
// lookup after each step.
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "document/json/read/DocumentParser.h"
#include "document/json/Json.h"

using namespace quorvel;

namespace {

using Library = nlohmann::ordered_json;
constexpr std::size_t IndexFrom = Json::object_t::IndexFrom;

std::string Name(std::size_t i) { return "m" + std::to_string(i); }

// Every name the object holds, plus some it does not, is found at the
// same position in both, with the same value.
void ExpectSameLookups(const Json& ours, const Library& library) {
  ASSERT_EQ(std::string(ours.dump()), library.dump());
  if (!ours.is_object()) return;
  std::vector<std::string> names = {"", "absent", Name(100000), std::string("m1\0", 3)};
  for (auto it = library.begin(); it != library.end(); ++it) names.push_back(it.key());
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const auto found = ours.find(std::string_view(name));
    const auto expected = library.find(name);
    ASSERT_EQ(std::distance(ours.begin(), found), std::distance(library.begin(), expected));
    ASSERT_EQ(ours.count(std::string_view(name)), library.count(name));
    if (expected != library.end()) {
      ASSERT_EQ(std::string(found->dump()), expected->dump());
    }
  }
}

template <class J>
void Fill(J& j, std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to; ++i) j[std::string_view(Name(i))] = i;
}

struct Scenario {
  const char* name;
  std::function<void(Json&)> ours;
  std::function<void(Library&)> library;
};

#define BOTH(...) [](Json& j) { __VA_ARGS__; }, [](Library& j) { __VA_ARGS__; }

TEST(LargeObject, BehavesLikeTheLibraryAcrossTheIndexThreshold) {
  const Scenario scenarios[] = {
      {"grow past the threshold", BOTH(Fill(j, 0, IndexFrom * 3))},
      {"grow then shrink below it", BOTH(Fill(j, 0, IndexFrom * 3); for (std::size_t i = 0; i < IndexFrom * 3 - 2; ++i) j.erase(std::string_view(Name(i))))},
      {"shrink below then grow again", BOTH(Fill(j, 0, IndexFrom * 2); for (std::size_t i = 3; i < IndexFrom * 2; ++i) j.erase(std::string_view(Name(i))); Fill(j, 50, 90))},
      {"erase from the front", BOTH(Fill(j, 0, 100); for (std::size_t i = 0; i < 70; ++i) j.erase(std::string_view(Name(i))))},
      {"grow through several index sizes, erase scattered, refill", BOTH(Fill(j, 0, 3000); for (std::size_t i = 7; i < 3000; i += 3) j.erase(std::string_view(Name(i))); Fill(j, 2990, 3100))},
      {"erase from the back", BOTH(Fill(j, 0, 100); for (std::size_t i = 99; i > 30; --i) j.erase(std::string_view(Name(i))))},
      {"erase in the middle, both halves", BOTH(Fill(j, 0, 100); for (std::size_t i : {10, 90, 49, 50, 51, 1, 98}) j.erase(std::string_view(Name(i))))},
      {"erase by iterator, from the front", BOTH(Fill(j, 0, 60); for (int i = 0; i < 40; ++i) j.erase(j.begin()))},
      {"erase by iterator keeps walking", BOTH(Fill(j, 0, 60); for (auto it = j.begin(); it != j.end();) it = it.value().template get<int>() % 3 ? j.erase(it) : std::next(it))},
      {"erase a range", BOTH(Fill(j, 0, 60); j.erase(std::next(j.begin(), 5), std::next(j.begin(), 40)); j["after"] = 1)},
      {"erase then write the name again", BOTH(Fill(j, 0, 40); j.erase(std::string_view(Name(3))); j[std::string_view(Name(3))] = "back at the end")},
      {"erase in order down to empty, then refill", BOTH(Fill(j, 0, 80); for (std::size_t i = 0; i < 80; ++i) j.erase(std::string_view(Name(i))); Fill(j, 0, 20))},
      {"clear an indexed object", BOTH(Fill(j, 0, 40); j.clear(); Fill(j, 5, 8))},
      {"emplace existing and new", BOTH(Fill(j, 0, 40); j.emplace(std::string_view(Name(7)), "no"); j.emplace("new", "yes"))},
      {"update from a large object", BOTH(Fill(j, 0, 20); auto other = j; Fill(other, 10, 60); j.update(other))},
      {"insert a range of members", BOTH(auto other = std::decay_t<decltype(j)>::object(); Fill(other, 0, 50); Fill(j, 40, 45); j.insert(other.begin(), other.end()))},
      {"assign a subtree, then its own member", BOTH(Fill(j, 0, 30); j["sub"] = j; j = j["sub"]; j.erase(std::string_view(Name(0))))},
      {"pointer walk creates in a large object", BOTH(Fill(j, 0, 30); j[typename std::decay_t<decltype(j)>::json_pointer("/m5x/a")] = 1)},
  };
  for (const Scenario& s : scenarios) {
    SCOPED_TRACE(s.name);
    Json ours = Json::object();
    Library library = Library::object();
    s.ours(ours);
    s.library(library);
    ExpectSameLookups(ours, library);
  }
}

// A copy, a moved-to object and a swapped one each answer for their own
// members afterwards; mutating one side leaves the other as it was.
TEST(LargeObject, CopiesMovesAndSwapsKeepEachSideConsistent) {
  Json original = Json::object();
  Library expected = Library::object();
  Fill(original, 0, 50);
  Fill(expected, 0, 50);
  ASSERT_TRUE(original.contains(std::string_view(Name(49))));  // indexed now

  Json copy = original;
  Library expectedCopy = expected;
  copy.erase(std::string_view(Name(0)));
  expectedCopy.erase(Name(0));
  copy["late"] = 1;
  expectedCopy["late"] = 1;
  original.erase(std::string_view(Name(25)));
  expected.erase(Name(25));
  ExpectSameLookups(copy, expectedCopy);
  ExpectSameLookups(original, expected);

  Json moved = std::move(copy);
  ExpectSameLookups(moved, expectedCopy);
  copy = Json::object();
  copy["x"] = 1;
  EXPECT_EQ(std::string(copy.dump()), R"({"x":1})");

  moved.swap(original);
  ExpectSameLookups(moved, expected);
  ExpectSameLookups(original, expectedCopy);

  Json::object_t& members = original.get_ref<Json::object_t&>();
  Json::object_t other = members;
  swap(members, other);
  ExpectSameLookups(original, expectedCopy);
  original.erase(std::string_view(Name(1)));
  expectedCopy.erase(Name(1));
  ExpectSameLookups(original, expectedCopy);
}

// Objects held by an array move with its storage as it grows.
TEST(LargeObject, ObjectsInsideAGrowingArrayStayConsistent) {
  Json ours = Json::array();
  Library library = Library::array();
  for (int round = 0; round < 40; ++round) {
    ours.insert(ours.begin(), Json::object());
    library.insert(library.begin(), Library::object());
    for (std::size_t k = 0; k < ours.size(); ++k) {
      ours[k][std::string_view(Name(round))] = round;
      library[k][Name(round)] = round;
    }
    ours[ours.size() / 2].erase(std::string_view(Name(round / 2)));
    library[library.size() / 2].erase(Name(round / 2));
  }
  for (std::size_t k = 0; k < ours.size(); ++k) ExpectSameLookups(ours[k], library[k]);
}

// Duplicate names only come from constructing the storage from a range or
// a list; the first one wins, and erasing it uncovers the next.
TEST(LargeObject, TheFirstOfDuplicateNamesWins) {
  Json::object_t ourMembers;
  Library::object_t libraryMembers;
  for (int i = 0; i < 60; ++i) {
    ourMembers.emplace_back(Name(static_cast<std::size_t>(i % 20)), i);
    libraryMembers.emplace_back(Name(static_cast<std::size_t>(i % 20)), i);
  }
  Json ours(Json::object_t(ourMembers.begin(), ourMembers.end()));
  Library library(Library::object_t(libraryMembers.begin(), libraryMembers.end()));
  ExpectSameLookups(ours, library);
  for (std::size_t i : {0, 5, 0, 19, 5}) {
    SCOPED_TRACE(i);
    ours.erase(std::string_view(Name(i)));
    library.erase(Name(i));
    ExpectSameLookups(ours, library);
  }
}

// The parser appends members through the positional interface; lookups
// index them afterwards, also members appended after a first lookup.
TEST(LargeObject, MembersAppendedPositionallyAreFound) {
  std::string text = "{";
  for (std::size_t i = 0; i < 200; ++i) text += "\"" + Name(i % 150) + "\":" + std::to_string(i) + ",";
  text.back() = '}';
  Json ours = ParseDocument(text);
  Library library = Library::parse(text);
  ExpectSameLookups(ours, library);

  auto& members = ours.get_ref<Json::object_t&>();
  for (std::size_t i = 150; i < 170; ++i) members.emplace_back(Name(i), i);
  for (std::size_t i = 150; i < 170; ++i) library[Name(i)] = i;
  ExpectSameLookups(ours, library);
  ours.erase(std::string_view(Name(160)));
  library.erase(Name(160));
  ExpectSameLookups(ours, library);
}

// Small objects, most of a game's data, carry no index: the storage costs
// one pointer beyond its vector, and nothing on the heap.
TEST(LargeObject, SmallObjectsCarryNoIndex) {
  // The members' storage (a pointer, 32-bit size and capacity) and the index pointer.
  EXPECT_EQ(sizeof(Json::object_t), 2 * sizeof(void*) + 2 * sizeof(std::uint32_t));
  Json document = Json::object();
  Fill(document, 0, IndexFrom - 1);
  const auto& members = document.get_ref<const Json::object_t&>();
  EXPECT_TRUE(document.contains(std::string_view(Name(3))));
  EXPECT_FALSE(members.Indexed());
  EXPECT_EQ(members.IndexBytes(), 0u);
  document["one more"] = 1;
  EXPECT_TRUE(document.contains(std::string_view(Name(3))));
  EXPECT_TRUE(members.Indexed());
  for (std::size_t i = 0; i < IndexFrom - Json::object_t::IndexUntil + 1; ++i) document.erase(std::string_view(Name(i)));
  EXPECT_FALSE(members.Indexed());
  EXPECT_EQ(members.IndexBytes(), 0u);
}

}  // namespace
