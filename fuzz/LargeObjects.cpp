// The document's object storage, indexed once an object is large, against
// the library's insertion-ordered objects, which always scan: the input
// drives the same operations on a few documents of each kind (member
// writes, emplaces, erases by name, position and range, copies, moves,
// swaps, assignments of whole subtrees, parses, objects inside growing
// arrays, constructions that keep duplicate names) and after each one the
// two must agree on every lookup result and on the text of every document.

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "document/json/read/DocumentParser.h"
#include "document/json/Json.h"
#include "fuzz/ByteSource.h"
#include "fuzz/Harnesses.h"

using namespace quorvel;

namespace quorvel::fuzzing {

namespace {

using Reference = nlohmann::ordered_json;
constexpr std::size_t Documents = 3;
constexpr int MaxSteps = 200;

enum class Step : unsigned {
  Write, Emplace, EraseByName, EraseAtPosition, EraseRange, Bulk, Copy, Move, Swap, AssignSubtree,
  AssignSelfMember, Parse, InsideArray, WithDuplicates, Clear, Update, Count
};

// Names from a small set, so that writes meet existing members; some are
// alike up to an embedded NUL or differ in length only.
std::string Name(ByteSource& in) {
  const unsigned pick = in.Byte();
  switch (pick % 8) {
    case 0: return "";
    case 1: return std::string("a\0b", 3);
    case 2: return "a";
    case 3: return std::string(1 + pick % 40, 'x');
    default: return "k" + std::to_string(pick % 96);
  }
}

// Runs `step` on our document and on the reference one; both must throw
// the same exception text or neither.
template <class Ours, class Theirs>
void Both(Ours&& ours, Theirs&& theirs) {
  std::string ourError, theirError;
  try {
    ours();
  } catch (const nlohmann::json::exception& e) {
    ourError = e.what();
  }
  try {
    theirs();
  } catch (const nlohmann::json::exception& e) {
    theirError = e.what();
  }
  if (ourError != theirError) Fail("an operation fails differently", (ourError + "\n" + theirError).c_str());
}

struct Pair {
  Json ours = Json::object();
  Reference theirs = Reference::object();

  // The object a step works on: the document, or its member "sub" when
  // that is an object.
  std::pair<Json*, Reference*> Target(bool sub) {
    if (sub && ours.is_object() && ours.contains("sub") && ours["sub"].is_object()) return {&ours["sub"], &theirs["sub"]};
    return {&ours, &theirs};
  }
};

void CompareLookups(Json& ours, Reference& theirs, const std::string& name) {
  if (ours.is_object() != theirs.is_object()) Fail("the kinds differ", name.c_str());
  if (!ours.is_object()) return;
  const std::string_view key(name);
  const auto found = ours.find(key);
  const auto expected = theirs.find(name);
  const bool present = found != ours.end();
  if (present != (expected != theirs.end())) Fail("find differs", name.c_str());
  if (present) {
    if (std::string_view(found->dump()) != expected->dump()) Fail("find gives another member", name.c_str());
    if (std::distance(ours.begin(), found) != std::distance(theirs.begin(), expected)) Fail("find gives another position", name.c_str());
  }
  if (ours.count(key) != theirs.count(name) || ours.contains(key) != theirs.contains(name)) Fail("count differs", name.c_str());
  const Json& constOurs = ours;
  const bool atFound = constOurs.get_ref<const Json::object_t&>().count(key) == 1;
  if (atFound != present) Fail("the storage's count differs", name.c_str());
  if (present && std::string_view(constOurs.at(key).dump()) != theirs.at(name).dump()) Fail("at differs", name.c_str());
}

void Compare(Pair& pair, ByteSource& in) {
  const std::string ourText(pair.ours.dump());
  if (ourText != pair.theirs.dump()) Fail("the documents differ", (ourText + "\n" + pair.theirs.dump()).c_str());
  for (int i = 0; i < 3; ++i) CompareLookups(pair.ours, pair.theirs, Name(in));
  if (pair.ours.is_object()) {
    // Every member's name is found at the same position in both.
    for (auto it = pair.ours.begin(); it != pair.ours.end(); ++it) {
      const auto found = std::distance(pair.ours.begin(), pair.ours.find(it.key()));
      const auto expected = std::distance(pair.theirs.begin(), pair.theirs.find(std::string_view(it.key())));
      if (found != expected) Fail("a member is found at another position", it.key().c_str());
    }
  }
}

std::string ObjectText(ByteSource& in) {
  std::string text = "{";
  const unsigned members = in.Byte();
  for (unsigned i = 0; i < members; ++i) {
    if (i > 0) text += ',';
    text += Reference(Name(in)).dump() + ":" + std::to_string(i);
  }
  return text + "}";
}

void Run(std::array<Pair, Documents>& docs, ByteSource& in) {
  const auto step = static_cast<Step>(in.Pick(static_cast<unsigned>(Step::Count)));
  Pair& pair = docs[in.Pick(Documents)];
  Pair& other = docs[in.Pick(Documents)];
  auto [ours, theirs] = pair.Target(in.Byte() & 1);
  const int value = in.Byte();
  switch (step) {
    case Step::Write: {
      const std::string name = Name(in);
      Both([&, ours = ours] { (*ours)[std::string_view(name)] = value; }, [&, theirs = theirs] { (*theirs)[name] = value; });
      break;
    }
    case Step::Emplace: {
      const std::string name = Name(in);
      Both([&, ours = ours] { ours->emplace(std::string_view(name), value); }, [&, theirs = theirs] { theirs->emplace(name, value); });
      break;
    }
    case Step::EraseByName: {
      const std::string name = Name(in);
      Both([&, ours = ours] { (*ours)["erased"] = ours->erase(std::string_view(name)); }, [&, theirs = theirs] { (*theirs)["erased"] = theirs->erase(name); });
      break;
    }
    case Step::EraseAtPosition: {
      if (!ours->is_object() || ours->empty()) break;
      const auto at = static_cast<std::ptrdiff_t>(in.Raw<std::uint16_t>() % ours->size());
      const auto next = ours->erase(std::next(ours->begin(), at));
      const auto expected = theirs->erase(std::next(theirs->begin(), at));
      if (std::distance(ours->begin(), next) != std::distance(theirs->begin(), expected)) Fail("erase gives another position", nullptr);
      break;
    }
    case Step::EraseRange: {
      if (!ours->is_object() || ours->empty()) break;
      const auto first = static_cast<std::ptrdiff_t>(in.Raw<std::uint16_t>() % ours->size());
      const auto last = first + static_cast<std::ptrdiff_t>(in.Raw<std::uint16_t>() % (ours->size() - static_cast<std::size_t>(first) + 1));
      ours->erase(std::next(ours->begin(), first), std::next(ours->begin(), last));
      theirs->erase(std::next(theirs->begin(), first), std::next(theirs->begin(), last));
      break;
    }
    case Step::Bulk: {
      // Enough new members to cross the index threshold, maybe twice over.
      const unsigned count = in.Byte() % 64;
      const unsigned base = in.Byte();
      for (unsigned i = 0; i < count; ++i) {
        const std::string name = "b" + std::to_string(base + i);
        Both([&, ours = ours] { (*ours)[std::string_view(name)] = i; }, [&, theirs = theirs] { (*theirs)[name] = i; });
      }
      break;
    }
    case Step::Copy:
      pair.ours = other.ours;
      pair.theirs = other.theirs;
      break;
    case Step::Move:
      if (&pair == &other) break;
      pair.ours = std::move(other.ours);
      pair.theirs = std::move(other.theirs);
      other.ours = Json::object();
      other.theirs = Reference::object();
      break;
    case Step::Swap:
      pair.ours.swap(other.ours);
      pair.theirs.swap(other.theirs);
      break;
    case Step::AssignSubtree: {
      const std::string name = Name(in);
      const Json ourCopy = other.ours;
      const Reference theirCopy = other.theirs;
      Both([&, ours = ours] { (*ours)[std::string_view(name)] = ourCopy; }, [&, theirs = theirs] { (*theirs)[name] = theirCopy; });
      break;
    }
    case Step::AssignSelfMember: {
      // A document replaced by one of its own members.
      const std::string name = Name(in);
      if (pair.ours.is_object() && pair.ours.contains(std::string_view(name))) {
        pair.ours = pair.ours[std::string_view(name)];
        pair.theirs = pair.theirs[name];
      }
      break;
    }
    case Step::Parse: {
      const std::string text = ObjectText(in);
      pair.ours = (in.Byte() & 1) ? ParseDocument(text) : Json::parse(text);
      pair.theirs = Reference::parse(text);
      break;
    }
    case Step::InsideArray: {
      // The object moves with its array's storage; then it is written
      // through the array and taken back out.
      Json ourArray = Json::array();
      Reference theirArray = Reference::array();
      ourArray.push_back(std::move(pair.ours));
      theirArray.push_back(std::move(pair.theirs));
      const unsigned growth = in.Byte() % 40;
      for (unsigned i = 0; i < growth; ++i) {
        ourArray.insert(ourArray.begin(), Json(i));
        theirArray.insert(theirArray.begin(), Reference(i));
      }
      const std::string name = Name(in);
      Both([&] { ourArray.back()[std::string_view(name)] = value; }, [&] { theirArray.back()[name] = value; });
      pair.ours = std::move(ourArray.back());
      pair.theirs = std::move(theirArray.back());
      break;
    }
    case Step::WithDuplicates: {
      Json::object_t ourMembers;
      Reference::object_t theirMembers;
      const unsigned count = in.Byte() % 48;
      for (unsigned i = 0; i < count; ++i) {
        const std::string name = Name(in);
        ourMembers.emplace_back(name, i);
        theirMembers.emplace_back(name, i);
      }
      pair.ours = Json(Json::object_t(ourMembers.begin(), ourMembers.end()));
      pair.theirs = Reference(Reference::object_t(theirMembers.begin(), theirMembers.end()));
      break;
    }
    case Step::Clear:
      ours->clear();
      theirs->clear();
      break;
    case Step::Update: {
      if (!other.ours.is_object()) break;
      const Json ourCopy = other.ours;
      const Reference theirCopy = other.theirs;
      Both([&, ours = ours] { ours->update(ourCopy); }, [&, theirs = theirs] { theirs->update(theirCopy); });
      break;
    }
    case Step::Count:
      break;
  }
  Compare(pair, in);
}

}  // namespace

int LargeObjects(const std::uint8_t* data, std::size_t size) {
  ByteSource in(data, size);
  std::array<Pair, Documents> docs;
  for (int steps = 0; steps < MaxSteps && !in.Empty(); ++steps) Run(docs, in);
  for (Pair& pair : docs) Compare(pair, in);
  return 0;
}

}  // namespace quorvel::fuzzing
