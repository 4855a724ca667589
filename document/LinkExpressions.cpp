// Binds every expression ID to the member that implements it.
#include "document/Extension.h"
#include "frame/Links.h"

// IDs 0 to 34 are each bound exactly once. The form with a path has the ID of the current-path
// form plus 11: GetNumberHere is 6 and GetNumber is 17, GetCountHere is 13 and GetCount is 24.
void Extension::LinkExpressions() {
  LinkExpression(0, Link<&Extension::GetLastError>());
  LinkExpression(4, Link<&Extension::GetObjectHere>());
  LinkExpression(5, Link<&Extension::GetArrayHere>());
  LinkExpression(6, Link<&Extension::GetNumberHere>());
  LinkExpression(7, Link<&Extension::GetStringHere>());
  LinkExpression(8, Link<&Extension::GetBooleanHere>());
  LinkExpression(11, Link<&Extension::GetIndexHere>());
  LinkExpression(12, Link<&Extension::GetTypeHere>());
  LinkExpression(13, Link<&Extension::GetCountHere>());
  LinkExpression(14, Link<&Extension::GetCurrentPath>());
  LinkExpression(15, Link<&Extension::GetObject>());
  LinkExpression(16, Link<&Extension::GetArray>());
  LinkExpression(17, Link<&Extension::GetNumber>());
  LinkExpression(18, Link<&Extension::GetString>());
  LinkExpression(19, Link<&Extension::GetBoolean>());
  LinkExpression(22, Link<&Extension::GetIndex>());
  LinkExpression(23, Link<&Extension::GetType>());
  LinkExpression(24, Link<&Extension::GetCount>());
  LinkExpression(34, Link<&Extension::GetDocument>());

  // IDs with a fixed result, by parameter list.
  for (int id : {1, 3, 25}) LinkExpression(id, Link<&Extension::EmptyText>());
  // These return an int where the loop above returns a text pointer, so moving an ID between the
  // two groups changes the type of its result.
  for (int id : {2, 26}) LinkExpression(id, Link<&Extension::ZeroInteger>());
  LinkExpression(9, Link<&Extension::EmptyTextT>());
  for (int id : {10, 29, 30, 31, 32, 33}) LinkExpression(id, Link<&Extension::EmptyTextI>());
  // 20 and 21 are 9 and 10 plus 11, with one more text parameter.
  LinkExpression(20, Link<&Extension::EmptyTextTT>());
  LinkExpression(21, Link<&Extension::EmptyTextTI>());
  for (int id : {27, 28}) LinkExpression(id, Link<&Extension::ZeroIntegerI>());
}
