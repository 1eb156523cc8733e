#pragma once
// AES-256 encryption of a finished PDF (revision 6), its strings and streams
// enciphered through OpenSSL's EVP calls, which use the processor's AES
// instructions. A password's two hashes (for U and UE) are derived side by
// side (PdfAes256Hash.h), and those of several files at once where they are
// prepared ahead. The PDF library's own encryption derives the keys with
// plain software AES, some ten milliseconds a file, and every employee's
// payslip has its own password.

#include <podofo/podofo.h>

#include <string>
#include <vector>

namespace pel::reportengine {

// The encryption dictionary for the user's and the owner's password and the
// permission flags; `file_key` receives the file's 32-byte key. Without an
// owner's password no password opens the file as its owner.
[[nodiscard]] PoDoFo::PdfDictionary PdfAes256Dictionary(const std::string& user_password,
                                                        const std::string& owner_password, int permissions,
                                                        std::string& file_key);

// Derives the entries of the files to come, one a password, all at once,
// which pays where the processor has the vector lanes for it: the next
// dictionary made for one of these passwords without an owner's password
// takes its entries (each once), and draws its own again for any other.
// The last 64 are kept, the older dropped.
void PrepareAes256Passwords(const std::vector<std::string>& passwords);
// So many files' passwords prepared at once fill the lanes (their 16 hashes).
inline constexpr std::size_t kAes256PasswordsAtOnce = 8;

// The library's writer, writing a document enciphered already: the
// trailer names the encryption dictionary it is given.
class PdfEncryptedWriter : public PoDoFo::PdfWriter {
 public:
  using PoDoFo::PdfWriter::PdfWriter;
  void SetEncryptionObject(PoDoFo::PdfObject* dictionary);
};

// Enciphers every string and stream of the document in place and gives the
// writer (of this document, without encryption of the library's own) the
// encryption dictionary.
void EncryptPdfAes256(PoDoFo::PdfMemDocument& doc, PdfEncryptedWriter& writer, const std::string& user_password,
                      const std::string& owner_password, int permissions);

}  // namespace pel::reportengine
