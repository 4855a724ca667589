// Conditions whose answer is always true: the triggered ones (the host runs
// their event lines when the object raises them) and the IDs without a test.
// They read and change nothing.
#include "document/Extension.h"

bool Extension::OnError() { return true; }
bool Extension::OnPathEntered() { return true; }
bool Extension::OnPathLeft() { return true; }
bool Extension::OnPathJumped() { return true; }
bool Extension::OnDocumentParsed() { return true; }

bool Extension::AlwaysTrue() { return true; }
bool Extension::AlwaysTrueT(const char*) { return true; }
bool Extension::AlwaysTrueTT(const char*, const char*) { return true; }
