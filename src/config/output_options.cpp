/*
 * Looks a name up in the kOutputOptions table; a name the table lacks counts as no picture.
 */
#include "config/output_options.h"

namespace mapvane_internal {

bool isPictureOption(const std::string& name) {
    for (const OutputOption& option : kOutputOptions) {
        if (name == option.name) return option.writes == OutputWrites::Picture;
    }
    return false;
}

}  // namespace mapvane_internal
