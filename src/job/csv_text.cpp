/*
 * Turns text and numbers into CSV fields and joins them into records. Each string given to
 * csvRecord passes through csvField, which cleans it, marks it and then quotes it. That order
 * matters: the mark is decided on the cleaned text, and the search for characters that need quotes
 * sees the marked field. No state is kept between calls.
 */
#include "job/csv_text.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "model/printable_text.h"

namespace mapvane_internal {

namespace {

// An optional sign, digits, and a point with more digits: what csvNumber writes.
bool isPlainNumber(const std::string& text) {
    std::size_t at = text[0] == '-' || text[0] == '+' ? 1 : 0;
    const std::size_t digitsStart = at;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
    // Empty text ends here too, as do "-" and "-.5": at least one digit must precede the point.
    if (at == digitsStart) return false;
    if (at < text.size() && text[at] == '.') {
        const std::size_t fractionStart = ++at;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
        if (at == fractionStart) return false;
    }
    // Leftover characters disqualify the text: "-1+2" stops at the second sign, so it still gets
    // the mark.
    return at == text.size();
}

bool readsAsFormula(const std::string& text) {
    // strchr also matches the terminating null of its list, so a leading null character has to be
    // ruled out first.
    return !text.empty() && text[0] != '\0' && std::strchr("=+-@\t\r", text[0]) != nullptr &&
           !isPlainNumber(text);
}

}  // namespace

std::string csvField(const std::string& raw) {
    const std::string text = printableText(raw, LineBreaks::Keep);  // quoted below
    const std::string field = readsAsFormula(text) ? "'" + text : text;
    if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
    std::string quoted = "\"";
    for (const char character : field) {
        // Doubling turns a"b into "a""b" once the enclosing quotes are on.
        if (character == '"') quoted += '"';
        quoted += character;
    }
    return quoted + "\"";
}

std::string csvRecord(const std::vector<std::string>& fields) {
    std::string record;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) record += ',';
        record += csvField(fields[i]);
    }
    return record + "\r\n";
}

std::string csvNumber(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string csvReference(int number) { return number == 0 ? "" : std::to_string(number); }

}  // namespace mapvane_internal
