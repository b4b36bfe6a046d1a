/*
 * Lists the locales of fileConfiguration first, then the defaults; a code in both appears twice.
 */
#include "config/configuration.h"

std::vector<std::string> localePreferenceOrder() {
    std::vector<std::string> order = fileConfiguration.locales;
    order.insert(order.end(), defaultConfiguration.locales.begin(),
                 defaultConfiguration.locales.end());
    return order;
}
