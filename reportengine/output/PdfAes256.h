#pragma once
// AES-256 encryption of a finished PDF (revision 6), its strings and streams
// enciphered through OpenSSL's EVP calls, which use the processor's AES
// instructions, as are a password's two hashes (for U and UE,
// PdfAes256Hash.h). The PDF library's own encryption derives the keys with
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
