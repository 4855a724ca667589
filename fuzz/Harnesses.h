#pragma once
// The fuzz harnesses over the headless runtime. Each takes one input and
// returns 0; a broken invariant prints what broke and aborts the process.
// The libFuzzer entry points (fuzz/*Main.cpp) and the corpus replay test
// (fuzz/CorpusReplayTest.cpp) call them.

#include <cstddef>
#include <cstdint>

namespace quorvel::fuzzing {

// The input, up to its first NUL byte, goes to action 58. When it parses,
// expression 34 (indent -1) must give a text that parses again into an
// equal document and dumps to the same text.
int ParseRoundTrip(const std::uint8_t* data, std::size_t size);

// The input drives a sequence of actions, conditions and expressions, with
// IDs over and beyond their ranges and generated paths, keys and values.
// Triggered conditions run handlers that call the object again (parsing a
// new document among other things), up to a fixed depth.
int Sequence(const std::uint8_t* data, std::size_t size);

// The input drives the same member operations on documents of ours and of
// the library's insertion-ordered type; every lookup and every document's
// text must come out the same, whether an object is indexed or not.
int LargeObjects(const std::uint8_t* data, std::size_t size);

// The input, read as a JSON text or as a tree of raw strings and numbers,
// is written by our writer and by the library's dump: the same text, or
// the library's error where ours leaves the value to it; and expression 34
// gives what the bounded library write gives.
int DumpCompare(const std::uint8_t* data, std::size_t size);

// Prints the message and the input's position in the run, then aborts.
[[noreturn]] void Fail(const char* what, const char* detail);

}  // namespace quorvel::fuzzing
