#pragma once
// A composite report: several reports laid out one after another into one
// shared output, so that they are previewed, printed and saved as one
// document. The part reports live elsewhere (normally beside the composite)
// and are only referenced.

#include <memory>
#include <string>
#include <vector>

#include "reportengine/definition/SestavaTyp.h"

namespace pel::reportengine {

class TCompositeReportPravelTyp;

class TCompositeItem {
 public:
  bool NewPageBefore = false;
  bool NewPageAfter = false;
  // Not owned; empty for an undefined part.
  TSestavaTyp* Report = nullptr;
};

class TReports {
 public:
  explicit TReports(TCompositeReportPravelTyp* owner) : owner_(owner) {}
  [[nodiscard]] TCompositeReportPravelTyp* GetOwner() const { return owner_; }
  [[nodiscard]] int Count() const { return static_cast<int>(items_.size()); }
  [[nodiscard]] TCompositeItem& Items(int index) { return *items_[static_cast<std::size_t>(index)]; }
  [[nodiscard]] const TCompositeItem& Items(int index) const { return *items_[static_cast<std::size_t>(index)]; }
  TCompositeItem& Add(TSestavaTyp* report = nullptr, bool new_page_before = false, bool new_page_after = false);
  void Clear() { items_.clear(); }

 private:
  TCompositeReportPravelTyp* owner_;
  std::vector<std::unique_ptr<TCompositeItem>> items_;
};

class TCompositeReportPravelTyp {
 public:
  TCompositeReportPravelTyp();
  virtual ~TCompositeReportPravelTyp();
  TCompositeReportPravelTyp(const TCompositeReportPravelTyp&) = delete;
  TCompositeReportPravelTyp& operator=(const TCompositeReportPravelTyp&) = delete;

  TReports Reports{this};
  int PrintCopies = 1, StartPage = 1, EndPage = 9999;
  TSestLanguage ExportLanguage = TSestLanguage::slUndefined;
  std::string Popis = "Složená tisková úloha PRAVEL", Nazev;

  // The shared output holding the pages of the last GenerateAll.
  [[nodiscard]] TSestVystup& Output() const { return *sheet_->output; }

  // A component the parts may refer to goes away: those parts become
  // undefined.
  void Notification(const TSestavaTyp* removed);

  // Lays all parts out into the shared output, one after another.
  TSestError GenerateAll();

  virtual TSestError RenderPrinterOutput(std::string& out);
  // Shows the editor of the parts; answers 0.
  virtual TSestError Edit();
  TSestError PreviewDefault() { return Preview(TRect{}, 0, 100, 2); }
  virtual TSestError Preview(const TRect& bounds, int position, int zoom, int window_state);
  virtual TSestError Print();
  TSestError PrintOn(int printer_index) { return PrintOnEx(printer_index, {}); }
  virtual TSestError PrintOnEx(int printer_index, const std::string& port_name);
  virtual TSestError PrintToStream(std::string& out);
  virtual TSestError PrintToFile(const std::string& file_name);
  virtual TSestError SavePageEmfToStream(std::string& out, int page);
  virtual TSestError SavePageEmf(const std::string& file_name, int page);
  virtual TSestError SavePagesEmf(const std::string& file_name);
  virtual TSestError SavePageWmfToStream(std::string& out, int page);
  virtual TSestError SavePageWmf(const std::string& file_name, int page);
  virtual TSestError SavePagesWmf(const std::string& file_name);
  virtual TSestError WriteHtml(std::string& out, const std::string& folder, int page,
                               const std::string& picture_name);
  virtual TSestError SaveHtml(const std::string& folder, const std::string& file_name, int page,
                              const std::string& picture_name);
  virtual TSestError SaveHtmlPages(const std::string& folder, const std::string& file_name,
                                   const std::string& picture_file_name);
  virtual TSestError WriteRtf(std::string& out);
  virtual TSestError SaveRtf(const std::string& folder, const std::string& file_name);

 private:
  // The composite's own settings put on the definition that carries the
  // shared output, so printing, preview and files go the one common way.
  void PrepareSheet();
  std::unique_ptr<TSestavaTyp> sheet_;
};

// The run form: the operations that produce pages generate all parts first.
class TCompositeReportPravel : public TCompositeReportPravelTyp {
 public:
  using TCompositeReportPravelTyp::PrintToFile;
  TSestError Preview(const TRect& bounds, int position, int zoom, int window_state) override;
  TSestError PrintOnEx(int printer_index, const std::string& port_name) override;
  TSestError PrintToStream(std::string& out) override;
  TSestError PrintToFile(const std::string& file_name) override;
  TSestError SavePagesEmf(const std::string& file_name) override;
  TSestError SavePagesWmf(const std::string& file_name) override;
  TSestError SaveHtmlPages(const std::string& folder, const std::string& file_name,
                           const std::string& picture_file_name) override;
  TSestError WriteRtf(std::string& out) override;
};

// The editor of a composite's parts, installed by the window program; Edit
// calls it with the composite.
using TCompositeEditor = std::function<void(TCompositeReportPravelTyp&)>;
void SetCompositeEditor(TCompositeEditor editor);

}  // namespace pel::reportengine
