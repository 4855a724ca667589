#pragma once
// Reads docs/reference.md: the heading line of every entry and the executed
// examples, each an `events` fenced block followed by the `transcript`
// block it produces.

#include <string>
#include <vector>

namespace quorvel::runner_test {

struct PageExample {
  std::string name;        // a test name: the section's heading as an identifier, numbered when repeated
  std::string where;       // "reference.md:120, under ### Action 26 · ..." for failure messages
  std::string script;      // the events block, lines joined with "\n", ending in one
  std::string transcript;  // the transcript block, the same way
};

struct ReferencePage {
  std::vector<std::string> headings;  // entry lines ("### Action 1 · ...", "- Action 0 ..."), in page order
  std::vector<PageExample> examples;
  std::vector<std::string> faults;    // an events block without its transcript, an unclosed block
};

ReferencePage ReadReferencePage(const std::string& path);

// True for an entry's heading line, as `--reference-headings` prints them.
bool IsEntryLine(const std::string& line);

}  // namespace quorvel::runner_test
