// Every row of the link tables against the descriptor record of its ID. The
// dispatcher checks a member's parameter kinds and result kind against what
// the record makes it read only when the ID is called; this runs each ID
// once through that same check, so a link and a record that disagree (a new
// ID, a changed member or a regenerated descriptor) fail here and not in a
// game.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame/catalog/AceCatalog.h"
#include "frame/catalog/DescriptorTree.h"
#include "frame/descriptor/EmbeddedDescriptor.h"
#include "frame/dispatch/Dispatch.h"
#include "host/headless/HeadlessObject.h"
#include "tests/frame/Boxes.h"
#include "tests/frame/dispatch/FakeMembers.h"

using namespace quorvel;

namespace {

using frame_test::Fake;
using frame_test::ResetFake;
using frame_test::TakeBoxes;
using frame_test::TestLinks;
using headless::Arg;
using headless::HeadlessObject;
using headless::QueuedReader;

// Answers every read with a value of the kind asked for.
class AnyValue final : public headless::ValueSource {
 public:
  Arg Next(headless::ParamKind kind) override {
    switch (kind) {
      case headless::ParamKind::Integer: return 0;
      case headless::ParamKind::Float: return 0.0f;
      case headless::ParamKind::Text: break;
    }
    return std::string("x");
  }
};

// Stands in for the member, so that only the signature check runs.
AceResult CountCall(Extension&, const ParamValue*) {
  ++Fake().calls;
  return AceResult{};
}

void Dispatch(const DispatchTables& tables, Extension& ext, AceKind kind, int id) {
  AnyValue values;
  QueuedReader reader({}, &values);
  switch (kind) {
    case AceKind::Action: DispatchAction(tables, ext, id, reader); return;
    case AceKind::Condition: DispatchCondition(tables, ext, id, reader); return;
    case AceKind::Expression: DispatchExpression(tables, ext, id, reader); return;
  }
}

struct KindLinks {
  AceKind kind;
  const char* word;
  const LinkTable& table;
};

TEST(Links, EveryLinkMatchesItsDescriptorRecord) {
  const std::string text(vantrelExtJSON, vantrelExtJSONSize);
  const std::unique_ptr<AceCatalog> catalog = BuildCatalog(text.data(), text.size());
  ASSERT_NE(catalog, nullptr);
  HeadlessObject obj;
  const MemberLinks& links = ExtensionLinks();
  const KindLinks kinds[] = {{AceKind::Action, "action", links.actions},
                             {AceKind::Condition, "condition", links.conditions},
                             {AceKind::Expression, "expression", links.expressions}};
  for (const KindLinks& k : kinds) {
    SCOPED_TRACE(k.word);
    // One row for each ID the descriptor lists, and none past them.
    ASSERT_EQ(k.table.size, tree::Length(catalog->List(k.kind)));
    TestLinks test(*catalog);
    const DispatchTables tables{catalog.get(), &test.Tables()};
    for (int id = 0; id < k.table.IdCount(); ++id) {
      const LinkRow& row = k.table.rows[id];
      SCOPED_TRACE(testing::Message() << k.word << " " << id << " (" << row.member << ")");
      AceLink link = row.link;
      link.invoke = &CountCall;
      test.Bind(k.kind, id, link);
      ResetFake();
      headless::ClearRecords();
      Dispatch(tables, obj.ext, k.kind, id);
      EXPECT_EQ(Fake().calls, 1);
      EXPECT_EQ(TakeBoxes(), std::vector<frame_test::Box>{});  // a mismatch is reported here
    }
  }
}

}  // namespace
