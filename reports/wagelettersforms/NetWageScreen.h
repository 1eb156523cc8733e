#pragma once
// The read-only list screen of net wages of chosen months (table form 158):
// one row per employee with this year's net wage of every month to the
// processing month, the total and the average; the user hides the months he
// does not need in the grid's column settings and prints or exports it.

#include <functional>
#include <string>

#include "reports/wageletters/NetWageList.h"
#include "tableview/forms/WU_Roluj.h"

class QWidget;

namespace pel::reports::wagelettersforms {

inline constexpr int kNetWageListForm = 158;

class TabAkKmUdKovraRoluj : public tableview::TKovraRol {
 public:
  // Loads this year's wage sheets of months 1 .. processing month and the
  // personal data of the base's employees; throws as the loaders do.
  TabAkKmUdKovraRoluj(tableview::TExtTableIndexFilter* filter, int processing_month);
  ~TabAkKmUdKovraRoluj() override;

  void DeclareColumns();
  // False when the personal data could not be read (the loader said why).
  [[nodiscard]] bool Loaded() const { return loaded_; }
  [[nodiscard]] int Months() const { return sums_.Months(); }

  void GetCellText(int row, int col, std::string& text) override;
  void OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data, tableview::THrprik* form,
                       int mode, const std::string& alias) override;

 private:
  wageletters::TNetWageRows sums_;
  bool loaded_ = false;
};

void OpenNetWageList(const std::string& table_code, bool read_only, const std::string& parameter,
                     tableview::TExtTableIndexFilter* filter, QWidget* owner, bool help);
bool CloseNetWageList();
// The open screen (tests), else nullptr.
[[nodiscard]] TabAkKmUdKovraRoluj* NetWageListScreen();

void RegisterNetWageList();

}  // namespace pel::reports::wagelettersforms
