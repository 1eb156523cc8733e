#pragma once
// The base salaries of a public-service salary scale by pay class and pay
// step: twelve rows, one per step, with the years of countable practice
// that lead to it and the tariff of each class, all computed from the
// built-in scales in force for the processed period. Read-only.

#include <string>

#include "tableview/forms/WU_Roluj.h"

namespace pel::codelists {

inline constexpr const char* kBaseSalaryTitle = "Základní platy dle platových tříd a stupňů";
inline constexpr int kBaseSalaryRows = 12;
inline constexpr int kBaseSalaryHelpContext = 20132;

// The list of salary scales as the user sees it; the scale number leads.
[[nodiscard]] const std::string& SalaryScaleEntry(int scale);
// The title of the table of a scale (1, 2 or 4): the general title and the
// entry's name, the text behind its first "." less the next two characters.
[[nodiscard]] std::string BaseSalaryTitle(int scale);

class TStupPtKovraRoluj : public tableview::TKovraRol {
 public:
  // Only the scales 1, 2 and 4 have a table (std::invalid_argument otherwise).
  TStupPtKovraRoluj(tableview::TExtTableIndexFilter* data, int scale);
  ~TStupPtKovraRoluj() override;

  [[nodiscard]] int Scale() const { return scale_; }
  void DeclareColumns();

  // Row r is step r + 1; the columns are the practice, the step and the
  // classes 1 to 16.
  void GetCellText(int row, int col, std::string& text) override;
  [[nodiscard]] int FindRowById(int id) override;
  bool SaveChanges() override;
  bool LockData() override;
  bool UnlockData() override;
  void CheckEditedCell(int col, int row, bool show_messages, std::string& message, bool& accepted,
                       const std::string& alias, std::string& text, const tableview::TRolTexts& col_texts,
                       const tableview::TRolTexts& row_texts) override;

 private:
  int scale_;
};

// The practice column's text of a limit: "do " + L for up to L years,
// "nad " + L for more than L.
[[nodiscard]] std::string PracticeLimitText(int limit);

// Always read-only, whatever the caller passes; `scale` 1, 2 or 4.
void OpenBaseSalaryTable(const std::string& form_key, bool read_only, const std::string& parameter_text, int scale,
                         tableview::TExtTableIndexFilter* table_view, core::TObject* selection, int mode);
bool CloseBaseSalaryTable();
[[nodiscard]] TStupPtKovraRoluj* BaseSalaryScreen();

}  // namespace pel::codelists
