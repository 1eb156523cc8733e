#pragma once
// The list screen of the sick-leave cases, one class design for both
// generations of the notice file: the 2025 cases (table form 215, action
// 640 "R0 1216", MZ_DPN25.DTA) and the older ones (table form 194, action
// 639 "R0 1195", MZ_DPN.DTA). One row per case with the frame of the
// sick-leave buttons. The import of new notice files runs before every
// opening; the list opens again after "Načíst nové eNeschopenky" found new
// files. The forms this screen opens (case detail, prints, notification
// list, manual start) are other subsystems': they come through the openers
// below, which the program sets.

#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/dates/S_DATE.h"
#include "core/files/file_utils.h"
#include "filings/cssz/registrations/export/OnzExportMenu.h"
#include "sickleave/records/Dpn25Case.h"
#include "sickleave/records/DpnCase.h"
#include "sickleave/records/Continuity.h"
#include "sickleave/records/EmployeeMatching.h"
#include "sickleave/screens/engine/AbsenceExport.h"
#include "sickleave/screens/engine/CaseListRules.h"
#include "tableview/forms/ChosenRows.h"
#include "tableview/forms/WU_Roluj.h"

namespace pel::core {
class TParamFramu;
}
namespace ui {
class TInfotextForm;
}  // namespace ui
namespace pel::mainwindow {
class TFrameFbrx;
}
namespace pel::master {
class Type_Kmen_obj;
}

namespace pel::sickleave::screens {

inline constexpr const char* kCaseListTitle = "eNeschopenky tabulka";
inline constexpr const char* kCaseKeyColumn = "12301";
inline constexpr const char* kNoChosenCases = "Výběru neodpovídají žádné e-neschopenky !!!";
inline constexpr const char* kNoChosenItems = "Výběru neodpovídají žádné položky.";

// Where the screen reads and writes; the opener fills it from the start
// and company parameters.
struct CaseListPlaces {
  std::string notice_file;   // MZ_DPN25.DTA, or MZ_DPN.DTA of the older list
  std::string dzdpn_dir;     // the older hand-over folder (download log)
  std::string dzdpn25_dir;   // the 2025 hand-over folder
  std::string payroll_dir;   // the year's payroll data (read marks)
  std::string export_dir;    // the company export folder
  core::TYPDATUM processing_first;  // first day of the processing month
  core::TYPDATUM today;
};

// The notice and case lists of a generation.
template <class Gen>
struct CaseListGeneration;
template <>
struct CaseListGeneration<dpn25::Generation> {
  using NoticeList = dpn25::TExtObjectListDpn25;
  using CaseList = dpn25::TExtObjectListNeschopenka25;
  using Matcher = NoticeMatcher25;
  static constexpr bool kOlder = false;
};
template <>
struct CaseListGeneration<dpn::Generation> {
  using NoticeList = dpn::TExtObjectListDpn;
  using CaseList = dpn::TExtObjectListNeschopenka;
  using Matcher = OlderNoticeMatcher;
  static constexpr bool kOlder = true;
};

template <class Gen>
class TCaseListScreen : public tableview::TKovraRol {
 public:
  using Case = typename Gen::Case;
  using Record = typename Gen::Record;
  using NoticeList = typename CaseListGeneration<Gen>::NoticeList;
  using CaseList = typename CaseListGeneration<Gen>::CaseList;
  static constexpr bool kOlder = CaseListGeneration<Gen>::kOlder;

  TCaseListScreen(tableview::TExtTableIndexFilter* data, CaseListPlaces places);
  ~TCaseListScreen() override;

  void DeclareColumns();
  void MakeFrameSettings();
  // After the form is built: the frame's boxes and fields from the company
  // parameters, the download status.
  void SetUpFrame();
  [[nodiscard]] mainwindow::TFrameFbrx* Frame() const;

  [[nodiscard]] NoticeList& Notices() { return *notices_; }
  [[nodiscard]] CaseList& Cases() { return *cases_; }
  [[nodiscard]] const std::vector<std::string>& CaseChoices() const { return case_choices_; }
  [[nodiscard]] const std::vector<std::string>& NoticeChoices() const { return notice_choices_; }
  [[nodiscard]] int TabIndex() const { return tab_; }
  [[nodiscard]] const std::vector<ProtocolLine>& ExportProtocol() const { return protocol_; }
  [[nodiscard]] bool ReopenRequested() const { return !reopen_; }
  [[nodiscard]] const core::TParamFramu* FrameParams() const { return frame_params_.get(); }
  // The read marks of the notifications, shared with their list.
  [[nodiscard]] std::string ReadMarksFile() const { return core::FolderPath(places_.payroll_dir) + kNotificationReadMarks; }

  void GetCellText(int row, int col, std::string& text) override;
  [[nodiscard]] bool IsRowCancelled(int row) override;
  bool GetReadMarkSettings(int& read_mark_col, int& key_col, std::string& index_file, bool& unread_default) override;
  void ExecuteAction(int code) override;
  // The chosen cases (choice: 0 all, 1 marked, 2 current row, 3 checked)
  // made the current index list of the case list; nullptr after a warning
  // when none is chosen.
  tableview::TExtTableIndexFilter* GetExportData(int choice) override;
  void FreeChosenCases();
  // The export menu's writer of an export kind over the cases of the rows
  // of a code (0 all, 1 marked, 2 current row): the NEMPRI kinds (2, 3)
  // and the HUZPN kinds (25, 250) write this list's cases with the writers
  // of its generation. No writer when no case is chosen (the choice said so). The
  // writer's closing step gives the case list its index list back.
  [[nodiscard]] filings::cssz::regexport::TKindExport KindWriter(int export_kind, int code,
                                                                 core::TExtInfotext& protocol);
  void Refresh() override;

  // The frame's handlers.
  void ReloadNewNotices();
  // "Import XML eNeschopenky": the chosen file copied into the list's
  // hand-over folder (DZDPN25, or DZDPN of the older list) (one of that name there stays), prepared for the
  // import, and the list reopened to import it.
  void ImportXmlFile();
  void ChangeTab(int index);
  void SetAutoDownload(bool on);
  // "ChbZobrZaskrtnute": only the rows whose personal number is checked.
  void ShowCheckedOnly(bool on);
  void SaveSettings(bool auto_download);
  void ToggleCancel();
  void DeleteCase();
  void AddCaseManually();
  void IssueEndNotice();
  void IssueAttachment();
  void StartExport(bool to_file, bool next_month);
  void ShowDownloadStatus();
  // The export's protocol in the screen's text window "Výpis :" (or the
  // context's show_protocol).
  void ShowExportProtocol();
  [[nodiscard]] ::ui::TInfotextForm* ProtocolWindow() const;

  // The case of the current row, or none.
  [[nodiscard]] Case* CurrentCase();
  [[nodiscard]] Case* VisibleCase(int row) const;
  [[nodiscard]] master::Type_Kmen_obj* EmployeeOf(const Case& c) const;
  // Every case as the continuity checks read it (the 2025 list; the older
  // list has none).
  [[nodiscard]] std::vector<ContinuityCase> ContinuityCases() const;
  // "Protokol: Možné navazující DPN" over the cases, shown modally when it
  // has findings (the 2025 list at its opening).
  void ShowContinuityProtocol();

 private:
  void RebuildVisible();
  [[nodiscard]] std::string CaseItem(const Case& c, int code, int selector) const;
  [[nodiscard]] std::string DayCountText(const Case& c, int* days) const;
  [[nodiscard]] std::string LastChangeText(const Case& c) const;
  [[nodiscard]] bool Allowed(EditAction action);
  [[nodiscard]] std::vector<SickDaysCase> ChosenSickDays();
  // The writer over the cases already chosen as the current index list.
  [[nodiscard]] filings::cssz::regexport::TKindExport KindWriterOfChosen(int export_kind,
                                                                         core::TExtInfotext& protocol);

  CaseListPlaces places_;
  [[nodiscard]] const std::string& HandOverDir() const { return kOlder ? places_.dzdpn_dir : places_.dzdpn25_dir; }

  // The notices are linked to the master records while the list lives
  // (the matcher keeps the candidates the notices point at).
  std::unique_ptr<MasterEmployeeIndex> employee_index_;
  std::unique_ptr<typename CaseListGeneration<Gen>::Matcher> matcher_;
  std::unique_ptr<NoticeList> notices_;
  std::unique_ptr<CaseList> cases_;
  std::vector<int> visible_;  // the case list's indexes of the grid's rows
  std::vector<std::string> case_choices_, notice_choices_;
  std::unique_ptr<core::TParamFramu> frame_params_;
  int tab_ = 0;
  bool checked_only_ = false;
  bool reopen_ = true;
  std::vector<ProtocolLine> protocol_;
  QPointer<::ui::TInfotextForm> protocol_window_;  // owned by the form
  tableview::TChosenIndexList chosen_;
};

using TDPNKovraRoluj = TCaseListScreen<dpn25::Generation>;
// The older generation's twin of the same design.
using TDPNKovraRolujOlder = TCaseListScreen<dpn::Generation>;
extern template class TCaseListScreen<dpn25::Generation>;
extern template class TCaseListScreen<dpn::Generation>;

// What a generation's case list opens, filled by the program on its
// context (AppContext::LayerOpeners) and asked through the screen's own
// context; an unset one leaves its action doing nothing. The notification
// list it opens has its own (TNotificationListOpeners).
template <class Gen>
struct TSickLeaveScreenOpeners {
  using Screen = TCaseListScreen<Gen>;
  // The case detail form on a page (0, 2 "Ukončení", 5 "PřílohaPN").
  std::function<void(Screen& screen, typename Screen::Case& c, int page)> open_case_detail;
  // The prints: cases (kind 2), attachment (3), end notice (4) of the
  // chosen cases, the case list's current index list.
  std::function<void(Screen& screen, int kind)> print_chosen_cases;
  // The manual start entry of a new case; false when cancelled.
  std::function<bool(Screen& screen, typename Screen::Record& start)> show_manual_start_entry;
  // The open dialog of "Import XML eNeschopenky": the chosen file, or
  // nothing when cancelled.
  std::function<std::optional<std::string>()> ask_import_file;
  // The protocol of an export shown to the user instead of the screen's
  // own text window.
  std::function<void(const std::vector<ProtocolLine>& lines)> show_protocol;
  // The choice among the case list's selection list: the index chosen, -1
  // when closed; unset, the selection dialog.
  std::function<int(const std::vector<std::string>& choices, int start)> choose_rows;
  // The access state of the edit right 16 (0 normal, 1 auxiliary edit, 4
  // period change, any other refused); unset, the logged-in user's.
  std::function<int()> edit_access_state;
  // The notification list over the notices chosen, the notice list's
  // current view; unset, the notification list screen of the generation.
  std::function<void(Screen& screen)> open_notification_list;
  // The save dialog of a file export: name and folder in, chosen path and
  // filter (1 CSV, 2 HSV) out; false when cancelled. Unset, a file export
  // does not run: it needs the program's dialog.
  std::function<bool(std::string& name, std::string& folder, int& filter)> ask_export_file;
  // The import before each opening of the list; unset, the generation's
  // own (ImportNewSickLeaveFiles, ImportNewOlderSickLeaveFiles).
  std::function<void(const CaseListPlaces& places)> import_new_files;
};
using TSickLeaveScreenOpeners25 = TSickLeaveScreenOpeners<dpn25::Generation>;
using TSickLeaveScreenOpenersOlder = TSickLeaveScreenOpeners<dpn::Generation>;

// Builds and shows the screen over the places; the opener repeats the
// import, the opening and the close while the close answers true.
void ShowSickLeaveCaseList(const std::string& table_code, tableview::TExtTableIndexFilter* filter,
                           const CaseListPlaces& places);
bool CloseSickLeaveCaseList();
[[nodiscard]] TDPNKovraRoluj* SickLeaveCaseListScreen();
// The places of the company's year from the start and company parameters.
[[nodiscard]] CaseListPlaces CompanyCaseListPlaces();
// The import before each opening: the early-2025 files once, then the
// hand-over folder's responses (the context's import_new_files may stand
// in for it).
void ImportNewSickLeaveFiles(const CaseListPlaces& places);

// The older list (table form 194) the same way, over MZ_DPN.DTA.
void ShowOlderSickLeaveCaseList(const std::string& table_code, tableview::TExtTableIndexFilter* filter,
                                const CaseListPlaces& places);
bool CloseOlderSickLeaveCaseList();
[[nodiscard]] TDPNKovraRolujOlder* OlderSickLeaveCaseListScreen();
// The older list's places: those of the 2025 list with the older notice
// file.
[[nodiscard]] CaseListPlaces OlderCompanyCaseListPlaces();
// The older list's import: only the older hand-over folder, no re-reading
// of early-2025 files.
void ImportNewOlderSickLeaveFiles(const CaseListPlaces& places);

// Registers table forms 215 and 194, and the older notification list
// (196), with the table dispatcher.
void RegisterSickLeaveCaseList();

}  // namespace pel::sickleave::screens
