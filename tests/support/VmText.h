#pragma once
// How each VM the library meets writes and checks the bytes of its JNI text
// functions; pure byte work, so the codec tests use it too.
//
//   - GetStringUTFChars: HotSpot writes every UTF-16 unit on its own (a
//     surrogate pair as two 3-byte sequences); ART writes a valid pair as
//     one 4-byte sequence. Both write U+0000 as C0 80 and an unpaired
//     surrogate as its 3-byte form.
//   - NewStringUTF under ART's CheckJNI: the input must be modified UTF-8 as
//     ART reads it. A byte 0x80 to 0xBF or 0xF8 to 0xFF cannot start a
//     sequence; 0xC0 to 0xDF, 0xE0 to 0xEF and 0xF0 to 0xF7 must be followed
//     by 1, 2 and 3 continuation bytes. Overlong forms and surrogates pass.
//     Anything else stops the app ("JNI DETECTED ERROR IN APPLICATION").
#include <string>
#include <string_view>

namespace quorvel::jvm_test {

enum class VmDialect { HotSpot, Art };

// The bytes GetStringUTFChars gives for `text` on `vm`.
std::string VmModifiedUtf8(std::u16string_view text, VmDialect vm);

// Why ART's CheckJNI refuses `bytes` (up to their NUL) as NewStringUTF input,
// in its words ("illegal continuation byte 0x27"); empty when it takes them.
std::string ArtUtfError(const char* bytes);

// The bytes as printable text: ASCII as it is, any other byte (and the
// backslash) as \xNN.
std::string EscapedBytes(std::string_view bytes);

}  // namespace quorvel::jvm_test
