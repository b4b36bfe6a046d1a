/*
 * Checks a picture, then encodes it row by row through libpng into a pending file that is
 * committed only once every byte has been written. libpng's output collects in PngOutput, whose
 * last part is flushed after encoding. A libpng error jumps back into encode, which frees libpng's
 * structures and returns false.
 */
#include "model/png_file.h"

#include <png.h>

#include "model/atomic_file.h"

namespace mapvane_internal {

namespace {

// Returns an empty string for a picture that can be encoded. Sizes are tested for being positive
// before they are cast to unsigned, and packRow relies on the sample count to stay inside the
// array.
std::string describeMalformed(const PngPicture& picture) {
    if (picture.width <= 0 || picture.height <= 0) return "the picture has no pixels";
    if (picture.channels != 1 && picture.channels != 3) return "unsupported channel count";
    if (picture.bitDepth != 8 && picture.bitDepth != 16) return "unsupported bit depth";
    const std::size_t expected = static_cast<std::size_t>(picture.width) *
                                 static_cast<std::size_t>(picture.height) *
                                 static_cast<std::size_t>(picture.channels);
    if (picture.samples.size() != expected) return "sample count does not match the size";
    return "";
}

// One row in the file's byte layout: 16-bit samples big-endian.
void packRow(const PngPicture& picture, int row, std::vector<png_byte>& bytes) {
    // Counts samples, not pixels: an RGB row 100 wide has 300, so row 2 starts at sample 600.
    const std::size_t count = static_cast<std::size_t>(picture.width) * picture.channels;
    const std::uint16_t* samples = picture.samples.data() + count * static_cast<std::size_t>(row);
    bytes.resize(picture.bitDepth == 16 ? count * 2 : count);
    for (std::size_t i = 0; i < count; ++i) {
        if (picture.bitDepth == 16) {
            // The sample 0x1234 becomes the bytes 0x12, 0x34 whatever the machine's byte order.
            bytes[2 * i] = static_cast<png_byte>(samples[i] >> 8);
            bytes[2 * i + 1] = static_cast<png_byte>(samples[i] & 0xFF);
        } else {
            // Only the low byte is kept, so samples of an 8-bit picture must lie within 0 to 255.
            bytes[i] = static_cast<png_byte>(samples[i]);
        }
    }
}

// libpng requires that an error handler never returns; the message is stored first, in the string
// encode registered, and the jump lands at its setjmp.
void recordLibpngError(png_structp png, png_const_charp message) {
    auto* error = static_cast<std::string*>(png_get_error_ptr(png));
    *error = message;
    png_longjmp(png, 1);
}

void ignoreLibpngWarning(png_structp, png_const_charp) {}

// libpng's output: its small pieces (a chunk's length, type, data and CRC apart)
// gathered into writes of kOutputBlock bytes to the temporary file.
constexpr std::size_t kOutputBlock = 64 * 1024;

struct PngOutput {
    // Borrowed from writePngFile, where the pending file lives.
    PendingFile* file = nullptr;
    std::string buffered;
    std::string writeError;  // why a write failed; empty while none has
};

// An empty buffer counts as written. The buffer is cleared after a failed write too, so those
// bytes are not tried again.
bool flushOutput(PngOutput& output) {
    const bool written =
        output.buffered.empty() ||
        writeBytes(*output.file, output.buffered.data(), output.buffered.size(), output.writeError);
    output.buffered.clear();
    return written;
}

// The whole buffer goes out once it reaches the block size: 65530 bytes held plus a piece of 12
// make one write of 65542.
void writeToOutput(png_structp png, png_bytep data, std::size_t length) {
    auto* output = static_cast<PngOutput*>(png_get_io_ptr(png));
    output->buffered.append(reinterpret_cast<const char*>(data), length);
    if (output->buffered.size() >= kOutputBlock && !flushOutput(*output)) {
        png_error(png, "the file could not be written");
    }
}

// Given to libpng in place of a null pointer, which would select its default flush and treat the
// PngOutput as a stdio FILE.
void flushNothing(png_structp) {}

// The libpng part, kept free of C++ objects with destructors between setjmp and
// any longjmp out of libpng.
bool encode(PngOutput& output, const PngPicture& picture, std::vector<png_byte>& row,
            std::string& error) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, recordLibpngError,
                                              ignoreLibpngWarning);
    if (!png) {
        error = "libpng could not start";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    // setjmp gives 0 on the first pass; a later libpng error resumes here with a nonzero value, so
    // this branch cleans up for every call below.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        if (error.empty()) error = "libpng could not start";
        return false;
    }
    png_set_write_fn(png, &output, writeToOutput, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width),
                 static_cast<png_uint_32>(picture.height), picture.bitDepth,
                 picture.channels == 3 ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_GRAY,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // A low compression level and one fixed filter, in place of trying several per row, trade file
    // size for speed.
    if (picture.fastWrite) {
        png_set_compression_level(png, 3);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    }
    png_write_info(png, info);
    for (int y = 0; y < picture.height; ++y) {
        packRow(picture, y, row);
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool writePngFile(const FileTarget& target, const PngPicture& picture, std::string& error) {
    // This also clears any message left by the caller, which encode depends on when it tests for
    // an empty error.
    error = describeMalformed(picture);
    if (!error.empty()) return false;
    PendingFile file;
    if (!beginFile(target, file, error)) return false;
    PngOutput output;
    output.file = &file;
    // Owned here rather than in encode, so that a longjmp skips no destructor.
    std::vector<png_byte> row;
    if (!encode(output, picture, row, error) || !flushOutput(output)) {
        // The reason from writeBytes replaces libpng's general message, and is the only one when
        // the final flush fails.
        if (!output.writeError.empty()) error = output.writeError;
        return false;
    }
    return commitFile(file, error);
}

bool writePngFile(const std::string& path, const PngPicture& picture, std::string& error) {
    return writePngFile(fileAtPath(path), picture, error);
}

}  // namespace mapvane_internal
