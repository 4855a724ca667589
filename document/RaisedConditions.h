#pragma once
// The triggered conditions the object raises, by the ID the host knows them
// by. Each is raised after the change it announces is complete.

namespace quorvel {
enum class Raised : int {
  OnError = 0,          // after every report: lastError is already set
  HasMember = 29,       // after every object insert, whatever its outcome
  PathEntered = 57,     // GoToPath, GoToRoot, GoToKey
  CurrentPath = 58,     // after each of 57, 59 and 60
  PathLeft = 59,        // GoToParent
  PathJumped = 60,      // JumpToPath
  DocumentParsed = 63,  // ParseText, once the new document is in place
};

}  // namespace quorvel
