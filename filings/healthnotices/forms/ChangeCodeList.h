#pragma once
// The read-only list of the 23 change codes of the collective notice to the
// health insurers (table form 85), which the users consult while they fill
// in the change code of a notice.

#include <memory>
#include <string>

#include "tableview/forms/WU_Roluj.h"

namespace pel::core {
class TParamFramu;
}

namespace pel::filings::healthnotices::forms {

inline constexpr int kChangeCodeListForm = 85;
inline constexpr int kChangeCodeListHelpContext = 20231;
inline constexpr const char* kChangeCodeListTitle =
    "Kódy změn hromadného oznámení zaměstnavatele zdravotním pojišťovnám";
inline constexpr const char* kChangeCodeListNote = "Více instrukcí k vyplňování a volbě kódů najdete v helpu programu. ";

class THrOzZamSKovraRoluj : public tableview::TKovraRol {
 public:
  explicit THrOzZamSKovraRoluj(tableview::TExtTableIndexFilter* data);
  ~THrOzZamSKovraRoluj() override;

  void DeclareColumns();
  void GetCellText(int row, int col, std::string& text) override;

  std::unique_ptr<core::TParamFramu> FrameSettings;

 private:
  std::unique_ptr<tableview::TExtTableIndexFilter> own_view_;
};

void ShowChangeCodeList(const std::string& table_code, bool read_only, const std::string& parameter,
                        tableview::TExtTableIndexFilter* filter, int mode);
bool CloseChangeCodeList();
[[nodiscard]] THrOzZamSKovraRoluj* ChangeCodeListScreen();
[[nodiscard]] int ChangeCodeRowCount();

// Registers form 85 with the table dispatcher.
void RegisterChangeCodeList();

}  // namespace pel::filings::healthnotices::forms
