// XML files of the archive are parsed straight from their bytes: no temporary files.
#pragma once

#include <tinyxml.h>

#include <cstdint>
#include <vector>

// Parses data (cut at its first zero byte, if any) into document. On a parse error
// logs "Could not parse %s as XML.\n" with name and returns false.
bool parseXmlBytes(const std::vector<std::uint8_t>& data, const char* name,
                   TiXmlDocument& document);
