// Expressions with a fixed result: the empty text or 0, whatever the
// parameters. They read and change nothing.
#include "document/Extension.h"

const char* Extension::EmptyText() { return Runtime.CopyString(""); }
const char* Extension::EmptyTextT(const char*) { return Runtime.CopyString(""); }
const char* Extension::EmptyTextI(int) { return Runtime.CopyString(""); }
const char* Extension::EmptyTextTT(const char*, const char*) { return Runtime.CopyString(""); }
const char* Extension::EmptyTextTI(const char*, int) { return Runtime.CopyString(""); }

int Extension::ZeroInteger() { return 0; }
int Extension::ZeroIntegerI(int) { return 0; }
