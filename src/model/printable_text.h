// Text from outside the program (a map's name, a path) made safe to show on a
// terminal and to put in a file: valid UTF-8 with no character a terminal acts on.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mapvane_internal {

// Whether line breaks (line feed, carriage return) and tabs pass: a log line and a
// quoted table field keep theirs; a name has none.
enum class LineBreaks { Keep, Replace };

// The replacement character, U+FFFD, in UTF-8.
inline constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// Each byte that starts no valid UTF-8 sequence (overlong forms and surrogates
// included) becomes U+FFFD; so does each control character: C0 (escape among them),
// DEL and C1 (which some terminals take as escapes too), and the bidirectional
// embeddings, overrides and isolates, which reorder what is shown around them.
// Everything else is kept as it was.
std::string printableText(std::string_view text, LineBreaks breaks = LineBreaks::Replace);

// The longest start of the text of at most maxBytes bytes that does not split a
// valid UTF-8 sequence.
std::string_view cutOnCharacter(std::string_view text, std::size_t maxBytes);

}  // namespace mapvane_internal
