#pragma once
// The list screen of the JMHZ report of the processed period (table form
// 221, "Aktualizace / Export / Tisk sestav JMHZ"): one row per report
// record with its employee's master data, the form type and GUID, and the
// submission summary row last. It hands the chosen rows to the export menu
// of its grid form while it is open.

#include <cstdint>
#include <functional>

class QWidget;
#include <memory>
#include <string>
#include <vector>

#include "filings/jmhz/dzmh/JmhzAnswerContext.h"
#include "filings/jmhz/editors/JmhzItemTree.h"
#include "filings/jmhz/screens/JmhzReportScreen.h"
#include "tableview/forms/WU_Roluj.h"

namespace pel::tableview {
struct TTableFormCall;
}

namespace pel::master {
class TExtObjectListKmen;
}
namespace pel::filings {
class TExtObjectListJMHZHlas26;
}
namespace pel::payrolldata {
class TExtObjectListCis;
}
namespace pel::mainwindow {
class TFFuncNastav;
}
namespace pel::core {
class TParamFramu;
}

namespace pel::filings::jmhz::screens {

inline constexpr int kJmhzReportForm = 221;
// The building of the period's report, after which the list opens.
inline constexpr int kJmhzCreationForm = 220;
inline constexpr const char* kJmhzNotCreatedCaption = "Hlášení JMHZ nebylo zatím vytvořen.";
inline constexpr const char* kJmhzNotCreatedQuestion = "Chcete jej vytvořit ?";
inline constexpr const char* kJmhzNotComputed = "Soubor JMHZ není vytvořen...lze až po výpočtu mezd.";
// The grid form kind of the screen (its export menu runs the JMHZ export).
inline constexpr int kJmhzReportFormKind = 16;
inline constexpr const char* kJmhzOutsideMainData = " Pozor - vytvořeno mimo hlavní data - ";
inline constexpr const char* kJmhzNotMainBranch = " [ !!! Pozor - nejste v hlavní větvi programu !!!]";

// The title over the header's submission channel (item 10470) and the run
// mode.
[[nodiscard]] std::string JmhzReportScreenTitle(const std::string& channel, bool normal_run, bool has_records);

// What the screen lends an editor: its report list, the month (0: the
// company's period) and the recorder writing into its GUID register.
struct TJmhzEditorCall {
  TExtObjectListJMHZHlas26* List = nullptr;
  int Month = 0;
  editors::TJmhzGuidRecorder RecordGuid;
};
// The employee editor on the employee's record, moving through `rows` (the
// list positions in display order), and the submission editor; each tells
// whether it saved and whether it changed the GUID history.
using TJmhzEmployeeEditorOpener = std::function<void(const TJmhzEditorCall& call, std::int32_t employee_id,
                                                     std::vector<std::string> rows, bool& saved,
                                                     bool& history_changed)>;
using TJmhzSubmissionEditorOpener =
    std::function<void(const TJmhzEditorCall& call, bool& saved, bool& history_changed)>;

// What the screen opens, asked through its context
// (base::AppContext::LayerOpeners).
struct TJmhzScreenOpeners {
  // The editor windows, filled by the program (they stand above this
  // screen's library); unset, the actions do nothing.
  TJmhzEmployeeEditorOpener open_employee_editor;
  TJmhzSubmissionEditorOpener open_submission_editor;
  // The status queries and the documents browser the frame's buttons run;
  // unset, the DZMH queries and documents window of the session.
  std::function<void(const std::string& submission_guid)> query_by_id;
  std::function<void()> query_by_period;
  std::function<void(QWidget* owner, const std::string& folder, const std::string& caption,
                     const dzmh::TJmhzAnswerContext* context)>
      show_documents;
  // The selection dialog (the chosen item from 1, 0 when cancelled); unset,
  // the selection dialog.
  std::function<int(const std::vector<std::string>& items, int start, const std::string& note)> choose;
  // The creation run of form 220: true when the list may be shown. Unset,
  // the payroll program's own run.
  std::function<bool()> create_report;
};

class TJMHZHlasKovraRoluj : public tableview::TKovraRol {
 public:
  // Reads the employees and the period's report file (or `report_file`
  // when given); throws as the file layer does.
  explicit TJMHZHlasKovraRoluj(tableview::TExtTableIndexFilter* data, const std::string& report_file = {});
  ~TJMHZHlasKovraRoluj() override;

  void DeclareColumns();
  [[nodiscard]] TExtObjectListJMHZHlas26& Reports() { return *reports_; }
  [[nodiscard]] const std::string& Title() const { return title_; }
  [[nodiscard]] bool Corrected() const { return upraveno_; }

  void GetCellText(int row, int col, std::string& text) override;
  [[nodiscard]] int FindRowById(int) override { return -1; }
  // 1 the editor of the current row (the submission editor on the summary
  // row), 5 the submission editor; a save refreshes the rows, a changed
  // GUID history saves the register.
  // 2 changes the form type of the chosen rows, 6 gives them new GUIDs;
  // both record the GUID history and write the report.
  void ExecuteAction(int code) override;
  // The frame's "Stornování/ Zrušení storna": turns over the cancellation
  // mark of the current row; of the marked rows, sets it on all when the
  // first has none, else clears it on all. The file's record has no place
  // for the mark, so it lasts while the list is open.
  void TurnOverCancelMarks();
  // The register of form GUIDs (code list 10), opened for editing on first
  // use; nullptr with the error told when it cannot be opened.
  payrolldata::TExtObjectListCis* GuidRegister();
  // The frame's handlers by slot, handed to the grid form.
  void MakeFrameSettings();
  [[nodiscard]] const core::TParamFramu* FrameParams() const { return frame_params_.get(); }
  // The frame's queries: by the header's submission GUID, and for a month.
  void QueryStatusBySubmission();
  void QueryStatusForMonth();
  // The frame's "only ticked rows" box: 3 shows only the rows whose
  // "Id Zam." is ticked, 2 all rows again. The hidden rows are out of every
  // scope of the export and the actions, "Všechny" included.
  bool SetTickedOnly(int mode);
  // Files the answers of earlier queries into the month folders of the
  // processed period (a protocol window when anything was filed or
  // failed) and opens the browser on the processed month's folder.
  void ShowQueryResults();
  // The view with the report list's current index list set to the chosen
  // records (0 all, 1 marked, 2 and 4 the current row, 3 and 5 the ticked
  // rows, 14 the correction's records); nullptr after the warning when
  // none is chosen.
  tableview::TExtTableIndexFilter* GetExportData(int code) override;
  // The chosen records of the last GetExportData, for the export writer.
  [[nodiscard]] std::unique_ptr<TJmhzChosenRecords> TakeChosen() { return std::move(chosen_); }

 private:
  // The openers of the screen's context, none while nothing was filled.
  [[nodiscard]] const TJmhzScreenOpeners* Openers() const { return Context.FindLayerOpeners<TJmhzScreenOpeners>(); }
  std::unique_ptr<tableview::TExtTableIndexFilter> own_view_;
  std::unique_ptr<master::TExtObjectListKmen> employees_;
  std::unique_ptr<TExtObjectListJMHZHlas26> reports_;
  std::unique_ptr<TJmhzChosenRecords> chosen_;
  std::unique_ptr<payrolldata::TExtObjectListCis> guids_;
  std::unique_ptr<core::TParamFramu> frame_params_;
  void ChangeChosenRecords(int code);

  std::vector<dzmh::TFormGuidEntry> form_guids_;
  dzmh::TJmhzAnswerContext answer_context_;
  std::string title_;
  bool upraveno_ = false;
};

// Builds and shows the screen (modal); the dispatcher calls the pair again
// while the close answers true.
void OpenJmhzReportScreen(const std::string& table_code, bool read_only, const std::string& parameter,
                          tableview::TExtTableIndexFilter* filter, int mode);
bool CloseJmhzReportScreen();
[[nodiscard]] TJMHZHlasKovraRoluj* JmhzReportScreen();


// Form 220: under the JMHZ lock, the creation and, when it says so, the
// list. Form 221: the list under the lock while the report file exists;
// without one, after the month's computation, the offer to create it.
bool RunJmhzCreationForm(const tableview::TTableFormCall& call);
bool RunJmhzReportForm(const tableview::TTableFormCall& call);

// Registers forms 220 and 221 with the table dispatcher.
void RegisterJmhzReportScreen();

}  // namespace pel::filings::jmhz::screens
