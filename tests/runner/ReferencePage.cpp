/*
 * Pairs each events block of a Markdown page with the transcript block after it, in a single pass.
 * ReadReferencePage loads all lines first, then its loop and FencedBody advance one shared cursor,
 * so lines inside a consumed block are not taken for headings or entries. The latest heading names
 * the examples below it. A malformed block is recorded as a fault and yields no example.
 */
#include "tests/runner/ReferencePage.h"

#include <cctype>
#include <fstream>
#include <map>
#include <regex>

namespace quorvel::runner_test {
namespace {

const std::string eventsFence = "```events";
const std::string transcriptFence = "```transcript";
const std::string closingFence = "```";

// "### Action 26 · InsertObject (text, text)" -> "Action_26_InsertObject";
// "## Recipe: save and load a game" -> "Recipe_save_and_load_a_game".
std::string Identifier(const std::string& heading) {
  std::string text = heading.substr(heading.find_first_not_of('#'));
  const std::size_t params = text.find(" (");
  if (params != std::string::npos) text.resize(params);
  std::string out;
  for (char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      out += c;
    } else if (!out.empty() && out.back() != '_') {
      // A run of other characters gives one underscore, and none at the start: the spaces and the
      // dot's bytes in "26 · InsertObject" leave "26_InsertObject".
      out += '_';
    }
  }
  while (!out.empty() && out.back() == '_') out.pop_back();
  return out.empty() ? "Top" : out;
}

struct Lines {
  std::vector<std::string> all;
  std::size_t next = 0;
  bool done() const { return next >= all.size(); }
};

// The lines up to the closing fence (consumed); false when none comes.
bool FencedBody(Lines& lines, std::string& body) {
  while (!lines.done()) {
    const std::string& line = lines.all[lines.next++];
    if (line == closingFence) return true;
    body += line + "\n";
  }
  return false;
}

}  // namespace

bool IsEntryLine(const std::string& line) {
  static const std::regex entry(R"(^(### |- )(Action|Condition|Expression) [0-9]+ .*)");
  return std::regex_match(line, entry);
}

ReferencePage ReadReferencePage(const std::string& path) {
  ReferencePage page;
  Lines lines;
  std::ifstream in(path, std::ios::binary);
  for (std::string line; std::getline(in, line);) lines.all.push_back(line);
  const std::string file = path.substr(path.find_last_of('/') + 1);
  std::string section = "Top";
  std::string sectionLine;
  std::map<std::string, int> uses;
  while (!lines.done()) {
    const std::string line = lines.all[lines.next++];
    if (IsEntryLine(line)) page.headings.push_back(line);
    if (line.rfind('#', 0) == 0) {
      section = Identifier(line);
      sectionLine = line;
      continue;
    }
    if (line != eventsFence) continue;
    // The cursor is already past the opening fence, so it equals the fence's one-based line
    // number: a fence at index 119 reports 120.
    const std::string at = file + ":" + std::to_string(lines.next) + ", under " + sectionLine;
    PageExample example;
    if (!FencedBody(lines, example.script)) {
      page.faults.push_back(at + ": the events block is not closed");
      break;
    }
    while (!lines.done() && lines.all[lines.next].empty()) ++lines.next;
    if (lines.done() || lines.all[lines.next] != transcriptFence) {
      page.faults.push_back(at + ": the events block is not followed by a transcript block");
      // The line found instead is not consumed, so the loop reads it next and a heading or new
      // events block there still counts.
      continue;
    }
    ++lines.next;
    if (!FencedBody(lines, example.transcript)) {
      page.faults.push_back(at + ": the transcript block is not closed");
      break;
    }
    // Counted per identifier, so different headings that reduce to the same one share the
    // numbering: Top, then Top_2.
    const int count = ++uses[section];
    example.name = count == 1 ? section : section + "_" + std::to_string(count);
    example.where = at;
    page.examples.push_back(std::move(example));
  }
  return page;
}

}  // namespace quorvel::runner_test
