#pragma once
// The texts the figures work on.
#include <cstddef>
#include <string>

namespace bench {

// A file of the JSON samples in tests/data/json (twitter, citm_catalog,
// canada); empty when it cannot be read.
std::string CorpusText(const std::string& name);
// Where that file is.
std::string CorpusPath(const std::string& name);

// A game save of at least `bytes` bytes: players with nested inventories,
// quests and positions, texts with accented letters and emoji.
std::string GeneratedSave(std::size_t bytes);

// A save of the same size with more numbers and booleans per record, fewer
// texts: a table of players with counters, stats, scores and flags.
std::string GeneratedTallySave(std::size_t bytes);

// One object of `members` members "k0".."k<n-1>" with short text values.
std::string ObjectOfMembers(std::size_t members);

// An object nested `depth` levels deep under the names "a": {"a":{"a":...}}
// whose innermost object holds "name": "Sir Galahad"; and the path of
// `depth` tokens that reaches it.
std::string NestedObject(std::size_t depth);
std::string NestedPath(std::size_t depth);

}  // namespace bench
