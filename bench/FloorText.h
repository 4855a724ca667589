#pragma once
// The text member that the call-cost expression reads from the small
// document; the floor hands back the same text.
namespace bench {
inline constexpr char FloorText[] = "Sir Galahad";
}
