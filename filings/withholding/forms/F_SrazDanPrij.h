#pragma once
// The windows of the settlement of tax withheld at source: the main form
// with its buttons (pages, payer, print, refill, export, the tax portal)
// and the three pages of the official form: page 1 (the title page), part I
// (the month table, its totals and column 8a kept live as amounts are
// typed) and part II (the recapitulation and the contact person). Each
// page edits the record the main form holds and saves it into the file
// the main form opened for it.

#include <QDialog>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

class QAction;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QWidget;

namespace pel::filings::withholding {

class TSrazDanPrijVyuct_obj;
class Type_SrazDanPrijVyuct_obj;

// The form number of the table dispatcher (action 1129).
inline constexpr int kWithholdingSettlementForm = 128;
inline constexpr const char* kPortalFormPath = "/adistc/adis/idpr_epo/epo2/form/form_uvod.faces";
inline constexpr const char* kPortalFormQuery = "pisemnost=DPSVD2&ext=t";
inline constexpr const char* kPageOpenNote = "Data zobrazíme pouze v režimu prohlížení";

// The portal's page of the DPSVD2 form under the host of the installation's
// link settings (core::MapLinkSettings::tax_portal_host, "TaxPortalHost" of
// LINKS.INI).
[[nodiscard]] std::string WithholdingPortalAddress();

// What the pages share: the bound controls by item, the modified flag with
// "Uložit", the question on closing.
class TWithholdingPage : public QDialog {
  Q_OBJECT

 public:
  TWithholdingPage(QWidget* owner, TSrazDanPrijVyuct_obj& record, const char* name, const char* caption);

  [[nodiscard]] bool Modified() const { return modified_; }
  // The controls into the record and the record into its file; true only
  // when the record was written (the page then counts as unchanged).
  virtual bool Save();
  bool FormCloseQuery();
  void ne_GlobalChange();

 protected:
  void closeEvent(QCloseEvent* event) override;
  QLineEdit* Edit(QWidget* parent, const char* name, int item, bool number, bool read_only = false);
  void Bind(int item, QWidget* control);
  void ShowRecord();
  // Stores the controls into a record (the page's own or a copy).
  void StoreControls(Type_SrazDanPrijVyuct_obj& into) const;
  bool WriteAndMarkSaved();
  // Puts a value into a read-only edit without counting as a change.
  void ShowValue(QLineEdit* edit, std::int32_t value);
  [[nodiscard]] std::int32_t ValueOf(const QLineEdit* edit) const;
  [[nodiscard]] QWidget* Body() const { return body_; }
  TSrazDanPrijVyuct_obj& record_;
  bool filling_ = false;

 private:
  std::map<int, QWidget*> controls_;
  QWidget* body_ = nullptr;
  QAction* save_ = nullptr;
  bool modified_ = false;
};

// Page 1.
class TF_VyuctSDPstr1 : public TWithholdingPage {
  Q_OBJECT

 public:
  TF_VyuctSDPstr1(QWidget* owner, TSrazDanPrijVyuct_obj& record);
};

// Part I: the month table.
class TF_VyuctSDPstr2 : public TWithholdingPage {
  Q_OBJECT

 public:
  TF_VyuctSDPstr2(QWidget* owner, TSrazDanPrijVyuct_obj& record);
  // The total of a column from the twelve month edits.
  void RecalcColumnTotal(int column);
  // Column 8 (0) and 8a (column 1 - column 7) of a month.
  void RecalcRow(int month);
  // ne_Suma8 (0) and ne_Suma8a from the totals of columns 1 and 7.
  void RecalcTotalsRow();
  // Part II's rows 3 and 5 computed on a copy first: an overflow refuses
  // the save and the page stays open.
  bool Save() override;

 private:
  void MonthChanged(int month, int column);
  QLineEdit* month_[13][11] = {};
  QLineEdit* column8a_[13] = {};
  QLineEdit* total_[11] = {};
  QLineEdit* total8a_ = nullptr;
};

// Part II: the recapitulation and the contact person.
class TF_VyuctSDPstr3 : public TWithholdingPage {
  Q_OBJECT

 public:
  TF_VyuctSDPstr3(QWidget* owner, TSrazDanPrijVyuct_obj& record);
  // Rows 3 and 5 from the totals the record holds (not the screen's).
  void ne_EditovaneChange();

 private:
  QLineEdit* row3_ = nullptr;
  QLineEdit* row5_ = nullptr;
};

bool ShowWithholdingPage1(TSrazDanPrijVyuct_obj& record, QWidget* owner = nullptr);
bool ShowWithholdingPart1(TSrazDanPrijVyuct_obj& record, QWidget* owner = nullptr);
bool ShowWithholdingPart2(TSrazDanPrijVyuct_obj& record, QWidget* owner = nullptr);

// What the main form does outside itself, asked through the current
// context (base::AppContext::LayerOpeners); the tests put their own in.
struct TWithholdingFormHooks {
  std::function<void(QDialog& page)> show_modal;  // default: exec()
  std::function<bool()> create_files;             // default: CreateWithholdingSettlementFiles
  std::function<void()> print;                    // default: PrintWithholdingPages
  std::function<void(QWidget* owner)> export_xml;  // default: the DPSVD2 export with its protocol
  std::function<void(const std::string& address)> open_page;  // default: the preferred browser
};

class TF_VyuctSrazDanPrij : public QDialog {
  Q_OBJECT

 public:
  // Creates the settlement from the payroll when there is no file yet and
  // loads it; base::TCommonException 5900/5901 when either fails.
  explicit TF_VyuctSrazDanPrij(QWidget* owner);
  ~TF_VyuctSrazDanPrij() override;

  [[nodiscard]] TSrazDanPrijVyuct_obj& Settlement() { return *record_; }
  void EnablePageButtons();
  void b_Strana1Click();
  void b_Strana2Click();
  void b_Strana3Click();
  void b_ZastupceClick();
  void b_VyucDanPrijTiskClick();
  void b_VytvorSouboryClick();
  void b_Priloha1Click();
  void b_ExportXMLClick();
  void b_WebDPClick();
  // A browser entry of the portal button's menu: its letter, then the page.
  void WebBrowserClick(const char* letter);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void OpenPage(const std::function<void()>& show);
  void Load(int code, const char* text);
  std::unique_ptr<TSrazDanPrijVyuct_obj> record_;
  std::map<std::string, QPushButton*> buttons_;
};

// The table dispatcher's form 128: the main form modally; an application
// exception is shown by its own display (true), another one by the "Chyba"
// box (false).
bool OpenWithholdingSettlement(QWidget* owner = nullptr);
// Puts form 128's opener in the table dispatcher.
void RegisterWithholdingSettlementForm();

}  // namespace pel::filings::withholding
