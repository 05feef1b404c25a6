#pragma once

#include <string>

// True when `signatureHex` (128 hex digits) is a valid Ed25519 signature of `message` made by the
// key whose public half is `publicKeyHex` (64 hex digits). Anything malformed is simply not valid.
bool IsValidSignature(const std::string& message, const std::string& signatureHex, const std::string& publicKeyHex);

// The SHA-256 of `bytes` as 64 lower-case hex digits.
std::string Sha256Hex(const std::string& bytes);
