// NumPy's .npz format, as numpy.savez writes it: a ZIP archive of stored (not
// compressed) members, one .npy file (format 1.0) per array.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/atomic_file.h"

namespace mapvane_internal {

// A two-dimensional array of bytes, row-major.
struct NpyArray {
    std::string name;  // the member is name + ".npy"; numpy.load gives it back as name
    int rows = 0;
    int columns = 0;
    std::vector<std::uint8_t> bytes;  // rows * columns
};

// The .npy file of one array: magic, version 1.0, the header dictionary padded to a
// multiple of 64 bytes, then the bytes.
std::string npyText(const NpyArray& array);

// Writes the arrays as one .npz file, replacing an old one only once all is written
// (atomic_file.h); false with "could not write <name>: <reason>".
bool writeNpzFile(const std::vector<NpyArray>& arrays, const FileTarget& target,
                  std::string& reason);

}  // namespace mapvane_internal
