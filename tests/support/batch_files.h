// Files the batch tests make and read: a small two-player map by name, settings
// files, and the lines of what the batch wrote.
#pragma once

#include <string>
#include <vector>

// A 48 x 40 flat map named `name` with two start locations in opposite corners,
// each with a mineral line of two fields: one main pair, no natural pair.
bool writeTwoPlayerMap(const std::string& path, const std::string& name);

std::string contentsOf(const std::string& path);
void writeText(const std::string& path, const std::string& text);
// The text `times` times over, for long names.
std::string repeated(const std::string& text, int times);
// The lines of a text, without their CR LF or LF.
std::vector<std::string> textLines(const std::string& text);
