#pragma once
// Runs the runner's launcher as a child process and collects what it wrote.

#include <string>
#include <vector>

namespace quorvel::runner_test {

struct Outcome {
  int status = -1;  // exit status, or -1 when the process did not exit normally
  std::string out;
  std::string err;
};

// Runs the launcher with args, feeding input on its standard input.
Outcome RunRunner(const std::vector<std::string>& args, const std::string& input = "");

// A file in a fresh folder of its own, removed with the object.
class TempFile {
 public:
  TempFile(const std::string& name, const std::string& content);
  ~TempFile();
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string dir_;
  std::string path_;
};

std::string ReadFile(const std::string& path);

}  // namespace quorvel::runner_test
