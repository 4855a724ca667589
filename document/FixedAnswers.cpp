// The IDs whose answer is fixed, one member per parameter signature: actions
// that do nothing, conditions that are always true and expressions that give
// the empty text or 0. They read and change nothing.
#include "document/Extension.h"

namespace quorvel {

void Extension::NoEffect() {}
void Extension::NoEffectT(const char*) {}
void Extension::NoEffectTT(const char*, const char*) {}
void Extension::NoEffectTTT(const char*, const char*, const char*) {}
void Extension::NoEffectTTTT(const char*, const char*, const char*, const char*) {}
void Extension::NoEffectTTF(const char*, const char*, float) {}

// The triggered conditions: the host runs their event lines when the object
// raises them, and the condition itself only has to hold.
bool Extension::OnError() { return true; }
bool Extension::OnPathEntered() { return true; }
bool Extension::OnPathLeft() { return true; }
bool Extension::OnPathJumped() { return true; }
bool Extension::OnDocumentParsed() { return true; }

bool Extension::AlwaysTrue() { return true; }
bool Extension::AlwaysTrueT(const char*) { return true; }
bool Extension::AlwaysTrueTT(const char*, const char*) { return true; }

const char* Extension::EmptyText() { return Runtime.CopyString(""); }
const char* Extension::EmptyTextT(const char*) { return Runtime.CopyString(""); }
const char* Extension::EmptyTextI(int) { return Runtime.CopyString(""); }
const char* Extension::EmptyTextTT(const char*, const char*) { return Runtime.CopyString(""); }
const char* Extension::EmptyTextTI(const char*, int) { return Runtime.CopyString(""); }

int Extension::ZeroInteger() { return 0; }
int Extension::ZeroIntegerI(int) { return 0; }

}  // namespace quorvel
