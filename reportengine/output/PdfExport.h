#pragma once
// The preview's PDF export: the report's pages drawn on A4 sheets at the
// page margins, as vectors or as one picture per page, with the document
// information (diacritics kept) and, given a password, AES-256 encryption.

#include <memory>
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
  int right_margin = 0, bottom_margin = 0;  // of stored metafile pages only
  std::string author;   // UTF-8; empty: none
  std::string subject;  // UTF-8
  std::string title;    // UTF-8; empty: "KOVRA, s.r.o. - sestava "
};

// The PDF bytes; false (and the reason in error) when nothing could be
// made: no page to write, a page that cannot be drawn, a library failure.
bool WritePdfExport(const TSestVystup& output, const TPdfExportSettings& settings, std::string& out,
                    std::string* error = nullptr);

// The same PDF written into a file page by page while a run finishes its
// pages, so that neither the pages nor the file are ever held whole: each
// page is drawn when it is added, the file keeps growing on the disk under
// a temporary name and takes its own name when finished (an unfinished one
// is thrown away). Without a password the document information goes at the
// file's end as an update of the file; with one, the finished file is read
// back once and encrypted as a whole. `settings.pages` is not used; the
// texts of the information may still change until Finish.
class TPdfFileWriter {
 public:
  explicit TPdfFileWriter(TPdfExportSettings settings);
  ~TPdfFileWriter();
  TPdfFileWriter(const TPdfFileWriter&) = delete;
  TPdfFileWriter& operator=(const TPdfFileWriter&) = delete;

  [[nodiscard]] TPdfExportSettings& Settings() { return settings_; }
  // False (and the reason) when the file cannot be made.
  bool Begin(const std::string& file_name, std::string* error = nullptr);
  // Draws page i of the output on a new sheet; false when it cannot be.
  bool AddPage(const TSestVystup& output, int page, std::string* error = nullptr);
  [[nodiscard]] int PageCount() const { return pages_; }
  // Ends the file and gives it its name; false, with nothing left behind,
  // when no page was added or the file could not be finished.
  bool Finish(std::string* error = nullptr);

 private:
  struct Device;
  TPdfExportSettings settings_;
  std::unique_ptr<Device> device_;
  int pages_ = 0;
};

// The same PDF of stored metafile pages (EMF or WMF, one per page), as the
// mail attachments need it: each sheet the page at its own size with the
// four margins around it; `settings.pages` is not used. False when a page
// is no metafile.
bool WriteMetafilePdf(const std::vector<std::string>& metafiles, const TPdfExportSettings& settings, std::string& out,
                      std::string* error = nullptr);

}  // namespace pel::reportengine
