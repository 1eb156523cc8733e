#pragma once
// What the tax windows ask through their company's context
// (base::AppContext::LayerOpeners): the settlement screen's outside steps
// and the bonus request form's; every empty member the window's own way.

#include <functional>
#include <string>

#include "filings/tax/TaxStatementReading.h"

namespace pel::filings::tax {

class TDanPrijVyuct_obj;
class TF_VyuctDanPrij;
class TF_MesDanBonus;
class TMesDanBon_obj;

// What the settlement screen (F_DanPrij.h) starts outside itself.
struct TTaxSettlementActions {
  // Makes a piece from the payroll (with the questions of its run); false
  // when that failed. Empty: the installed period's payroll.
  std::function<bool(TaxStatementPiece piece)> create;
  // The payer and representative form with its action code (1 for this
  // settlement) on the screen's statement object. Empty: a message that
  // the form is not available (RegisterTaxSettlementTableForm fills it).
  std::function<void(int action, TDanPrijVyuct_obj& statement)> open_payer;
  // Annex 1..4's list screen, editable, with its screen code; true when it
  // is to be shown again. Empty: the table form the annex's screen
  // registered, else the dispatcher's message.
  std::function<bool(int annex, const std::string& screen_code)> open_annex;
  // Page 1..3 on the statement object. Empty: ShowStatementPage1..3.
  std::function<void(int page, TDanPrijVyuct_obj& statement)> show_page;
  std::function<void()> print_statement;
  // Empty: a message that the print is not available
  // (RegisterTaxSettlementTableForm fills it).
  std::function<void()> print_annex1;
  // Empty: ExportTaxStatementXml with its protocol shown.
  std::function<void(const TTaxStatementPaths& paths)> export_xml;
  // Empty: the chosen browser (or the desktop's default).
  std::function<void(const std::string& address)> open_page;
  // How the screen is shown (tests replace the modal showing). Empty: exec().
  std::function<void(TF_VyuctDanPrij& form)> show_form;
};

// What the bonus request's edit loop (F_SesMesDanBonus.h) does outside the
// form; each empty member takes the program's own way (the modal form, the
// printed form, the browser, the save dialog).
struct TBonusFormHooks {
  // Shows the form and gives the code of the button that closed it.
  std::function<int(TF_MesDanBonus&)> show;
  // Fills the request file again from the payroll; false when that failed.
  std::function<bool()> regenerate;
  std::function<void(const TMesDanBon_obj&)> print;
  std::function<void(const std::string& address)> open_page;
  // The file the filing is saved as (folder and name); false when the
  // user did not choose one.
  std::function<bool(std::string& path)> choose_export_file;
};

struct TTaxFormOpeners {
  TTaxSettlementActions settlement;
  TBonusFormHooks bonus;
};

}  // namespace pel::filings::tax
