// CSV as RFC 4180 has it: fields separated by commas, records ended by CR LF, and a
// field that holds a comma, a double quote, a CR or a LF enclosed in double quotes
// with each of its double quotes doubled. Map names come from the archive, so any
// byte may turn up in a field.
#pragma once

#include <string>
#include <vector>

// The field as written: quoted only when it needs to be.
std::string csvField(const std::string& text);

// The fields joined by commas, with the record's CR LF.
std::string csvRecord(const std::vector<std::string>& fields);

// A number with `decimals` places after the point, "%.*f".
std::string csvNumber(double value, int decimals);
