// The runner end to end: script, JVM, library and back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "frame/dispatch/Links.h"
#include "tests/runner/RunProcess.h"

namespace quorvel::runner_test {
namespace {

const std::string examples = QUORVEL_EXAMPLES_DIR;

class ExampleTranscript : public ::testing::TestWithParam<std::string> {};

// The transcript of each example, compared with the one checked by hand.
TEST_P(ExampleTranscript, MatchesExpected) {
  const std::string& name = GetParam();
  const Outcome run = RunRunner({examples + "/" + name + ".events"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, ReadFile(examples + "/" + name + ".expected"));
}

// The JSON form: one parseable object per line, each with its type.
TEST_P(ExampleTranscript, JsonLinesParse) {
  const Outcome run = RunRunner({"--json", examples + "/" + GetParam() + ".events"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::istringstream lines(run.out);
  std::string line;
  int count = 0;
  while (std::getline(lines, line)) {
    SCOPED_TRACE(line);
    const nlohmann::json entry = nlohmann::json::parse(line);
    ASSERT_TRUE(entry.is_object());
    EXPECT_TRUE(entry.contains("type"));
    ++count;
  }
  EXPECT_GT(count, 10);
}

// Every script in examples/, by its file name without ".events".
std::vector<std::string> ExampleNames() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(examples)) {
    if (entry.path().extension() == ".events") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// "save-game" -> "SaveGame".
std::string TestName(const std::string& file) {
  std::string name;
  bool upper = true;
  for (char c : file) {
    if (c == '-' || c == '_') {
      upper = true;
    } else {
      name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
      upper = false;
    }
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleTranscript, ::testing::ValuesIn(ExampleNames()),
                         [](const auto& info) { return TestName(info.param); });

// Texts outside ASCII cross the boundary both ways, in either VM's dialect
// (the art.* run speaks ART's): emoji come back as typed, and a parse error
// quoting a cut character reaches Java cut at it, with "?".
TEST(Texts, CrossTheBoundaryIntact) {
  const TempFile script("texts.events",
                        "ParseText \"\\u00e9\"\n"
                        "GetLastError\n"
                        "InsertString \"\" \"e\" \"\xF0\x9F\x90\x89 and \\uD83D\\uDE00 caf\xC3\xA9\"\n"
                        "GetString \"\" \"e\"\n");
  const Outcome run = RunRunner({script.path()});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            "main.ParseText \"\xC3\xA9\"\n"
            "  raised OnError (condition 0)\n"
            "main.GetLastError = \"[json.exception.parse_error.101] parse error at line 1, column 1: syntax error "
            "while parsing value - invalid literal; last read: '?\"\n"
            "main.InsertString \"\" \"e\" \"\xF0\x9F\x90\x89 and \xF0\x9F\x98\x80 caf\xC3\xA9\"\n"
            "main.GetString \"\" \"e\" = \"\xF0\x9F\x90\x89 and \xF0\x9F\x98\x80 caf\xC3\xA9\"\n");
}

struct BadScript {
  std::string script;
  std::string message;  // after "<path>:"
};

// "action N" for the first action ID past the link table, and its message.
BadScript ActionPastTheTable() {
  const int past = quorvel::ExtensionLinks().actions.IdCount();
  const std::string id = std::to_string(past);
  return {"action " + id + "\n", "1: there is no action " + id + " (IDs 0 to " + std::to_string(past - 1) + ")"};
}

// Scripts that must be refused before anything runs, with their messages.
const BadScript badScripts[] = {
    {"GoToPth \"/a\"\n", "1: unknown name 'GoToPth'; did you mean GoToPath?"},
    {"GoToRoot\nGoToPath\n", "2: GoToPath takes 1 argument (text), got 0"},
    {"InsertNumber \"\" \"n\" \"x\"\n", "1: argument 3 of InsertNumber must be a float, got a text"},
    {"InsertBoolean \"\" \"b\" 1.5\n", "1: argument 3 of InsertBoolean must be an integer, got the float 1.5"},
    {"InsertBoolean \"\" \"b\" 4294967296\n", "1: argument 3 of InsertBoolean is outside the 32-bit integer range"},
    {"ParseText \"{\n", "1: unterminated text starting at column 11"},
    {"ParseText \"\\q\"\n", "1: unknown escape \\q at column 12"},
    {"# on its own\non OnError\n  GetLastError\n", "2: on block without end"},
    {"end\n", "1: end without on"},
    {"on GoToRoot\nend\n", "1: on needs a condition; GoToRoot is an action"},
    {"on OnError\non OnError\nend\nend\n", "2: on blocks cannot nest (the block of line 1 is still open)"},
    {"inventory.GoToRoot\nobject inventory\n", "1: unknown object 'inventory' (declare it first: object inventory)"},
    {"on OnError\n  object other\nend\n", "2: object cannot be used inside an on block"},
    ActionPastTheTable(),
    {"expression 18 \"\"\n", "1: GetString takes 2 arguments (text, text), got 1"},
};

TEST(BadScripts, RefusedWithLineAndMessage) {
  ASSERT_EQ(std::size(badScripts), 15u);
  for (const BadScript& bad : badScripts) {
    SCOPED_TRACE(bad.script);
    const TempFile script("bad.events", bad.script);
    const Outcome run = RunRunner({script.path()});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");  // nothing ran
    EXPECT_EQ(run.err, script.path() + ":" + bad.message + "\n");
  }
}

TEST(BadScripts, MissingFileAndBadOption) {
  const Outcome missing = RunRunner({"/nonexistent/x.events"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err, "quorvel run: no such script: /nonexistent/x.events\n");
  const Outcome option = RunRunner({"--jsn"});
  EXPECT_EQ(option.status, 2);
  EXPECT_EQ(option.err.rfind("quorvel run: unknown option --jsn\nusage: ", 0), 0u) << option.err;
}

// Without a file, lines are answered one by one; a bad line is reported
// and the session goes on with its objects and on blocks.
TEST(Interactive, AnswersEachLineAndSurvivesBadOnes) {
  const Outcome run = RunRunner({}, "on OnError\nGetLastError\nend\nGoToPth\nGoToParent\nGetCount \"\"\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "line 4: unknown name 'GoToPth'; did you mean GoToPath?\n");
  EXPECT_EQ(run.out,
            "main.GoToParent\n"
            "  raised OnError (condition 0)\n"
            "    on OnError (line 1) = true\n"
            "      main.GetLastError = \"Error: [json.exception.out_of_range.405] JSON pointer has no parent\"\n"
            "main.GetCount \"\" = 0\n");
}

}  // namespace
}  // namespace quorvel::runner_test
