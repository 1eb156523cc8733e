#pragma once
// The report run object: binds a definition to the data its owner feeds it
// through events (push mode), finds and loads the template file, generates
// the pages and writes the report files, telling the owner what happens.

#include <functional>
#include <string>
#include <vector>

#include "reportengine/definition/SestavaTyp.h"
#include "reportengine/run/Bridge.h"

namespace pel::reportengine {

// The lines of a .pts file (Windows-1250, CR LF) as UTF-8 lines; false
// when the file cannot be read.
bool ReadPtsFile(const std::string& path, std::vector<std::string>& lines);
bool WritePtsFile(const std::string& path, const std::vector<std::string>& lines);

class TSestava : public TSestavaTyp {
 public:
  // ---- events of the owner ----
  // Fills the field values of the current record (the field captions).
  std::function<void(TSestava&)> OnGetData;
  std::function<TStepResult(TSestava&, TStepDir)> OnStepData;
  std::function<void(TSestava&, int, TFieldTypeS&)> OnGetDataType;
  // 0 left, 1 right, 2 centre.
  std::function<void(TSestava&, int, int&)> OnGetAlignment;
  std::function<void(TSestava&, int, bool&)> OnTiskOddilu;
  std::function<void(TSestava&)> OnVypoctiFunkce;
  std::function<void(TSestava&, const TFontSpec&, const std::string&, bool&)> OnPrintElement;
  std::function<void(TSestava&, int, int, int, QPainter&)> OnPaintBox;
  std::function<void(TSestava&, TSestError)> OnError;
  std::function<void(TSestava&)> OnSetPredloha;
  std::function<bool(TSestava&)> OnNactiPredlohu;
  std::function<void(TSestava&)> BeforePreview, AfterPreview, BeforePrint, AfterPrint;
  std::function<void(TSestava&)> BeforePrintPreview, AfterPrintPreview;
  std::function<void(TSestava&, int)> OnPreviewCustomEvent;

  // The template lives only in memory (Predloha) when set.
  bool IsStored = false;
  // The template folder is the running program's folder when set.
  bool ReportDirIgnore = true;

  void SetReportName(const std::string& name);
  [[nodiscard]] const std::string& ReportName() const { return report_name_; }
  void SetReportDir(const std::string& dir);
  [[nodiscard]] const std::string& ReportDir() const { return report_dir_; }
  [[nodiscard]] std::string GetDefinitionFileName() const;
  [[nodiscard]] std::string GetTemplateFileName() const override { return GetDefinitionFileName(); }

  // Feeds the report from rows: field names, their types and the records,
  // through the push-mode events.
  void SetData(const std::vector<std::string>& names, const std::vector<TFieldTypeS>& types,
               std::vector<std::vector<std::string>> rows);

  // ---- bound mode: the records of a data set ----
  void SetDataSource(TDataSource* source) { bridge_.DataSource = source; }
  [[nodiscard]] TDataSource* DataSource() const { return bridge_.DataSource; }
  // Checks that the data can be read (opening the data set on request) and
  // that there is a template; false after telling the person why not.
  [[nodiscard]] bool PrepareData();
  // The data set's field names and labels become the report's.
  bool LoadFieldNames();
  // Closes the data set when this report's run opened it.
  void CloseOpenedDataSet();
  [[nodiscard]] int GetFieldAlignment(int index);
  [[nodiscard]] int GetFieldWidth(int index);

  TSestError LoadTemplate(bool offer_create = false);
  TSestError SaveTemplate();
  // "Uložit předlohu jako...": the file chosen through ChooseTemplateFile
  // (given the definition's folder; an empty answer is a cancel, which
  // answers seUkladaniPredlohy without a message) gets the template and
  // becomes the definition's file. Only a full path is taken: the name is
  // never resolved against the working folder. The name is kept as chosen
  // (relative to the report folder when it lies inside it).
  TSestError SaveTemplateAs() override;
  std::function<std::string(const std::string& folder)> ChooseTemplateFile;
  // Builds the pages: the template is loaded again and laid out.
  TSestError Generate();
  // Readies a generated output for a print job.
  void PrepareOutput();
  // Builds the pages as Generate does, but hands each page to `take` as
  // soon as the layout can no longer change it and frees it right after, so
  // that a run over thousands of employees holds only the pages still open.
  // The pages go in order from 0 and are those Generate would have kept (up
  // to EndPage), after the output hook has put in what the job prepared
  // apart; the page count stays. A `take` answering false stops the
  // handing over and the run answers seWriteFile.
  using TPageTaker = std::function<bool(const TSestVystup& output, int page)>;
  TSestError GeneratePageByPage(const TPageTaker& take);
  [[nodiscard]] bool IsPushMode() const { return static_cast<bool>(OnGetData); }

  void SetPredloha(const std::vector<std::string>& lines) override;
  void DoGetData() override;
  void DoPrintSection(TOddilSestavy& section, bool& print) override;
  void DoPrintElement(TSiReportElement& element, bool& print) override;
  void DoComputeFunctions() override;
  void DoPaintBox(int index, int width, int height, QPainter& painter) override;
  TStepResult StepData(TStepDir dir) override;
  [[nodiscard]] TFieldTypeS GetFieldDataType(int index) override;
  TFieldTypeS GetFieldValue(int index, TCalcType& value) override;
  // A run fed by OnGetData whose fields no type event retypes, where this
  // class answers GetFieldValue itself (not a class made from it).
  [[nodiscard]] bool FieldsReadAsCaptions() const override;
  // This class's own system values; its functions computed without the
  // compute event.
  [[nodiscard]] bool SystemValuesReadAlone() const override;
  [[nodiscard]] bool ComputesAlone() const override;
  // Neither events nor an owner's code that may change a definition, but
  // for OnGetData and OnStepData where `row_events_fill_fields_only`.
  [[nodiscard]] bool KeepsDefinitions() const override;
  // Set by an owner whose OnGetData and OnStepData only move to a record
  // and fill the field captions, nothing of the report's definition.
  bool row_events_fill_fields_only = false;
  [[nodiscard]] std::string GetFieldText(int index) override;
  void GetFieldTextInto(int index, std::string& text) override;
  [[nodiscard]] double GetFieldNumber(int index) override;
  [[nodiscard]] double GetFieldNumberOfType(int index, TFieldTypeS type) override;
  [[nodiscard]] std::string GetFieldMemo(int index) override;
  [[nodiscard]] const TPicture* GetFieldPicture(int index) override;
  [[nodiscard]] bool GetFieldIsNull(int index) override;
  [[nodiscard]] bool IsDetail() const override { return master != nullptr; }

  // The file outputs generate the report first.
  TSestError SaveHtmlPages(const std::string& folder, const std::string& file_name,
                           const std::string& picture_file_name) override;
  TSestError SaveRtf(const std::string& folder, const std::string& file_name) override;
  TSestError SavePdf(const std::string& folder, const std::string& file_name) override;
  TSestError SaveXls(const std::string& folder, const std::string& file_name) override;
  TSestError SaveXlsx(const std::string& file_name, const std::string& library_path = {}) override;
  TSestError SavePagesEmf(const std::string& file_name) override;
  TSestError SavePagesWmf(const std::string& file_name) override;
  TSestError SavePagesEmfEx(const std::string& file_name, bool background) override;
  TSestError SavePagesWmfEx(const std::string& file_name, bool background) override;
  // The whole report laid out as one continuous page, written as HTML.
  TSestError WriteHtmlSingle(std::string& out, const std::string& folder, const std::string& picture_name) override;

  // Printing and preview generate the report first. A print or preview
  // while one runs anywhere in the program answers seBusy at once.
  using TSestavaTyp::PrintToFile;
  TSestError PrintOnEx(int printer_index, const std::string& port_name) override;
  TSestError PrintToStream(std::string& out) override;
  TSestError PrintToFile(const std::string& file_name) override;
  TSestError Preview(const TRect& bounds, int position, int zoom, int window_state) override;
  void DoBeforePrintPreview() override;
  void DoAfterPrintPreview() override;
  void DoPreviewCustomEvent(int page) override;

 private:
  std::string report_name_;
  std::string report_dir_ = "./";
  std::vector<TFieldTypeS> types_;
  std::vector<std::vector<std::string>> rows_;
  std::size_t current_ = 0;
  TBridge bridge_;
  bool data_set_was_active_ = true;
  std::unique_ptr<TPicture> field_picture_;

  [[nodiscard]] bool IsBound(int index) const;

  void Error(TSestError e);
  template <typename F>
  TSestError GenerateThen(F&& output);
};

}  // namespace pel::reportengine
