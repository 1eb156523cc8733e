#pragma once
// Tab "PřílohaPN" of the case form (the 2025 one, or made with `older` the
// older one's twin): the employer's attachment to a
// benefit claim with its basic data, the statements (a) to (k) open by the
// case's benefit kind, the payment way with the account found in the
// deduction rows or the postal-order address chosen from the employee's and
// the start notice's addresses, the attached files and the other data.
// Load fills the controls from the attachment (the payment way's look-ups
// write into it, as the form's restore of the remembered payment expects);
// Store checks and writes them back; every change emits Changed.

#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sickleave/records/Dpn25Case.h"
#include "sickleave/records/DpnCase.h"
#include "sickleave/sections/ItemRecord.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace pel::sickleave::sections {

class TRadioGroup;

struct PaymentAccount {
  std::string prefix, number, bank_code, specific_symbol;
};
struct DeductionRow {
  std::string order;  // the order letter (Poradi)
  std::int32_t payee = 0;
};
struct PostalAddress {
  std::string street, house_number, orientation_number, town, postcode;
};
// The employee master's addresses: the Czech one (when the master says it
// has one) and the permanent one with its country.
struct MasterAddresses {
  std::optional<PostalAddress> czech;
  PostalAddress permanent;
  std::string permanent_country;
};

// What the tab needs of the form around it; each has a plain default.
struct AttachmentHooks {
  // The activity-code table of the monthly employer data (code, name).
  std::function<std::vector<std::pair<std::string, std::string>>()> activity_codes;
  // The employee's deduction rows and the bank payee list.
  std::function<std::vector<DeductionRow>()> deduction_rows;
  std::function<std::optional<PaymentAccount>(std::int32_t payee)> payee_account;
  std::function<std::optional<MasterAddresses>()> master_addresses;
  // The list choice: the index chosen, -1 for "Storno" (default: the
  // preselected line).
  std::function<int(const std::string& prompt, const std::vector<std::string>& lines, int preselected)> choose;
  // The attachment's combination of parts (KombinaceVTU; default 0: none).
  std::function<int()> parts_combination;
  std::function<bool()> unsaved;  // "Uložit" is enabled
  std::function<void()> print;
  std::function<void()> export_xml;
  std::function<void()> edit_benefit;
  std::function<bool(QLineEdit*)> check_date;
};

class TAttachmentSection : public QWidget {
  Q_OBJECT
 public:
  // `older`: the older case form's twin, which offers every row of the
  // activity table, the four pension kinds of the older form and
  // "yn_ZahranicniNeSlovak", opens every section whatever the benefit kind,
  // stores the account or postal address of a sickness only, refuses to
  // print or export a care case's own decision number unless it is marked
  // as abroad, and has no "Editace dávky".
  explicit TAttachmentSection(QWidget* parent = nullptr, bool older = false);
  ~TAttachmentSection() override;

  [[nodiscard]] bool Older() const { return older_; }

  AttachmentHooks hooks;

  // The attachment must outlive the section's use of it (the payment way's
  // look-ups write into it).
  void Load(const dpn25::Type_Neschopenka_obj& c, TItemRecord& attachment);
  // The older twin over a case of the older notice file; the attachment's
  // items go by the same codes as the 2025 tab's, the caller's record
  // answers them.
  void Load(const dpn::Type_Neschopenka_obj& c, TItemRecord& attachment);
  [[nodiscard]] bool Store(TItemRecord& attachment);
  // The payment as it was at load or at the last store, written back into
  // the attachment (when the user discards the changes).
  void RestorePayment();

  void b_PPN_TiskFormulareClick();
  void b_PPN_ExportXMLClick();
  void b_EditDavkaPrilPNClick();

 signals:
  void Changed();

 private:
  void ChangeSheetPrilPn();
  void FillPeriodShiftList(const std::string& creation_period, const std::string& shift);
  void FillActivityKindList(const std::string& code);
  void OpenSectionsByKind();
  void ShowStatements();
  void RuleWorked();
  void RulePension();
  void RuleStudent();
  void RuleUnpaidLeave();
  void RuleMaternity(bool warn);
  void RuleOtherWork();
  void RulePayment();
  void FillAccountFromDeductions();
  void ChoosePostalAddress();
  void ShowAccount();
  void ShowPostal();
  void RememberPayment();
  [[nodiscard]] bool CheckBeforeStore();
  [[nodiscard]] bool ActionAllowed();
  [[nodiscard]] int SelectedShift() const;

  TRadioGroup* Radio(const std::string& name, std::initializer_list<const char*> items, QWidget* parent);

  void LoadItems(TItemRecord& a);
  [[nodiscard]] bool DecisionNumberAllowed();

  bool older_ = false;
  int kind_ = 0;
  std::string decision_number_;
  // An item of the case's start notice by its 2025 code (empty without a
  // start), for the addresses of stay.
  std::function<std::string(int code)> start_item_;
  bool has_employee_ = false;
  std::int32_t employee_id_ = 0;
  bool has_attachment_ = false;
  bool account_bound_ = false;
  bool postal_bound_ = false;
  bool filling_ = false;
  TItemRecord* record_ = nullptr;
  std::map<int, std::string> remembered_payment_;
  std::string loaded_activity_;

  QGroupBox* gb_PrilPN1_ZakladniUdaje;
  QComboBox* cb_DruhCinnosti;
  QComboBox* cb_RozhObdPlusMinusMes;
  QCheckBox* yn_Zahranicni;
  QLineEdit* ne_PravdepodPrijem;
  QLineEdit* e_ObdobiVytvoreni;
  QLineEdit* ne_DelkaSmeny;
  TRadioGroup* rg_ZamPracoval;
  QLineEdit* ne_ZamOdprac;
  QLineEdit* ne_ZamMRzapocPrijem;
  TRadioGroup* rg_Duchodce;
  QComboBox* cb_DruhDuchodu;
  TRadioGroup* rg_Student;
  TRadioGroup* rg_StudentPrazdniny;
  TRadioGroup* rg_ZamPracVolno1zam;
  TRadioGroup* rg_PracVolno;
  QLineEdit* de_PracVolnoOd;
  QLineEdit* de_PracVolnoDo;
  TRadioGroup* rg_NastupPPM;
  QLineEdit* de_DiteNarozeni;
  TRadioGroup* rg_JinaPrace;
  QLineEdit* de_JinaPraceDatum;
  TRadioGroup* rg_Exekuce;
  TRadioGroup* rg_Insolvence;
  QGroupBox* gb_PrilPN1_j;
  TRadioGroup* rg_VyplataKam;
  QGroupBox* gb_VyplataUcetCZ;
  std::array<QLineEdit*, 4> account_{};
  QGroupBox* gb_VyplataPostPouk;
  std::array<QLineEdit*, 5> postal_{};
  QPlainTextEdit* mem_DalsiSdeleni;
  QLineEdit* de_DatumVytvoreni;
  QLineEdit* de_DatumVystaveni;
  QLineEdit* se_Misto;
  QCheckBox* chb_PPN_OpravnePodani;
  QPlainTextEdit* mem_DuvodVystPisemne;
  std::array<QLineEdit*, 4> paths_{};
  std::array<QLineEdit*, 4> comments_{};
  std::map<std::string, QLabel*> labels_;
};

}  // namespace pel::sickleave::sections
