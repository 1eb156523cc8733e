#pragma once
// The editor of the monthly tax-bonus request ("Žádost - měsíční daňový
// bonus") and the edit loop around it: the user completes the generated
// request and saves it, and from the form exports the XML filing, prints
// the official form, opens the tax administration's page of the form or
// fills the request again from the payroll.

#include <QDialog>

#include <map>
#include <string>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class TInfotextForm;
}

namespace pel::filings::tax {

class TMesDanBon_obj;
class TZastresMesDanBon_obj;
struct TTaxField;

// The codes of the buttons that close the form.
inline constexpr int kBonusExport = 1;
inline constexpr int kBonusEnd = 2;
inline constexpr int kBonusRefill = 4;
inline constexpr int kBonusForm = 6;
inline constexpr int kBonusWeb = 7;

inline constexpr const char* kBonusFormWebPath = "/adistc/adis/idpr_epo/epo2/form/form_uvod.faces";
inline constexpr const char* kBonusFormWebQuery = "pisemnost=DPZMB1&ext=t";

class TF_MesDanBonus : public QDialog {
  Q_OBJECT

 public:
  // The record stays the caller's.
  TF_MesDanBonus(QWidget* owner, TMesDanBon_obj& record);
  ~TF_MesDanBonus() override;

  void ne_GlobalChange();
  void rg_TypZadostiClick();
  void rg_ZpusobVraceniClick();
  void b_KonecClick() { CloseWith(kBonusEnd); }
  void b_ExportClick() { CloseWith(kBonusExport); }
  void b_FormularClick() { CloseWith(kBonusForm); }
  void b_WebFUClick() { CloseWith(kBonusWeb); }
  void b_PuvHodnotyClick() { CloseWith(kBonusRefill); }
  // The edits into the record and the record into its file; false when
  // an edit holds no valid value or the save failed (the form stays open).
  bool UlozData();
  // Whether the form may close now (asks about unsaved changes).
  bool FormCloseQuery();
  void FormShow();

  // The save dialog, the export of the filing and its protocol window
  // ("Výpis :", a child of the form).
  void ExportXml(TZastresMesDanBon_obj& request);

  [[nodiscard]] int ClosingButton() const { return button_; }
  // Before each showing: closing by the window's own button means "Konec".
  void ResetClosingButton() { button_ = kBonusEnd; }
  [[nodiscard]] bool IsChanged() const { return changed_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void CloseWith(int code);
  void ShowRecord();
  void ShowPaymentGroups();
  QLineEdit* AddEdit(QWidget* parent, const char* name, const TTaxField& field, bool number);

  TMesDanBon_obj& record_;
  bool changed_ = false;
  bool showing_ = false;
  int button_ = kBonusEnd;
  std::map<QLineEdit*, const TTaxField*> edits_;
  QLabel* period_ = nullptr;
  QRadioButton* rb_Bezna = nullptr;
  QRadioButton* rb_Dodatecna = nullptr;
  QRadioButton* rb_Adresa = nullptr;
  QRadioButton* rb_Ucet = nullptr;
  QGroupBox* gb_Ucet = nullptr;
  QGroupBox* gb_Adresa = nullptr;
  ::ui::TInfotextForm* protocol_window_ = nullptr;
};

// The edit loop: true when the user ends with "Konec" (or closes the
// window); false when the file cannot be taken for editing or filling it
// again failed.
bool RunBonusRequestForm(QWidget* owner);

}  // namespace pel::filings::tax
