/*
 * Sets the document, path and last error straight on the object's fields, runs one action, then
 * compares the state left behind; the checks are EXPECTs, so one failing row still reports each
 * part that differs.
 */
#include "tests/document/ActionCase.h"

#include <gtest/gtest.h>

using namespace quorvel;

namespace quorvel::actions_test {

void Prepare(HeadlessObject& obj, const std::string& document, const std::string& path) {
  obj.ext.document = Extension::Json::parse(document);
  obj.ext.currentPath = Extension::Pointer(JsonString(path));
  obj.ext.lastError.clear();
  obj.ClearRaised();
}

void RunCase(const ActionCase& c) {
  HeadlessObject obj;
  Prepare(obj, c.document, c.path);
  obj.Action(c.id, c.args);
  EXPECT_EQ(std::string(obj.ext.document.dump()), c.after);
  EXPECT_EQ(obj.ext.lastError, c.error);
  EXPECT_EQ(obj.RaisedIds(), c.raised);
  EXPECT_EQ(std::string(obj.ext.CurrentPathString()), c.pathAfter);
}

}  // namespace quorvel::actions_test
