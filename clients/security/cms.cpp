/*
 * Signs and encrypts text into CMS messages and takes the authority's answers apart again, with
 * OpenSSL doing the cryptography. On the way out, bytes are signed or enveloped, turned into DER
 * and cut into Base64 lines. On the way back, Base64 becomes DER, an outside library or the
 * recipient's key opens it, and the content is gunzipped. Signing and answer handling report
 * failures through a message sink, while enveloping throws CmsError. Nothing is kept between calls
 * except the path of the outside library.
 */
#include "clients/security/cms.h"

#include <dlfcn.h>
#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "clients/security/gzip_streams.h"
#include "clients/security/secret_box.h"
#include "core/files/base64.h"

namespace pel::clients::security {
namespace {

// One deleter serves both handle types by overload, so every early return or throw releases them.
// A handle pushed onto a chain would not suit it: BIO_free releases a single BIO.
struct Free {
  void operator()(BIO* p) const { BIO_free(p); }
  void operator()(CMS_ContentInfo* p) const { CMS_ContentInfo_free(p); }
};
template <class T>
using Own = std::unique_ptr<T, Free>;

// Takes the newest error and empties OpenSSL's per-thread queue, so a later failure is not
// explained by an old entry. Call it right after the failing call, and once only: a second call
// finds no code and gives the unknown-error text.
std::string OpenSslReason() {
  const unsigned long code = ERR_peek_last_error();
  ERR_clear_error();
  if (code == 0) return "neznámá chyba";
  char text[256];
  ERR_error_string_n(code, text, sizeof text);
  return text;
}

// Copies the bytes, because the pointer obtained belongs to the BIO and dies with it.
std::string BioBytes(BIO* bio) {
  char* data = nullptr;
  const long n = BIO_get_mem_data(bio, &data);
  return std::string(data, static_cast<std::size_t>(n));
}

// The BIO reads the caller's memory without copying it, so the bytes must outlive the BIO.
Own<BIO> InputBio(std::string_view bytes) {
  return Own<BIO>(BIO_new_mem_buf(bytes.data(), static_cast<int>(bytes.size())));
}

std::string Der(CMS_ContentInfo* cms) {
  Own<BIO> out(BIO_new(BIO_s_mem()));
  if (i2d_CMS_bio(out.get(), cms) != 1) throw CmsError(OpenSslReason());
  return BioBytes(out.get());
}

// Compares names and key identifiers only; the certificate's signature is not verified here.
bool SelfSigned(X509* cert) { return X509_check_issued(cert, cert) == X509_V_OK; }

using DecryptCmsStreamFn = std::int32_t (*)(std::int32_t, const std::uint8_t*, std::int32_t, std::uint8_t**);

class DlopenLibrary final : public CmsDecryptLibrary {
 public:
  explicit DlopenLibrary(std::string path) : path_(std::move(path)) {}

  std::optional<std::string> Decrypt(std::string_view smime) override {
    if (smime.empty()) return std::nullopt;
    // RTLD_NOW resolves all symbols here, so an unresolved function makes the load fail instead of
    // stopping the process in mid-call. RTLD_LOCAL keeps the library's symbols from serving
    // libraries loaded later.
    void* handle = ::dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return std::nullopt;
    auto fn = reinterpret_cast<DecryptCmsStreamFn>(::dlsym(handle, "DecryptCMSStream"));
    std::optional<std::string> result;
    if (fn) {
      for (std::int32_t mode : {0, 1}) {
        std::uint8_t* content = nullptr;
        const std::int32_t rc = fn(mode, reinterpret_cast<const std::uint8_t*>(smime.data()),
                                   static_cast<std::int32_t>(smime.size()), &content);
        std::string bytes;
        // The block is copied and freed whatever the return code, so a refused mode 0 that still
        // handed out content does not leak before mode 1 is tried.
        if (content) {
          std::uint32_t length = 0;
          std::memcpy(&length, content - 4, sizeof length);
          bytes.assign(reinterpret_cast<const char*>(content), length);
          std::free(content - 4);
        }
        // Success with no content gives an empty string, which is not nullopt: the caller then
        // takes it as decrypted.
        if (rc == 0) {
          result = std::move(bytes);
          break;
        }
      }
    }
    ::dlclose(handle);
    return result;
  }

 private:
  std::string path_;
};

// "d_h_s" of the local time, without leading zeros.
std::string ErrorFileStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  // On the 5th at 14:07:09 this gives "5_14_9".
  return std::to_string(tm.tm_mday) + "_" + std::to_string(tm.tm_hour) + "_" + std::to_string(tm.tm_sec);
}

}  // namespace

std::string Base64Lines(std::string_view bytes) {
  const std::string flat = core::EncodeBase64Standard(bytes);
  std::string out;
  // Room for the line ends: 100 bytes encode to 136 characters, which make lines of 64, 64 and 8,
  // and 136 + 4 + 2 = 142 is exactly the final size. Empty input gives no line at all.
  out.reserve(flat.size() + flat.size() / 32 + 2);
  for (std::size_t i = 0; i < flat.size(); i += 64) {
    out.append(flat, i, 64);
    out += "\r\n";
  }
  return out;
}

std::optional<std::string> SignText(std::string_view bytes, const Certificate& cert, bool detached,
                                    const MessageSink& sink) {
  auto fail = [&](const std::string& why) -> std::optional<std::string> {
    if (sink) sink('E', "Chyba při šifrování dokumentu : " + why);
    return std::nullopt;
  };
  if (cert.Empty()) return fail("není vybrán podpisový certifikát");
  if (!cert.HasPrivateKey()) return fail("certifikát nemá soukromý klíč");
  // CMS_BINARY keeps OpenSSL from translating line ends, which would change the bytes signed.
  // CMS_PARTIAL leaves the structure open so that a signer with a chosen digest can be added
  // before CMS_final.
  const unsigned flags = CMS_BINARY | CMS_PARTIAL | (detached ? CMS_DETACHED : 0u);
  STACK_OF(X509)* chain = sk_X509_new_null();
  // Self-signed certificates, normally the root, are left out of the message. The signer's own
  // certificate is added by CMS_add1_signer, even when it is self-signed.
  for (X509* c : cert.chain())
    if (!SelfSigned(c)) sk_X509_push(chain, c);
  Own<CMS_ContentInfo> cms(CMS_sign(nullptr, nullptr, chain, nullptr, flags));
  // Frees the stack alone; the certificates stay with their owner, since pushing took no
  // reference.
  sk_X509_free(chain);
  if (!cms) return fail(OpenSslReason());
  if (!CMS_add1_signer(cms.get(), cert.x509(), cert.private_key(), EVP_sha256(), flags))
    return fail(OpenSslReason());
  Own<BIO> in = InputBio(bytes);
  // The content is read and the signature computed only here, so the signer must already be in
  // place.
  if (CMS_final(cms.get(), in.get(), nullptr, flags) != 1) return fail(OpenSslReason());
  try {
    return Base64Lines(Der(cms.get()));
  } catch (const CmsError& e) {
    return fail(e.what());
  }
}

std::string EncryptForAuthority(std::string_view bytes, bool gzip_first, const Certificate& recipient) {
  if (recipient.Empty()) throw CmsError("není vybrán šifrovací certifikát");
  // Must be declared before the input BIO, which points into it.
  const std::string body = gzip_first ? GzipCompress(bytes) : std::string(bytes);
  STACK_OF(X509)* recipients = sk_X509_new_null();
  sk_X509_push(recipients, recipient.x509());
  Own<BIO> in = InputBio(body);
  Own<CMS_ContentInfo> cms(CMS_encrypt(recipients, in.get(), EVP_des_ede3_cbc(), CMS_BINARY));
  sk_X509_free(recipients);
  if (!cms) throw CmsError(OpenSslReason());
  return Base64Lines(Der(cms.get()));
}

// The path is not tested here: a wrong one still gives an object, whose Decrypt then returns
// nullopt on each call.
std::unique_ptr<CmsDecryptLibrary> MakeCmsDecryptLibrary(const std::string& path) {
  if (path.empty()) return nullptr;
  return std::make_unique<DlopenLibrary>(path);
}

std::string SmimeEnvelopeText(std::string_view der) {
  return "MIME-Version: 1.0\r\nContent-Disposition: attachment;\r\n"
         "Content-Type: application/pkcs7-mime; smime-type=enveloped-data;\r\n"
         "Content-Transfer-Encoding: base64\n\r\n\r" +
         Base64Lines(der);
}

std::string UnpackAnswerContent(std::string_view content) {
  // Clears the lowest bit: 7 bytes give 6, 8 stay 8.
  const std::size_t whole = content.size() & ~std::size_t{1};
  try {
    return GunzipStrict(content.substr(0, whole));
  } catch (const GzipError&) {
  }
  std::string with_next(content.substr(0, whole));
  with_next += whole < content.size() ? content[whole] : '\0';
  // An error from this second attempt is not caught here; DecryptAnswer turns it into a message.
  return GunzipStrict(with_next);
}

std::string DecryptAnswer(const Certificate& recipient, std::string_view envelope_base64,
                          const DecryptOptions& options) {
  auto say = [&](const std::string& text) {
    if (options.sink) options.sink('E', text);
  };
  const std::optional<std::string> der = core::DecodeBase64Strict(envelope_base64);
  std::optional<std::string> content;
  // A library that fails does so silently, and the recipient's key is tried next. When it
  // succeeds, the key is not needed, so an empty recipient is no error on that path.
  if (options.try_library_first && options.library && der && !der->empty())
    content = options.library->Decrypt(SmimeEnvelopeText(*der));
  if (!content) {
    if (recipient.Empty() || !recipient.HasPrivateKey()) {
      say("Chyba přidání certifikátu.");
      return {};
    }
    // Without the binary form the text itself is the message; it is Base64
    // either way, so both read the same bytes.
    if (!der) {
      say("Chyba decrypt - odpověď není v Base64");
      return {};
    }
    Own<BIO> in = InputBio(*der);
    Own<CMS_ContentInfo> cms(d2i_CMS_bio(in.get(), nullptr));
    if (!cms) {
      say("Chyba decrypt - " + OpenSslReason());
      return {};
    }
    Own<BIO> out(BIO_new(BIO_s_mem()));
    // The certificate selects the recipient entry in the envelope that the private key has to
    // open.
    if (CMS_decrypt(cms.get(), recipient.private_key(), recipient.x509(), nullptr, out.get(), CMS_BINARY) != 1) {
      say("Chyba decrypt - " + OpenSslReason());
      return {};
    }
    content = BioBytes(out.get());
  }
  try {
    return UnpackAnswerContent(*content);
  } catch (const GzipError& e) {
    say(std::string("Chyba při rozzipování streamu - ") + e.what());
    if (!options.error_folder.empty()) {
      std::string why;
      // A failure to save is reported in addition to the unpacking error and changes nothing in
      // the result, which is empty either way.
      if (EnsureOwnerOnlyFolder(options.error_folder, &why)) {
        const std::size_t whole = content->size() & ~std::size_t{1};
        const std::filesystem::path file = options.error_folder / ("Error" + ErrorFileStamp() + ".zip");
        // Saves the part the first unpacking attempt used, so 6 bytes of a 7-byte content.
        if (!WriteOwnerOnlyFile(file, std::string_view(*content).substr(0, whole), &why)) say(why);
      } else {
        say(why);
      }
    }
    return {};
  }
}

std::string TextDigestMd5Hex(std::string_view utf8_text) {
  if (utf8_text.empty()) return {};
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // An empty result can also mean that OpenSSL refused the digest, as it may where MD5 is
  // disabled.
  if (EVP_Digest(utf8_text.data(), utf8_text.size(), digest, &length, EVP_md5(), nullptr) != 1) return {};
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  for (unsigned int i = 0; i < length; ++i) {
    // High half first: the byte 163 gives 10 and 3, written "A3".
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 15];
  }
  return out;
}

}  // namespace pel::clients::security
