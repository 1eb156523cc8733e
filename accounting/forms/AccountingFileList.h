#pragma once
// The posting files of the period as read-only lists ("W146T" - "W149T"):
// the wage items (MZ_UCETM.DTA), the deductions (MZ_UCETS.DTA), the
// production wages (MZ_UCETH.DTA) and the adjusted wage items
// (MZ_UCEMK.DTA), one row per posting record; and the month's computed
// deductions ("W150T").

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "payrolldata/accounting/posting_files.h"
#include "tableview/forms/WU_Roluj.h"

namespace pel::accounting {

// The file type of a list: 1 production wages, 2 wage items, 3 deductions,
// 4 adjusted wage items; its title.
[[nodiscard]] std::string AccountingFileListTitle(int type);
// The form number of the dispatcher for the type (145 - 148).
[[nodiscard]] int AccountingFileListForm(int type);

// An invoice or hours value in hundredths as the list shows it: 1250 gives
// "12" + the program's decimal separator + "5".
[[nodiscard]] std::string HundredthsText(std::int32_t value);

class TUceSoubKovraRoluj : public tableview::TKovraRol {
 public:
  // Reads the posting file of the type; a missing file gives an empty list.
  TUceSoubKovraRoluj(tableview::TExtTableIndexFilter* data, int type);
  ~TUceSoubKovraRoluj() override;

  void DeclareColumns();
  [[nodiscard]] int PostingCount() const { return postings_ ? postings_->Count() : 0; }
  [[nodiscard]] const core::TParamFramu* Frames();

  void GetCellText(int row, int col, std::string& text) override;
  [[nodiscard]] int FindRowById(int id) override;
  bool SaveChanges() override;
  bool LockData() override;
  bool UnlockData() override;
  void OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data, tableview::THrprik* form,
                       int mode, const std::string& alias) override;
  void CheckEditedCell(int col, int row, bool show_messages, std::string& message, bool& accepted,
                       const std::string& alias, std::string& text, const tableview::TRolTexts& col_texts,
                       const tableview::TRolTexts& row_texts) override;

 private:
  std::unique_ptr<payrolldata::TExtObjectListUcSes> postings_;
  std::unique_ptr<core::TParamFramu> frames_;
};

// Shows the list of the type modally; nothing when its file cannot be read
// (after the warning).
void ShowAccountingFileList(const std::string& table_code, bool read_only, const std::string& parameter_text,
                            int type, tableview::TExtTableIndexFilter* table_view, int mode);
// Frees the list; its reopen request (false without a list).
bool CloseAccountingFileList();
[[nodiscard]] TUceSoubKovraRoluj* AccountingFileListScreen();

// The deductions the month's computation carried out ("W150T", form 149),
// one row per deduction record of the month, read-only.
inline constexpr int kComputedDeductionListForm = 149;
inline constexpr std::string_view kComputedDeductionListTitle = "Vypočtené srážky";

class TSrazSoubKovraRoluj : public tableview::TKovraRol {
 public:
  // Loads the month's deductions into the view (with the bank payees)
  // unless it holds them.
  explicit TSrazSoubKovraRoluj(tableview::TExtTableIndexFilter* data);
  ~TSrazSoubKovraRoluj() override;

  void DeclareColumns();
  [[nodiscard]] int DeductionCount() const;
  [[nodiscard]] const core::TParamFramu* Frames();

  void GetCellText(int row, int col, std::string& text) override;
  [[nodiscard]] int FindRowById(int id) override;
  bool SaveChanges() override;
  bool LockData() override;
  bool UnlockData() override;
  void OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data, tableview::THrprik* form,
                       int mode, const std::string& alias) override;
  void CheckEditedCell(int col, int row, bool show_messages, std::string& message, bool& accepted,
                       const std::string& alias, std::string& text, const tableview::TRolTexts& col_texts,
                       const tableview::TRolTexts& row_texts) override;

 private:
  std::unique_ptr<core::TParamFramu> frames_;
};

void ShowComputedDeductionList(const std::string& table_code, bool read_only, const std::string& parameter_text,
                               tableview::TExtTableIndexFilter* table_view, int mode);
bool CloseComputedDeductionList();
[[nodiscard]] TSrazSoubKovraRoluj* ComputedDeductionListScreen();

// The four posting-file lists and the computed deductions under their form
// numbers.
void RegisterAccountingFileLists();

}  // namespace pel::accounting
