#pragma once
// Pure byte work between standard UTF-8 and the VM's modified UTF-8.
// No JNI here, so the conversions are tested and fuzzed on their own.
#include <string>
#include <string_view>

// For NewStringUTF: 4-byte sequences become surrogate pairs; the conversion
// stops with "?" at a byte that cannot start a sequence; never reads past
// the end of the text.
std::string ToModifiedUtf8(std::string_view utf8);

// False when ToModifiedUtf8 would hand `utf8` back unchanged (no byte 0xF0
// to 0xF5), so the text can go to the VM as it is.
bool NeedsModifiedUtf8(std::string_view utf8);

// For texts from GetStringUTFChars: surrogate pairs become 4-byte sequences
// and C0 80 (U+0000) becomes U+001A; see the implementation for the rest.
std::string FromModifiedUtf8(std::string_view modified);
