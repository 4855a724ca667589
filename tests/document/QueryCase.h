#pragma once
// One query against one document: load the document (and the current path),
// ask one condition or expression by ID, then compare the answer, every
// report raised on the way (the last error at each raise of condition 0)
// and the document afterwards.

#include <string>
#include <variant>
#include <vector>

#include "host/headless/HeadlessObject.h"
#include "tests/support/ReportTexts.h"

namespace quorvel::queries {

using headless::Arg;
using headless::HeadlessObject;
using Json = Extension::Json;

// bool: the ID is a condition; text, integer or float: an expression.
using Answer = std::variant<bool, std::string, int, float>;

using report_texts::UnableToVerify;

struct QueryCase {
  const char* document;     // JSON text
  const char* currentPath;  // pointer text
  int id;
  std::vector<Arg> args;
  Answer expected;
  std::vector<std::string> reports;  // last error at each raise of condition 0, in order
  const char* after;                 // the document afterwards; nullptr: unchanged
};

// Replaces the object's document and current path, and forgets past raises.
void Load(HeadlessObject& object, const std::string& document, const std::string& currentPath = "");

// Asks condition or expression `id`, as `expectedKind` says.
Answer Ask(HeadlessObject& object, int id, const std::vector<Arg>& args, const Answer& expectedKind);

// The last error at each raise; any raise other than condition 0 fails.
std::vector<std::string> Reports(const HeadlessObject& object);

// Runs one case on a fresh object and checks everything it names.
void Check(const QueryCase& c);

}  // namespace quorvel::queries
