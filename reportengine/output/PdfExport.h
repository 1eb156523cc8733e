#pragma once
// The preview's PDF export: the report's pages drawn on A4 sheets at the
// page margins, as vectors or as one picture per page, with the document
// information (diacritics kept) and, given a password, AES-256 encryption.

#include <string>
#include <vector>

namespace pel::reportengine {

class TSestVystup;

struct TPdfExportSettings {
  std::vector<int> pages;  // page indexes (from 0); missing pages are skipped
  bool as_images = false;
  std::string password;    // empty: not encrypted
  bool for_signing = false;  // a file to be signed stays PDF 1.4
  bool landscape = false;
  int left_margin = 0, top_margin = 0;  // hundredths of an inch
  std::string author;   // UTF-8; empty: none
  std::string subject;  // UTF-8
  std::string title;    // UTF-8; empty: "KOVRA, s.r.o. - sestava "
};

// A fresh owner password for an encrypted PDF: random, so that it never
// equals the open password and opening a file never grants the rights to
// change its protection.
[[nodiscard]] std::string PdfOwnerPassword();

// The PDF bytes; false (and the reason in error) when nothing could be
// made: no page to write, a page that cannot be drawn, a library failure.
bool WritePdfExport(const TSestVystup& output, const TPdfExportSettings& settings, std::string& out,
                    std::string* error = nullptr);

// The same PDF of stored metafile pages (EMF or WMF, one per page, each at
// its own size), as the mail attachments need it; `settings.pages` and the
// margins are not used. False when a page is no metafile.
bool WriteMetafilePdf(const std::vector<std::string>& metafiles, const TPdfExportSettings& settings, std::string& out,
                      std::string* error = nullptr);

}  // namespace pel::reportengine
