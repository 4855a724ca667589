#pragma once
// Type names of the descriptor turned into the codes the dispatchers read
// by: Params (action and condition parameters), ExpParams (expression
// parameters) and ExpReturnType (expression results). Names compare
// case-insensitively (ASCII); an unmatched name is reported and gives 0.

#include <cstdint>

namespace quorvel {

// The Params codes actions and conditions are read by (the others are
// read as texts and passed on unchecked).
enum ParamsCode : std::uint16_t {
  ParamsNumber = 22,       // "Integer", "Unsigned Integer", "Float" (by the float mask)
  ParamsComparison = 23,
  ParamsNewDirection = 29,  // read like ParamsNumber
  ParamsFilename = 40,
  ParamsUnnamedInteger = 42,  // read as an integer; no type name gives it
  ParamsText = 45,
  ParamsStringComparison = 46,
};

// The ExpParams codes of expression parameters.
enum ExpParamsCode : std::uint16_t {
  ExpParamsNumber = 1,  // "Integer", "Unsigned Integer", "Float" (by the float mask)
  ExpParamsText = 3,
};

// The ExpReturnType codes an expression's result is handed back with. A
// record holds one of the three (an unmatched name gives Integer); None
// stands for no record. Any other code is handed back as an integer.
enum class ReturnType : std::int16_t { None = -1, Integer = 0, Text = 1, Float = 2 };

// Sets `isFloat` for "Float" and leaves it alone otherwise.
std::int16_t ParamsFromName(const char* name, bool& isFloat);
std::int16_t ExpParamsFromName(const char* name, bool& isFloat);
ReturnType ExpReturnTypeFromName(const char* name);

// Case-insensitive ASCII comparisons shared by the frame's name tables.
bool SameNameIgnoringCase(const char* a, const char* b);
bool StartsWithIgnoringCase(const char* text, const char* prefix);

}  // namespace quorvel
