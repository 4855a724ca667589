// Writes runner/MemberTable.java from the library's link tables: the member
// name of every action, condition and expression ID, with the parameter
// kinds of its C++ signature. IDs without behaviour of their own get no
// name: members that serve several IDs and the stand-ins named NoEffect...,
// AlwaysTrue..., EmptyText... and ZeroInteger... even where they serve one.
// The runner calls those IDs "action:46" and the like.
//
//   quorvel_member_table <MemberTable.java>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include "frame/dispatch/Links.h"

namespace {

struct Kind {
  const char* word;
  LinkTable table;
};

bool IsStandIn(const std::string& name) {
  for (const char* prefix : {"NoEffect", "AlwaysTrue", "EmptyText", "ZeroInteger"}) {
    if (name.rfind(prefix, 0) == 0) return true;
  }
  return false;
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
  const MemberLinks& links = ExtensionLinks();
  const Kind kinds[] = {{"action", links.actions}, {"condition", links.conditions}, {"expression", links.expressions}};
  std::string rows;
  for (const Kind& kind : kinds) {
    std::map<std::string, int> uses;
    for (std::size_t i = 0; i < kind.table.size; ++i) ++uses[kind.table.rows[i].member];
    for (std::size_t i = 0; i < kind.table.size; ++i) {
      const LinkRow& row = kind.table.rows[i];
      if (uses[row.member] > 1 || IsStandIn(row.member)) continue;
      rows += "        {\"" + std::string(kind.word) + "\", \"" + std::to_string(row.id) + "\", \"" + row.member +
              "\", \"" + Kinds(row.link) + "\"},\n";
    }
  }
  std::ofstream out(argv[1], std::ios::binary);
  out << "package runner;\n\n"
         "/** Written by tools/runner/gen/MemberTableWriter.cpp from the library's link tables;\n"
         " *  do not edit. Rows: kind, ID, member name, parameter kinds of the C++\n"
         " *  signature (T text, I integer, F float, - none). */\n"
         "final class MemberTable {\n"
         "    private MemberTable() {}\n\n"
         "    static final String[][] ROWS = {\n"
      << rows << "    };\n}\n";
  return out ? 0 : 1;
}
