#pragma once
// CMS messages of the clients: the detached signature of a submission, the
// enveloped body for the authority, the decryption and unpacking of the
// authority's answers and the MD5 fingerprint of a text.
//
// The bytes signed and encrypted are the caller's bytes as they stand (the
// single-byte text of a file, or the UTF-8 of a filing); all of them are
// signed and encrypted, an odd count included. Results are Base64 in lines
// of 64 characters ended by CR LF.

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "clients/security/certificate.h"

namespace pel::clients::security {

class CmsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Base64 in lines of 64 characters, each ended by CR LF.
[[nodiscard]] std::string Base64Lines(std::string_view bytes);

// The signature (SHA-256, with the signing time, the signer's certificate
// and its chain up to the root) as Base64; detached: without the content.
// A failure gives "Chyba při šifrování dokumentu : " and the reason to the
// sink and nullopt.
[[nodiscard]] std::optional<std::string> SignText(std::string_view bytes, const Certificate& cert, bool detached,
                                                  const MessageSink& sink);

// The outside signer of the labour-office filings; an empty function
// signs nothing (the flag is then refused).
using OutsideSign = std::function<std::optional<std::string>(std::string_view bytes, const Certificate& cert)>;

// The body enveloped for the recipient (Triple DES, DES-EDE3-CBC), as
// Base64; with gzip_first the bytes are gzipped before. Raises CmsError.
[[nodiscard]] std::string EncryptForAuthority(std::string_view bytes, bool gzip_first, const Certificate& recipient);

// An outside CMS decryption library the installation may name. Its one
// export is
//   int32_t DecryptCMSStream(int32_t mode, const uint8_t* data, int32_t length,
//                            uint8_t** content);
// called with mode 0 and, when that does not return 0, mode 1, on the
// S/MIME text of the envelope. On 0 *content points at the decrypted bytes
// laid out as a system byte string: the byte count as a 32-bit integer in
// the four bytes before *content, then the bytes and two zero bytes, the
// whole block from malloc, freed here with free(*content - 4).
class CmsDecryptLibrary {
 public:
  virtual ~CmsDecryptLibrary() = default;
  // The decrypted bytes, or nullopt when the library is missing, lacks the
  // export or refuses both modes.
  [[nodiscard]] virtual std::optional<std::string> Decrypt(std::string_view smime) = 0;
};
// The library at `path`, loaded at each call and unloaded after it; an
// empty path gives nullptr (no library).
[[nodiscard]] std::unique_ptr<CmsDecryptLibrary> MakeCmsDecryptLibrary(const std::string& path);

// The S/MIME form the library is handed: the header (ended by LF CR LF CR)
// and the Base64 of the envelope. Written here, not by SMIME_write_CMS:
// OpenSSL ends the header with two line ends (LF LF, or CR LF CR LF) and
// names the part "smime.p7m", while the outside library is handed the
// bytes it has always read.
[[nodiscard]] std::string SmimeEnvelopeText(std::string_view der);

struct DecryptOptions {
  bool try_library_first = false;
  bool binary_envelope = true;
  CmsDecryptLibrary* library = nullptr;
  // Where the raw bytes of an answer that does not unpack are left, as
  // "Error<d_h_s>.zip" (a folder of the user alone; made 0700 when missing);
  // empty: nowhere.
  std::filesystem::path error_folder;
  MessageSink sink;
};

// The answer's content: the envelope decrypted (by the library first when
// asked, else or then with the recipient's key) and unpacked from gzip. An
// empty result means failure; the reason went to the sink as an error.
[[nodiscard]] std::string DecryptAnswer(const Certificate& recipient, std::string_view envelope_base64,
                                        const DecryptOptions& options);

// Unpacks a decrypted answer: first its whole 16-bit units, then, when that
// fails, together with the one byte after them (the last byte of an odd
// count, else a zero byte). Raises GzipError when both fail.
[[nodiscard]] std::string UnpackAnswerContent(std::string_view content);

// 32 upper-case hexadecimal digits of MD5 over the text's UTF-8 form (as
// texts are held in memory); an empty text gives an empty result.
[[nodiscard]] std::string TextDigestMd5Hex(std::string_view utf8_text);

}  // namespace pel::clients::security
