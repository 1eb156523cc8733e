#include "programs/wiring/SickLeaveWiring.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "mainwindow/forms/EmployeeSelection.h"
#include "mainwindow/frames/ButtonFrames.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "core/codepages/code_pages.h"
#include "core/dates/S_DATETEXT.h"
#include "core/text/S_STR.h"
#include "params/company/TParam.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/rows/DeductionRowRecords.h"
#include "payrolldata/rows/DeductionRows.h"
#include "records/builtin/registration_code_tables.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "tableview/engine/U_WTIF.h"
#include "sickleave/prints/CasePrint.h"
#include "sickleave/prints/EndNoticePrint.h"
#include "sickleave/prints/NemPriPrint.h"
#include "sickleave/prints/NotificationPrint.h"
#include "sickleave/prints/SickBenefitAnnexPrint.h"
#include "sickleave/prints/SickBenefitAnnexReport.h"
#include "sickleave/xml/CaseListFilings.h"
#include "core/app/message_box.h"
#include "filings/cssz/registrations/export/OnzExportMenu.h"
#include "filings/cssz/registrations/forms/RegExportMenus.h"
#include "sickleave/forms/DateEntryCheck.h"
#include "sickleave/forms/AttachmentPartsDialog.h"
#include "sickleave/forms/F_RucUkonceniDpn25.h"
#include "sickleave/forms/F_VyberRadioGroup.h"
#include "sickleave/forms/Fr_ObecDpn25.h"
#include "sickleave/forms/Fr_TrvaniDpn25.h"
#include "sickleave/manual/engine/ManualEnd.h"
#include "sickleave/manual/engine/ManualStartEmployee.h"
#include "sickleave/records/CaseRegistration.h"
#include "sickleave/records/EmployeeMatching.h"
#include "sickleave/records/NoticeItems.h"
#include "sickleave/screens/engine/AttachmentCreation.h"
#include "sickleave/screens/engine/ShiftLength.h"
#include "sickleave/screens/forms/NotificationList.h"
#include "sickleave/screens/forms/SickLeaveCaseList.h"
#include "sickleave/sections/AttachmentSection.h"
#include "sickleave/sections/EndNoticeSection.h"
#include "sickleave/sections/F_NemPriOST25.h"
#include "sickleave/sections/OlderAttachmentItems.h"

namespace pel::programs {

namespace {

// Frees a print's job when the print ends, also by an exception.
struct FreeAfterPrint {
  void (*free)();
  ~FreeAfterPrint() { free(); }
};

namespace cf = sickleave::caseform;
namespace dpn25 = sickleave::dpn25;
namespace sections = sickleave::sections;
namespace sforms = sickleave::forms;

sickleave::EmployeeIndex IndexOf(master::TExtObjectListKmen* list) {
  std::vector<sickleave::EmployeeIdentity> identities;
  for (int i = 0; list != nullptr && i < list->Count(); ++i)
    if (const master::Type_Kmen_obj* e = list->RecordAt(i)) identities.push_back(sickleave::MasterEmployeeIdentity(*e));
  return sickleave::EmployeeIndex(std::move(identities));
}

// The shift length of a day by the employee's master record (his schedule
// or daily hours in the processing month, an earlier month's data before
// it): the day worked last before a sick leave, or the first day after it.
int ShiftLengthOverMaster(const void* employee, bool last_day_before, core::TYPDATUM sick_leave_day,
                          core::TYPDATUM work_day, double& length, bool older) {
  auto* k = const_cast<master::Type_Kmen_obj*>(static_cast<const master::Type_Kmen_obj*>(employee));
  if (k == nullptr) return sickleave::screens::kShiftNotFound;
  const base::TParamSpust_obj& sp = base::StartParams();
  const sickleave::screens::TShiftSources sources =
      sickleave::screens::EmployeeShiftSources(*k, core::TYPOBDOBI{sp.GetMonth(), sp.GetYear()});
  return sickleave::screens::FindShiftLengthOfDay(last_day_before, sources, sick_leave_day, work_day,
                                                  sickleave::screens::WorksBySchedule(*k), 0, length, nullptr, older);
}

// The addresses of the employee's master record a postal order may go to:
// the Czech one when the master says he has one, and the permanent one with
// its country.
std::optional<sections::MasterAddresses> MasterAddressesOf(const void* employee) {
  auto* k = const_cast<master::Type_Kmen_obj*>(static_cast<const master::Type_Kmen_obj*>(employee));
  if (k == nullptr) return std::nullopt;
  const auto item = [k](int code) {
    std::string text;
    double value = 0;
    return k->GetItem({}, code, value, text, 0) ? core::TrimSpaces(text) : std::string();
  };
  const auto address = [&item](int street, int house, int orientation, int town, int postcode) {
    return sections::PostalAddress{item(street), item(house), item(orientation), item(town), item(postcode)};
  };
  sections::MasterAddresses found;
  double has_czech = 0;
  if (k->GetItemValueByCode(94, 0, has_czech) && has_czech != 0) found.czech = address(899, 900, 901, 902, 903);
  found.permanent = address(385, 386, 439, 387, 388);
  found.permanent_country = item(389);
  return found;
}

// The activity-code table of the employer's monthly data, code and name in
// table order (the pick list's leading "-" stands for none and is no row).
std::vector<std::pair<std::string, std::string>> ActivityCodes() {
  if (records::ActivityTypePickList().empty()) records::BuildActivityTypePickList();
  std::vector<std::pair<std::string, std::string>> rows;
  for (const std::string& entry : records::ActivityTypePickList()) {
    const std::size_t dots = entry.find("...");
    if (dots != std::string::npos) rows.emplace_back(entry.substr(0, dots), entry.substr(dots + 3));
  }
  return rows;
}

// The deduction rows of the employee's master record, rebuilt from it, by
// order and payee. The order is told by its character: 99, the rest of
// the wage paid to an account, is the letter "c".
std::vector<sections::DeductionRow> DeductionRowsOf(const void* employee) {
  auto* k = const_cast<master::Type_Kmen_obj*>(static_cast<const master::Type_Kmen_obj*>(employee));
  std::vector<sections::DeductionRow> out;
  if (k == nullptr) return out;
  payrolldata::TExtObjectListWKmenRadekSrazky& rows = payrolldata::BuildDeductionRows(*k, 1, false);
  for (int i = 0; i < rows.Count(); ++i)
    if (auto* row = rows.RecordAt(i))
      out.push_back({std::string(1, static_cast<char>(row->ItemByte("Poradi"))), row->ItemInteger("Prijemce")});
  return out;
}

// The account of a payee of the bank payee list; none for a code the list
// does not hold (or without the list).
std::optional<sections::PaymentAccount> PayeeAccountOf(const payrolldata::TExtObjectListBankPrij* payees,
                                                       std::int32_t code) {
  payrolldata::Type_BankPrij_obj* payee = payees != nullptr ? payees->FindByRecipientCode(code) : nullptr;
  if (payee == nullptr) return std::nullopt;
  const auto text = [payee](const char* key) { return core::TrimSpaces(payee->ItemText(key)); };
  return sections::PaymentAccount{text("PjPre"), text("PjCUc"), text("PjSmK"), text("SpecS")};
}

// A typed date of a section, checked as it is left: the sections' dates
// may stay empty and may lie ahead. A read-only edit, and an edit the form
// checks by its own rules (`form_checks`), is not checked here again.
std::function<bool(QLineEdit*)> SectionDateCheck(bool (*form_checks)(const QLineEdit&) = nullptr) {
  return [form_checks, today = core::TodayDate()](QLineEdit* e) {
    if (e == nullptr || e->isReadOnly() || (form_checks != nullptr && form_checks(*e))) return true;
    return sforms::CheckDateEntry(e, e->toolTip().toStdString(), false, false, today);
  };
}

// The name a typed date's message gives: the edit's hint, else the caption
// beside it.
std::string DateName(const QLineEdit& e) {
  if (!e.toolTip().isEmpty()) return e.toolTip().toStdString();
  const auto* rows = e.parentWidget() != nullptr ? qobject_cast<QFormLayout*>(e.parentWidget()->layout()) : nullptr;
  const auto* label =
      rows != nullptr ? qobject_cast<QLabel*>(rows->labelForField(const_cast<QLineEdit*>(&e))) : nullptr;
  return label != nullptr ? label->text().toStdString() : e.objectName().toStdString();
}

// The form's typed dates without a rule of their own (the other dates of a
// hand-made notice), checked as they are left: they may stay empty and may
// lie ahead. A section's dates are its own to check, so that none is
// refused twice.
template <class Parts>
std::function<bool(QLineEdit&)> FormDateCheck(const std::shared_ptr<Parts>& parts) {
  return [parts, today = core::TodayDate()](QLineEdit& e) {
    const QWidget* sections[] = {parts->attachment, parts->end};
    for (const QWidget* section : sections)
      if (section != nullptr && section->isAncestorOf(&e)) return true;
    return sforms::CheckDateEntry(&e, DateName(e), false, false, today);
  };
}

// The notice client of this company. Without start parameters its folder
// stays empty: the registration's folder check then refuses.
sickleave::CaseRegistrationClient CompanyRegistrationClient() {
  try {
    return sickleave::CompanyCaseRegistrationClient(
        base::StartParams(), params::CompanyParams(),
        [&company = base::CurrentAppContext()] { mainwindow::SignalSickLeaveDownloaderOf(company, 3); });
  } catch (const std::logic_error&) {
    return {};
  }
}

// The attachment's look-ups of the activity kinds, of the account the
// deduction rows name and of its typed dates.
template <class Case>
void AttachmentLookups(sections::AttachmentHooks& hooks, const Case& c, const PayeeSource& payees) {
  hooks.activity_codes = ActivityCodes;
  hooks.deduction_rows = [&c] { return DeductionRowsOf(c.EmployeeRecord()); };
  hooks.payee_account = [payees](std::int32_t code) { return PayeeAccountOf(payees ? payees() : nullptr, code); };
  hooks.check_date = SectionDateCheck();
}

// A created attachment takes its account from the same bank payees as the
// tab, so that "Vytvoření Přílohy" fills what the tab would show.
template <class Services>
void AttachmentCreationPayees(Services& s, const PayeeSource& payees) {
  s.prepare_attachment_creation = [payees](sickleave::screens::TAttachmentCreation& how) {
    how.payees = payees ? payees() : nullptr;
  };
}

// The IDs of every employee of the master list.
std::vector<std::int32_t> EmployeeIdsOf(master::TExtObjectListKmen& list) {
  std::vector<std::int32_t> ids;
  for (int i = 0; i < list.Count(); ++i)
    if (const master::Type_Kmen_obj* k = list.RecordAt(i)) ids.push_back(k->EmployeeId());
  return ids;
}

// The end section's look-up of the working time on the last day of the
// sick leave ("Neschopen Do", the day of return), over the case's employee.
template <class Case>
std::function<int(int, const std::string&, const std::string&, double&)> EndShiftLength(const Case& c, bool older) {
  return [&c, older](int mode, const std::string& end, const std::string& back, double& hours) -> int {
    core::TYPDATUM end_day{}, back_day{};
    if (mode != 0 || !core::TypedDotTextToDate(end, false, end_day) || !core::TypedDotTextToDate(back, false, back_day))
      return sickleave::screens::kShiftNotFound;
    return ShiftLengthOverMaster(c.EmployeeRecord(), false, end_day, back_day, hours, older);
  };
}

// A notice record as the sections read and write it: its items by code.
class TNoticeItems final : public sections::TItemRecord {
 public:
  explicit TNoticeItems(dpn25::Type_Dpn_obj& notice) : notice_(notice) {}
  [[nodiscard]] std::string Item(int code) const override {
    std::string text;
    double value = 0;
    (void)dpn25::NoticeItemByCode(notice_, code, text, value);
    return text;
  }
  void SetItem(int code, const std::string& text) override { (void)dpn25::SetNoticeItemByCode(notice_, code, text); }

 private:
  dpn25::Type_Dpn_obj& notice_;
};

// What the form's hooks reach for the life of one form.
struct CaseParts {
  cf::TF_KonkrDpnInfo25* form = nullptr;
  sections::TEndNoticeSection* end = nullptr;
  sections::TAttachmentSection* attachment = nullptr;
  std::unique_ptr<TNoticeItems> end_items, attachment_items;
  // The form's hooks of its current-state frame, once it is made.
  cf::CurrentFrameHooks* current = nullptr;
};

int WholeNumber(const QLineEdit* e) {
  bool ok = false;
  const int v = e->text().trimmed().toInt(&ok);
  return ok ? v : 0;
}

// The current state's frame answers the form through its hooks; what the
// user changes in it marks the tab.
QWidget* CurrentFrame(QWidget* parent, dpn25::Type_Dpn_obj& record, const dpn25::Type_Neschopenka_obj& c,
                      cf::CurrentFrameHooks& hooks) {
  auto* f = new sforms::TFr_ObecDpn25(record, c, sforms::kFrameCurrentState, false, true, parent);
  auto* form = dynamic_cast<cf::TF_KonkrDpnInfo25*>(parent->window());
  auto exit = [&hooks](cf::FrameField field, QLineEdit* edit) {
    return [&hooks, field, edit] { hooks.exited(field, edit->text().toStdString()); };
  };
  f->OnPrijmeniExit = exit(cf::FrameField::Surname, f->se_Obec_Prijmeni);
  f->OnJmenoExit = exit(cf::FrameField::FirstName, f->se_Obec_Jmeno);
  f->OnRodneCisloExit = exit(cf::FrameField::BirthNumber, f->se_Obec_RodneCislo);
  f->OnDatumNarozeniExit = exit(cf::FrameField::BirthDate, f->de_Obec_DatumNarozeni);
  f->OnNeschopenOdExit = exit(cf::FrameField::IncapacityFrom, f->de_Obec_DatumNeschopenOd);
  f->OnNaposledPracovalExit = exit(cf::FrameField::LastWorked, f->de_Obec_NaposledPracoval);
  f->OnNaposledOdpracovalHodExit = exit(cf::FrameField::HoursWorked, f->ne_Obec_NaposledOdpracovalHod);
  f->OnDelkaSmenyPoslExit = exit(cf::FrameField::LastShiftLength, f->ne_Obec_DelkaSmenyPosl);
  if (form != nullptr) f->OnChange = f->OnSaveChange = [form] { form->SetTabChanged(cf::kPageCurrent); };
  hooks.changed = [f] { return f->IsModified(); };
  hooks.clear_changed = [f] { f->ClearModified(); };
  hooks.store = [f] { return f->StoreObec(); };
  hooks.end_date = [f] { return f->de_Obec_DatumNeschopenDo->text().trimmed().toStdString(); };
  hooks.last_shift_length = [f] { return WholeNumber(f->ne_Obec_DelkaSmenyPosl); };
  hooks.set_last_shift_length = [f](int hours) { f->ne_Obec_DelkaSmenyPosl->setText(QString::number(hours)); };
  hooks.focus_hours_worked = [f] { f->ne_Obec_NaposledOdpracovalHod->setFocus(); };
  // The shift length of the last day worked before the incapacity, by the
  // employee's schedule or daily hours. Unless forced it is looked up only
  // when "naposled pracoval" differs from the day last looked at, so that
  // a length the clerk typed stays while that day stays.
  hooks.fill_shift_lengths = [f, &c, seen = f->de_Obec_NaposledPracoval->text().trimmed()](bool forced,
                                                                                          bool) mutable -> int {
    if (c.EmployeeRecord() == nullptr) return 0;
    const QString last_worked = f->de_Obec_NaposledPracoval->text().trimmed();
    if (!forced && last_worked == seen) return 0;
    f->FrameObecChange();
    seen = last_worked;
    // Without both days there is no day to look up; the frame's date
    // checks tell the user what is wrong with them.
    core::TYPDATUM from{}, last{};
    if (!core::TypedDotTextToDate(f->de_Obec_DatumNeschopenOd->text().trimmed().toStdString(), false, from) ||
        !core::TypedDotTextToDate(last_worked.toStdString(), false, last))
      return 0;
    int result = 0;
    double hours = 0;
    const int code = ShiftLengthOverMaster(c.EmployeeRecord(), true, from, last, hours, false);
    if (code == 0)
      f->ne_Obec_DelkaSmenyPosl->setText(QString::number(hours));
    else if (code >= 11 && code <= 99)
      result = 1;
    else if (code >= 101)
      result = 2;
    return result;
  };
  hooks.set_read_only = [f](bool read_only) { f->ShowObec(read_only); };
  // The link to a previous sick leave: the form checks it when the box is
  // clicked or the last day's values change.
  f->OnJeNavazujiciDpnClick = [&hooks] { hooks.follow_up_clicked(); };
  hooks.follow_up = [f] { return f->chb_Obec_JeNavazujiciDpn->isChecked(); };
  hooks.set_follow_up = [f](bool follows) { f->SetFollowsPrevious(follows); };
  hooks.show_previous = [f](const std::string& id, int days) { f->ShowPreviousCase(id, days); };
  hooks.continuity_input = [f] {
    const auto date = [](const QLineEdit* e) {
      core::TYPDATUM d{};
      if (!core::TypedDotTextToDate(e->text().trimmed().toStdString(), true, d)) return core::TYPDATUM{};
      return d;
    };
    const auto hours = [](const QLineEdit* e) {
      bool ok = false;
      const double v = e->text().trimmed().replace(',', '.').toDouble(&ok);
      return ok ? v : 0.0;
    };
    return cf::FrameContinuityInput{date(f->de_Obec_DatumNeschopenOd), date(f->de_Obec_NaposledPracoval),
                                    hours(f->ne_Obec_NaposledOdpracovalHod), hours(f->ne_Obec_DelkaSmenyPosl)};
  };
  hooks.reload = [f] { f->Reload(); };
  return f;
}

// The employee the manual end form shows: the case's linked master record.
template <class Case>
sforms::TEndFormEmployee EndFormEmployeeOf(const Case& c) {
  const auto* employee = static_cast<const master::Type_Kmen_obj*>(c.EmployeeRecord());
  if (employee == nullptr) return {.id = c.EmployeeId(), .surname = {}, .first_name = {}, .birth_number = {}, .birth_date = {}};
  const sickleave::EmployeeIdentity who = sickleave::MasterEmployeeIdentity(*employee);
  const auto text = [](const std::string& cp1250) { return core::ToUtf8(core::CodeTable::Windows1250, cp1250); };
  return {.id = who.id,
          .surname = text(who.surname),
          .first_name = text(who.first_name),
          .birth_number = who.birth_number,
          .birth_date = core::DateToDotText(who.birth_date)};
}

// A notice whose issue date or corrective box is filled: the relink of the
// employee asks before it changes what was already reported.
bool IssuedOrCorrective(dpn25::Type_Dpn_obj& notice, int issue_date, int corrective) {
  const TNoticeItems items(notice);
  const std::string box = items.Item(corrective);
  return !sections::IsEmptyDateText(items.Item(issue_date)) || box == "A" || box == "1";
}

// The request and payment basis of the attachment's benefit, saved by the
// case form's write of a notice. The form edits a copy: the case's
// attachment takes only what was written, never changes a failed write or
// the close without saving left behind.
void EditBenefitData(cf::TF_KonkrDpnInfo25& form, dpn25::Type_Dpn_obj& attachment) {
  dpn25::Type_Dpn_obj copy = attachment;
  TNoticeItems items(copy);
  sections::ShowNemPriOST(items, copy.GetBenefitKind(),
                          [&form, &attachment, &copy] {
                            if (!form.WriteNotice(copy)) return false;
                            attachment = copy;
                            return true;
                          },
                          &form);
}

template <class Form>
bool SaveEnabled(const Form& form) {
  const auto* save = form.template findChild<QAction*>("mUlozit");
  return save != nullptr && save->isEnabled();
}

// The case alone as the case list's current index list while the detail
// form prints it; the list's own choice is current again afterwards, also
// when the print fails.
template <class List, class Case>
class TOnlyCaseCurrent {
 public:
  TOnlyCaseCurrent(List& list, Case& c) : list_(list), previous_(list.PrectiIndexOL()) {
    const int own = list.CreateEmptyIndexList();
    list.AddToIndexList(&c, own);
    list.NastavAktualIndexOL(own);
  }
  ~TOnlyCaseCurrent() {
    list_.NastavAktualIndexOL(previous_);
    list_.FreeLastIndexList();
  }
  TOnlyCaseCurrent(const TOnlyCaseCurrent&) = delete;
  TOnlyCaseCurrent& operator=(const TOnlyCaseCurrent&) = delete;

 private:
  List& list_;
  int previous_;
};

// A failure of a print or an export started from the form is told, and
// the form stays open with what it holds.
template <class F>
void Reported(const char* what, F&& run) {
  (void)core::RunTellingFailure(what, std::forward<F>(run));
}

// The form's attachment print and export go through the tab's own handlers
// and their guards; none where the form has no list or no export menu.
template <class Services, class Parts>
void AttachmentOutputs(Services& s, const std::shared_ptr<Parts>& parts, bool print, bool export_xml) {
  if (print)
    s.print_attachment = [parts] {
      if (parts->attachment != nullptr) parts->attachment->b_PPN_TiskFormulareClick();
    };
  if (export_xml)
    s.export_attachment = [parts] {
      if (parts->attachment != nullptr) parts->attachment->b_PPN_ExportXMLClick();
    };
}

// The case list's export of its current row, the case the form was opened
// on, by the menu's entry (NEMPRI or HUZPN): with `use_2025` the menu
// writes by the 2025 writers for this run only, so that the list's own
// exports stay as they were, also when the run fails.
void ExportCurrentRow(filings::registrations::TExportMenu* menu, QAction* filings::registrations::TExportMenu::*entry,
                      bool use_2025) {
  if (menu == nullptr || menu->*entry == nullptr) return;
  struct Switch {
    filings::registrations::TExportMenu* menu;
    bool on;
    ~Switch() {
      if (on) menu->Engine().SetUse2025Layout(false);
    }
  } const layout{menu, use_2025};
  if (use_2025) menu->Engine().SetUse2025Layout(true);
  Reported(filings::cssz::regexport::kKindExportFailed, [menu, entry] { (menu->*entry)->trigger(); });
}
void ExportNemPriOfCurrentRow(filings::registrations::TExportMenu* menu, bool use_2025) {
  ExportCurrentRow(menu, &filings::registrations::TExportMenu::MenXMLOznAktN, use_2025);
}

// The form's own buttons print and export through the tab's guards; the
// tab's copies of them are not shown.
// The attachment's list choice (the postal order's address) as radio
// buttons over the case form.
std::function<int(const std::string&, const std::vector<std::string>&, int)> ChooseAmong(QWidget& form) {
  return [&form](const std::string& prompt, const std::vector<std::string>& lines, int preselected) {
    return sickleave::forms::ShowRadioChoice(prompt, lines, preselected, &form);
  };
}

void HideOwnOutputButtons(sections::TAttachmentSection& tab) {
  for (const char* name : {"b_PPN_TiskFormulare", "b_PPN_ExportXML"})
    if (auto* own = tab.findChild<QAbstractButton*>(QString::fromLatin1(name))) own->hide();
}

void Place(QWidget& page, QWidget* section) {
  if (page.layout() != nullptr) page.layout()->addWidget(section);
}

// The older two-page attachment of the cases of the list's current index
// list, as the filings read them.
void PrintOlderAttachmentsOfList(sickleave::dpn::TExtObjectListNeschopenka& cases,
                                 const sickleave::xml::EmployeeOfCase20& employee_of, QWidget* owner) {
  const std::unique_ptr<sickleave::xml::TStoredCaseFilings> filings =
      sickleave::xml::FilingCasesOfList(cases, employee_of);
  sickleave::prints::PrintSickBenefitAnnex(owner, sickleave::prints::AnnexCases{filings.get(), {}});
}

}  // namespace

cf::CaseFormServices CaseFormParts(dpn25::Type_Neschopenka_obj& c, dpn25::TExtObjectListNeschopenka25* cases,
                                   filings::registrations::TExportMenu* export_menu,
                                   dpn25::TExtObjectListDpn25* notices, PayeeSource payees) {
  cf::CaseFormServices s;
  auto parts = std::make_shared<CaseParts>();
  s.make_frame = [&c, parts](QWidget* parent, dpn25::Type_Dpn_obj& record, cf::FrameMode mode,
                             cf::CurrentFrameHooks& hooks) -> QWidget* {
    switch (mode) {
      case cf::FrameMode::Duration: {
        auto* f = new sforms::TFr_ObecTrvaniDpn25(record, parent);
        f->SetReadOnly(true);
        return f;
      }
      case cf::FrameMode::Change: {
        auto* f = new sforms::TFr_ObecDpn25(record, c, sforms::kFrameChange, true, false, parent);
        f->ShowObec(true);
        return f;
      }
      case cf::FrameMode::Current: break;
    }
    parts->current = &hooks;
    return CurrentFrame(parent, record, c, hooks);
  };

  // The end notice. The form's own buttons print and export it, through
  // the section's guards; the section's copies of them are not shown.
  s.build_end_section = [parts, export_menu, &c](cf::TF_KonkrDpnInfo25& form, QWidget& page) {
    parts->form = &form;
    parts->end = new sections::TEndNoticeSection(&page);
    Place(page, parts->end);
    QObject::connect(parts->end, &sections::TEndNoticeSection::Changed, &form,
                     [&form] { form.SetTabChanged(cf::kPageEnd); });
    parts->end->hooks.unsaved = [&form] { return SaveEnabled(form); };
    parts->end->hooks.check_date = SectionDateCheck(&cf::TF_KonkrDpnInfo25::IsEndReportExitDate);
    // "Neschopen Do" as tab "Aktuální" shows it now; without the frame, as
    // the current state holds it.
    parts->end->hooks.current_end_date = [parts, &c] {
      if (parts->current != nullptr) return parts->current->end_date();
      const dpn25::Type_Dpn_obj* state = c.current != nullptr ? c.current : c.end;
      std::string text;
      double value = 0;
      return state != nullptr && dpn25::NoticeItemByCode(*state, 12319, text, value) ? text : std::string();
    };
    parts->end->hooks.shift_length = EndShiftLength(c, false);
    // The list's HUZPN entry of the current row, by the 2025 writer.
    parts->end->hooks.export_xml = [export_menu] {
      ExportCurrentRow(export_menu, &filings::registrations::TExportMenu::MenXMLOznAktU, true);
    };
  };
  s.fill_end_section = [parts, &c](cf::TF_KonkrDpnInfo25&) {
    if (parts->end == nullptr || c.end == nullptr) return;
    parts->end_items = std::make_unique<TNoticeItems>(*c.end);
    parts->end->Load(c, *parts->end_items);
    if (auto* own = parts->end->findChild<QGroupBox*>("gb_HU_TlacitkaUkonceni")) own->hide();
  };
  // The checks run over a copy: a save that stops later leaves the case's
  // records as they were.
  s.check_end_tab = [parts, &c](cf::TF_KonkrDpnInfo25&) {
    if (parts->end == nullptr || c.end == nullptr) return true;
    dpn25::Type_Dpn_obj scratch = *c.end;
    TNoticeItems items(scratch);
    return parts->end->Store(items);
  };
  s.store_end_section = [parts](cf::TF_KonkrDpnInfo25&) {
    if (parts->end != nullptr && parts->end_items != nullptr) (void)parts->end->Store(*parts->end_items);
  };
  s.end_report_filled = [&c] { return c.end != nullptr && IssuedOrCorrective(*c.end, 12401, 12402); };
  // "Znovu zaregistrovat" and "Odhlásit registraci": the case's request to
  // the notice client, by its current state and its linked employee.
  s.register_case = [&c](bool again) {
    if (c.current == nullptr) return;
    sickleave::RegisteredEmployee who;
    if (const auto* k = static_cast<const master::Type_Kmen_obj*>(c.EmployeeRecord())) {
      const sickleave::EmployeeIdentity e = sickleave::MasterEmployeeIdentity(*k);
      who = {k->PersonalNumber(), e.surname, e.first_name};
    }
    (void)sickleave::RegisterCaseAtCssz(*c.current, who, again, CompanyRegistrationClient());
  };
  if (cases != nullptr) {
    s.print_end = [parts, cases, &c] {
      if (parts->end == nullptr) return;
      parts->end->hooks.print = [cases, &c] {
        Reported(" Chyba při tisku - ", [&] {
          const FreeAfterPrint free{&sickleave::prints::FreeHuPrint};
          sickleave::prints::PrintHuForCase(*cases, c);
        });
      };
      parts->end->b_Ukonceni_TiskFormulareClick();
    };
  }
  if (export_menu != nullptr)
    s.export_end = [parts] {
      if (parts->end != nullptr) parts->end->b_Ukonceni_ExportXMLClick();
    };
  // The end entered by hand is written into the case list's notice file;
  // the current state's frame shows what the end changed in it.
  if (notices != nullptr) {
    s.create_end_manually = [parts, notices, &c](dpn25::Type_Dpn_obj& main, bool unsaved, bool end_tab_read_only) {
      sickleave::manual::ManualEndHooks hooks;
      hooks.edit_end = [parts, &c](dpn25::Type_Dpn_obj&, const dpn25::Type_Dpn_obj& current) {
        return sforms::ShowManualEndEntry(c, current, EndFormEmployeeOf(c), parts->form);
      };
      hooks.show_current = [parts](const dpn25::Type_Dpn_obj&) {
        if (parts->current == nullptr) return false;
        parts->current->reload();
        return true;
      };
      return sickleave::manual::CreateManualEnd(main, c, *notices, {unsaved, end_tab_read_only}, hooks,
                                                core::TodayDate()) == sickleave::manual::ManualEndOutcome::Created;
    };
  }

  // The parts of a care or long-term care case its new attachment covers.
  s.choose_combination = [](bool start, bool duration, bool end) -> std::optional<int> {
    int combination = 0;
    if (!sforms::ChooseNempriCombination(combination, start, duration, end)) return std::nullopt;
    return combination;
  };

  // The attachment to a benefit claim.
  s.build_attachment_section = [parts, &c, cases, export_menu, payees](cf::TF_KonkrDpnInfo25& form, QWidget& page) {
    parts->form = &form;
    parts->attachment = new sections::TAttachmentSection(&page);
    Place(page, parts->attachment);
    HideOwnOutputButtons(*parts->attachment);
    QObject::connect(parts->attachment, &sections::TAttachmentSection::Changed, &form,
                     [&form] { form.SetTabChanged(cf::kPageAttachment); });
    sections::AttachmentHooks& hooks = parts->attachment->hooks;
    hooks.unsaved = [&form] { return SaveEnabled(form); };
    hooks.choose = ChooseAmong(form);
    hooks.master_addresses = [&c] { return MasterAddressesOf(c.EmployeeRecord()); };
    AttachmentLookups(hooks, c, payees);
    hooks.parts_combination = [&c] {
      std::string text;
      double value = 0;
      return c.attachment != nullptr && dpn25::NoticeItemByCode(*c.attachment, 12628, text, value)
                 ? static_cast<int>(value)
                 : 0;
    };
    hooks.edit_benefit = [&form, &c] {
      if (c.attachment != nullptr) EditBenefitData(form, *c.attachment);
    };
    // The pages the case list prints of its chosen cases, of this case alone.
    hooks.print = [&form, &c, cases] {
      if (cases == nullptr) return;
      Reported(" Chyba při tisku - ", [&] {
        const TOnlyCaseCurrent only(*cases, c);
        sickleave::prints::PrintNemPriAttachment(&form, cases);
      });
    };
    hooks.export_xml = [export_menu] { ExportNemPriOfCurrentRow(export_menu, true); };
  };
  AttachmentOutputs(s, parts, cases != nullptr, export_menu != nullptr);
  AttachmentCreationPayees(s, payees);
  s.check_date = FormDateCheck(parts);
  // A new attachment opens the same form.
  s.other_benefit_dialog = [parts](dpn25::Type_Dpn_obj& attachment) {
    if (parts->form != nullptr) EditBenefitData(*parts->form, attachment);
  };
  s.fill_attachment_section = [parts, &c](cf::TF_KonkrDpnInfo25&) {
    if (parts->attachment == nullptr || c.attachment == nullptr) return;
    parts->attachment_items = std::make_unique<TNoticeItems>(*c.attachment);
    parts->attachment->Load(c, *parts->attachment_items);
  };
  s.check_attachment_tab = [parts, &c](cf::TF_KonkrDpnInfo25&) {
    if (parts->attachment == nullptr || c.attachment == nullptr) return true;
    dpn25::Type_Dpn_obj scratch = *c.attachment;
    TNoticeItems items(scratch);
    return parts->attachment->Store(items);
  };
  s.store_attachment_section = [parts](cf::TF_KonkrDpnInfo25&) {
    if (parts->attachment != nullptr && parts->attachment_items != nullptr)
      (void)parts->attachment->Store(*parts->attachment_items);
  };
  s.attachment_report_filled = [&c] {
    return c.attachment != nullptr && IssuedOrCorrective(*c.attachment, 12559, 12607);
  };
  s.restore_payment = [parts] {
    if (parts->attachment != nullptr) parts->attachment->RestorePayment();
  };
  return s;
}

cf::OlderCaseFormServices OlderCaseFormParts(sickleave::dpn::Type_Neschopenka_obj& c,
                                             sickleave::dpn::TExtObjectListNeschopenka* cases,
                                             sickleave::xml::EmployeeOfCase20 employee_of,
                                             filings::registrations::TExportMenu* export_menu,
                                             std::function<void()> export_current_end, PayeeSource payees) {
  cf::OlderCaseFormServices s;
  // The sections' items and their owners, for the life of one form.
  struct OlderParts {
    sections::TEndNoticeSection* end = nullptr;
    std::unique_ptr<sections::TOlderEndNoticeItems> end_items;
    sections::TAttachmentSection* attachment = nullptr;
    std::unique_ptr<sections::TOlderAttachmentItems> items;
    cf::TF_KonkrDpnInfo* form = nullptr;
  };
  auto parts = std::make_shared<OlderParts>();
  // The earlier duration notices show in frames of their own, read-only;
  // the older form's other frames stay empty.
  s.make_frame = [](QWidget* parent, sickleave::dpn::Type_Dpn_obj& record, cf::FrameMode mode,
                    cf::CurrentFrameHooks&) -> QWidget* {
    if (mode != cf::FrameMode::Duration) return new QWidget(parent);
    auto* f = new sforms::TFr_ObecTrvaniDpn(record, parent);
    f->SetReadOnly(true);
    return f;
  };

  // The end notice. As on the 2025 form, the form's own buttons print and
  // export it through the section's guards.
  s.build_end_section = [parts, &c](cf::TF_KonkrDpnInfo& form, QWidget& page) {
    parts->form = &form;
    parts->end = new sections::TEndNoticeSection(&page, true);
    // "Neschopen Do" of tab "Aktuální": the older form shows the current
    // state as it holds it.
    parts->end->hooks.current_end_date = [&c] {
      const sickleave::dpn::Type_Dpn_obj* state = c.current != nullptr ? c.current : c.end;
      std::string text;
      double value = 0;
      return state != nullptr && sickleave::dpn::NoticeItemByCode(*state, 11550, text, value) ? text : std::string();
    };
    parts->end->hooks.shift_length = EndShiftLength(c, true);
    parts->end->hooks.check_date = SectionDateCheck(&cf::TF_KonkrDpnInfo::IsEndReportExitDate);
    Place(page, parts->end);
    QObject::connect(parts->end, &sections::TEndNoticeSection::Changed, &form,
                     [&form] { form.SetTabChanged(cf::kPageEnd); });
    parts->end->hooks.unsaved = [&form] {
      const auto* save = form.findChild<QAction*>("mUlozit");
      return save != nullptr && save->isEnabled();
    };
  };
  s.fill_end_section = [parts, &c](cf::TF_KonkrDpnInfo&) {
    if (parts->end == nullptr || c.end == nullptr) return;
    parts->end_items = std::make_unique<sections::TOlderEndNoticeItems>(*c.end);
    parts->end->Load(c, *parts->end_items);
    if (auto* own = parts->end->findChild<QGroupBox*>("gb_HU_TlacitkaUkonceni")) own->hide();
  };
  // The checks run over a copy: a save that stops later leaves the end
  // notice as it was.
  s.check_end_tab = [parts, &c](cf::TF_KonkrDpnInfo&) {
    if (parts->end == nullptr || c.end == nullptr) return true;
    sickleave::dpn::Type_Dpn_obj scratch = *c.end;
    sections::TOlderEndNoticeItems items(scratch);
    return parts->end->Store(items);
  };
  s.store_end_section = [parts](cf::TF_KonkrDpnInfo&) {
    if (parts->end != nullptr && parts->end_items != nullptr) (void)parts->end->Store(*parts->end_items);
  };
  s.end_report_filled = [&c] {
    if (c.end == nullptr) return false;
    const sections::TOlderEndNoticeItems items(*c.end);
    const std::string box = items.Item(12402);
    return !sections::IsEmptyDateText(items.Item(12401)) || box == "A" || box == "1";
  };
  if (cases != nullptr)
    s.print_end = [parts, cases, &c] {
      if (parts->end == nullptr) return;
      parts->end->hooks.print = [cases, &c] {
        Reported(" Chyba při tisku - ", [&] { sickleave::prints::PrintOlderHuForCase(*cases, c); });
      };
      parts->end->b_Ukonceni_TiskFormulareClick();
    };
  // The end entered by hand goes among the case list's notices. The older
  // form's current-state tab has no frame of its own to refresh.
  if (cases != nullptr)
    s.create_end_manually = [parts, cases, &c](sickleave::dpn::Type_Dpn_obj& main, bool unsaved,
                                               bool end_tab_read_only) {
      sickleave::manual::OlderManualEndHooks hooks;
      hooks.edit_end = [parts, &c](sickleave::dpn::Type_Dpn_obj&, const sickleave::dpn::Type_Dpn_obj& current) {
        return sforms::ShowManualEndEntry(c, current, EndFormEmployeeOf(c), parts->form);
      };
      return sickleave::manual::CreateManualEnd(main, c, cases->Notices(), {unsaved, end_tab_read_only}, hooks,
                                                core::TodayDate()) == sickleave::manual::ManualEndOutcome::Created;
    };
  if (export_current_end)
    s.export_end = [parts, run = std::move(export_current_end)] {
      if (parts->end == nullptr) return;
      parts->end->hooks.export_xml = run;
      parts->end->b_Ukonceni_ExportXMLClick();
    };

  s.build_attachment_section = [parts, &c, cases, employee_of, export_menu, payees](cf::TF_KonkrDpnInfo& form,
                                                                                    QWidget& page) {
    parts->attachment = new sections::TAttachmentSection(&page, true);
    Place(page, parts->attachment);
    HideOwnOutputButtons(*parts->attachment);
    QObject::connect(parts->attachment, &sections::TAttachmentSection::Changed, &form,
                     [&form] { form.SetTabChanged(cf::kPageAttachment); });
    sections::AttachmentHooks& hooks = parts->attachment->hooks;
    hooks.unsaved = [&form] { return SaveEnabled(form); };
    hooks.choose = ChooseAmong(form);
    hooks.master_addresses = [&c] { return MasterAddressesOf(c.EmployeeRecord()); };
    AttachmentLookups(hooks, c, payees);
    // The older two-page attachment the case list prints, of this case alone.
    hooks.print = [&form, &c, cases, employee_of] {
      if (cases == nullptr) return;
      Reported(" Chyba při tisku - ", [&] {
        const TOnlyCaseCurrent only(*cases, c);
        PrintOlderAttachmentsOfList(*cases, employee_of, &form);
      });
    };
    // The older cases are filed by the older writer: no switch.
    hooks.export_xml = [export_menu] { ExportNemPriOfCurrentRow(export_menu, false); };
  };
  AttachmentOutputs(s, parts, cases != nullptr, export_menu != nullptr);
  AttachmentCreationPayees(s, payees);
  s.check_date = FormDateCheck(parts);
  s.fill_attachment_section = [parts, &c](cf::TF_KonkrDpnInfo&) {
    if (parts->attachment == nullptr || c.attachment == nullptr) return;
    parts->items = std::make_unique<sections::TOlderAttachmentItems>(*c.attachment);
    parts->attachment->Load(c, *parts->items);
  };
  // The check runs over a copy: a save that stops later leaves the
  // attachment as it was.
  s.check_attachment_tab = [parts, &c](cf::TF_KonkrDpnInfo&) {
    if (parts->attachment == nullptr || c.attachment == nullptr) return true;
    sickleave::dpn::Type_Dpn_obj scratch = *c.attachment;
    sections::TOlderAttachmentItems items(scratch);
    return parts->attachment->Store(items);
  };
  s.store_attachment_section = [parts](cf::TF_KonkrDpnInfo&) {
    if (parts->attachment != nullptr && parts->items != nullptr) (void)parts->attachment->Store(*parts->items);
  };
  // What the older form checks itself before it saves, prints or exports:
  // the payment way of a sickness and the abroad answer, as the tab shows
  // them.
  s.attachment_input = [parts] {
    cf::AttachmentInput input;
    sections::TAttachmentSection* tab = parts->attachment;
    if (tab == nullptr || parts->items == nullptr) return input;
    const auto text = [tab](const char* name) {
      const auto* e = tab->findChild<QLineEdit*>(QString::fromLatin1(name));
      return e != nullptr ? e->text().trimmed().toStdString() : std::string();
    };
    // Another benefit's tab has no payment section: it asks nothing.
    const auto* payment = tab->findChild<QWidget*>("gb_PrilPN1_j");
    for (int way = 0; way <= 3 && (payment == nullptr || payment->isVisibleTo(tab)); ++way)
      if (const auto* b = tab->findChild<QAbstractButton*>(QString("rg_VyplataKam_%1").arg(way));
          b != nullptr && b->isChecked())
        input.payment_way = way;
    input.account_number = text("se_VyplataUcetCZ_CisloUctu");
    input.bank_code = text("se_VyplataUcetCZ_SmKod");
    input.postal_town = text("se_VyplataPostPouk_Obec");
    input.postal_postcode = text("se_VyplataPostPouk_PSC");
    input.postal_house = text("se_VyplataPostPouk_CisloPopis");
    input.postal_orientation = text("se_VyplataPostPouk_CisloOrient");
    for (int n = 0; n < 4; ++n)
      input.file_paths[static_cast<std::size_t>(n)] = text(("fe_CestaSouborPPN" + std::to_string(n + 1)).c_str());
    const auto* abroad = tab->findChild<QCheckBox*>("yn_ZahranicniNeSlovak");
    input.foreign_without_number = abroad != nullptr && abroad->isChecked();
    return input;
  };
  s.attachment_report_filled = [&c] {
    if (c.attachment == nullptr) return false;
    const sections::TOlderAttachmentItems items(*c.attachment);
    return !sections::IsEmptyDateText(items.Item(12559)) || items.Item(12607) == "A";
  };
  s.restore_payment = [parts] {
    if (parts->attachment != nullptr) parts->attachment->RestorePayment();
  };
  return s;
}

namespace {

std::string CompanyItem(const char* key) {
  std::string text;
  double value = 0;
  (void)params::CompanyParams().GetItemByKey(key, text, value);
  return core::TrimSpaces(text);
}

}  // namespace

sickleave::manual::ShiftLengthLookup ManualStartShiftLength(bool older) {
  return [older](const sickleave::manual::ManualStartEmployee& e, core::TYPDATUM start, core::TYPDATUM last_worked,
                 double& length) -> int {
    // The form's employees stand for the list's master records.
    return ShiftLengthOverMaster(e.master, true, start, last_worked, length, older);
  };
}

sickleave::manual::ManualStartContext ManualStartParts(master::TExtObjectListKmen* employees,
                                                       const dpn25::TExtObjectListNeschopenka25* cases) {
  sickleave::manual::ManualStartContext context;
  if (employees != nullptr) {
    context.employees = sickleave::manual::ManualStartEmployeesOf(*employees);
    // "W14T" over the same employees, started on the one the combo shows.
    context.pick_employees = [employees](const QString& preset) {
      const std::int32_t current = preset.section("...", 0, 0).trimmed().toInt();
      const std::optional<std::int32_t> chosen =
          mainwindow::PickEmployeeAmong(*employees, EmployeeIdsOf(*employees), 11, current);
      return chosen && *chosen != 0 ? std::vector<std::int32_t>{*chosen} : std::vector<std::int32_t>{};
    };
  }
  context.cases = cases;
  context.company_variable_symbol = CompanyItem("P088");
  context.company_ico = CompanyItem("P002");
  context.find_shift_length = ManualStartShiftLength(false);
  // A refused registration keeps the form open.
  context.registration_client = CompanyRegistrationClient();
  return context;
}

bool EnterStartByHand(sickleave::manual::ManualStartContext& context, dpn25::Type_Dpn_obj& start, QWidget* parent) {
  dpn25::Type_Neschopenka_obj c;
  c.start = &start;
  return sickleave::manual::ShowManualStartEntry(context, c, parent);
}

bool EnterStartByHand(sickleave::manual::ManualStartContext& context, sickleave::dpn::Type_Dpn_obj& start,
                      QWidget* parent) {
  sickleave::dpn::Type_Neschopenka_obj c;
  c.start = &start;
  return sickleave::manual::ShowManualStartEntry(context, c, parent);
}

CaseFormEmployees::CaseFormEmployees(master::TExtObjectListKmen* screen_list) : list(screen_list) {
  if (list == nullptr) {
    own = std::make_unique<master::TExtObjectListKmen>();
    if (own->Load({}) == core::LoadResult::Loaded) list = own.get();
  }
  index = std::make_unique<sickleave::EmployeeIndex>(IndexOf(list));
}

CaseFormEmployees::~CaseFormEmployees() = default;

master::Type_Kmen_obj* CaseFormEmployees::Find(std::int32_t id) const {
  return list != nullptr ? list->FindById(id) : nullptr;
}

filings::registrations::TExportMenu* ExportMenuOf(QWidget* list_form) {
  if (list_form == nullptr) return nullptr;
  for (auto* menu : list_form->findChildren<QMenu*>(QStringLiteral("TExportMenu")))
    if (auto* found = dynamic_cast<filings::registrations::TExportMenu*>(menu)) return found;
  return nullptr;
}

namespace {

// The employee selection list "W14T" over the form's employees, started on
// the case's employee: the ID chosen, none when it was left without one.
template <class Case>
std::function<std::optional<std::int32_t>()> CaseEmployeePicker(const CaseFormEmployees& employees, const Case& c) {
  return [&employees, &c]() -> std::optional<std::int32_t> {
    if (employees.list == nullptr) return std::nullopt;
    return mainwindow::PickEmployeeAmong(*employees.list, EmployeeIdsOf(*employees.list), 11, c.EmployeeId());
  };
}

// The list's bank payees, loaded into the list's view when first asked for.
PayeeSource PayeesOfView(tableview::TExtTableIndexFilter* view) {
  return [view]() -> const payrolldata::TExtObjectListBankPrij* {
    if (view == nullptr) return nullptr;
    view->EnsureBankOrderLists(0);
    return view->EOLBankPrij.get();
  };
}

// The notice file "Import XML" hands over to the list; none when the user
// cancels.
std::optional<std::string> AskNoticeFile() {
  const QString chosen =
      QFileDialog::getOpenFileName(nullptr, QString(), QString(), QStringLiteral("XML soubory (*.xml *.XML)"));
  if (chosen.isEmpty()) return std::nullopt;
  return chosen.toStdString();
}

// The save dialog of the case list's file export of sick days: the stored
// or default name and folder in; the chosen name, its folder and the filter
// picked (1 CSV, 2 HSV) out; false when cancelled.
bool AskAbsenceExportFile(std::string& name, std::string& folder, int& filter) {
  try {
    QFileDialog dialog;
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const QStringList filters{QStringLiteral("CVS soubor (*.CSV)"), QStringLiteral("HSV soubor (*.HSV)")};
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(QStringLiteral("CSV"));
    if (!folder.empty()) dialog.setDirectory(QString::fromStdString(folder));
    dialog.selectFile(QString::fromStdString(name));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    const QFileInfo chosen(dialog.selectedFiles().front());
    name = chosen.fileName().toStdString();
    folder = chosen.absolutePath().toStdString();
    const auto picked = filters.indexOf(dialog.selectedNameFilter());
    filter = picked < 0 ? -1 : static_cast<int>(picked) + 1;
    return true;
  } catch (const std::exception& e) {
    (void)core::ShowInfoBox(std::string("Chyba ukládací dialog ") + e.what(), 'W');
    return false;
  }
}

}  // namespace

void InstallSickLeaveScreens(base::AppContext& context) {
  using List = sickleave::screens::TDPNKovraRoluj;
  auto& list = context.LayerOpeners<sickleave::screens::TSickLeaveScreenOpeners25>();
  list.ask_import_file = AskNoticeFile;
  list.ask_export_file = AskAbsenceExportFile;
  list.open_case_detail = [](List& screen, List::Case& c, int page) {
    // The screen's own master records: a case linked in the form keeps
    // pointing at records that outlive it.
    tableview::TExtTableIndexFilter* view = screen.GetDataFilter();
    const CaseFormEmployees employees(view != nullptr ? view->EOLKmen.get() : nullptr);
    cf::CaseFormServices services =
        CaseFormParts(c, &screen.Cases(), ExportMenuOf(screen.Form.get()), &screen.Notices(), PayeesOfView(view));
    services.attachment_employee = [&employees](std::int32_t id) { return employees.Find(id); };
    services.choose_employee = CaseEmployeePicker(employees, c);
    // "Navazující" looks for the previous sick leave among the list's cases.
    services.continuity_cases = [&screen] { return screen.ContinuityCases(); };
    (void)cf::ShowCaseDetailForm(c, &screen.Cases(), employees.index.get(), page, std::move(services));
  };
  list.show_manual_start_entry = [](List& screen, dpn25::Type_Dpn_obj& start) {
    tableview::TExtTableIndexFilter* view = screen.GetDataFilter();
    sickleave::manual::ManualStartContext context =
        ManualStartParts(view != nullptr ? view->EOLKmen.get() : nullptr, &screen.Cases());
    return EnterStartByHand(context, start, screen.Form.get());
  };
  list.print_chosen_cases = [](List& screen, int kind) {
    if (kind == 2) {
      sickleave::prints::PrintSickLeaveCases(&screen.Cases());
      sickleave::prints::FreeSickLeaveCasePrint();
    } else if (kind == 3) {
      sickleave::prints::PrintNemPriAttachment(nullptr, &screen.Cases());
    } else if (kind == 4) {
      sickleave::prints::PrepareHuPrint(&screen.Cases());
      sickleave::prints::FreeHuPrint();
    }
  };

  // The older list: its own detail form, the case sheet and the end
  // notice on the 2025 prints' code, and the older two-page attachment over
  // the chosen cases as the older filings read them.
  using Older = sickleave::screens::TDPNKovraRolujOlder;
  auto& older = context.LayerOpeners<sickleave::screens::TSickLeaveScreenOpenersOlder>();
  older.ask_import_file = AskNoticeFile;
  older.ask_export_file = AskAbsenceExportFile;
  older.open_case_detail = [](Older& screen, Older::Case& c, int page) {
    tableview::TExtTableIndexFilter* view = screen.GetDataFilter();
    const CaseFormEmployees employees(view != nullptr ? view->EOLKmen.get() : nullptr);
    // The end notice's export of the list's menu without the switch to the
    // 2025 writers: the current row is this case, filed in the older layout.
    const auto export_current_end = [&screen] {
      if (auto* entry = screen.Form ? screen.Form->findChild<QAction*>("MenXMLOznAktU") : nullptr)
        Reported("Chyba při exportu do XML: ", [entry] { entry->trigger(); });
    };
    cf::OlderCaseFormServices services = OlderCaseFormParts(
        c, &screen.Cases(),
        [&screen](const Older::Case& k) -> const master::Type_Kmen_obj* { return screen.EmployeeOf(k); },
        ExportMenuOf(screen.Form.get()), export_current_end, PayeesOfView(view));
    services.choose_employee = CaseEmployeePicker(employees, c);
    (void)cf::ShowCaseDetailForm(c, &screen.Cases(), employees.index.get(), page, std::move(services));
  };
  older.show_manual_start_entry = [](Older& screen, sickleave::dpn::Type_Dpn_obj& start) {
    tableview::TExtTableIndexFilter* view = screen.GetDataFilter();
    sickleave::manual::ManualStartContext context =
        ManualStartParts(view != nullptr ? view->EOLKmen.get() : nullptr, nullptr);
    context.older_cases = &screen.Cases();
    context.find_shift_length = ManualStartShiftLength(true);  // the older copy of the look-up
    return EnterStartByHand(context, start, screen.Form.get());
  };
  older.print_chosen_cases = [](Older& screen, int kind) {
    if (kind == 2) {
      const FreeAfterPrint free{&sickleave::prints::FreeSickLeaveCasePrint};
      sickleave::prints::PrintOlderSickLeaveCases(&screen.Cases());
    } else if (kind == 3) {
      PrintOlderAttachmentsOfList(
          screen.Cases(),
          [&screen](const Older::Case& c) -> const master::Type_Kmen_obj* { return screen.EmployeeOf(c); },
          screen.Form.get());
    } else if (kind == 4) {
      const FreeAfterPrint free{&sickleave::prints::FreeHuPrint};
      sickleave::prints::PrepareOlderHuPrint(&screen.Cases());
    }
  };

  // The notification lists print their chosen notices.
  auto& notifications = context.LayerOpeners<sickleave::screens::TNotificationListOpeners25>();
  notifications.print_notifications = [](List::NoticeList& notices) {
    const FreeAfterPrint free{&sickleave::prints::FreeNotificationPrint};
    sickleave::prints::PrintNotifications(&notices);
  };
  auto& older_notifications = context.LayerOpeners<sickleave::screens::TNotificationListOpenersOlder>();
  older_notifications.print_notifications = [](Older::NoticeList& notices) {
    const FreeAfterPrint free{&sickleave::prints::FreeNotificationPrint};
    sickleave::prints::PrintOlderNotifications(&notices);
  };
}

void InstallSickLeaveWiring(base::AppContext& context) {
  sickleave::screens::RegisterSickLeaveCaseList();
  InstallSickLeaveScreens(context);
  sickleave::prints::RegisterSickBenefitAnnexReportUnit();
}

}  // namespace pel::programs
