#pragma once
// What the annual-settlement list's buttons do to its records, and the grid
// menu entry "Import externích dat RZD": the questions and choices around
// the engine of filings/annualtax/maintenance, over the open list screen.

#include <QMenu>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mainwindow/frames/FrameKmen.h"

class QAction;

namespace pel::core {
class TExtInfotext;
}
namespace pel::base {
class AppContext;
}
namespace pel::payrolldata {
class TExtObjectListRZD;
}
namespace pel::tableview {
class THrprik;
}

namespace pel::filings {

class TabRZDKovraRoluj;

// The settlement list of the open list screen; null when none is open.
[[nodiscard]] payrolldata::TExtObjectListRZD* GetOpenSettlementList();
// Adds the employee's settlement record on the open screen without a
// message; false when no screen is open or nothing was added.
[[nodiscard]] bool AddTaxpayerToOpenList(std::int32_t personal_number);

// The choice dialogs of the buttons (the entry counted from 1, 0 when
// cancelled).
using TChooseEntry =
    std::function<int(const std::vector<std::string>& entries, const std::string& caption, const std::string& note)>;

// "Nový poplatník": with -1 asks for the personal number and says why a
// number is refused; a given number adds silently. True when added.
bool AddTaxpayer(TabRZDKovraRoluj& screen, std::int32_t personal_number);
// "Obnova osobních dat vybraným".
void RefreshPersonalData(TabRZDKovraRoluj& screen);
// "Nastavit zažádáno vybraným", "Nastavit zúčtovat vybraným",
// "Nastavit zkontrolováno vybraným": the entry chosen, 0 when cancelled.
int SetRequestMonth(TabRZDKovraRoluj& screen);
int SetSettleFlag(TabRZDKovraRoluj& screen);
int SetCheckedFlag(TabRZDKovraRoluj& screen);

// The employee IDs of the rows a report runs over, chosen as "Všechny",
// "Vybrané (označené)", "Jen aktuální položku (řádek)" or "Zatržené"
// (with `only_settled` only the rows whose record settles); empty after
// the refusal's warning or a cancel.
[[nodiscard]] std::vector<std::int32_t> SelectRowsForReport(TabRZDKovraRoluj& screen, bool only_settled);
// The same with the seven choices of the basis sheets; `one_per_page` says
// whether a settlement takes a page of its own.
[[nodiscard]] std::vector<std::int32_t> SelectRowsForPagedReport(TabRZDKovraRoluj& screen, bool& one_per_page);
// "Poznámky", "Seznam", "Formulář", "Podklady".
void PrintNotes(TabRZDKovraRoluj& screen);
void PrintOverpaymentList(TabRZDKovraRoluj& screen);
void PrintSettlementForms(TabRZDKovraRoluj& screen);
void PrintSettlementBasis(TabRZDKovraRoluj& screen);

// "Dokumenty": the employee's folder of settlement documents ("RZD" below
// his documents folder, made when missing); -1 the current row's employee,
// IDs below 100 nothing.
void OpenDocuments(TabRZDKovraRoluj& screen, std::int32_t employee_id);
// The window that shows the folder (folder, top folder, caption's ID text,
// employee's name, user text).
using TShowDocuments = std::function<void(const std::string& folder, const std::string& top, const std::string& id_text,
                                          const std::string& name, const std::string& user_text)>;

// What the maintenance buttons ask through the current context
// (base::AppContext::LayerOpeners); unset, the selection dialog and the
// documents viewer.
struct TAnnualSettlementFormOpeners {
  TChooseEntry choose_entry;
  TShowDocuments show_documents;
};

// Binds the panel's maintenance buttons to the operations above.
void AddMaintenanceActions(mainwindow::TFFuncNastav& settings, TabRZDKovraRoluj& screen);

// The grid menu of the settlement list's form kind.
class TImporttMenu3 : public QMenu {
 public:
  explicit TImporttMenu3(tableview::THrprik* form);
  ~TImporttMenu3() override;

  QAction* ImportAction;
  // Chooses the file (empty: cancelled); unset: the file dialog.
  std::function<std::string(const std::string& folder, const std::string& default_name)> FChooseFile;
  // Whether Vendrimo's file is the one to read; unset: the client list and
  // the marker file "RZDPay.txt" of the tests folder decide.
  std::function<bool()> FVendrimo;

  void RunImport();
  void ImportRZDCsv();
  void ImportVendrimoCsv();
  // The protocol of the last import (null before the first).
  [[nodiscard]] const core::TExtInfotext* Protocol() const { return protocol_.get(); }

 private:
  [[nodiscard]] bool ChooseFile(const std::string& default_name, std::string& path);
  tableview::THrprik* form_;
  std::unique_ptr<core::TExtInfotext> protocol_;
};

// Registers "TImporttMenu3" with the grid frame factory.
void RegisterSettlementImportMenu();

// Gives the settlement list of the context its maintenance buttons and the
// editor's "Dokumenty" (TAnnualSettlementListOpeners), and the grid forms
// the import menu.
void InstallAnnualSettlementMaintenance(base::AppContext& context);

}  // namespace pel::filings
