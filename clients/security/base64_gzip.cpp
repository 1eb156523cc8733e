/*
 * Turns base64 text of a gzip stream into the plain text: NormalizeBase64 first repairs the input,
 * then Base64GzipToText decodes and unpacks it. Input with nothing but white space gives an empty
 * string.
 */
#include "clients/security/base64_gzip.h"

#include <algorithm>
#include <cctype>

#include "clients/security/gzip_streams.h"
#include "core/files/base64.h"

namespace pel::clients::security {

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
    // A comma alone removes nothing; the word base64 must occur too, in any case.
    // "data:;base64,QUI" leaves "QUI", which is padded below to "QUI=".
    if (lower.find("base64") != std::string::npos) s.erase(0, s.rfind(',') + 1);
  }
  if (url_safe) {
    std::replace(s.begin(), s.end(), '-', '+');
    std::replace(s.begin(), s.end(), '_', '/');
  }
  while (s.size() % 4 != 0) s += '=';
  return s;
}

std::string Base64GzipToText(std::string_view text, bool url_safe) {
  const std::string normalized = NormalizeBase64(text, url_safe);
  if (normalized.empty()) return {};
  return GunzipIgnoringTrailer(core::DecodeBase64Lenient(normalized));
}

}  // namespace pel::clients::security
