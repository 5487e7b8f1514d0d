// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// SHA-256 through OpenSSL's EVP interface.
#include "sha256.h"

#include <openssl/evp.h>

#include <cstdio>

std::string sha256hex(const unsigned char *data, std::size_t size) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(data, size, digest, &length, EVP_sha256(), nullptr) != 1)
    return "";
  std::string hex;
  for (unsigned int i = 0; i < length; i++) {
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02x", digest[i]);
    hex += pair;
  }
  return hex;
}
