#pragma once
// The source of truth for the embedded descriptor: the action, condition and
// expression tables, written out as the minified text the library embeds.
// quorvel_descriptor_writer turns the pieces into
// frame/descriptor/EmbeddedDescriptor.cpp; a test checks that the two agree.

#include <string>
#include <vector>

namespace descriptor_tables {

// The text in pieces: the header line, the head of the body, one piece per
// ACE entry, and the closing brackets. Joined, they are the descriptor.
std::vector<std::string> Pieces();

// The whole descriptor text.
std::string Text();

}  // namespace descriptor_tables
