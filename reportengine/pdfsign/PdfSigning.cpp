/*
 * Keeps the settings for signing with a PFX certificate in sections of an INI file and signs PDFs
 * with them. PodepisPdf checks the job, opens the PDF from a file or from the caller's bytes,
 * draws the visible stamp and hands over to SignToFile or SignToData. Both add the signature field
 * through AddSignature and then save, during which the library passes the document's bytes to the
 * signer through callbacks. Input refused beforehand is reported in ErrorText, while failures in
 * the library or the signer are thrown.
 */
#include "reportengine/pdfsign/PdfSigning.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <optional>

#include "core/archive/digests.h"
#include "core/ini/ini_file.h"
#include "core/ini/ini_lock.h"
#include "core/pdfsign/MPdfSigner.h"
#include "core/text/S_STR.h"
#include "platform/clock/clock.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"
#include "reportengine/pdfsign/TLitePDF.h"

namespace pel::reportengine {

namespace {

// Every key in the file begins with this text, as in "PdfSingSet_PfxFile". It is part of the
// stored format: with another spelling, existing settings would no longer be found and the
// defaults would apply.
constexpr const char* kPrefix = "PdfSingSet";
// Mode of the stored-password cipher; its key is the installation's setting.
constexpr int kPasswordKeyMode = 2;

std::string key(const char* suffix) { return std::string(kPrefix) + suffix; }

const std::string& password_key() { return core::GetCipherSettings().default_key; }

// A whole number of the text, or the default.
int number_or(const std::string& text, int def) {
  const std::string t = core::TrimSpaces(text);
  int value = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  // The whole trimmed text has to be a number: " 25 " gives 25, while "25 mm", "2.5", an empty
  // text or a number too large for int gives the default.
  return (ec == std::errc() && end == t.data() + t.size() && !t.empty()) ? value : def;
}

std::string now_text() {
  const std::time_t t = std::chrono::system_clock::to_time_t(platform::wall_clock_now());
  std::tm tm{};
  localtime_r(&t, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%d.%m.%Y %H:%M:%S", &tm);
  return text;
}

// Keeps the reason of a failed callback rather than the library's answer.
template <typename F>
void with_signer_failure(core::MPdfSigner& signer, F&& f) {
  // The signer may hold an error raised inside a callback, which tells more than the library's own
  // exception. It is asked again after a normal return, because SaveToDataWithSignManual turns
  // exceptions into false.
  try {
    f();
  } catch (const core::TLitePDFException&) {
    signer.RethrowCallbackFailure();
    throw;
  }
  signer.RethrowCallbackFailure();
}

}  // namespace

// The letters between the numbers keep sections apart: company 1 with user 23 gives "M1Uc23",
// company 12 with user 3 gives "M12Uc3".
std::string PdfSignSection(int company, int user_id) {
  return "M" + std::to_string(company) + "Uc" + std::to_string(user_id);
}

TPdfSignSettings LoadPdfSignSettings(const std::string& file_name, const std::string& section) {
  core::IniFile ini;
  (void)ini.Load(file_name);
  // The fresh struct supplies the defaults: each text or flag is passed as the value to use when
  // its key is absent.
  TPdfSignSettings s;
  s.PfxFile = ini.ReadString(section, key("_PfxFile"), s.PfxFile);
  const std::string stored = ini.ReadString(section, key("_PfxPass"), "");
  const std::string plain = core::Decrypt3DesText(stored, password_key(), kPasswordKeyMode);
  // An empty result counts as not deciphered, so a password entered in the file as plain text
  // still works.
  s.PfxPass = plain.empty() ? stored : plain;
  s.Text1 = ini.ReadString(section, key("_Text1"), s.Text1);
  s.Text2 = ini.ReadString(section, key("_Text2"), s.Text2);
  s.Left = ini.ReadString(section, key("_Left"), s.Left);
  s.Top = ini.ReadString(section, key("_Top"), s.Top);
  s.Width = ini.ReadString(section, key("_Width"), s.Width);
  s.Height = ini.ReadString(section, key("_Height"), s.Height);
  s.ShowSign = ini.ReadBool(section, key("_ShowSign"), s.ShowSign);
  s.Print = ini.ReadBool(section, key("_Print"), s.Print);
  return s;
}

bool SavePdfSignSettings(const std::string& file_name, const std::string& section, const TPdfSignSettings& s) {
  // Every company and user keeps a section of the one file: the section goes
  // into the file as it is now, under its lock, so that another user's save
  // a moment before is not written over.
  const std::string pass = core::TrimSpaces(s.PfxPass);
  return core::UpdateSharedIniFile(file_name, [&](core::IniFile& ini) {
    ini.WriteString(section, key("_PfxFile"), s.PfxFile);
    ini.WriteString(section, key("_PfxPass"),
                    pass.empty() ? std::string() : core::Encrypt3DesText(pass, password_key(), kPasswordKeyMode));
    ini.WriteString(section, key("_Text1"), s.Text1);
    ini.WriteString(section, key("_Text2"), s.Text2);
    ini.WriteString(section, key("_Left"), s.Left);
    ini.WriteString(section, key("_Top"), s.Top);
    ini.WriteString(section, key("_Width"), s.Width);
    ini.WriteString(section, key("_Height"), s.Height);
    ini.WriteBool(section, key("_ShowSign"), s.ShowSign);
    ini.WriteBool(section, key("_Print"), s.Print);
  });
}

// Takes the edges of the rectangle in document units, while CreateSignature wants a width and
// height. The returned index addresses the signature in the later calls, including the save.
unsigned AddSignature(TLitePDF& lite, core::MPdfSigner& signer, const std::string& field_name, unsigned size,
                      unsigned flags, int left, int top, int right, int bottom, int page, unsigned resource,
                      std::int64_t signing_time) {
  // The room comes from the certificate: a fixed room either wastes space
  // or, with a long chain, cannot take the signature.
  lite.SetSignatureSize(size != 0 ? size : signer.RequiredSignatureSize());
  const unsigned index = lite.CreateSignature(field_name, page, left, top, right - left, bottom - top, flags);
  lite.SetSignatureReason(index, "Elektronický podpis");
  lite.SetSignatureDate(index, signing_time);
  // Resources are numbered from 1, so 0 means the field gets no appearance.
  if (lite.GetPageCount() > 0 && resource != 0) lite.SetSignatureAppearance(index, 0, resource, 0, 0);
  return index;
}

namespace {
std::int64_t now_seconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(platform::wall_clock_now().time_since_epoch()).count();
}
}  // namespace

void SignToFile(TLitePDF& lite, core::MPdfSigner& signer, const std::string& output, unsigned flags, int left,
                int top, int right, int bottom, int page, unsigned resource, const std::string& field_name) {
  const unsigned index =
      AddSignature(lite, signer, field_name, 0, flags, left, top, right, bottom, page, resource, now_seconds());
  with_signer_failure(signer, [&] {
    // The signed PDF is built in memory and then replaces the file atomically, so output may be
    // the input file and a failed signing leaves it as it was.
    lite.SaveToFileWithSignManual(output, index, core::AppendSignatureDataCallback, core::FinishSignatureCallback,
                                  &signer);
  });
}

void SignToData(TLitePDF& lite, core::MPdfSigner& signer, const std::string& output, std::string& ErrorText,
                std::vector<std::uint8_t>* stream, unsigned flags, int left, int top, int right, int bottom, int page,
                unsigned resource, const std::string& field_name) {
  const unsigned index =
      AddSignature(lite, signer, field_name, 0, flags, left, top, right, bottom, page, resource, now_seconds());
  // The save clears its output vector before signing. A separate one keeps the caller's PDF intact
  // until the signing has succeeded.
  std::vector<std::uint8_t> signed_pdf;
  bool ok = false;
  with_signer_failure(signer, [&] {
    ok = lite.SaveToDataWithSignManual(index, core::AppendSignatureDataCallback, core::FinishSignatureCallback,
                                       &signer, signed_pdf);
  });
  // A signing that failed must not pass for a signed file.
  if (!ok) throw core::TLitePDFException(0, "Chyba volání fce 'TLitePDF.SaveToDataWithSignManual'");
  // A given output file wins and the stream then stays unsigned. A failed write is reported in
  // ErrorText here, whereas SignToFile throws.
  if (!output.empty()) {
    if (!platform::write_file_atomically(output, signed_pdf))
      ErrorText = "Chyba - soubor " + output + " nelze přepsat či založit.";
  } else if (stream != nullptr) {
    *stream = std::move(signed_pdf);
  }
}

void PodepisPdf(const TPdfSignJob& job, std::string& ErrorText) {
  ErrorText.clear();
  const bool stream_mode = job.Stream != nullptr;
  std::string input;
  if (!stream_mode) {
    input = core::TrimSpaces(job.PdfFile);
    if (input.empty()) {
      ErrorText = "Chyba - není zadán soubor pro podpis";
      return;
    }
  }
  std::string output = core::TrimSpaces(job.PdfFileSave);
  // In stream mode an empty output stays empty, which tells SignToData to put the result back into
  // the stream.
  if (output.empty() && !stream_mode) output = input;

  const TPdfSignSettings& s = job.Settings;
  std::string password = core::TrimSpaces(s.PfxPass);
  if (password.empty()) {
    platform::TextRequest ask;
    ask.caption = "Nezadané heslo pro pfx certifikát";
    ask.prompt = "Zadejte prosím heslo pro certifikát:";
    ask.secret = true;
    std::optional<std::string> typed = platform::dialog_host().ask_text(ask);
    // A cancelled question signs nothing and writes nothing.
    if (!typed) return;
    password = core::TrimSpaces(*typed);
  }

  const std::string pfx = core::TrimSpaces(s.PfxFile);
  if (pfx.empty()) {
    ErrorText = "Chyba - není zadán pfx soubor s certifikátem";
    return;
  }
  std::error_code ec;
  // With the error code argument a path that cannot be examined does not throw; like a folder, it
  // is reported as missing.
  if (!std::filesystem::is_regular_file(pfx, ec)) {
    ErrorText = "Chyba - pfx soubor s certifikátem " + pfx + " neexistuje.";
    return;
  }

  TLitePDF lite;
  if (stream_mode) {
    if (job.Stream->empty()) return;
    lite.LoadFromData(job.Stream->data(), job.Stream->size(), job.PdfPassword, false);
  } else {
    lite.LoadFromFile(input, job.PdfPassword, true, false);
  }

  // A hidden signature keeps 1 by 1 mm, as AddResource refuses an empty size.
  double left = 1, top = 1, width = 1, height = 1;
  if (s.ShowSign) {
    // Millimetres. Text that is no whole number falls back to the value given here, and anything
    // below 1 is raised to 1, so "0" gives 1.
    width = std::max(1, number_or(s.Width, 25));
    height = std::max(1, number_or(s.Height, 8));
    left = std::max(1, number_or(s.Left, 10));
    top = std::max(1, number_or(s.Top, 10));
  }
  // Edges are converted, not sizes. At 10 units per millimetre, left 10 and width 25 give 100 and
  // 350, from which AddSignature gets back 250.
  const int r_left = static_cast<int>(lite.MMToUnit(left));
  const int r_top = static_cast<int>(lite.MMToUnit(top));
  const int r_right = static_cast<int>(lite.MMToUnit(left + width));
  const int r_bottom = static_cast<int>(lite.MMToUnit(top + height));
  // Hidden takes precedence: Print counts only for a visible signature.
  const unsigned flags = !s.ShowSign ? kAnnotationHidden : (s.Print ? kAnnotationPrint : 0u);

  // The canvas has 20 pixels per millimetre, so 25 by 8 mm becomes 500 by 160 pixels.
  TLitePDFCanvas* dc =
      lite.AddResource(static_cast<unsigned>(lite.MMToUnit(width)), static_cast<unsigned>(lite.MMToUnit(height)),
                       static_cast<int>(width * 20), static_cast<int>(height * 20), 4);
  if (s.ShowSign) {
    dc->DottedFrame(0.5, 1);
    // Positions are the top left corner of the text in canvas pixels. The second line begins 3.5
    // mm down and is 2 mm high, so a much lower box cuts it off.
    dc->Text(50, 20, s.Text1, "Helvetica", 40);
    dc->Text(50, 70, s.Text2, "Helvetica", 40);
  }
  // The canvas has only recorded the drawing so far; this call turns it into a PDF object, so all
  // drawing must come before it.
  const unsigned resource = lite.FinishResource(dc);
  // The time in the field name tells this signature from those of earlier signings.
  const std::string name = "El.podpis " + now_text();

  core::MPdfSigner signer;
  signer.Clear();
  // The password is moved, so it must not be read from here on.
  signer.SetCertificate(pfx, std::move(password));  // the signer wipes it once used
  // Page 0 is the first page; a document without pages is refused by CreateSignature.
  if (stream_mode)
    SignToData(lite, signer, output, ErrorText, job.Stream, flags, r_left, r_top, r_right, r_bottom, 0, resource,
               name);
  else
    SignToFile(lite, signer, output, flags, r_left, r_top, r_right, r_bottom, 0, resource, name);
  lite.Close();
}

}  // namespace pel::reportengine
