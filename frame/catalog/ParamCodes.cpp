/*
 * Translates the descriptor's type names into the codes kept in the records. Each of the three
 * lookups searches its own table through Find, where the first match wins, and only ParamsFromName
 * goes on to CustomCode when its table has no match. A name that is still unknown is reported and
 * given a default, so the caller can carry on with the record.
 */
#include "frame/catalog/ParamCodes.h"

#include <cstddef>

#include "platform/Diagnostics.h"

namespace quorvel {

namespace {

struct NamedCode {
  const char* name;
  std::int16_t code;
  // Float and Integer share one code, so this flag is what tells them apart.
  bool isFloat;
};

const NamedCode paramsCodes[] = {
    {"Text", ParamsText, false}, {"String", ParamsText, false},   {"Filename", ParamsFilename, false},
    {"File", ParamsFilename, false}, {"Float", ParamsNumber, true}, {"Integer", ParamsNumber, false},
    {"Unsigned Integer", ParamsNumber, false}, {"Object", 1, false},     {"Time", 2, false},
    {"Position", 8, false},     {"Create", 9, false},          {"SysCreate", 20, false},
    {"Animation", 10, false},   {"Nop", 11, false},            {"Player", 12, false},
    {"Every", 13, false},       {"Key", 14, false},            {"Speed", 15, false},
    {"JoyDirection", 17, false}, {"Shoot", 18, false},         {"Zone", 19, false},
    {"Comparison", ParamsComparison, false},  {"StringComparison", ParamsStringComparison, false}, {"Colour", 24, false},
    {"Color", 24, false},       {"Frame", 26, false},          {"SampleLoop", 27, false},
    {"MusicLoop", 28, false},   {"NewDirection", ParamsNewDirection, false},   {"TextNumber", 30, false},
    {"Click", 31, false},       {"Program", 33, false},
};

// Much shorter than paramsCodes: names such as Filename or Object are reported when an expression
// uses them.
const NamedCode expParamsCodes[] = {
    {"Text", ExpParamsText, false},     {"String", ExpParamsText, false},
    {"Float", ExpParamsNumber, true},   {"Integer", ExpParamsNumber, false},
    {"Unsigned Integer", ExpParamsNumber, false},
};

struct NamedReturnType {
  const char* name;
  ReturnType type;
};

const NamedReturnType expReturnTypes[] = {
    {"Integer", ReturnType::Integer}, {"Float", ReturnType::Float},   {"Text", ReturnType::Text},
    {"String", ReturnType::Text},     {"Short", ReturnType::Integer}, {"Unsigned Integer", ReturnType::Integer},
};

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The table's size is deduced, so a new row needs no other change.
template <class Named, std::size_t N>
const Named* Find(const Named (&table)[N], const char* name) {
  for (const Named& entry : table) {
    if (SameNameIgnoringCase(entry.name, name)) return &entry;
  }
  return nullptr;
}

// "Custom" followed by a decimal number: 1000 plus that number, as a 16-bit
// word. Leading blanks and a sign are accepted, reading stops at the first
// non-digit, no digits count as 0. Arithmetic is modulo 2^16, so very long
// digit runs wrap instead of overflowing.
bool CustomCode(const char* name, std::int16_t& code) {
  if (!StartsWithIgnoringCase(name, "Custom")) return false;
  // Skips the six letters of the prefix just matched.
  const char* p = name + 6;
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  bool negative = false;
  // Either sign is stepped over; only a minus makes the number count downwards.
  if (*p == '+' || *p == '-') negative = (*p++ == '-');
  std::uint32_t number = 0;
  // Masking after each digit keeps the next product small, at most 65535 * 10 + 9, so 32 bits
  // cannot overflow. A run of 70000 ends as 4464.
  for (; *p >= '0' && *p <= '9'; ++p) number = (number * 10u + static_cast<std::uint32_t>(*p - '0')) & 0xFFFFu;
  // Custom5 gives 1005. Custom-5 gives 1000 + 65531 = 66531, which the mask brings to 995.
  const std::uint32_t word = (1000u + (negative ? 0x10000u - number : number)) & 0xFFFFu;
  // The upper half is made negative by hand, so the cast gets a value that fits: Custom39000 gives
  // the word 40000, stored as -25536.
  code = static_cast<std::int16_t>(word >= 0x8000u ? static_cast<int>(word) - 0x10000 : static_cast<int>(word));
  return true;
}

}  // namespace

bool SameNameIgnoringCase(const char* a, const char* b) {
  for (; *a != '\0' && *b != '\0'; ++a, ++b) {
    if (LowerAscii(*a) != LowerAscii(*b)) return false;
  }
  // At least one name has ended here, and they match only if both have, so Text does not match
  // TextNumber.
  return *a == *b;
}

bool StartsWithIgnoringCase(const char* text, const char* prefix) {
  for (; *prefix != '\0'; ++text, ++prefix) {
    if (*text == '\0' || LowerAscii(*text) != LowerAscii(*prefix)) return false;
  }
  return true;
}

std::int16_t ParamsFromName(const char* name, bool& isFloat) {
  if (const NamedCode* entry = Find(paramsCodes, name)) {
    // The flag is only ever set here, so the caller must start it at false for each parameter, as
    // BuildInfo does.
    if (entry->isFloat) isFloat = true;
    return entry->code;
  }
  std::int16_t custom = 0;
  // Any number is accepted after the prefix, and plain Custom gives 1000.
  if (CustomCode(name, custom)) return custom;
  ErrorBox("Vantrel Params error", "Error reading parameter type \"%s\", couldn't match it to a Params value.", name);
  return 0;
}

std::int16_t ExpParamsFromName(const char* name, bool& isFloat) {
  if (const NamedCode* entry = Find(expParamsCodes, name)) {
    if (entry->isFloat) isFloat = true;
    return entry->code;
  }
  ErrorBox("Vantrel ExpParams error",
           "Error reading expression parameter type \"%s\", couldn't match it to a ExpParams value.", name);
  return 0;
}

ReturnType ExpReturnTypeFromName(const char* name) {
  if (const NamedReturnType* entry = Find(expReturnTypes, name)) return entry->type;
  ErrorBox("Vantrel ExpReturnType error",
           "Error reading expression return type \"%s\", couldn't match it to a ExpReturnType value.", name);
  return ReturnType::Integer;
}

}  // namespace quorvel
