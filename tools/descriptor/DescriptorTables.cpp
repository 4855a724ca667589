/*
 * Builds the descriptor text from three constant tables, in which an entry's position is its ACE
 * ID. Pieces writes the header line and the opening of the body, then runs each table through
 * AppendList with the matching entry writer, putting fixed text between the lists. Text joins
 * those pieces. The JSON is assembled by hand without escaping, so table strings must contain
 * nothing that needs it, and the commas depend on the order in which members are appended.
 */
#include "tools/descriptor/DescriptorTables.h"

#include <cstddef>

namespace descriptor_tables {
namespace {

// Parameters are spelled one letter each: T Text, I Integer, F Float.
// An action marked Empty is written as {}; every other action carries its
// "Parameters" list, empty or not.
constexpr const char* Empty = nullptr;

// Inserting or removing a row shifts the ID of every later action. A surplus row fails to compile,
// but a missing one leaves a null at the end, which would be written as {} like Empty.
const char* const actions[62] = {
    "TTF",  "T",   "T",   "T",   "TF",   "TT",  "TI",  "T",   "TT",   "TF",   // 0-9
    "TF",   "TF",  "TT",  "T",   "T",    "T",   "TI",  "TT",  "T",    "TTT",  // 10-19
    "TT",   "TT",  Empty, "T",   Empty,  "T",   "TT",  "TT",  "TTF",  "TTT",  // 20-29
    "TTI",  "TT",  "TTT", "TTF", "TTF",  "TTF", "TTT", "TT",  "TT",   "TT",   // 30-39
    "TTI",  "TTT", "TT",  "TTTT", "TTT", "TTT", "",    "",    "",     "",     // 40-49
    "",     "",    "T",   "T",   "TT",   "TT",  "",    "TTTT", "T",   "T",    // 50-59
    "T",    "T",                                                              // 60-61
};
constexpr int codeFourAction = 42;  // carries "code": 4, read by nobody

// One condition by position; params uses the same letters as the actions, and triggered is written
// out for every condition.
struct Condition {
  const char* params;
  bool triggered;
};
// Conditions without parameters carry no "Parameters" member.
const Condition conditions[67] = {
    {"", true},    {"T", false},  {"T", false},  {"TI", false}, {"TT", false},   // 0-4
    {"T", false},  {"T", false},  {"T", false},  {"T", false},  {"T", false},    // 5-9
    {"T", false},  {"T", false},  {"T", false},  {"T", false},  {"T", false},    // 10-14
    {"T", false},  {"T", false},  {"T", false},  {"T", false},  {"T", false},    // 15-19
    {"T", false},  {"T", false},  {"T", true},   {"T", false},  {"T", false},    // 20-24
    {"T", false},  {"T", false},  {"T", false},  {"T", false},  {"TT", false},   // 25-29
    {"TT", false}, {"TTI", false}, {"TTT", false}, {"TT", false}, {"TT", false}, // 30-34
    {"TT", false}, {"TT", false}, {"TT", false}, {"TT", false}, {"TT", false},   // 35-39
    {"TT", false}, {"TT", false}, {"TT", false}, {"TT", false}, {"TT", false},   // 40-44
    {"TT", false}, {"TT", false}, {"TT", false}, {"TT", false}, {"TT", false},   // 45-49
    {"TT", false}, {"TT", false}, {"TT", false}, {"TT", false}, {"TT", false},   // 50-54
    {"TT", false}, {"TT", false}, {"", true},    {"TT", true},  {"", true},      // 55-59
    {"", true},    {"", false},   {"", false},   {"", true},    {"", false},     // 60-64
    {"", false},   {"", false},                                                  // 65-66
};

// One expression by position; returns goes into the text exactly as spelled here, unlike the
// parameter letters, which TypeName expands.
struct Expression {
  const char* params;
  const char* returns;
};
// Expressions without parameters carry no "Parameters" member. The integer
// return is spelled both "Integer" and "integer"; both are kept as written.
const Expression expressions[35] = {
    {"", "Text"},     {"", "Text"},     {"", "integer"},  {"", "Text"},     {"T", "Text"},    // 0-4
    {"T", "Text"},    {"T", "Float"},   {"T", "Text"},    {"T", "Integer"}, {"T", "Text"},    // 5-9
    {"I", "Text"},    {"T", "Integer"}, {"T", "Text"},    {"", "Integer"},  {"", "Text"},     // 10-14
    {"TT", "Text"},   {"TT", "Text"},   {"TT", "Float"},  {"TT", "Text"},   {"TT", "Integer"},  // 15-19
    {"TT", "Text"},   {"TI", "Text"},   {"TT", "Integer"}, {"TT", "Text"},  {"T", "integer"}, // 20-24
    {"", "Text"},     {"", "integer"},  {"I", "integer"}, {"I", "integer"}, {"I", "Text"},    // 25-29
    {"I", "Text"},    {"I", "Text"},    {"I", "Text"},    {"I", "Text"},    {"I", "Text"},    // 30-34
};

std::string TypeName(char letter) {
  switch (letter) {
    case 'T': return "Text";
    case 'I': return "Integer";
    default: return "Float";
  }
}

// Each parameter becomes an array of its own holding the type name: "TI" gives
// "Parameters":[["Text"],["Integer"]], and "" gives "Parameters":[]. The argument must not be
// null.
std::string Parameters(const char* letters) {
  std::string out = "\"Parameters\":[";
  for (const char* p = letters; *p != '\0'; ++p) {
    if (p != letters) out += ',';
    out += "[\"" + TypeName(*p) + "\"]";
  }
  return out + "]";
}

std::string ActionEntry(std::size_t id) {
  // Compares pointers, not text: only the null marker matches, as for 22 and 24, while "" goes on
  // to get an empty list. It has to come first because Parameters dereferences its argument.
  if (actions[id] == Empty) return "{}";
  std::string out = "{" + Parameters(actions[id]);
  // Action 42 therefore reads {"Parameters":[["Text"],["Text"]],"code":4}.
  if (id == codeFourAction) out += ",\"code\":4";
  return out + "}";
}

// Condition 0 gives {"Triggered":true}; condition 3 gives
// {"Parameters":[["Text"],["Integer"]],"Triggered":false}. The comma after the parameters needs no
// check, since another member always follows.
std::string ConditionEntry(const Condition& c) {
  std::string out = "{";
  if (c.params[0] != '\0') out += Parameters(c.params) + ",";
  out += std::string("\"Triggered\":") + (c.triggered ? "true" : "false");
  return out + "}";
}

// Built like a condition, with the return type as the closing member: expression 10 gives
// {"Parameters":[["Integer"]],"Returns":"Text"}.
std::string ExpressionEntry(const Expression& e) {
  std::string out = "{";
  if (e.params[0] != '\0') out += Parameters(e.params) + ",";
  out += std::string("\"Returns\":\"") + e.returns + "\"";
  return out + "}";
}

// N is deduced from the array, so the loop follows the table's size. The separating comma belongs
// to the piece before it and the last entry gets none, as JSON allows no trailing comma.
template <class Entry, std::size_t N, class Write>
void AppendList(std::vector<std::string>& pieces, const Entry (&list)[N], Write write) {
  for (std::size_t id = 0; id < N; ++id) pieces.push_back(write(id, list[id]) + (id + 1 < N ? "," : ""));
}

}  // namespace

// The pieces must stay in this order, since joining them is all that Text does. They number 169:
// 62 + 67 + 35 entries and five fixed ones.
std::vector<std::string> Pieces() {
  std::vector<std::string> pieces;
  // This line is not JSON, so its newline matters: a reader cuts the text there and parses the
  // rest.
  pieces.push_back("//638277494316081408\n");
  pieces.push_back(
      "{\"Identifier\":\"QRVL\",\"Dependencies\":\"\",\"UK English\":{\"About\":{\"Name\":\"Quorvel Object\"},"
      "\"Actions\":[");
  // The row itself is ignored because ActionEntry needs the ID, both to look up the letters and to
  // recognise codeFourAction.
  AppendList(pieces, actions, [](std::size_t id, const char*) { return ActionEntry(id); });
  pieces.push_back("],\"Conditions\":[");
  AppendList(pieces, conditions, [](std::size_t, const Condition& c) { return ConditionEntry(c); });
  pieces.push_back("],\"Expressions\":[");
  AppendList(pieces, expressions, [](std::size_t, const Expression& e) { return ExpressionEntry(e); });
  pieces.push_back("]}}");
  return pieces;
}

std::string Text() {
  std::string text;
  for (const std::string& piece : Pieces()) text += piece;
  return text;
}

}  // namespace descriptor_tables
