#pragma once
// Type names of the descriptor turned into the codes the dispatchers read
// by: Params (action and condition parameters), ExpParams (expression
// parameters) and ExpReturnType (expression results). Names compare
// case-insensitively (ASCII); an unmatched name is reported and gives 0.

#include <cstdint>

// Sets `isFloat` for "Float" and leaves it alone otherwise.
std::int16_t ParamsFromName(const char* name, bool& isFloat);
std::int16_t ExpParamsFromName(const char* name, bool& isFloat);
std::int16_t ExpReturnTypeFromName(const char* name);

// Case-insensitive ASCII comparisons shared by the frame's name tables.
bool SameNameIgnoringCase(const char* a, const char* b);
bool StartsWithIgnoringCase(const char* text, const char* prefix);
