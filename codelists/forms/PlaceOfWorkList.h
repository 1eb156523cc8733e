#pragma once
// The company's places of work ("MZ_MVPZUJ.DTA"): number, municipality,
// the ZÚJ of the municipality chosen from the built-in table (shown as its
// name, code and district, stored as its code) and a refining address. The
// first row is the built-in "none" entry and is never edited.

#include <functional>
#include <memory>
#include <string>

#include "codelists/forms/CodeListFormOpeners.h"
#include "payrolldata/pattern/list_edit_watch.h"
#include "payrolldata/placesofwork/PlacesOfWork.h"
#include "tableview/forms/WU_Roluj.h"

namespace pel::codelists {

inline constexpr const char* kPlaceOfWorkTitle =
    "Číselnik: Místo výkonu práce, Název ZÚJ obce, Číslo ZÚJ obce, Okres ZÚJ obce";
inline constexpr int kPlaceOfWorkMaxRows = 100;
inline constexpr int kPlaceOfWorkHelpContext = 50021;

// The value stored for the grid text of a column (item code): an empty
// number is 0, a municipality entry its ZÚJ code ("0" when none matches),
// anything else the text itself.
[[nodiscard]] std::string PlaceOfWorkStoredValue(int item_code, const std::string& text);

class TDTMvpZujRoluj : public tableview::TKovraRol {
 public:
  explicit TDTMvpZujRoluj(tableview::TExtTableIndexFilter* data);
  ~TDTMvpZujRoluj() override;

  [[nodiscard]] payrolldata::TExtObjectListMvpZuj& Places() { return *list_; }
  void DeclareColumns();


  void GetCellText(int row, int col, std::string& text) override;
  [[nodiscard]] int FindRowById(int id) override;
  bool SaveChanges() override;
  bool LockData() override;
  bool UnlockData() override;

 private:
  // The data object's list: the screens and the editor over the same view
  // see what the user saved here.
  payrolldata::TExtObjectListMvpZuj* list_ = nullptr;
  payrolldata::TListEditWatch watch_;
  ui::TStringList municipalities_;
};

void OpenPlaceOfWorkList(const std::string& form_key, bool read_only, const std::string& parameter_text,
                         tableview::TExtTableIndexFilter* table_view, core::TObject* selection, int mode);
bool ClosePlaceOfWorkList();
[[nodiscard]] TDTMvpZujRoluj* PlaceOfWorkScreen();

}  // namespace pel::codelists
