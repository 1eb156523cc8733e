#include "clients/security/base64_gzip.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "clients/security/gzip_streams.h"

namespace pel::clients::security {
namespace {

int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

std::string StripBase64WhiteSpace(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != '\t' && c != '\n' && c != '\r' && c != ' ') out += c;
  return out;
}

std::string NormalizeBase64(std::string_view text, bool url_safe) {
  std::string s = StripBase64WhiteSpace(text);
  if (s.find(',') != std::string::npos) {
    std::string lower = s;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower.find("base64") != std::string::npos) s.erase(0, s.rfind(',') + 1);
  }
  if (url_safe) {
    std::replace(s.begin(), s.end(), '-', '+');
    std::replace(s.begin(), s.end(), '_', '/');
  }
  while (s.size() % 4 != 0) s += '=';
  return s;
}

std::string DecodeBase64Lenient(std::string_view text) {
  std::string out;
  out.reserve(text.size() / 4 * 3);
  std::uint32_t acc = 0;
  int bits = 0;
  for (char c : text) {
    if (c == '=') break;
    const int v = Base64Value(c);
    if (v < 0) continue;
    acc = (acc << 6) | static_cast<std::uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((acc >> bits) & 0xff);
    }
  }
  return out;
}

std::string Base64GzipToText(std::string_view text, bool url_safe) {
  const std::string normalized = NormalizeBase64(text, url_safe);
  if (normalized.empty()) return {};
  return GunzipIgnoringTrailer(DecodeBase64Lenient(normalized));
}

}  // namespace pel::clients::security
