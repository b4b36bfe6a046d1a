/*
 * Appends the built-in locales after the configured ones; a code in both appears twice, first at
 * its configured rank.
 */
#include "config/configuration.h"

namespace mapvane_internal {

std::vector<std::string> localePreferenceOrder(const Configuration& settings) {
    std::vector<std::string> order = settings.locales;
    const std::vector<std::string>& defaults = builtInDefaults().locales;
    order.insert(order.end(), defaults.begin(), defaults.end());
    return order;
}

}  // namespace mapvane_internal
