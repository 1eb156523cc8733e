#pragma once
// The list of deviation codes ("Seznam Odchylek"): every absence and hour
// code with its abbreviation and description, read-only. The main window
// also opens it as a picker and then takes the codes of the marked rows
// as an index list of the deviation list.

#include <cstdint>
#include <functional>
#include <string>

#include "tableview/forms/WU_Roluj.h"

namespace pel::payrolldata {
class TExtObjectListOdchylky;
}

namespace pel::codelists {

inline constexpr const char* kDeviationCodeListTitle = "Seznam Odchylek";
inline constexpr int kDeviationCodeListHelpContext = 50000;
inline constexpr int kDeviationCodeListForm = 22;
inline constexpr int kDeviationCodeListMaxRows = 100;

class TOdchSKovraRoluj : public tableview::TKovraRol {
 public:
  explicit TOdchSKovraRoluj(tableview::TExtTableIndexFilter* data);
  ~TOdchSKovraRoluj() override;

  [[nodiscard]] payrolldata::TExtObjectListOdchylky& Codes() const { return codes_; }
  void DeclareColumns();
  void GetCellText(int row, int col, std::string& text) override;

 private:
  payrolldata::TExtObjectListOdchylky& codes_;
};

void ShowDeviationCodeList(const std::string& form_key, tableview::TExtTableIndexFilter* table_view, int mode);
// Frees the screen; its closed flag, false when none is open.
bool CloseDeviationCodeList();
[[nodiscard]] TOdchSKovraRoluj* DeviationCodeListScreen();
[[nodiscard]] int DeviationCodeRowCount();

// The value the picker compares with the marked rows' texts of its column;
// without one, the record's item of that column.
using TDeviationCodeReader = std::function<std::string(core::TObject* record)>;
// After the picker has closed: a new index list of the deviation list with
// exactly the records whose value a marked row shows, in the order of the
// marked values; its number goes to `index_list`. True when a row was
// marked; a set selection lock comes back through `lock`.
bool SelectMarkedDeviationCodes(const std::string& column_key, TDeviationCodeReader reader, int& index_list,
                                std::uint8_t& lock);

}  // namespace pel::codelists
