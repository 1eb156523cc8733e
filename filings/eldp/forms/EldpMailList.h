#pragma once
// The list screen "Aktualizace a rozesílání evidenčních listů e-mailem
// zaměstnancům" (table form 36 in mode 23): one row per first half of a
// record sheet, the employee's e-mail and attachment kind beside it. The
// sheets are printed, or built into an output with one member per
// employee that is kept as ExportEvid/NNN_MMYY.LEF and mailed to each
// employee from the accountant's address (the e-mail lists' engine of
// exchange/reportmail, variant RecordSheets).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "exchange/reportmail/forms/ReportMailLists.h"
#include "tableview/forms/ChosenRows.h"

namespace pel::payrolldata {
class TExtObjectListEvList;
class Type_EvList_obj;
}  // namespace pel::payrolldata

namespace pel::filings::eldpforms::mail {

inline constexpr const char* kEldpMailListTitle = "Aktualizace a rozesílání evidenčních listů e-mailem zaměstnancům";

class TEldpVKovraRoluj : public exchange::reportmail::TabAkKmUdKovraRoluj {
 public:
  // Reads the first halves of the period's sheets (throws
  // std::runtime_error when they cannot be read); each row takes the
  // employee's master and personal data from the view.
  TEldpVKovraRoluj(tableview::TExtTableIndexFilter& view, const std::string& data_dir, int month, int year,
                   exchange::reportmail::MailListHooks hooks);
  ~TEldpVKovraRoluj() override;

  void DeclareColumns() override;
  void GetCellText(int row, int col, std::string& text) override;
  // 1 the current employee's member in the viewer, 2 the print of a choice,
  // 3 and 4 the sheet editor on the current row's sheet; nothing on an
  // empty grid.
  void ExecuteAction(int code) override;

  [[nodiscard]] payrolldata::TExtObjectListEvList& Sheets() { return *sheets_; }
  // The sheets of the rows: kind 1 printed, kind 2 built into `out`.
  bool RunSheets(const std::vector<int>& rows, int kind, exchange::reportmail::TQJFFileSetObject* out);

 private:
  void EditCurrentSheet();

  tableview::TExtTableIndexFilter& view_;
  std::unique_ptr<payrolldata::TExtObjectListEvList> sheets_;
  std::vector<payrolldata::Type_EvList_obj*> halves_;  // the rows' halves, in row order
  tableview::TChosenIndexList chosen_;
};

// The screen the dispatcher shows for form 36 in mode 23; the pair is
// called again while the close answers true.
void ShowEldpMailList(const std::string& table_code, bool read_only, const std::string& parameter,
                      tableview::TExtTableIndexFilter* filter, int mode);
bool CloseEldpMailList();
// The open screen (tests), else nullptr.
[[nodiscard]] TEldpVKovraRoluj* EldpMailListScreen();

}  // namespace pel::filings::eldpforms::mail
