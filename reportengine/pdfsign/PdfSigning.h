#pragma once
// Signing a PDF with the certificate of a PFX file: the settings of
// "PdfSignSet.ini" and the signing itself, without a window. The signing
// form (TPdfSignForm) fills a TPdfSignJob from its controls.

#include <cstdint>
#include <string>
#include <vector>

namespace pel::core {
class IniFile;
class MPdfSigner;
}  // namespace pel::core

namespace pel::reportengine {

class TLitePDF;

// One section of "PdfSignSet.ini" (texts as the controls hold them).
struct TPdfSignSettings {
  std::string PfxFile;
  std::string PfxPass;  // plain in memory, enciphered in the file
  std::string Text1 = "Elektronicky";
  std::string Text2 = "podepsáno";
  std::string Left = "10";
  std::string Top = "10";
  std::string Width = "20";
  std::string Height = "10";
  bool ShowSign = true;
  bool Print = false;
};

// "M" + company number + "Uc" + the user's ID.
[[nodiscard]] std::string PdfSignSection(int company, int user_id);
// Reads the section; a stored password that does not decipher under the
// stored-password key is taken as it stands.
[[nodiscard]] TPdfSignSettings LoadPdfSignSettings(const std::string& file_name, const std::string& section);
// Writes the section (other sections and keys stay); false when the file
// cannot be written. The password is trimmed and enciphered.
bool SavePdfSignSettings(const std::string& file_name, const std::string& section, const TPdfSignSettings& s);

// What one signing takes.
struct TPdfSignJob {
  std::string PdfFile;      // input (unused when a stream is attached)
  std::string PdfFileSave;  // output; empty: in place (or back into the stream)
  std::string PdfPassword;  // the PDF's open password
  TPdfSignSettings Settings;
  // The caller's PDF in memory; when set, the PDF is taken from it and (with
  // no output file) the signed PDF goes back into it.
  std::vector<std::uint8_t>* Stream = nullptr;
};

// Signs; ErrorText is empty on success or holds the reason of a refused
// signing (nothing touched). Failures of the PDF library or of the
// certificate throw core::TLitePDFException, the unsigned PDF kept.
void PodepisPdf(const TPdfSignJob& job, std::string& ErrorText);

// The signer's operations on an open document (signature size 0: the room
// the certificate needs).
unsigned AddSignature(TLitePDF& lite, core::MPdfSigner& signer, const std::string& field_name, unsigned size,
                      unsigned flags, int left, int top, int right, int bottom, int page, unsigned resource,
                      std::int64_t signing_time);
void SignToFile(TLitePDF& lite, core::MPdfSigner& signer, const std::string& output, unsigned flags, int left,
                int top, int right, int bottom, int page, unsigned resource, const std::string& field_name);
void SignToData(TLitePDF& lite, core::MPdfSigner& signer, const std::string& output, std::string& ErrorText,
                std::vector<std::uint8_t>* stream, unsigned flags, int left, int top, int right, int bottom, int page,
                unsigned resource, const std::string& field_name);

}  // namespace pel::reportengine
