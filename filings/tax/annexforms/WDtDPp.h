#pragma once
// The list screens of the tax statement's four annexes: places of work with
// their municipality and number of employees (1), the employees who are
// foreigners (2), corrections of tax advances (3) and of the tax bonus (4).
// One grid row per row of the annex's file, one column per item (named by
// its item code); a save writes the grid over the rows by position and the
// file is replaced whole. The statement's main form and the table
// dispatcher (forms 101, 100, 167 and 168) open them.

#include <memory>
#include <string>
#include <vector>

#include "filings/tax/TaxStatementAnnexes.h"
#include "payrolldata/pattern/list_edit_watch.h"
#include "tableview/forms/WU_Roluj.h"

namespace pel::filings::tax::annexforms {

inline constexpr int kAnnexRowLimit = 99999;
// The table dispatcher's forms of annexes 1 to 4.
inline constexpr int kAnnexTableForms[4] = {101, 100, 167, 168};
// The screen codes the main form passes for annexes 1 to 4.
inline constexpr const char* kAnnexScreenCodes[4] = {"W102T", "W101T", "W168T", "W169T"};

template <int N>
class TDTDPPRoluj : public tableview::TKovraRol {
 public:
  // Reads the annex's rows (the edited file when there is one); throws when
  // they cannot be read.
  explicit TDTDPPRoluj(tableview::TExtTableIndexFilter* data);
  ~TDTDPPRoluj() override;

  void DeclareColumns();
  [[nodiscard]] TExtObjectListDanPrijPril<N>& Rows() { return *list_; }
  // The row source: the number of rows of the list.
  [[nodiscard]] int RowCountOfList() const { return list_->Count(); }
  [[nodiscard]] std::string CellTextToItem(Type_DanPrijPril_obj<N>& record, int item, const std::string& text);

  void GetCellText(int row, int col, std::string& text) override;
  [[nodiscard]] int FindRowById(int id) override;
  bool SaveChanges() override;
  bool LockData() override;
  bool UnlockData() override;
  void CheckBeforeSave(ui::TKovraGrid* grid, bool& accepted, int& col, int& row) override;

 private:
  [[nodiscard]] bool SaveRows();
  void AddAnnexColumn(int item, const char* caption, const char* long_caption, char type, int max_length,
                      std::string mask, int width, std::uint8_t align, std::uint8_t editor,
                      const ui::TStringList* values, int pick_width, bool required);

  std::unique_ptr<TExtObjectListDanPrijPril<N>> list_;
  payrolldata::TListEditWatch watch_;
  ui::TStringList places_, countries_, id_types_, document_types_, subjects_, months_, years_back_, years_;
};

using TDTDPP1Roluj = TDTDPPRoluj<1>;
using TDTDPP2Roluj = TDTDPPRoluj<2>;
using TDTDPP3Roluj = TDTDPPRoluj<3>;
using TDTDPP4Roluj = TDTDPPRoluj<4>;

extern template class TDTDPPRoluj<1>;
extern template class TDTDPPRoluj<2>;
extern template class TDTDPPRoluj<3>;
extern template class TDTDPPRoluj<4>;

// Build and show the annex's screen modally (a screen that cannot read its
// rows warns and is not shown); the rest is handed to the list screen.
void OpenAnnex1List(const std::string& screen_code, bool read_only, const std::string& data_text,
                    tableview::TExtTableIndexFilter* data, core::TObject* owner, int number);
void OpenAnnex2List(const std::string& screen_code, bool read_only, const std::string& data_text,
                    tableview::TExtTableIndexFilter* data, core::TObject* owner, int number);
void OpenAnnex3List(const std::string& screen_code, bool read_only, const std::string& data_text,
                    tableview::TExtTableIndexFilter* data, core::TObject* owner, int number);
void OpenAnnex4List(const std::string& screen_code, bool read_only, const std::string& data_text,
                    tableview::TExtTableIndexFilter* data, core::TObject* owner, int number);
// Free the screen; answer whether it asked to be opened again (false
// without a screen or when freeing failed).
bool CloseAnnex1List();
bool CloseAnnex2List();
bool CloseAnnex3List();
bool CloseAnnex4List();
// The open screens (tests), else nullptr.
[[nodiscard]] TDTDPP1Roluj* Annex1Screen();
[[nodiscard]] TDTDPP2Roluj* Annex2Screen();
[[nodiscard]] TDTDPP3Roluj* Annex3Screen();
[[nodiscard]] TDTDPP4Roluj* Annex4Screen();
// The row sources.
[[nodiscard]] int Annex1RowCount();
[[nodiscard]] int Annex2RowCount();
[[nodiscard]] int Annex3RowCount();
[[nodiscard]] int Annex4RowCount();

// Registers forms 101, 100, 167 and 168 with the table dispatcher.
void RegisterTaxStatementAnnexForms();

}  // namespace pel::filings::tax::annexforms
