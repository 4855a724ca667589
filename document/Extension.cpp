#include "document/Extension.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <new>

#include "document/Int64Bound.h"
#include "document/json/Limits.h"
#include "document/json/storage/NestingDepth.h"
#include "document/json/path/MemberPath.h"
#include "document/json/storage/ReleaseTree.h"
#include "document/json/path/WalkGuard.h"

namespace quorvel {

// lastError keeps room for a report of memory running out from the start:
// its texts only ever replace each other, which never gives room back.
Extension::Extension(void* /*editData*/, Oskel::HostRef wrapper) : Runtime(wrapper) {
  lastError.reserve(OutOfMemoryRoom);
}

bool Extension::SetError(const std::string& text) {
  lastError = text;
  Raise(Raised::OnError);
  return false;
}

bool Extension::ReportOutOfMemory(const char* activity) {
  char text[OutOfMemoryRoom];
  const int length = std::snprintf(text, sizeof text, "%s%s", OutOfMemoryLead, activity);
  const std::size_t written = length < 0 ? 0 : std::min(static_cast<std::size_t>(length), sizeof text - 1);
  lastError.assign(text, std::min(written, lastError.capacity()));
  Raise(Raised::OnError);
  return false;
}

JsonString Extension::CurrentPathString() const {
  // json_pointer::to_string escapes "~" as "~0" and "/" as "~1" per token.
  return currentPath.to_string();
}

const char* Extension::CurrentPathText() {
  return Runtime.CopyString(CurrentPathString().c_str());
}

Extension::Json& Extension::ResolvePath(std::string_view path) {
  WalkUndo undo;
  return ResolvePath(path, undo);
}

Extension::Json& Extension::ResolvePath(std::string_view path, WalkUndo& undo) {
  // Where the path names existing members only, the creating walk would
  // create nothing and throw nothing: take its destination directly.
  if (Json* existing = ExistingMember(document, path)) return *existing;
  // A malformed or too deep path, or one that would grow arrays too far, is
  // refused before anything is created.
  const std::string text(path);
  const Pointer pointer = GuardedPointer(text);
  CheckWalk(document, text, undo);
  try {
    return document[pointer];
  } catch (const std::bad_alloc&) {
    undo.Restore();  // memory ran out half-way: nothing of the walk stays
    throw;
  }
}

namespace {

constexpr char DuplicateName[] = "Error: A duplicate object name has been detected";

// The library's member for writing, given `value`: a null becomes an object
// holding just that member, an object gets it appended, any other kind
// gives the library's type error. A null is replaced by a whole object, so
// memory that runs out leaves it null rather than an object without the
// member.
void StoreMember(Json& target, std::string_view key, Json& value) {
  if (!target.is_null()) {
    target[key] = std::move(value);
    return;
  }
  Json object = Json::object();
  object.get_ref<Json::object_t&>().emplace_back(JsonString(key), std::move(value));
  target = std::move(object);
}

// The library's insert at the end of an array, but moving the value in:
// the library's insert copies it, and a copy of a subtree that runs out of
// memory half-way frees the part made in the library's teardown.
void AppendElement(Json& array, Json& value) { array.get_ref<Json::array_t&>().push_back(std::move(value)); }

}  // namespace

// The order: the creating walk, then the duplicate test, then the value's
// depth. Where the walk may create, the path is walked three times, once
// each to test for a duplicate, to tell an array from an object and to
// insert, and each walk does what the library's creating walk does. That is
// the insert's fixed behaviour, not an oversight: a walk that creates or
// appends does so every time, so an insert of "k" at "/list/-" into an empty
// list gives [null,null,{"k":...}], and a single walk would change such
// documents. A path of existing members creates nothing at any walk and
// nothing runs between the walks, so all three land on the same place: it
// is walked once, and an object is searched for the name once.
//
// Memory that runs out takes back all the insert did: the walks' additions
// (all below the place the first walk starts to create) and the value,
// which is freed from its leaves up.
void Extension::InsertValue(std::string_view path, std::string_view key, OwnedTree held) {
  Json& value = held.value;
  WalkUndo undo;
  // The path has fewer tokens than the limit (the walk checked it); the
  // value goes one level below its end. A path has no more tokens than
  // bytes, so a short one needs no count.
  const auto tooDeep = [&] {
    const std::size_t below = 1 + NestingDepth(value);
    if (path.size() + below <= MaxNestingDepth) return false;
    const auto tokens = static_cast<std::size_t>(std::count(path.begin(), path.end(), '/'));
    return tokens + below > MaxNestingDepth;
  };
  try {
    if (Json* existing = ExistingMember(document, path)) {
      Json& target = *existing;
      auto* members = target.get_ptr<Json::object_t*>();
      if (members != nullptr) {
        // Within the depth limit the search for a duplicate and the append
        // (a new name goes to the end) are one step; past it, a duplicate
        // is still reported first.
        if (!tooDeep()) {
          if (!members->emplace(key, std::move(value)).second) SetError(DuplicateName);
          return;
        }
        if (members->find(key) != members->end()) {
          SetError(DuplicateName);
          return;
        }
        throw NestingTooDeep();
      }
      if (tooDeep()) throw NestingTooDeep();
      if (target.is_array()) {
        AppendElement(target, value);
      } else {
        StoreMember(target, key, value);
      }
      return;
    }
    {
      Json& node = ResolvePath(path, undo);
      if (node.is_object() && node.contains(key)) {
        SetError(DuplicateName);
        return;
      }
    }
    if (tooDeep()) throw NestingTooDeep();
    const bool isArray = ResolvePath(path, undo).is_array();
    Json& target = ResolvePath(path, undo);
    if (isArray) {
      AppendElement(target, value);
    } else {
      StoreMember(target, key, value);
    }
  } catch (const Json::exception& e) {
    SetError(std::string("Error: ") + e.what());
  } catch (const std::bad_alloc&) {
    undo.Restore();
    throw;
  }
}

Extension::Json Extension::NumberFromFloat(float f) {
  if (f != std::floor(f)) return Json(static_cast<double>(f));  // fractions and NaN
  // Integral. Within 32 bits this is the truncation to a signed 32-bit
  // integer; beyond, the exact value as a 64-bit integer while one holds it.
  // The infinities, and magnitudes of 2^63 and more, stay floating-point.
  if (f >= -Int64Bound && f < Int64Bound) return Json(static_cast<std::int64_t>(f));
  return Json(static_cast<double>(f));
}

}  // namespace quorvel
