#pragma once
// Stand-in members for dispatch tests: each records the values it was
// called with ("T:text", "I:5", "F:2.5") and returns what the test set.

#include <stdexcept>
#include <string>
#include <vector>

#include "frame/catalog/AceCatalog.h"
#include "frame/catalog/DescriptorTree.h"
#include "frame/dispatch/Links.h"

namespace quorvel::frame_test {

struct FakeCalls {
  int calls = 0;
  std::vector<std::string> values;
  AceResult result{};
  bool throws = false;
};

inline FakeCalls& Fake() {
  static FakeCalls fake;
  return fake;
}

inline std::string Show(ParamKind kind, const ParamValue& v) {
  switch (kind) {
    case ParamKind::Text: return v.text ? "T:" + std::string(v.text) : "T:null";
    case ParamKind::Integer: return "I:" + std::to_string(v.integer);
    default: return "F:" + std::to_string(v.number);
  }
}

template <ResultKind R, ParamKind... K>
AceResult Record(Extension&, const ParamValue* values) {
  FakeCalls& fake = Fake();
  ++fake.calls;
  const ParamKind kinds[] = {K..., ParamKind::Text};
  for (std::size_t i = 0; i < sizeof...(K); ++i) fake.values.push_back(Show(kinds[i], values[i]));
  if (fake.throws) throw std::runtime_error("member failed");
  return fake.result;
}

// A link to a recording member with the given result and parameter kinds.
template <ResultKind R, ParamKind... K>
AceLink FakeLink() {
  AceLink link;
  link.invoke = &Record<R, K...>;
  link.result = R;
  link.arity = sizeof...(K);
  const ParamKind kinds[] = {K..., ParamKind::Text};
  for (std::size_t i = 0; i < sizeof...(K); ++i) link.kinds[i] = kinds[i];
  return link;
}

// Link tables of a test's own, one empty row per ID of a catalogue's lists,
// for stand-in members to be bound to.
class TestLinks {
 public:
  explicit TestLinks(const AceCatalog& catalog) {
    for (const AceKind kind : {AceKind::Action, AceKind::Condition, AceKind::Expression}) {
      std::vector<LinkRow>& list = Rows(kind);
      const std::size_t count = tree::Length(catalog.List(kind));
      for (std::size_t id = 0; id < count; ++id) list.push_back(LinkRow{static_cast<int>(id), "", AceLink{}});
    }
    tables.actions = {actions.data(), actions.size()};
    tables.conditions = {conditions.data(), conditions.size()};
    tables.expressions = {expressions.data(), expressions.size()};
  }
  TestLinks(const TestLinks&) = delete;
  TestLinks& operator=(const TestLinks&) = delete;

  // Binds `link` to `id`; an ID outside the table is ignored.
  void Bind(AceKind kind, int id, AceLink link) {
    std::vector<LinkRow>& list = Rows(kind);
    if (id >= 0 && static_cast<std::size_t>(id) < list.size()) list[static_cast<std::size_t>(id)].link = link;
  }
  const MemberLinks& Tables() const { return tables; }

 private:
  std::vector<LinkRow>& Rows(AceKind kind) {
    return kind == AceKind::Action ? actions : kind == AceKind::Condition ? conditions : expressions;
  }
  std::vector<LinkRow> actions, conditions, expressions;
  MemberLinks tables;
};

inline void ResetFake(AceResult result = {}) {
  Fake() = FakeCalls{};
  Fake().result = result;
}

}  // namespace quorvel::frame_test
