#include "loading/xml_document.h"

#include <string>

#include "model/log.h"

bool parseXmlBytes(const std::vector<std::uint8_t>& data, const char* name,
                   TiXmlDocument& document) {
    const std::string text(data.begin(), data.end());
    // No message reports a row or column, and tracking them costs a tenth of a load.
    document.SetTabSize(0);
    document.Parse(text.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
    if (document.Error()) {
        logError("Could not parse %s as XML.\n", name);
        return false;
    }
    return true;
}
