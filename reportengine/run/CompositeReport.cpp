/*
 * Lays several reports out one after another into a single output held by an inner sheet
 * definition, then previews, prints or saves that output as one document. GenerateAll lends the
 * output to each part in turn; the print and preview calls copy the composite's settings onto the
 * sheet with PrepareSheet and forward to it. The base class works on the pages already generated,
 * while the overrides of the run form generate first and then call the base.
 */
#include "reportengine/run/CompositeReport.h"

#include "reportengine/definition/PageSettings.h"
#include "reportengine/run/TSestava.h"

namespace pel::reportengine {

namespace {
TCompositeEditor& Editor() {
  // Built at the first call, so an editor can be installed even while other files' static objects
  // are still being set up.
  static TCompositeEditor editor;
  return editor;
}
}  // namespace

void SetCompositeEditor(TCompositeEditor editor) { Editor() = std::move(editor); }

TCompositeItem& TReports::Add(TSestavaTyp* report, bool new_page_before, bool new_page_after) {
  // Each item has its own allocation, so the returned reference stays valid when later items make
  // the vector grow; Clear ends it.
  auto item = std::make_unique<TCompositeItem>();
  item->Report = report;
  item->NewPageBefore = new_page_before;
  item->NewPageAfter = new_page_after;
  items_.push_back(std::move(item));
  return *items_.back();
}

TCompositeReportPravelTyp::TCompositeReportPravelTyp() : sheet_(std::make_unique<TSestavaTyp>()) {}

TCompositeReportPravelTyp::~TCompositeReportPravelTyp() { Reports.Clear(); }

// The item stays in the list with an empty pointer, so the order and the page breaks of the other
// parts hold. The loop runs to the end because one report may be listed more than once.
void TCompositeReportPravelTyp::Notification(const TSestavaTyp* removed) {
  if (!removed) return;
  for (int i = 0; i < Reports.Count(); ++i)
    if (Reports.Items(i).Report == removed) Reports.Items(i).Report = nullptr;
}

// Starts from an emptied output on every call. The results of the single parts are not passed on:
// seOK says that the list was gone through, and an exception from a part leaves the function.
TSestError TCompositeReportPravelTyp::GenerateAll() {
  // The first part's template sets the page settings the bottom limit
  // comes from.
  if (Reports.Count() > 0)
    if (auto* first = dynamic_cast<TSestava*>(Reports.Items(0).Report)) (void)first->LoadTemplate(false);
  TSestVystup& out = Output();
  out.Clear();
  // Reset once for the whole composite and not between parts: page and position lie in the output,
  // which goes from part to part.
  out.layout_page = 0;
  out.position = 0;
  out.pages_ahead = 0;
  out.column_offset = 0;
  out.column = 1;
  out.bottom_limit = PrintableHeight();
  const int count = Reports.Count();
  for (int i = 0; i < count; ++i) {
    TCompositeItem& item = Reports.Items(i);
    const bool last = i + 1 == count;
    // Two wishes for the same gap make one break: NewPageAfter on part 1 and NewPageBefore on part
    // 2 move on by one page, not two. NewPageBefore of the first part and NewPageAfter of the last
    // have no effect, so no empty page is added at either end.
    const bool new_page = !last && (item.NewPageAfter || Reports.Items(i + 1).NewPageBefore);
    if (TSestavaTyp* part = item.Report) {
      // The part writes into the shared output and gets its own back even
      // when its layout throws, so it never keeps a pointer into ours.
      struct Borrow {
        TSestavaTyp& part;
        std::unique_ptr<TSestVystup>& sheet_output;
        std::unique_ptr<TSestVystup> own;
        Borrow(TSestavaTyp& p, std::unique_ptr<TSestVystup>& shared) : part(p), sheet_output(shared) {
          part.composite_part = true;
          // The part's own output is put aside before the shared one takes its place, or the
          // assignment would destroy it. From here until the destructor the sheet holds no output,
          // so Output() must not be called in between.
          own = std::move(part.output);
          part.output = std::move(sheet_output);
        }
        ~Borrow() {
          // The shared output goes back first; restoring the part's own before that would destroy
          // the pages laid out so far.
          sheet_output = std::move(part.output);
          part.output = std::move(own);
          part.composite_part = false;
        }
      } borrow(*part, sheet_->output);
      // Only a TSestava has field names and a template loaded here; another definition is laid out
      // as it stands.
      if (auto* run = dynamic_cast<TSestava*>(part)) {
        (void)run->LoadFieldNames();
        (void)run->LoadTemplate(false);
      }
      (void)part->RunLayout(true);
    }
    if (new_page) {
      // The borrow ended with the block above, so Output() is valid again. An undefined part lays
      // nothing out, but its page breaks still count.
      ++Output().layout_page;
      Output().position = 0;
    }
  }
  return TSestError::seOK;
}

// Called before each use of the sheet that depends on these settings, since they are public fields
// and may have changed since the last one.
void TCompositeReportPravelTyp::PrepareSheet() {
  TSestavaTyp& s = *sheet_;
  s.PrintCopies = PrintCopies;
  s.StartPage = StartPage;
  s.EndPage = EndPage;
  s.ExportLanguage = ExportLanguage;
  s.Popis = Popis;
  s.Nazev = Nazev;
  // The printer form takes the line spacing of the first part's report.
  s.line_spacing_code = 0;
  if (Reports.Count() > 0 && Reports.Items(0).Report) s.line_spacing_code = Reports.Items(0).Report->line_spacing_code;
}

TSestError TCompositeReportPravelTyp::RenderPrinterOutput(std::string& out) {
  if (Reports.Count() == 0) return TSestError::seWriteFile;
  PrepareSheet();
  return sheet_->RenderPrinterOutput(out);
}

TSestError TCompositeReportPravelTyp::Edit() {
  // Without an installed editor nothing happens and the answer is the same.
  if (Editor()) Editor()(*this);
  return TSestError::seOK;
}

TSestError TCompositeReportPravelTyp::Preview(const TRect& bounds, int position, int zoom, int window_state) {
  PrepareSheet();
  // The preview's template command stays off: a composite has no template
  // of its own (the sheet is never marked as opened from the editor).
  return sheet_->Preview(bounds, position, zoom, window_state);
}

TSestError TCompositeReportPravelTyp::Print() {
  PrepareSheet();
  // With no printer the sheet gives the answer itself. Otherwise the call reaches the virtual
  // PrintOnEx, which is how the run form generates its pages without overriding Print.
  if (PrinterCount() == 0) return sheet_->Print();
  return PrintOn(CurrentPrinterIndex());
}

TSestError TCompositeReportPravelTyp::PrintOnEx(int printer_index, const std::string& port_name) {
  PrepareSheet();
  return sheet_->PrintOnEx(printer_index, port_name);
}

TSestError TCompositeReportPravelTyp::PrintToStream(std::string& out) {
  if (Reports.Count() == 0) return TSestError::seWriteFile;
  PrepareSheet();
  return sheet_->PrintToStream(out);
}

TSestError TCompositeReportPravelTyp::PrintToFile(const std::string& file_name) {
  if (Reports.Count() == 0) return TSestError::seWriteFile;
  PrepareSheet();
  return sheet_->PrintToFile(file_name);
}

TSestError TCompositeReportPravelTyp::SavePageEmfToStream(std::string& out, int page) {
  (void)Output().WritePageMetafile(out, page, true);
  return TSestError::seOK;
}

TSestError TCompositeReportPravelTyp::SavePageWmfToStream(std::string& out, int page) {
  (void)Output().WritePageMetafile(out, page, false);
  return TSestError::seOK;
}

// Takes the page from the output as it stands, without generating. Exceptions become seWriteFile
// here, so the caller sees only a result code.
TSestError TCompositeReportPravelTyp::SavePageEmf(const std::string& file_name, int page) {
  try {
    return sheet_->SavePageEmf(file_name, page);
  } catch (...) {
    return TSestError::seWriteFile;
  }
}

TSestError TCompositeReportPravelTyp::SavePageWmf(const std::string& file_name, int page) {
  try {
    return sheet_->SavePageWmf(file_name, page);
  } catch (...) {
    return TSestError::seWriteFile;
  }
}

TSestError TCompositeReportPravelTyp::SavePagesEmf(const std::string& file_name) {
  return sheet_->SavePagesEmf(file_name);
}

TSestError TCompositeReportPravelTyp::SavePagesWmf(const std::string& file_name) {
  return sheet_->SavePagesWmf(file_name);
}

TSestError TCompositeReportPravelTyp::WriteHtml(std::string& out, const std::string& folder, int page,
                                                const std::string& picture_name) {
  // The one page is put between the document's beginning and end, so the calls must keep this
  // order.
  Output().BeginHtml(out);
  Output().WriteHtmlPage(out, folder, page, picture_name);
  Output().EndHtml(out);
  return TSestError::seOK;
}

TSestError TCompositeReportPravelTyp::SaveHtml(const std::string& folder, const std::string& file_name, int page,
                                               const std::string& picture_name) {
  try {
    return sheet_->SaveHtml(folder, file_name, page, picture_name);
  } catch (...) {
    return TSestError::seWriteFile;
  }
}

TSestError TCompositeReportPravelTyp::SaveHtmlPages(const std::string& folder, const std::string& file_name,
                                                    const std::string& picture_file_name) {
  return sheet_->SaveHtmlPages(folder, file_name, picture_file_name);
}

TSestError TCompositeReportPravelTyp::WriteRtf(std::string& out) {
  Output().WriteRtf(out);
  return TSestError::seOK;
}

TSestError TCompositeReportPravelTyp::SaveRtf(const std::string& folder, const std::string& file_name) {
  std::string out;
  // Virtual: in the run form this call generates the parts first, so SaveRtf needs no override
  // there.
  TSestError r = WriteRtf(out);
  if (r != TSestError::seOK) return r;
  std::string path = folder;
  // Folders "out" and "out/" both give "out/a.rtf" for the file a.rtf; an empty folder leaves the
  // file name alone.
  if (!path.empty() && path.back() != '/') path += '/';
  return WriteReportFile(path + file_name, out) ? TSestError::seOK : TSestError::seWriteFile;
}

// Generating comes before the base call, whose PrepareSheet then reads the first part's line
// spacing as it is after its template was loaded.
TSestError TCompositeReportPravel::Preview(const TRect& bounds, int position, int zoom, int window_state) {
  (void)GenerateAll();
  return TCompositeReportPravelTyp::Preview(bounds, position, zoom, window_state);
}

TSestError TCompositeReportPravel::PrintOnEx(int printer_index, const std::string& port_name) {
  // Without a printer the layout is spared and the base call alone gives the answer.
  if (PrinterCount() > 0) (void)GenerateAll();
  return TCompositeReportPravelTyp::PrintOnEx(printer_index, port_name);
}

TSestError TCompositeReportPravel::PrintToStream(std::string& out) {
  (void)GenerateAll();
  // With no parts the generating has only emptied the output, and the base answers seWriteFile.
  return TCompositeReportPravelTyp::PrintToStream(out);
}

TSestError TCompositeReportPravel::PrintToFile(const std::string& file_name) {
  (void)GenerateAll();
  return TCompositeReportPravelTyp::PrintToFile(file_name);
}

TSestError TCompositeReportPravel::SavePagesEmf(const std::string& file_name) {
  (void)GenerateAll();
  return TCompositeReportPravelTyp::SavePagesEmf(file_name);
}

TSestError TCompositeReportPravel::SavePagesWmf(const std::string& file_name) {
  (void)GenerateAll();
  return TCompositeReportPravelTyp::SavePagesWmf(file_name);
}

TSestError TCompositeReportPravel::SaveHtmlPages(const std::string& folder, const std::string& file_name,
                                                 const std::string& picture_file_name) {
  (void)GenerateAll();
  return TCompositeReportPravelTyp::SaveHtmlPages(folder, file_name, picture_file_name);
}

TSestError TCompositeReportPravel::WriteRtf(std::string& out) {
  (void)GenerateAll();
  return TCompositeReportPravelTyp::WriteRtf(out);
}

}  // namespace pel::reportengine
