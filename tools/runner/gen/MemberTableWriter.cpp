// Writes runner/MemberTable.java from the library's link tables: the member
// name of every action, condition and expression ID, with the parameter
// kinds of its C++ signature. IDs without behaviour of their own get no
// name: members that serve several IDs and the stand-ins named NoEffect...,
// AlwaysTrue..., EmptyText... and ZeroInteger... even where they serve one.
// The runner calls those IDs "action:46" and the like; they are listed
// apart (STAND_INS) with what they answer, which the reference headings
// show (docs/reference.md).
//
//   quorvel_member_table <MemberTable.java>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include "frame/dispatch/Links.h"

using namespace quorvel;

namespace {

using quorvel::AceLink;
using quorvel::LinkRow;
using quorvel::LinkTable;

struct Kind {
  const char* word;
  LinkTable table;
};

// What each stand-in answers, by the prefix of its member name.
struct StandIn {
  const char* prefix;
  const char* answer;
};
const StandIn standIns[] = {
    {"NoEffect", "does nothing"},
    {"AlwaysTrue", "always true"},
    {"EmptyText", "always the empty text"},
    {"ZeroInteger", "always 0"},
};

// The stand-in's answer, or null for a member of its own.
const char* StandInAnswer(const std::string& name) {
  for (const StandIn& standIn : standIns) {
    if (name.rfind(standIn.prefix, 0) == 0) return standIn.answer;
  }
  return nullptr;
}

std::string Kinds(const AceLink& link) {
  if (link.arity == 0) return "-";
  std::string out;
  for (int i = 0; i < link.arity; ++i) out += "TIF"[static_cast<int>(link.kinds[i])];
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <MemberTable.java>\n", argv[0]);
    return 2;
  }
  const quorvel::MemberLinks& links = quorvel::ExtensionLinks();
  const Kind kinds[] = {{"action", links.actions}, {"condition", links.conditions}, {"expression", links.expressions}};
  std::string rows;
  std::string standInRows;
  for (const Kind& kind : kinds) {
    std::map<std::string, int> uses;
    for (std::size_t i = 0; i < kind.table.size; ++i) ++uses[kind.table.rows[i].member];
    for (std::size_t i = 0; i < kind.table.size; ++i) {
      const LinkRow& row = kind.table.rows[i];
      const std::string cells = "{\"" + std::string(kind.word) + "\", \"" + std::to_string(row.id) + "\", \"" +
                                row.member + "\", \"" + Kinds(row.link) + "\"";
      const char* answer = StandInAnswer(row.member);
      if (answer != nullptr || uses[row.member] > 1) {
        standInRows += "        " + cells + ", \"" + (answer ? answer : "no behaviour of its own") + "\"},\n";
        continue;
      }
      rows += "        " + cells + "},\n";
    }
  }
  std::ofstream out(argv[1], std::ios::binary);
  out << "package runner;\n\n"
         "/** Written by tools/runner/gen/MemberTableWriter.cpp from the library's link tables;\n"
         " *  do not edit. Rows: kind, ID, member name, parameter kinds of the C++\n"
         " *  signature (T text, I integer, F float, - none). STAND_INS lists the IDs\n"
         " *  without behaviour of their own, with what they answer. */\n"
         "final class MemberTable {\n"
         "    private MemberTable() {}\n\n"
         "    static final String[][] ROWS = {\n"
      << rows
      << "    };\n\n"
         "    static final String[][] STAND_INS = {\n"
      << standInRows << "    };\n}\n";
  return out ? 0 : 1;
}
