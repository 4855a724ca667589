#pragma once
// One row of an action table: the state before, the call by ID, and the
// state after (document, last error, current path, conditions raised).
#include <string>
#include <vector>

#include "host/headless/HeadlessObject.h"
#include "tests/support/ReportTexts.h"

namespace quorvel::actions_test {

using headless::Arg;
using headless::HeadlessObject;

struct ActionCase {
  std::string document;  // JSON text before the call
  std::string path;      // current path text before the call
  int id;
  std::vector<Arg> args;
  std::string after;     // the document after, compact
  std::string error;     // the last error after ("" when nothing was reported)
  std::vector<int> raised;
  std::string pathAfter;
};

// Puts the object in the row's state without raising anything.
void Prepare(HeadlessObject& obj, const std::string& document, const std::string& path);

// Runs the row on a fresh object and checks every part of the state after.
void RunCase(const ActionCase& c);

using report_texts::UnableToVerify;

}  // namespace quorvel::actions_test
