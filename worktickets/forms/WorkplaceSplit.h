#pragma once
// The split of the work-ticket employees among the workplaces: every
// department with work-ticket employees (categories 2, 3 and 9, status
// below 2) gets a workplace number 1 to 99, kept in the period's
// MzSezHr.DAT; the export asks the open screen for its department–workplace
// pairs. Last month's assignment can be copied over this month's.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QDialog>
#include <QMenu>

#include "core/app/app_helpers.h"
#include "tableview/forms/WU_Roluj.h"
#include "worktickets/files/workplace_split.h"
#include "worktickets/forms/WtModule.h"
#include "worktickets/forms/WtScreenSupport.h"
#include "worktickets/workplaces/workplace_export.h"

class QLineEdit;

namespace pel::worktickets::forms {

inline constexpr const char* kSplitTitle = "Tvorba seznamu zaměstnanců pro pracovní lístky do úlohy DAzud";
inline constexpr const char* kCopyQuestion = "Chcete opravdu nahrát nastavení pracovišť z minulého měsíce ?";
inline constexpr const char* kTooManyDepartments =
    "Pracoviště lze přidělit nejvýše 100 střediskům, přiděleno je jich %1.\r"
    "Seznam pracovišť nebyl uložen, zrušte přidělení u některých středisek.";

class TSesStrHmzKovraRoluj : public tableview::TKovraRol {
 public:
  TSesStrHmzKovraRoluj(tableview::TExtTableIndexFilter* data, std::string path, std::string previous_path);
  ~TSesStrHmzKovraRoluj() override;

  void DeclareColumns();
  [[nodiscard]] const core::TParamFramu* FrameSettings();
  // Shows the copy button when last month has an assignment and the
  // screen edits this month's (not for viewing).
  void OfferPreviousMonth();
  // Open for viewing only (another user edits the assignment): the copy
  // of last month's is refused too.
  void SetViewOnly(bool view_only) { view_only_ = view_only; }
  [[nodiscard]] const std::string& SplitFilePath() const { return path_; }
  [[nodiscard]] const std::vector<std::string>& DepartmentTexts() const { return departments_; }

  // The sorted pairs " 7=120" of the rows whose workplace and department
  // are filled; modes 20 and 40 only the workplaces of marked rows.
  [[nodiscard]] std::vector<std::string> BuildWorkplaceList(int mode);
  void LoadPreviousMonthSplit();

  void GetCellText(int row, int col, std::string& text) override;
  bool SaveChanges() override;
  void CheckBeforeSave(ui::TKovraGrid* grid, bool& accepted, int& col, int& row) override;
  bool LockData() override { return true; }
  bool UnlockData() override { return true; }
  void OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data, tableview::THrprik* form,
                       int mode, const std::string& alias) override;
  tableview::TExtTableIndexFilter* GetExportData(int unused) override;

 private:
  // False, after the warning, when the pairs do not fit the record.
  bool PairsFit(std::size_t count);
  std::string path_, previous_path_;
  bool view_only_ = false;
  Type_NazUtHmz_obj record_;
  std::vector<std::string> departments_;
  ui::TStringList workplaces_;
  std::unique_ptr<core::TParamFramu> frames_;
};

// The dialog between two workplaces of the several-places export: the
// folder for the next one (changed, or the same after a change of medium).
class TDialExpDazud : public QDialog {
 public:
  TDialExpDazud(QWidget* owner, int last_workplace, const std::string& folder);
  [[nodiscard]] std::string Folder() const;
  QLineEdit* DEExpDir = nullptr;
};

// The "Export" menu of the split's grid form: every workplace, or only
// those of the marked rows (with all their departments), to one folder or
// to several, one after the other.
class TExportMenu6 : public QMenu {
 public:
  TExportMenu6(tableview::THrprik* form, TSesStrHmzKovraRoluj* screen);
  // Modes 10 and 20 one place, 30 and 40 several; 20 and 40 the marked rows.
  bool ExportWorkplaces(int mode);
  // The folder the export goes to; the form's saved one at first.
  std::string Folder;
  // What the last export wrote into its protocol.
  std::vector<TExportLine> Protocol;
  // Between two workplaces it asks the screen's context
  // (TWorkTicketFormOpeners::ask_next_folder), else its dialog.

 private:
  tableview::THrprik* form_;
  TSesStrHmzKovraRoluj* screen_;
};

// Opener and closer of the split (form 73).
void ShowWorkplaceSplit(const std::string& table_code, bool read_only, const std::string& parameter_text,
                        tableview::TExtTableIndexFilter* caller_view, core::TObject* selection, int mode);
bool CloseWorkplaceSplit();
[[nodiscard]] TSesStrHmzKovraRoluj* WorkplaceSplitScreen();
// Makes the split's grid form build its export menu.
void RegisterWorkplaceExportMenu();

}  // namespace pel::worktickets::forms
