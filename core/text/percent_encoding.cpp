#include "core/text/percent_encoding.h"

#include <curl/curl.h>

#include <climits>
#include <memory>

namespace pel::core {

std::string PercentEncode(std::string_view value) {
  if (value.empty() || value.size() > INT_MAX) return {};
  // libcurl ignores the handle here; it keeps A-Z a-z 0-9 - . _ ~ as they
  // are and writes every other byte as "%" with upper-case digits.
  std::unique_ptr<char, decltype(&curl_free)> out(
      curl_easy_escape(nullptr, value.data(), static_cast<int>(value.size())), &curl_free);
  return out ? std::string(out.get()) : std::string();
}

std::string PercentDecode(std::string_view value) {
  if (value.empty() || value.size() > INT_MAX) return {};
  int n = 0;
  std::unique_ptr<char, decltype(&curl_free)> out(
      curl_easy_unescape(nullptr, value.data(), static_cast<int>(value.size()), &n), &curl_free);
  return out ? std::string(out.get(), static_cast<std::size_t>(n)) : std::string();
}

}  // namespace pel::core
