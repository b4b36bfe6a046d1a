// CSV as RFC 4180 has it: fields separated by commas, records ended by CR LF, and a
// field that holds a comma, a double quote, a CR or a LF enclosed in double quotes
// with each of its double quotes doubled. Map names come from the archive, so any
// byte may turn up in a field.
//
// Spreadsheet programs take a field that begins with "=", "+", "-", "@", a tab or
// a CR for a formula (a map named "=HYPERLINK(...)"): such a field is written with
// a leading "'", their mark for text, unless it is a plain number ("-1", "-2.5").
#pragma once

#include <string>
#include <vector>

namespace mapvane_internal {

// The field as written: marked as text when it would read as a formula, quoted only
// when it needs to be.
std::string csvField(const std::string& text);

// The fields joined by commas, with the record's CR LF.
std::string csvRecord(const std::vector<std::string>& fields);

// A number with `decimals` places after the point, "%.*f".
std::string csvNumber(double value, int decimals);

// A base, region or ramp number; 0, which stands for none, is an empty field.
std::string csvReference(int number);

}  // namespace mapvane_internal
