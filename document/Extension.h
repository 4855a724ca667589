#pragma once
// The run object: one JSON document, a current path into it and the text of
// the last error. Every action, condition and expression of the object is a
// member here, bound to its ID by the link tables (frame/dispatch/*Links.cpp).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "document/MemberTest.h"
#include "document/RaisedConditions.h"
#include "document/json/Json.h"
#include "document/json/storage/ReleaseTree.h"
#include "platform/HostRef.h"
#include "platform/OutOfMemory.h"
#include "platform/Runtime.h"

namespace quorvel {

class WalkUndo;

// The document itself is its base's `document` (DocumentOwner), so it is
// released from its leaves up when the object dies.
class Extension : public DocumentOwner {
 public:
  // The document's types (document/json/Json.h), by their member names.
  using Json = quorvel::Json;
  using Pointer = quorvel::JsonPointer;

  Extension(void* editData, Oskel::HostRef wrapper);
  Extension(const Extension&) = delete;
  Extension& operator=(const Extension&) = delete;

  // Lifecycle answers given to the host.
  static constexpr std::int16_t Handle = 1;
  static constexpr std::int16_t Display = 2;
  static constexpr std::int16_t Pause = 0;
  static constexpr std::int16_t Continue = 0;

  // ---- Bridge head -------------------------------------------------------
  // The one owner of the object's host references (the wrapper among them).
  Oskel::Runtime Runtime;

  // ---- Document state ----------------------------------------------------
  // (the document: DocumentOwner::document)
  Pointer currentPath;
  std::string lastError;

  // ---- Shared document helpers ------------------------------------------
  void Raise(Raised condition) { Runtime.GenerateEvent(static_cast<int>(condition)); }
  bool SetError(const std::string& text);  // sets lastError, raises condition 0; returns false
  // Reports, as SetError does, that memory ran out while doing what
  // `activity` says: OutOfMemoryLead and the activity. Allocates nothing:
  // the text is written into room lastError keeps for it from the start,
  // room for the lead and the longest activity a report names (a longer
  // text is cut to it). Returns false.
  bool ReportOutOfMemory(const char* activity);
  static constexpr char OutOfMemoryLead[] = "Error: out of memory while ";
  static constexpr std::size_t OutOfMemoryRoom = sizeof OutOfMemoryLead - 1 + OutOfMemoryWhile::ActivityRoom;
  const char* CurrentPathText();           // through Runtime.CopyString
  JsonString CurrentPathString() const;   // the same rendering, owned
  Json& ResolvePath(std::string_view path);  // the creating walk; throws the library's exceptions
  // The same, where `undo` notes the place the walk starts to create (unless
  // it has noted one already), so that a member walking one path several
  // times can take back all its walks did when memory runs out.
  Json& ResolvePath(std::string_view path, WalkUndo& undo);
  void InsertValue(std::string_view path, std::string_view key, OwnedTree value);
  static Json NumberFromFloat(float f);

  bool HasKey(std::string_view path, std::string_view key);
  bool CheckMemberType(MemberTest test, std::string_view path, std::string_view key);
  // HasKey's walk and lookup, giving the member found (the first equal
  // name), or null where HasKey gives false (after its report, if any). A
  // member found this way was found without a report: nothing has run since,
  // so it is what a further walk of the same path would give.
  Json* FindMember(std::string_view path, std::string_view key);
  // CheckMemberType's answer for the member FindMember gave: null reports
  // as CheckMemberType reports a missing member.
  bool MemberPasses(MemberTest test, const Json* member);
  // FindMember's member when it is of `test`'s kind, else null: a missing
  // member is reported as HasKey reports it, one of another kind is not.
  const Json* MemberOfKind(MemberTest test, const char* path, const char* key);

  // ---- Actions -----------------------------------------------------------
  // Navigation
  void GoToPath(const char* path);                  // 1
  void GoToRoot();                                  // 22
  void GoToKey(const char* key);                    // 23
  void GoToParent();                                // 24
  void JumpToPath(const char* text);                // 25
  // Inserts
  void InsertObjectHere(const char* key);                         // 2
  void InsertArrayHere(const char* key);                          // 3
  void InsertNumberHere(const char* key, float number);           // 4
  void InsertStringHere(const char* key, const char* text);       // 5
  void InsertBooleanHere(const char* key, int flag);              // 6
  void InsertNullHere(const char* key);                           // 7
  void InsertObject(const char* path, const char* key);                        // 26
  void InsertArray(const char* path, const char* key);                         // 27
  void InsertNumber(const char* path, const char* key, float number);          // 28
  void InsertString(const char* path, const char* key, const char* text);      // 29
  void InsertBoolean(const char* path, const char* key, int flag);             // 30
  void InsertNull(const char* path, const char* key);                          // 31
  // Delete and copy
  void DeleteKeyHere(const char* key);                                         // 18
  void DeleteKey(const char* path, const char* key);                           // 42
  void CopyMemberHere(const char* sourceKey, const char* targetPath, const char* targetKey);  // 19
  void CopyMember(const char* sourcePath, const char* sourceKey, const char* targetPath,
                  const char* targetKey);                                      // 43
  // Value editing
  void SetNumberHere(const char* key, float number);                // 9
  void AddToNumberHere(const char* key, float amount);              // 10
  void SubtractFromNumberHere(const char* key, float amount);       // 11
  void SetStringHere(const char* key, const char* text);            // 12
  void SetTrueHere(const char* key);                                // 13
  void SetFalseHere(const char* key);                               // 14
  void ToggleBooleanHere(const char* key);                          // 15
  void SetBooleanHere(const char* key, int flag);                   // 16
  void SetNumber(const char* path, const char* key, float number);           // 33
  void AddToNumber(const char* path, const char* key, float amount);         // 34
  void SubtractFromNumber(const char* path, const char* key, float amount);  // 35
  void SetString(const char* path, const char* key, const char* text);       // 36
  void SetTrue(const char* path, const char* key);                           // 37
  void SetFalse(const char* path, const char* key);                          // 38
  void ToggleBoolean(const char* path, const char* key);                     // 39
  void SetBoolean(const char* path, const char* key, int flag);              // 40
  // Parse
  void ParseText(const char* text);                                          // 58
  // IDs without effect, by descriptor signature
  void NoEffect();                                                           // 46-51, 56
  void NoEffectT(const char*);                                               // 52, 53, 59-61
  void NoEffectTT(const char*, const char*);                                 // 8, 17, 20, 21, 54, 55
  void NoEffectTTT(const char*, const char*, const char*);                   // 32, 41, 44, 45
  void NoEffectTTTT(const char*, const char*, const char*, const char*);     // 57
  void NoEffectTTF(const char*, const char*, float);                         // 0

  // ---- Conditions --------------------------------------------------------
  bool OnError();                                               // 0 (triggered)
  bool HasMemberHere(const char* key);                          // 1
  bool IsEmptyHere(const char* key);                            // 2
  bool BooleanMatchesHere(const char* key, int number);         // 3
  bool StringEqualsHere(const char* key, const char* value);    // 4
  bool IsTrueHere(const char* key);                             // 5
  bool IsNotTrueHere(const char* key);                          // 6
  bool IsObjectOrArrayHere(const char* key);                    // 13
  bool IsObjectHere(const char* key);                           // 14
  bool IsArrayHere(const char* key);                            // 15
  bool IsNumberHere(const char* key);                           // 21
  bool IsIntegerHere(const char* key);                          // 22
  bool IsFloatHere(const char* key);                            // 23 (MemberTest::Float)
  bool IsDoubleHere(const char* key);                           // 24 (MemberTest::Double)
  bool IsStringHere(const char* key);                           // 25
  bool IsBooleanHere(const char* key);                          // 26
  bool IsNullHere(const char* key);                             // 27
  bool IsBinaryHere(const char* key);                           // 28
  bool HasMember(const char* path, const char* key);                        // 29
  bool IsEmpty(const char* path, const char* key);                          // 30
  bool BooleanMatches(const char* path, const char* key, int number);       // 31
  bool StringEquals(const char* path, const char* key, const char* value);  // 32
  bool IsTrue(const char* path, const char* key);                           // 33
  bool IsNotTrue(const char* path, const char* key);                        // 34
  bool IsObjectOrArray(const char* path, const char* key);                  // 41
  bool IsObject(const char* path, const char* key);                         // 42
  bool IsArray(const char* path, const char* key);                          // 43
  bool IsNumber(const char* path, const char* key);                         // 49
  bool IsInteger(const char* path, const char* key);                        // 50
  bool IsFloat(const char* path, const char* key);                          // 51 (MemberTest::Float)
  bool IsDouble(const char* path, const char* key);                         // 52 (MemberTest::Double)
  bool IsString(const char* path, const char* key);                         // 53
  bool IsBoolean(const char* path, const char* key);                        // 54
  bool IsNull(const char* path, const char* key);                           // 55
  bool IsBinary(const char* path, const char* key);                         // 56
  bool OnPathEntered();                                         // 57 (triggered)
  bool IsCurrentPath(const char* path, const char* key);        // 58 (triggered)
  bool OnPathLeft();                                            // 59 (triggered)
  bool OnPathJumped();                                          // 60 (triggered)
  bool OnDocumentParsed();                                      // 63 (triggered)
  // Always true, by descriptor signature
  bool AlwaysTrue();                                            // 61, 62, 64-66
  bool AlwaysTrueT(const char*);                                // 7-12, 16-20
  bool AlwaysTrueTT(const char*, const char*);                  // 35-40, 44-48

  // ---- Expressions -------------------------------------------------------
  const char* GetLastError();                                   // 0
  const char* GetObjectHere(const char* key);                   // 4
  const char* GetArrayHere(const char* key);                    // 5
  float GetNumberHere(const char* key);                         // 6
  const char* GetStringHere(const char* key);                   // 7
  int GetBooleanHere(const char* key);                          // 8
  int GetIndexHere(const char* key);                            // 11
  const char* GetTypeHere(const char* key);                     // 12
  int GetCountHere();                                           // 13
  const char* GetCurrentPath();                                 // 14
  const char* GetObject(const char* path, const char* key);     // 15
  const char* GetArray(const char* path, const char* key);      // 16
  float GetNumber(const char* path, const char* key);           // 17
  const char* GetString(const char* path, const char* key);     // 18
  int GetBoolean(const char* path, const char* key);            // 19
  int GetIndex(const char* path, const char* key);              // 22
  const char* GetType(const char* path, const char* key);       // 23
  int GetCount(const char* path);                               // 24
  const char* GetDocument(int indent);                          // 34
  // Fixed results, by descriptor signature
  const char* EmptyText();                                      // 1, 3, 25
  int ZeroInteger();                                            // 2, 26
  const char* EmptyTextT(const char*);                          // 9
  const char* EmptyTextI(int);                                  // 10, 29-33
  const char* EmptyTextTT(const char*, const char*);            // 20
  const char* EmptyTextTI(const char*, int);                    // 21
  int ZeroIntegerI(int);                                        // 27, 28
};

}  // namespace quorvel
