// The action IDs without effect: nothing changes and nothing is raised.
#include <gtest/gtest.h>

#include "host/headless/Headless.h"
#include "tests/document/ActionCase.h"

using namespace quorvel;

namespace quorvel::actions_test {
namespace {

struct Call {
  int id;
  std::vector<Arg> args;  // in the descriptor's parameter kinds
};

TEST(NoEffectActions, ChangeNothing) {
  const std::string tt = "/a";
  // Every row that names a member aims at "k" under "/a", which the document below holds, so an
  // action that did work would have a real target.
  const std::vector<Call> calls = {
      {0, {tt, "k", 1.5f}},  {8, {tt, "k"}},       {17, {tt, "k"}},       {20, {tt, "k"}},
      {21, {tt, "k"}},       {32, {tt, "k", "v"}}, {41, {tt, "k", "v"}},  {44, {tt, "k", "v"}},
      {45, {tt, "k", "v"}},  {46, {}},             {47, {}},              {48, {}},
      {49, {}},              {50, {}},             {51, {}},              {52, {tt}},
      {53, {tt}},            {54, {tt, "k"}},      {55, {tt, "k"}},       {56, {}},
      {57, {tt, "k", tt, "k"}}, {59, {tt}},        {60, {tt}},            {61, {tt}},
  };
  ASSERT_EQ(calls.size(), 24u);
  const std::string document = R"({"a":{"k":1},"z":null})";
  for (const Call& c : calls) {
    SCOPED_TRACE(c.id);
    // A fresh object for each row keeps one action's change from showing up under a later ID.
    HeadlessObject obj;
    Prepare(obj, document, "/a");
    // Seeded with text, since starting from an empty error would hide an action that merely clears
    // it.
    obj.ext.lastError = "earlier";
    headless::ClearRecords();
    obj.Action(c.id, c.args);
    // Compares text, so the literal above has to stay in the compact form dump() writes.
    EXPECT_EQ(std::string(obj.ext.document.dump()), document);
    EXPECT_EQ(obj.ext.CurrentPathString(), "/a");
    EXPECT_EQ(obj.ext.lastError, "earlier");
    EXPECT_TRUE(obj.raised.empty());
    EXPECT_TRUE(headless::Boxes().empty());  // linked: no fallback box
  }
}

}  // namespace
}  // namespace quorvel::actions_test
