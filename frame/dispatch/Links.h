#pragma once
// Link tables bind an ACE ID to the Extension member that implements it.
// A link records the member's own parameter kinds and result kind, taken
// from its C++ signature, so the dispatcher can check what it read against
// what the member takes before it calls it. The tables are constant data
// (frame/dispatch/*Links.cpp), one row per ID with the member's name.

#include <cstddef>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>

namespace quorvel {

class Extension;

enum class ParamKind : std::uint8_t { Text, Integer, Float };
enum class ResultKind : std::uint8_t { None, Bool, Integer, Text, Float };

union ParamValue {
  const char* text;
  std::int32_t integer;
  float number;
};

union AceResult {
  bool truth;
  std::int32_t integer;
  float number;
  const char* text;
};

inline constexpr std::size_t MaxAceParams = 16;

struct AceLink {
  using Invoker = AceResult (*)(Extension&, const ParamValue*);
  Invoker invoke = nullptr;
  ResultKind result = ResultKind::None;
  std::uint8_t arity = 0;
  ParamKind kinds[MaxAceParams] = {};

  explicit operator bool() const { return invoke != nullptr; }
};

namespace link_detail {

template <class T> struct Kind;
template <> struct Kind<const char*> { static constexpr ParamKind value = ParamKind::Text; };
template <> struct Kind<int> { static constexpr ParamKind value = ParamKind::Integer; };
template <> struct Kind<float> { static constexpr ParamKind value = ParamKind::Float; };

template <class T> T Arg(const ParamValue& v);
template <> inline const char* Arg<const char*>(const ParamValue& v) { return v.text; }
template <> inline int Arg<int>(const ParamValue& v) { return v.integer; }
template <> inline float Arg<float>(const ParamValue& v) { return v.number; }

template <class R> struct Result;
template <> struct Result<void> { static constexpr ResultKind value = ResultKind::None; };
template <> struct Result<bool> {
  static constexpr ResultKind value = ResultKind::Bool;
  static AceResult Wrap(bool b) { AceResult r{}; r.truth = b; return r; }
};
template <> struct Result<int> {
  static constexpr ResultKind value = ResultKind::Integer;
  static AceResult Wrap(int i) { AceResult r{}; r.integer = i; return r; }
};
template <> struct Result<float> {
  static constexpr ResultKind value = ResultKind::Float;
  static AceResult Wrap(float f) { AceResult r{}; r.number = f; return r; }
};
template <> struct Result<const char*> {
  static constexpr ResultKind value = ResultKind::Text;
  static AceResult Wrap(const char* t) { AceResult r{}; r.text = t; return r; }
};

template <class M> struct Member;
template <class R, class... A> struct Member<R (Extension::*)(A...)> {
  using Ret = R;
  using Args = std::tuple<A...>;
  static constexpr std::size_t arity = sizeof...(A);
};

template <auto M, class R, class... A, std::size_t... I>
AceResult Call(Extension& ext, const ParamValue* values, std::index_sequence<I...>) {
  if constexpr (std::is_void_v<R>) {
    (ext.*M)(Arg<A>(values[I])...);
    return AceResult{};
  } else {
    return Result<R>::Wrap((ext.*M)(Arg<A>(values[I])...));
  }
}

template <auto M, class R, class... A, std::size_t... I>
constexpr AceLink Make(R (Extension::*)(A...), std::index_sequence<I...>) {
  static_assert(sizeof...(A) <= MaxAceParams, "too many parameters");
  return AceLink{[](Extension& ext, const ParamValue* values) {
                   return Call<M, R, A...>(ext, values, std::index_sequence_for<A...>{});
                 },
                 Result<R>::value, static_cast<std::uint8_t>(sizeof...(A)), {Kind<A>::value...}};
}

}  // namespace link_detail

// The link for member M, e.g. Link<&Extension::ParseText>().
template <auto M>
constexpr AceLink Link() {
  return link_detail::Make<M>(M, std::make_index_sequence<link_detail::Member<decltype(M)>::arity>{});
}

// One row of a link table: the ID, the member's name as written in
// Extension, and its link.
struct LinkRow {
  int id;
  const char* member;
  AceLink link;
};

// A row for member `name` of Extension.
#define QUORVEL_LINK(id, name) LinkRow{id, #name, Link<&Extension::name>()}

// True when row i holds ID i for every row.
template <std::size_t N>
constexpr bool RowsInIdOrder(const LinkRow (&rows)[N]) {
  for (std::size_t i = 0; i < N; ++i) {
    if (rows[i].id != static_cast<int>(i)) return false;
  }
  return true;
}

// The rows of one kind, row i holding ID i.
struct LinkTable {
  const LinkRow* rows = nullptr;
  std::size_t size = 0;

  // How many IDs the table has rows for: IDs 0 to IdCount() - 1, so
  // IdCount() is the first ID that has no member.
  int IdCount() const { return static_cast<int>(size); }

  // The link of `id`, or null when the table has no such row or the row
  // has no member.
  const AceLink* Find(long long id) const {
    if (id < 0 || static_cast<unsigned long long>(id) >= size) return nullptr;
    const AceLink& link = rows[static_cast<std::size_t>(id)].link;
    return link ? &link : nullptr;
  }
};

// The members of Extension by ID, for the three kinds.
struct MemberLinks {
  LinkTable actions;
  LinkTable conditions;
  LinkTable expressions;
};
const MemberLinks& ExtensionLinks();

// The tables ExtensionLinks gathers (frame/dispatch/*Links.cpp).
LinkTable ActionLinks();
LinkTable ConditionLinks();
LinkTable ExpressionLinks();

}  // namespace quorvel
