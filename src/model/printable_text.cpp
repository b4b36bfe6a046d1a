/*
 * Both public functions walk a byte string front to back through one strict UTF-8 decoder, which
 * gives a sequence's length, or 0 for bytes that form none. One builds a new string, swapping in
 * the replacement character where needed; the other only measures what fits and returns a view
 * into the caller's bytes, so those must outlive it.
 */
#include "model/printable_text.h"

#include <algorithm>

namespace mapvane_internal {

namespace {

// The length of the valid UTF-8 sequence at text[at], with its code point; 0 when the
// bytes there start none (RFC 3629: no overlong forms, no surrogates, at most U+10FFFF).
std::size_t sequenceAt(std::string_view text, std::size_t at, char32_t& code) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    std::size_t length = 0;
    char32_t lowest = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code = lead & 0x1Fu, lowest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code = lead & 0x0Fu, lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07u, lowest = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is invalid; the check also keeps the loop below
    // inside the view.
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0u) != 0x80u) return 0;
        code = (code << 6) | (byte(i) & 0x3Fu);
    }
    // The lead byte alone lets bad forms through: E0 80 80 decodes to 0, under the 0x800 a
    // three-byte form must reach, and F4 90 80 80 to 0x110000.
    if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

bool isShownAsIs(char32_t code, LineBreaks breaks) {
    if (code == '\n' || code == '\r' || code == '\t') return breaks == LineBreaks::Keep;
    if (code < 0x20 || (code >= 0x7F && code <= 0x9F)) return false;
    const bool bidiControl =
        (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
    return !bidiControl;
}

}  // namespace

std::string printableText(std::string_view text, LineBreaks breaks) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        char32_t code = 0;
        const std::size_t length = sequenceAt(text, at, code);
        if (length == 0) {
            shown += kReplacementCharacter;
            // Steps over one byte only, so a good character after a broken lead survives: C3 41
            // gives U+FFFD, then A.
            ++at;
            continue;
        }
        if (isShownAsIs(code, breaks)) {
            shown.append(text.substr(at, length));
        } else {
            shown += kReplacementCharacter;
        }
        at += length;
    }
    return shown;
}

std::string_view cutOnCharacter(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    std::size_t end = 0;
    for (std::size_t at = 0; at < text.size();) {
        char32_t code = 0;
        // An invalid byte counts as length 1, or the walk would never advance.
        const std::size_t length = std::max<std::size_t>(sequenceAt(text, at, code), 1);
        if (at + length > maxBytes) break;
        at += length;
        end = at;
    }
    return text.substr(0, end);
}

}  // namespace mapvane_internal
