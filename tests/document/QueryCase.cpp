/*
 * Runs one table row as a query: Check loads a fresh object, snapshots the document, asks by ID,
 * then compares the answer, the reports and the document text.
 */
#include "tests/document/QueryCase.h"

#include <gtest/gtest.h>

using namespace quorvel;

namespace quorvel::queries {

void Load(HeadlessObject& object, const std::string& document, const std::string& currentPath) {
  object.ext.document = Json::parse(document);
  object.ext.currentPath = Extension::Pointer(JsonString(currentPath));
  object.ClearRaised();
}

Answer Ask(HeadlessObject& object, int id, const std::vector<Arg>& args, const Answer& expectedKind) {
  if (std::holds_alternative<bool>(expectedKind)) return object.Condition(id, args);
  // Widens the expression's result to Answer. Equality also needs the same alternative, so an int
  // 0 does not match an expected 0.0f.
  return std::visit([](auto v) -> Answer { return v; }, object.Expression(id, args));
}

std::vector<std::string> Reports(const HeadlessObject& object) {
  std::vector<std::string> reports;
  for (const auto& r : object.raised) {
    EXPECT_EQ(r.id, 0) << "only condition 0 may be raised by a query";
    reports.push_back(r.lastError);
  }
  return reports;
}

void Check(const QueryCase& c) {
  HeadlessObject object;
  Load(object, c.document, c.currentPath);
  const std::string before(object.ext.document.dump());
  EXPECT_EQ(Ask(object, c.id, c.args, c.expected), c.expected);
  EXPECT_EQ(Reports(object), c.reports);
  // Parsing and dumping c.after again lets a row space its JSON freely.
  EXPECT_EQ(std::string(object.ext.document.dump()), c.after ? std::string(Json::parse(c.after).dump()) : before);
}

}  // namespace quorvel::queries
