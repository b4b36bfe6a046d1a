// A fresh directory of settings files, read into a local configuration with the
// warnings captured.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/configuration.h"

namespace mapvane_internal {}
using namespace mapvane_internal;

class SettingsFilesTest : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    void writeFile(const std::string& name, const std::string& content) const;
    // The path as messages show it.
    std::string pathOf(const std::string& name) const;
    // loadFromDirectory on a fresh configuration; returns what went to stderr.
    std::string load(Configuration& configuration, bool readToAnalyze = true) const;
    // The text "Warning: " + message with every "@name" replaced by the path of name.
    std::string warning(const std::string& message) const;
    // Each message as warning() writes it, in order.
    std::string warnings(const std::vector<std::string>& messages) const;

    std::string directory;
};

bool sameColor(const Color& a, const Color& b);
