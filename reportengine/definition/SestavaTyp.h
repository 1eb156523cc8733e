#pragma once
// The report definition of the report engine Pravel: the definition text
// (the .pts lines), the sections, groups, elements and functions built from
// it, the data interface that the run classes fill, the banded layout into
// the report output and the file outputs.

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reportengine/definition/PageSettings.h"
#include "reportengine/definition/SiReportElement.h"
#include "reportengine/expression/SestCalc.h"
#include "reportengine/output/SestVystup.h"

namespace pel::reportengine {

enum class TSestError : int {
  seOK = 0, seClose = 1, seNeniTiskarna = 2, sePreruseno = 3, seCteniPredlohy = 4,
  seUkladaniPredlohy = 5, seWriteFile = 6, seBusy = 7, seJina = 8
};
enum class TStepDir : int { sdFirst = 0, sdPrior = 1, sdNext = 2, sdLast = 3 };
enum class TStepResult : int { srOK = 0, srBof = 1, srEof = 2, srBoth = 3 };

// Section indexes of the five fixed sections.
enum : int { osReportHeader = 0, osPageHeader = 1, osBody = 2, osReportFooter = 3, osPageFooter = 4 };

class TOddilSestavy {
 public:
  std::vector<std::unique_ptr<TSiReportElement>> elements;
  int index = 0;
  int height = 0;
  bool visible = false;
  // Page-layout flags read from the section's line.
  int flags = 0;
  [[nodiscard]] int PrintedHeight() const { return visible ? height : 0; }
};

class TPolSkup {
 public:
  int number = 0;
  std::string expression;
  bool new_page = false;
  std::string current_key, next_key;
  bool changed = false;
  TOddilSestavy* header = nullptr;
  TOddilSestavy* footer = nullptr;
  int row_in_group = 1;
  int group_number = 1;
};

}  // namespace pel::reportengine

class QPainter;

namespace pel::reportengine {

class TSestavaTyp : public ICalcResolver, public IElementOwner {
 public:
  TSestavaTyp();
  ~TSestavaTyp() override;
  TSestavaTyp(const TSestavaTyp&) = delete;
  TSestavaTyp& operator=(const TSestavaTyp&) = delete;

  // ---- the definition ----
  TSestavaTyp* master = nullptr;
  std::vector<std::string> Predloha;  // UTF-8 lines
  std::vector<std::string> Parametry;
  std::vector<std::string> field_names, field_descriptions, field_captions;
  std::string previous_group_key, next_group_key;
  int PrintCopies = 1, StartPage = 1, EndPage = 9999;
  bool new_page_request = false;
  int MaxRecords = 0;
  int record_count = 0;
  TSestLanguage ExportLanguage = TSestLanguage::slUndefined;
  std::string Popis = "Tisková úloha PRAVEL", Nazev = "Tisk", IniFileName = "SestDLL.ini";
  bool TiskJedenZaznam = false;
  // The designer: printing from it is forbidden; the description is not
  // taken from the template.
  bool PrintDisabled = false, FixedDescription = false;
  bool stop = false;
  double run_time_stamp = 0.0;
  int row_number = 1, page_number = 1;
  int skipped_positions = 0;
  bool AllowNullValues = false;
  bool continuous_page = false;
  bool first_record_pending = false;
  std::string Background;
  bool own_background = false, print_own_background = false, background_in_rect = false;
  int bg_left = 0, bg_top = 0, bg_width = 0, bg_height = 0;
  std::string own_background_file;
  std::unique_ptr<TPicture> background_picture;
  int version[3] = {6, 0, 10};
  int character_mode = 0, display_unit = 0, grid_x = 8, grid_y = 8;
  float char_width = 0.0f, line_height = 0.0f;
  int line_spacing_code = 0, pitch_code = 1;
  int show_grid = 0, snap_to_grid = 0;  // the designer's, kept for writing back
  std::vector<std::unique_ptr<TOddilSestavy>> sections;  // five fixed first
  TListFunkci functions;
  std::vector<std::unique_ptr<TPolSkup>> groups;
  TListFormatu formats;
  std::unique_ptr<TSestVystup> output;
  std::vector<TSestavaTyp*> details;
  int columns = 1, column_gap = 0, third_integer = 0;
  // Whether a run may reuse what it laid out before: the lines of a text
  // that came the same as the last time, and the placed elements that
  // follow from their definition alone. Off, every element is laid out
  // anew, the pages being the same; the tests hold the two runs together.
  bool reuse_laid_out = true;
  // A run for an output shown whole keeps its finished pages packed
  // (TSestVystup::keep_finished_pages_packed): a report of a page an
  // employee over thousands of employees.
  bool keep_pages_packed = false;
  // The clock of the run's time stamp; tests give a fixed one.
  std::function<double()> clock;

  // ---- what a print job puts on the definition before it runs it ----
  // Called with the laid-out output before the preview shows it.
  std::function<void(TSestVystup&)> output_hook;
  // Handed on to the preview window.
  std::function<void(int)> preview_callback;
  bool document_storing_allowed = false, document_storing_withheld = false;
  // The preview hands the report to the stored-report viewer at once.
  bool open_in_viewer = false;
  // Set by the print job before a preview; the preview's language commands
  // clear it and choose the language the job lays the report out in again.
  bool regeneration_done = false;
  int preview_language = 0;

  [[nodiscard]] TOddilSestavy& Section(int i) const { return *sections[static_cast<std::size_t>(i)]; }
  // Page-layout flags of the fixed sections.
  [[nodiscard]] bool BreakAfterReportHeader() const { return Section(osReportHeader).flags & 1; }
  [[nodiscard]] bool NoPageHeaderFirst() const { return Section(osPageHeader).flags & 1; }
  [[nodiscard]] bool NoPageHeaderLast() const { return Section(osPageHeader).flags & 2; }
  [[nodiscard]] bool NewBodyNewPage() const { return Section(osBody).flags & 1; }
  [[nodiscard]] bool BreakBeforeReportFooter() const { return Section(osReportFooter).flags & 1; }
  [[nodiscard]] bool ReportFooterToPageFooter() const { return Section(osReportFooter).flags & 2; }
  [[nodiscard]] bool NoPageFooterLast() const { return Section(osPageFooter).flags & 1; }
  [[nodiscard]] bool PageFooterFirstOnly() const { return Section(osPageFooter).flags & 2; }

  // Replaces the definition text and builds the model from it.
  virtual void SetPredloha(const std::vector<std::string>& lines);
  void ClearDefinition();
  // The definition as lines, in the writer's order.
  [[nodiscard]] std::vector<std::string> WriteDefinition() const;
  TPolSkup& AddGroup(int number, const std::string& expression, bool header_visible,
                     int header_height, bool footer_visible, int footer_height, bool new_page);
  void DeleteGroup(int i);
  TSiReportElement& AddElement(TOddilSestavy& section, const std::string& line);
  // Hangs the definition under its master (nullptr: under none), in the
  // master's detail list once; a detail hangs under one master at a time.
  void SetMaster(TSestavaTyp* m);
  // The run classes answer from their own details; the definition alone
  // from its list.
  [[nodiscard]] virtual bool HasDetails() const { return !details.empty(); }
  // The next section begins a new page.
  void RequestNewPage() { new_page_request = true; }
  void SetFieldNames(const std::vector<std::string>& names);

  // ---- the data interface of the run classes ----
  virtual void DoGetData() {}
  virtual void DoPrintSection(TOddilSestavy&, bool&) {}
  virtual void DoPrintElement(TSiReportElement&, bool&) {}
  virtual void DoComputeFunctions() {}
  // Paints drawing area `index` of the given size (the area's units times
  // its resolution factor) on the painter.
  void DoPaintBox(int, int, int, QPainter&) override {}
  virtual TStepResult StepData(TStepDir) {
    DoGetData();
    return TStepResult::srBoth;
  }
  [[nodiscard]] TFieldTypeS GetFieldDataType(int) override { return TFieldTypeS::ftsUnknown; }
  // Reads field `index` into `value` and answers the field's type, asked
  // once for the two: a list reads every cell of every row through here.
  virtual TFieldTypeS GetFieldValue(int index, TCalcType& value);
  [[nodiscard]] virtual std::string GetFieldText(int index);
  // The same into `text`, whose storage is reused: the value of a field
  // element keeps its string from row to row.
  virtual void GetFieldTextInto(int index, std::string& text) { text = GetFieldText(index); }
  [[nodiscard]] virtual double GetFieldNumber(int index);
  // The same, the field's type already asked.
  [[nodiscard]] virtual double GetFieldNumberOfType(int index, TFieldTypeS) { return GetFieldNumber(index); }
  [[nodiscard]] virtual std::string GetFieldMemo(int) { return {}; }
  [[nodiscard]] const TPicture* GetFieldPicture(int) override { return nullptr; }
  [[nodiscard]] virtual bool GetFieldIsNull(int) { return false; }
  virtual void GetSystemValue(int index, TCalcType& value);
  [[nodiscard]] int IndexOfFieldName(const std::string& name) const override;
  // The field name; out of range the index as text.
  [[nodiscard]] std::string GetFieldName(int index) const;
  // The caption of field `index` as GetFieldText of this class gives it,
  // and its number as GetFieldNumber of this class gives it; in line, as
  // every field of every record is read through them.
  void FieldCaptionInto(int index, std::string& text) const {
    if (const std::string* c = FieldCaption(index)) text = *c;
    else text = "Položka ?";
  }
  [[nodiscard]] double FieldCaptionNumber(int index) const { return CaptionNumber(FieldCaption(index)); }
  // The text and number of field `index` read as its caption alone, into
  // `v`: a caption that reads as `v` already does (an empty cell, a fixed
  // word, most of a record's fields) is not copied again. In line: a run
  // class that feeds its fields from the record's captions reads every
  // field of every record through here.
  void CaptionValueInto(int index, TCalcType& v) const {
    const std::string* c = FieldCaption(index);
    if (c == nullptr || !SameText(v.text, *c)) FieldCaptionInto(index, v.text);
    v.number = CaptionNumber(c);
  }
  // Whether every field of a record reads as GetFieldValue gives it with
  // the value's kind kCalcAny, not null, CaptionValueInto's text and number
  // and the type ftsUnknown, without any code of the owner run: asked once
  // for a walk over a record's fields, which then reads them so directly.
  [[nodiscard]] virtual bool FieldsReadAsCaptions() const { return false; }
  // Whether GetSystemValue is this class's own, which reads the run's clock
  // and counters and runs no code of the owner's.
  [[nodiscard]] virtual bool SystemValuesReadAlone() const;
  // Whether DoComputeFunctions runs no code of the owner's.
  [[nodiscard]] virtual bool ComputesAlone() const;
  // Whether no code of the owner's changes an element's definition while
  // the run lays out: no section, element, type, alignment, paint or
  // compute event, and record steps and data reads that only move to a
  // record and fill its fields. Asked once a run.
  [[nodiscard]] virtual bool KeepsDefinitions() const;
  // The same of a caption already found (none past the fields).
  [[nodiscard]] static double CaptionNumber(const std::string* c) {
    return c != nullptr && CaptionMayReadAsNumber(*c) ? TextToNumber(*c) : 0;
  }
  // Whether TextToNumber may read `c` as other than 0: the dash of an
  // empty amount is no number; nor is a caption that cannot start one
  // (empty, a name), told here by its first character as TextToNumber
  // tells it, without the call.
  [[nodiscard]] static bool CaptionMayReadAsNumber(const std::string& c) {
    if (c.empty() || (c.size() == 1 && c.front() == '-')) return false;
    const char first = c.front();
    return first == ' ' || first == '-' || (first >= '0' && first <= '9');
  }
  [[nodiscard]] int FieldCount() const { return static_cast<int>(field_names.size()); }
  [[nodiscard]] std::string GetFieldDescription(int index) const override;
  [[nodiscard]] bool HasField(int index) const override { return index >= 0 && index < FieldCount(); }
  [[nodiscard]] const std::string* ParameterOf(int index) const override {
    return index >= 0 && static_cast<std::size_t>(index) < Parametry.size() ? &Parametry[static_cast<std::size_t>(index)]
                                                                              : nullptr;
  }
  [[nodiscard]] int IndexOfFunctionName(std::string_view name) const override { return functions.IndexOfName(name); }
  [[nodiscard]] std::optional<std::string> FunctionValueText(int index) const override;
  [[nodiscard]] int VersionPart(int part) const override { return version[part]; }
  [[nodiscard]] double LineHeight() const override { return line_height; }
  [[nodiscard]] std::string GetParameterCaption(int index) const;
  [[nodiscard]] virtual bool IsDetail() const { return master != nullptr; }
  [[nodiscard]] bool IsCharacterMode() const { return character_mode == 1; }
  // Loads a picture named by the definition; only picture files load.
  bool LoadPicture(const std::string& name, TPicture* picture) override;
  [[nodiscard]] virtual std::string GetTemplateFileName() const { return {}; }
  // The picture files beside the template (by name), for the designer's
  // picture choice; a detail answers its master's.
  virtual void LoadPictureList(std::vector<std::string>& items) const;
  // The master's; 8 without a master.
  virtual TSestError SaveTemplateAs() { return master ? master->SaveTemplateAs() : TSestError::seJina; }
  virtual void PreparePicture(TPicture&, int, int) {}

  // ---- the designer (through the program's designer host) ----
  // Opens the designer modally over this definition: seOK for its OK
  // result, otherwise sePreruseno; the definition's own identifier
  // resolver is registered again afterwards.
  TSestError Edit(const TRect& bounds, int position, int window_state);
  // The same for a detail definition from its master's designer (owner),
  // maximised; seJina when the designer could not load it.
  TSestError EditOwned(void* owner, bool fixed_description);

  int Resolve(int code, TCalcType& value) override;

  // ---- layout ----
  TSestError RunLayout(bool top);

  // ---- file outputs ----
  // One page as an HTML document (head, page, tail); 0.
  TSestError WriteHtml(std::string& out, const std::string& folder, int page, const std::string& picture_name);
  // WriteHtml saved as folder + file name; 6 when it cannot be written.
  TSestError SaveHtml(const std::string& folder, const std::string& file_name, int page,
                      const std::string& picture_name);
  // The first page as one HTML document: a run class lays the whole
  // report out as one continuous page first.
  virtual TSestError WriteHtmlSingle(std::string& out, const std::string& folder, const std::string& picture_name);
  // One document per page: the file name's extension becomes n.html, the
  // pictures' n_.bmp; 8 when there are no pages.
  virtual TSestError SaveHtmlPages(const std::string& folder, const std::string& file_name,
                           const std::string& picture_file_name);
  virtual TSestError SaveRtf(const std::string& folder, const std::string& file_name);
  virtual TSestError SavePdf(const std::string& folder, const std::string& file_name);
  // Pages StartPage..EndPage as a spreadsheet; 6 when the writer fails.
  TSestError WriteXls(std::string& out, const std::string& folder, const std::string& name);
  virtual TSestError SaveXls(const std::string& folder, const std::string& file_name);
  // One page as a spreadsheet of its own; 6 when the writer fails. The
  // file is made with what was written.
  TSestError WriteXlsPage(std::string& out, const std::string& folder, int page, const std::string& name);
  TSestError SaveXlsPage(const std::string& folder, const std::string& file_name, int page, const std::string& name);
  // One file per page: the extension becomes n.XLS, the pictures' n_.bmp;
  // 8 when there are no pages, else the first page's failure stops it.
  TSestError SaveXlsPages(const std::string& folder, const std::string& file_name,
                          const std::string& picture_file_name);
  virtual TSestError SaveXlsx(const std::string& file_name, const std::string& library_path = {});
  // A page as a metafile into memory, with or without the report's own
  // background; the variants without "Ex" follow the definition's switch.
  // An enhanced metafile the output cannot make answers 3; the placeable
  // Windows form answers 0 whatever the output made of it.
  TSestError SavePageEmfToStream(std::string& out, int page) {
    return SavePageEmfToStreamEx(out, page, print_own_background);
  }
  TSestError SavePageEmfToStreamEx(std::string& out, int page, bool background);
  TSestError SavePageWmfToStream(std::string& out, int page) {
    return SavePageWmfToStreamEx(out, page, print_own_background);
  }
  TSestError SavePageWmfToStreamEx(std::string& out, int page, bool background);
  // The same into a file; 6 when it cannot be written.
  TSestError SavePageEmf(const std::string& file_name, int page) {
    return SavePageEmfEx(file_name, page, print_own_background);
  }
  TSestError SavePageEmfEx(const std::string& file_name, int page, bool background);
  TSestError SavePageWmf(const std::string& file_name, int page) {
    return SavePageWmfEx(file_name, page, print_own_background);
  }
  TSestError SavePageWmfEx(const std::string& file_name, int page, bool background);
  // Every page into a file of its own: the extension becomes n.emf (n.wmf);
  // 8 when there are no pages.
  virtual TSestError SavePagesEmf(const std::string& file_name) {
    return TSestavaTyp::SavePagesEmfEx(file_name, print_own_background);
  }
  virtual TSestError SavePagesEmfEx(const std::string& file_name, bool background);
  virtual TSestError SavePagesWmf(const std::string& file_name) {
    return TSestavaTyp::SavePagesWmfEx(file_name, print_own_background);
  }
  virtual TSestError SavePagesWmfEx(const std::string& file_name, bool background);
  // Copies a rendered printer form into a file in blocks; the progress
  // window's button stops it.
  TSestError PrintToFile(const std::string& file_name, const std::string& rendered);

  // ---- background ----
  void LoadBackground();
  [[nodiscard]] bool PrintsBackground() const { return own_background && print_own_background; }
  void PrepareBackground();

  // ---- preview and printing (through the installed report host) ----
  virtual void DoBeforePrintPreview() {}
  virtual void DoAfterPrintPreview() {}
  virtual void DoPreviewCustomEvent(int) {}
  // The printer form of pages StartPage..EndPage: a PDF of the pages at
  // 600 per inch, titled with the description, PrintCopies times.
  virtual TSestError RenderPrinterOutput(std::string& out);
  virtual TSestError Print();
  TSestError PrintOn(int printer_index) { return PrintOnEx(printer_index, {}); }
  virtual TSestError PrintOnEx(int printer_index, const std::string& port_name);
  virtual TSestError PrintToStream(std::string& out);
  virtual TSestError PrintToFile(const std::string& file_name);
  TSestError PreviewDefault() { return Preview(TRect{}, 0, 100, 2); }
  virtual TSestError Preview(const TRect& bounds, int position, int zoom, int window_state);

 protected:
  // The caption the record filled for field `index`; none past the fields.
  [[nodiscard]] const std::string* FieldCaption(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < field_captions.size()
               ? &field_captions[static_cast<std::size_t>(index)]
               : nullptr;
  }
  // Two texts compared where they lie: a record's captions are mostly
  // short, and most read as the record before left them.
  [[nodiscard]] static bool SameText(const std::string& a, const std::string& b) {
    const std::size_t n = a.size();
    if (n != b.size()) return false;
    if (n > 16) return std::memcmp(a.data(), b.data(), n) == 0;
    const char* const p = a.data();
    const char* const q = b.data();
    if (n >= 8) return Word<std::uint64_t>(p) == Word<std::uint64_t>(q) && Word<std::uint64_t>(p + n - 8) == Word<std::uint64_t>(q + n - 8);
    if (n >= 4) return Word<std::uint32_t>(p) == Word<std::uint32_t>(q) && Word<std::uint32_t>(p + n - 4) == Word<std::uint32_t>(q + n - 4);
    // Up to three bytes: the first, the middle and the last are all of them.
    return n == 0 || (p[0] == q[0] && p[n / 2] == q[n / 2] && p[n - 1] == q[n - 1]);
  }
  template <typename W>
  [[nodiscard]] static W Word(const char* at) {
    W w;
    std::memcpy(&w, at, sizeof w);
    return w;
  }
  // Layout internals.
  friend struct LayoutRun;
  struct RunState;
  std::shared_ptr<RunState> run_;
};

// The unit of the print-job hooks: the output hook called before a preview
// and the translation of element texts (see SiReportElement.h).

// Writes bytes into a file through a temporary file and a rename; false
// when the file cannot be written.
bool WriteReportFile(const std::string& path, const std::string& bytes);

}  // namespace pel::reportengine
