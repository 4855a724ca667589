/*
 * Runs the launcher through the shell with its three standard streams tied to temporary files, and
 * reads the output files back once it has ended. Using files instead of pipes means neither side
 * can block on a full buffer.
 */
#include "tests/runner/RunProcess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace quorvel::runner_test {
namespace {

// Quotes a word for /bin/sh.
std::string Quoted(const std::string& word) {
  // A quote inside the word closes the quoting, adds an escaped quote and reopens it: it's becomes
  // 'it'\''s'.
  std::string out = "'";
  for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

}  // namespace

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  // A file that cannot be opened reads as empty text.
  text << in.rdbuf();
  return text.str();
}

TempFile::TempFile(const std::string& name, const std::string& content) {
  std::string pattern = "/tmp/quorvel-runner-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  // mkdtemp has by now replaced the X's in place with the real name.
  dir_ = pattern;
  path_ = dir_ + "/" + name;
  // The temporary stream closes with this statement, so a child started later sees the whole
  // content.
  std::ofstream(path_, std::ios::binary) << content;
}

TempFile::~TempFile() {
  std::remove(path_.c_str());
  // rmdir takes only an empty folder, so the file goes first.
  rmdir(dir_.c_str());
}

Outcome RunRunner(const std::vector<std::string>& args, const std::string& input) {
  const TempFile in("stdin", input);
  const TempFile out("stdout", "");
  const TempFile err("stderr", "");
  std::string command = Quoted(QUORVEL_RUNNER_PATH);
  for (const std::string& arg : args) command += " " + Quoted(arg);
  command += " <" + Quoted(in.path()) + " >" + Quoted(out.path()) + " 2>" + Quoted(err.path());
  const int raw = std::system(command.c_str());
  Outcome outcome;
  outcome.status = raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  outcome.out = ReadFile(out.path());
  outcome.err = ReadFile(err.path());
  return outcome;
}

}  // namespace quorvel::runner_test
