#pragma once
// Gzip streams (RFC 1952) as the clients exchange them with the portal: the
// bodies they encrypt are compressed first when asked, the authority's
// answers arrive compressed, and the labour office's answer data is
// compressed inside Base64.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pel::clients::security {

class GzipError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An unpacked answer larger than this is refused (no answer comes near it).
inline constexpr std::size_t kMaxUnpackedBytes = std::size_t{256} << 20;

// The bytes as one gzip member, zlib's default level; GzipError when zlib
// fails.
[[nodiscard]] std::string GzipCompress(std::string_view bytes);

// A whole gzip stream unpacked with its trailer checked: a stream cut short
// (even by its last byte), a wrong CRC-32 or length and bytes that are no
// gzip raise GzipError.
[[nodiscard]] std::string GunzipStrict(std::string_view gzip);

// A gzip stream unpacked as the labour office's answers need it: the header
// is skipped with its optional extra field, name, comment and header CRC,
// the deflate data inflated and the CRC-32 and length trailer ignored.
// GzipError for a bad header or damaged deflate data.
[[nodiscard]] std::string GunzipIgnoringTrailer(std::string_view gzip);

}  // namespace pel::clients::security
