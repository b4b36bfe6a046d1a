/*
 * Reads a file in chunks through OpenSSL's digest functions and spells the result in hex. Any
 * failure on the way gives an empty string, so a partial digest is never returned.
 */
#include "job/map_file_digest.h"

#include <openssl/evp.h>

#include <array>
#include <cstdio>
#include <memory>

namespace mapvane_internal {

std::string mapFileSha256(const std::string& path) {
    // unique_ptr doesn't call its deleter on null, so a failed fopen needs no clean-up, and each
    // early return closes the file.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                         std::fclose);
    if (!file) return {};
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> digest(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!digest || EVP_DigestInit_ex(digest.get(), EVP_sha256(), nullptr) != 1) return {};
    std::array<unsigned char, 1 << 16> chunk;
    std::size_t read = 0;
    while ((read = std::fread(chunk.data(), 1, chunk.size(), file.get())) > 0) {
        if (EVP_DigestUpdate(digest.get(), chunk.data(), read) != 1) return {};
    }
    // A folder opens on Linux but reads as an error.
    if (std::ferror(file.get())) return {};
    std::array<unsigned char, EVP_MAX_MD_SIZE> value;
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(digest.get(), value.data(), &length) != 1) return {};
    static const char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        // High half first, so the byte 175 gives 10 and 15, written "af". The digest's 32 bytes
        // make 64 digits.
        hex += kHex[value[i] >> 4];
        hex += kHex[value[i] & 15];
    }
    return hex;
}

}  // namespace mapvane_internal
