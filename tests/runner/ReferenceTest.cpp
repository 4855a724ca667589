// The reference for game makers (docs/reference.md) against the library:
// its entry headings are exactly those the runner writes from the link
// tables and the descriptor, every example on the page gives the transcript
// shown under it, and each recipe section shows its examples/ file as it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "frame/dispatch/Links.h"
#include "tests/runner/ReferencePage.h"
#include "tests/runner/RunProcess.h"

namespace quorvel::runner_test {

// Failure lines name an example by where it stands on the page.
void PrintTo(const PageExample& example, std::ostream* out) { *out << example.where; }

namespace {

const std::string pagePath = QUORVEL_REFERENCE_PAGE;
const std::string examplesDir = QUORVEL_EXAMPLES_DIR;

const ReferencePage& Page() {
  static const ReferencePage page = ReadReferencePage(pagePath);
  return page;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

std::string Listed(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += "\n  " + line;
  return out;
}

// The entry lines the library calls for, as --reference-headings prints them.
std::vector<std::string> LibraryHeadings() {
  const Outcome run = RunRunner({"--reference-headings"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  return SplitLines(run.out);
}

TEST(Reference, PageReadsCleanly) {
  EXPECT_TRUE(Page().faults.empty()) << Listed(Page().faults);
  EXPECT_FALSE(Page().examples.empty());
}

// Every ID has its entry, under the heading the code gives it, in ID order:
// a missing entry, a renamed member or a changed signature fails here with
// the lines concerned.
TEST(Reference, HeadingsAreTheLibrarys) {
  const std::vector<std::string> library = LibraryHeadings();
  const quorvel::MemberLinks& links = quorvel::ExtensionLinks();
  ASSERT_EQ(library.size(), links.actions.size + links.conditions.size + links.expressions.size);
  const std::vector<std::string>& page = Page().headings;
  std::vector<std::string> missing, unknown;
  for (const std::string& line : library) {
    if (std::find(page.begin(), page.end(), line) == page.end()) missing.push_back(line);
  }
  for (const std::string& line : page) {
    if (std::find(library.begin(), library.end(), line) == library.end()) unknown.push_back(line);
  }
  EXPECT_TRUE(missing.empty()) << "entries missing from " << pagePath << ":" << Listed(missing);
  EXPECT_TRUE(unknown.empty()) << "entries the library does not have (or not with this signature):" << Listed(unknown);
  if (missing.empty() && unknown.empty()) {
    EXPECT_EQ(page, library) << "the entries are all there, but not in the library's order (kind, then ID)";
  }
}

// Every entry with a member of its own is called (or, for a triggered
// condition, raised) by at least one example on the page.
TEST(Reference, EveryEntryHasAnExample) {
  std::string transcripts;
  for (const PageExample& example : Page().examples) transcripts += example.transcript;
  static const std::regex named(R"(^### \w+ [0-9]+ · (\w+) .*)");
  std::vector<std::string> without;
  for (const std::string& line : Page().headings) {
    std::smatch match;
    if (!std::regex_match(line, match, named)) continue;
    const std::regex used("(\\." + match[1].str() + "( |\\n))|(raised " + match[1].str() + " \\()");
    if (!std::regex_search(transcripts, used)) without.push_back(line);
  }
  EXPECT_TRUE(without.empty()) << "entries no example on the page calls:" << Listed(without);
}

// A recipe section shows its examples/ file and the transcript checked in
// beside it, unchanged.
TEST(Reference, RecipesShowTheirExampleFiles) {
  static const std::regex file(R"(\./quorvel run examples/([\w-]+)\.events)");
  int recipes = 0;
  for (const PageExample& example : Page().examples) {
    std::smatch match;
    if (!std::regex_search(example.script, match, file)) continue;
    SCOPED_TRACE(example.where);
    ++recipes;
    const std::string base = examplesDir + "/" + match[1].str();
    EXPECT_EQ(example.script, ReadFile(base + ".events"));
    EXPECT_EQ(example.transcript, ReadFile(base + ".expected"));
  }
  EXPECT_GE(recipes, 6);
}

class ReferenceExample : public ::testing::TestWithParam<PageExample> {};

// Each example runs through the runner against the built library and gives
// exactly the transcript shown beneath it.
TEST_P(ReferenceExample, GivesTheTranscriptShown) {
  const PageExample& example = GetParam();
  const TempFile script("example.events", example.script);
  const Outcome run = RunRunner({script.path()});
  EXPECT_EQ(run.status, 0) << example.where << "\n" << run.err;
  EXPECT_EQ(run.err, "") << example.where;
  EXPECT_EQ(run.out, example.transcript) << "the example at " << example.where << " gives another transcript";
}

INSTANTIATE_TEST_SUITE_P(Reference, ReferenceExample, ::testing::ValuesIn(Page().examples),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace quorvel::runner_test
