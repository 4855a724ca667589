#pragma once
#include <string>

#include "document/Extension.h"

// Checks, without changing anything, that the creating walk of `path` over
// `document` stays within the limits: no more tokens than the nesting limit
// allows, and no array grown by more than MaxArrayGrowth elements in one
// step. Throws NestingTooDeep or ArrayGrowthTooLarge. `path` must already be
// a valid pointer text.
void CheckWalk(const Extension::Json& document, const std::string& path);
