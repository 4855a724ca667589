#pragma once
// What the dispatchers share between actions, conditions and expressions:
// the ACE object's "Title" and "NumAutoProps", and the check that the values
// read match the linked member's own signature before it is called.

#include <string>

#include "frame/AceCatalog.h"
#include "frame/Links.h"

// The ACE object's "Title" text, or "" when it has none.
const char* AceTitle(const AceCatalog& catalog, AceKind kind, int id);

// How many parameters to read: the record's count, or the ACE object's
// "NumAutoProps" when it holds an integer (negative counts as 0).
long long ParamsToRead(const AceCatalog& catalog, AceKind kind, int id, const AceInfo& info);

// The parameter code at `index`: the record's code, or 0 past its list.
std::uint16_t ParamCodeAt(const AceInfo& info, int index);

// Empty when `kinds` (what was read) and `result` match the link, else a
// sentence saying how they differ.
std::string SignatureMismatch(const AceLink& link, const ParamKind* kinds, int count, ResultKind result);

// "Text, Integer, Float" ("none" for no parameters).
std::string KindList(const ParamKind* kinds, int count);
