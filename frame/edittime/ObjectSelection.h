#pragma once
// Selecting host objects for the event being run. This platform's host
// gives native code no access to its object tables, so both services only
// report that they are missing.

struct RunObject;  // a host object instance; never dereferenced here

namespace Drummet {

class ObjectSelection {
 public:
  void SelectOneObject(RunObject* object);
  // Nothing is shown for a count of 0 or less.
  void SelectObjects(short objectInfo, RunObject** objects, int count);
};

}  // namespace Drummet
