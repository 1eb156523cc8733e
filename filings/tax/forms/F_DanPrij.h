#pragma once
// The one screen from which the user prepares the settlement of tax from
// dependent activity: it makes the settlement's files from the payroll
// when the period has none, opens the payer's data, the three pages and
// the four annex lists, fills each piece again from the payroll on
// request, prints the form and annex 1, writes the XML filing and opens
// the tax portal's page of the form.
//
// What the screen starts outside itself goes through the
// TTaxSettlementActions of its company's context (TaxFormOpeners.h), so
// the payer form and the annex screens, which live elsewhere, plug in and
// tests drive every button.

#include <QDialog>

#include <functional>
#include <memory>
#include <string>

#include "filings/tax/TaxStatementReading.h"
#include "base/app/AppContext.h"

class QKeyEvent;
class QMenu;
class QPushButton;
class QShowEvent;

namespace pel::filings::tax {

class TDanPrijVyuct_obj;
class TF_VyuctDanPrij;

inline constexpr const char* kTaxPortalFormPath = "/adistc/adis/idpr_epo/epo2/form/form_uvod.faces";
inline constexpr const char* kTaxSettlementPortalQuery = "pisemnost=DPZVD6&ext=t";
inline constexpr const char* kTaxSettlementViewOnlyNote = "Data zobrazíme pouze v režimu prohlížení";

// The portal's page of the form on the host of the installation's setting.
[[nodiscard]] std::string TaxSettlementPortalAddress();

// The screen codes of the annex lists 1 to 4 and their table forms.
[[nodiscard]] const char* TaxAnnexScreenCode(int annex);
[[nodiscard]] int TaxAnnexTableForm(int annex);

struct TTaxSettlementActions;

class TF_VyuctDanPrij : public QDialog {
  Q_OBJECT

 public:
  // Runs the opening: everything created when the statement's or annex
  // 1's file is missing, then the statement loaded. base::TCommonException
  // 5900 / 5901 when that fails.
  TF_VyuctDanPrij(QWidget* owner, TTaxStatementPaths paths);
  ~TF_VyuctDanPrij() override;

  void FormCreate();
  void FormShow();
  void EnableSettlementButtons();
  void b_ZastupceClick();
  void b_Strana1Click() { ShowPage(1); }
  void b_Strana2Click() { ShowPage(2); }
  void b_Strana3Click() { ShowPage(3); }
  void b_VyucDanPrij_VytvorSouborClick();
  void b_VyucDanPrijTiskClick();
  void b_Priloha1Click() { OpenAnnex(1); }
  void b_Priloha2Click() { OpenAnnex(2); }
  void b_Priloha3Click() { OpenAnnex(3); }
  void b_Priloha4Click() { OpenAnnex(4); }
  void b_Priloha1_VytvorSouborClick() { (void)RefillAnnex(1); }
  void b_Pril2_VytvorSouborClick() { (void)RefillAnnex(2); }
  void b_Pril3_VytvorSouborClick() { (void)RefillAnnex(3); }
  void b_Pril4_VytvorSouborClick() { (void)RefillAnnex(4); }
  void b_Pril1TiskClick();
  void b_VytvorSouboryClick();
  void b_ExportXMLClick();
  void b_WebDPClick();
  // The browser of the menu item's tag (1..6), then the portal.
  void VyberProhlizecClick(int tag);
  void b_KonecClick() { (void)close(); }

  [[nodiscard]] TDanPrijVyuct_obj& Statement() { return *statement_; }
  [[nodiscard]] QMenu* BrowserMenu() const { return browser_menu_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void ShowPage(int page);
  void OpenAnnex(int annex);
  // The question (when the annex asks one), the run, the list button; false
  // when declined or failed.
  bool RefillAnnex(int annex);
  bool EffectiveFileExists(int annex) const;  // 0: the statement
  void LoadStatement(int code, const char* message);
  // Runs a click; an application error is shown by its own display.
  void Guarded(const std::function<void()>& click);

  // The actions of the company the screen was opened for (the context
  // current then); none filled: every step the screen's own.
  [[nodiscard]] const TTaxSettlementActions& Actions() const;
  base::AppContext& context_ = base::CurrentAppContext();
  TTaxStatementPaths paths_;
  std::unique_ptr<TDanPrijVyuct_obj> statement_;
  QPushButton* annex_buttons_[4]{};
  QPushButton* page_buttons_[3]{};
  QPushButton* payer_button_ = nullptr;
  QMenu* browser_menu_ = nullptr;
};

// Shows the screen modally and frees it; an application error while
// opening is shown and answered true, any other error told under "Chyba"
// and answered false.
bool OpenTaxSettlementForm();
// Table form 99 opens the screen; the payer form both settlements share and
// the print of annex 1 are filled on the context.
void RegisterTaxSettlementTableForm(base::AppContext& context);

}  // namespace pel::filings::tax
