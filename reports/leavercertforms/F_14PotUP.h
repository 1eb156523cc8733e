#pragma once
// The two edit forms of a leaver's certificate: "Aktualizace potvrzení pro
// Úřad práce" (TF_14PUP) and "Aktualizace údajů pro Zápočtový list"
// (TF_14ZapL). Each opens in view mode; "Editovat" (only when the file is
// open for writing) lets the user correct the record, "Uložit" writes it
// back through the certificate list's open file.

#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "core/dates/S_DATE.h"
#include "payrolldata/payrolldata_fwd.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollBar;
class QSpinBox;

namespace pel::reports::leavercertforms {

// What the forms know of the period and the company besides the record.
struct CertificateFormFacts {
  std::uint16_t year = 0;
  std::uint8_t month = 0;
  bool before_computation = false;  // the payroll in state IN
  std::string accountant, accountant_phone;
  std::string representative, representative_function;
  // The average net earnings of the employee as if he left the day after
  // `last_day`, after an end-date change in months 3, 6, 9 and 12.
  std::function<std::int32_t(const payrolldata::Type_PotUP_obj&, core::TYPDATUM last_day)> recompute_average;
};

inline constexpr const char* kEndDateLockedText =
    "Ve stavu před výpočtem v měsících 3,6,9,12 nelze \"Zaměstnán Do\" editovat";
inline constexpr const char* kAverageLockedText =
    "Průměr nelze editovat. Naplňte zaměstnanci údaj 38c-průměr pro pracovně-právní účely pravděpodobným nebo "
    "posledním nenulovým";
inline constexpr const char* kEndDateRangeText =
    "Datum \"Zaměstnán do\" musí být BUĎ zadáno v kmenových údajích zaměstnance\rNEBO musí být v rozmezí "
    "následujícího měsíce aktuálního období zpracování";

// "DD.MM.RRRR", or "  .  ." for the empty date; and back (empty when the
// text is no whole date).
[[nodiscard]] std::string DateEditText(core::TYPDATUM date);
[[nodiscard]] core::TYPDATUM DateOfEditText(const std::string& text);

// What the two forms share: the record, the header texts, the end date with
// its rule, the insured flag with its four periods, the processed-on date,
// the menu and the closing question.
class CertificateFormBase : public QDialog {
  Q_OBJECT
 public:
  [[nodiscard]] bool SaveCertificateForm();
  [[nodiscard]] bool Changed() const { return changed_; }
  [[nodiscard]] bool InViewMode() const { return view_mode_; }
  void StartEditing();

 protected:
  CertificateFormBase(QWidget* owner, bool edit_allowed, payrolldata::Type_PotUP_obj& record,
                      payrolldata::TExtObjectListPotUP& list, CertificateFormFacts facts, const char* caption);
  void BuildCommon(QWidget* panel);
  void LoadCommon();
  void ApplyCommonViewMode();
  void StartCommonEditing();
  void StoreCommon();
  void MarkChanged();
  void InsuredToggled();
  void EndDateLeft();
  [[nodiscard]] bool EndDateAccepted();
  [[nodiscard]] bool IsQuarterMonth() const;
  void closeEvent(QCloseEvent* event) override;

  virtual void StartOwnEditing() = 0;
  virtual void StoreOwn() = 0;

  payrolldata::Type_PotUP_obj& record_;
  payrolldata::TExtObjectListPotUP& list_;
  CertificateFormFacts facts_;
  bool view_mode_ = true, changed_ = false, end_date_changed_ = false, loading_ = false;
  std::int32_t recomputed_average_ = 0;
  bool average_recomputed_ = false;

  QAction* save_ = nullptr;
  QAction* edit_ = nullptr;
  QAction* close_ = nullptr;
  QLineEdit* e_Pan = nullptr;
  QLineEdit* e_Narozen = nullptr;
  QLineEdit* e_Bytem = nullptr;
  QLineEdit* e_ZamestnanOd = nullptr;
  QLineEdit* de_ZamestnanDo = nullptr;
  QLabel* end_date_label_ = nullptr;
  QCheckBox* chb_JeDobouDuchPoj = nullptr;
  std::array<QLineEdit*, 4> period_from_{}, period_to_{};
  QLineEdit* de_ZpracovanoDne = nullptr;
  QLineEdit* e_Ucetni = nullptr;
  QLineEdit* e_UcetniTelefon = nullptr;
  QLineEdit* e_ZastupujiciJmeno = nullptr;
  QLineEdit* e_ZastupujiciFunkce = nullptr;
};

class TF_14PUP : public CertificateFormBase {
  Q_OBJECT
 public:
  TF_14PUP(QWidget* owner, bool edit_allowed, payrolldata::Type_PotUP_obj& record,
           payrolldata::TExtObjectListPotUP& list, CertificateFormFacts facts);

 private:
  void StartOwnEditing() override;
  void StoreOwn() override;
  void SeveranceToggled();
  void SeveranceKindChosen();
  void ReasonStateChanged();
  void ApplyOwnViewMode();
  void ShowAverage(std::int32_t average);
  void Scroll(int position);
  void wheelEvent(QWheelEvent* event) override;

  QWidget* picture_ = nullptr;
  QScrollBar* scroll_ = nullptr;
  QButtonGroup* rg_PracPomer = nullptr;
  QCheckBox* chb_Odstupne = nullptr;
  QRadioButton* rb_OdstupneZamOrg = nullptr;
  QRadioButton* rb_OdstupneUraz = nullptr;
  QLineEdit* e_OdstupneZamOrgVeVysi = nullptr;
  QLineEdit* e_OdstupneUrazVeVysi = nullptr;
  QRadioButton* rb_ByloVyplaceno = nullptr;
  QRadioButton* rb_NebyloVyplaceno = nullptr;
  QButtonGroup* severance_kind_ = nullptr;
  QButtonGroup* severance_paid_ = nullptr;
  QSpinBox* ne_PrumernyCisty = nullptr;
  QLineEdit* e_PrumernyCistySlovy = nullptr;
  QLabel* average_label_ = nullptr;
  QRadioButton* rb_ByloZduvodu = nullptr;
  QRadioButton* rb_NebyloZDuvodu = nullptr;
  QButtonGroup* ended_ = nullptr;
  QButtonGroup* reasons_ = nullptr;
  std::array<QRadioButton*, 7> reason_buttons_{};
  QLineEdit* se_DuvVypovZamnecSam = nullptr;
  QLineEdit* se_DuvVypovZamnecDohoda = nullptr;
};

class TF_14ZapL : public CertificateFormBase {
  Q_OBJECT
 public:
  TF_14ZapL(QWidget* owner, bool edit_allowed, payrolldata::Type_PotUP_obj& record,
            payrolldata::TExtObjectListPotUP& list, CertificateFormFacts facts);

 private:
  void StartOwnEditing() override;
  void StoreOwn() override;

  QLineEdit* se_FunkceZapList = nullptr;
};

}  // namespace pel::reports::leavercertforms
