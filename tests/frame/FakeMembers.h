#pragma once
// Stand-in members for dispatch tests: each records the values it was
// called with ("T:text", "I:5", "F:2.5") and returns what the test set.

#include <stdexcept>
#include <string>
#include <vector>

#include "frame/Links.h"

namespace frame_test {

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

inline void ResetFake(AceResult result = {}) {
  Fake() = FakeCalls{};
  Fake().result = result;
}

}  // namespace frame_test
