/*
 * Verifies Ed25519 signatures and computes SHA-256 digests with libsodium, with hex text at the
 * interface and bytes inside. Both public functions start the library before they use it.
 */
#include "platform/core/signature.h"

#include <sodium.h>

#include <stdexcept>

namespace {

void InitialiseSodium()
{
    // Runs once per process; sodium_init gives a negative value on failure, and the kept result
    // makes each later call throw as well.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("Die Kryptobibliothek kann nicht gestartet werden.");
}

// Exactly `size` bytes from exactly 2 * `size` hex digits.
bool FromHex(const std::string& hex, unsigned char* bytes, size_t size)
{
    if (hex.size() != 2 * size)
        return false;
    size_t length = 0;
    // No characters to ignore are named, so blanks or colons between digits are refused.
    return sodium_hex2bin(bytes, size, hex.data(), hex.size(), nullptr, &length, nullptr) == 0 && length == size;
}

}  // namespace

bool IsValidSignature(const std::string& message, const std::string& signatureHex, const std::string& publicKeyHex)
{
    InitialiseSodium();
    unsigned char signature[crypto_sign_BYTES];
    unsigned char key[crypto_sign_PUBLICKEYBYTES];
    // Both arrays are completely filled once this test is passed.
    if (!FromHex(signatureHex, signature, sizeof signature) || !FromHex(publicKeyHex, key, sizeof key))
        return false;
    return crypto_sign_verify_detached(signature, reinterpret_cast<const unsigned char*>(message.data()),
                                       message.size(), key) == 0;
}

std::string Sha256Hex(const std::string& bytes)
{
    InitialiseSodium();
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    // Two digits per byte and the terminating zero.
    char hex[2 * crypto_hash_sha256_BYTES + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return hex;
}
