#pragma once
// The list screen of the leavers' certificates (TPotUPKovraRoluj): one row
// per certificate of the period's file whose employee is in the master list.
// Mode 0 (the labour-office confirmation) shows every such certificate,
// mode 1 (the credit certificate) only the employees who leave in the
// processing month. Action 1 opens the current row's certificate in the
// mode's edit form, action 2 prints the chosen certificates.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "payrolldata/payrolldata_fwd.h"
#include "tableview/forms/ChosenRows.h"
#include "tableview/forms/WU_Roluj.h"

class QWidget;

namespace pel::reports::leavercertforms {

// The key column of every selection: the employee ID's item.
inline constexpr const char* kCertificateKey = "4";
inline constexpr const char* kNoChosenCertificate = "Výběru neodpovídají žádné položky.";
inline constexpr const char* kNoChosenCertificateRows = "Výběru neodpovídají žádné položky ( řádky ) !!!";

[[nodiscard]] std::string CertificateListTitle(int mode);

class TPotUPKovraRoluj : public tableview::TKovraRol {
 public:
  // Loads the whole master list and the certificates; throws when the
  // certificate file cannot be opened.
  TPotUPKovraRoluj(tableview::TExtTableIndexFilter* data, int mode);
  ~TPotUPKovraRoluj() override;

  void DeclareColumns();
  [[nodiscard]] payrolldata::TExtObjectListPotUP& Certificates() { return *list_; }
  [[nodiscard]] int Mode() const { return mode_; }
  [[nodiscard]] const std::string& Title() const { return title_; }
  [[nodiscard]] const std::vector<std::string>& Selections() const { return selections_; }
  // Whether the certificate file is open for writing (else the forms only
  // show the records).
  [[nodiscard]] bool EditAllowed() const;

  void GetCellText(int row, int col, std::string& text) override;
  void ExecuteAction(int code) override;
  // The view with the certificate list's current index list set to the
  // chosen certificates (choice: 0 all, 1 marked, 2 current row, 3
  // checked); nullptr after the warning when the choice holds no row.
  tableview::TExtTableIndexFilter* GetExportData(int choice) override;
  void FreeChosenCertificates();

 private:
  std::unique_ptr<tableview::TExtTableIndexFilter> own_view_;
  std::unique_ptr<payrolldata::TExtObjectListPotUP> list_;
  int mode_ = 0;
  std::string title_;
  std::vector<std::string> selections_;
  tableview::TChosenIndexList chosen_;
};

// What the certificate list asks through the current context
// (base::AppContext::LayerOpeners); unset, it opens its own.
struct TLeaverCertFormOpeners {
  // The edit form of the record; unset, TF_14PUP in mode 0 and TF_14ZapL in
  // mode 1, shown modally.
  std::function<void(TPotUPKovraRoluj& screen, payrolldata::Type_PotUP_obj& record)> edit_certificate;
  // The choice among the selections: the index chosen, or -1 when closed
  // without one; unset, the selection dialog.
  std::function<int(const std::vector<std::string>& choices, int start)> choose_rows;
  // The print of the chosen certificates (the current index list of the
  // list) of the mode over the screen's view: 0 the labour-office
  // confirmation, 1 the credit certificate; unset, the two prints.
  std::function<void(tableview::TExtTableIndexFilter* view, payrolldata::TExtObjectListPotUP& chosen, int mode)>
      print_certificates;
  // The build of the certificate data of a kind, which leaves its warning
  // protocols for the caller; unset, the period's build (VytvorPotUP).
  std::function<bool(std::uint8_t kind)> build_certificate_data;
};

// Builds and shows the screen; the dispatcher calls the pair again while
// the close answers true.
void OpenCertificateList(const std::string& table_code, bool read_only, const std::string& parameter, int mode,
                         tableview::TExtTableIndexFilter* filter, QWidget* owner, bool help);
bool CloseCertificateList();
// The open screen (tests), else nullptr.
[[nodiscard]] TPotUPKovraRoluj* CertificateListScreen();

}  // namespace pel::reports::leavercertforms
