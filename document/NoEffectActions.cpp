// Action IDs that do nothing, one member per parameter signature.
#include "document/Extension.h"

void Extension::NoEffect() {}
void Extension::NoEffectT(const char*) {}
void Extension::NoEffectTT(const char*, const char*) {}
void Extension::NoEffectTTT(const char*, const char*, const char*) {}
void Extension::NoEffectTTTT(const char*, const char*, const char*, const char*) {}
void Extension::NoEffectTTF(const char*, const char*, float) {}
