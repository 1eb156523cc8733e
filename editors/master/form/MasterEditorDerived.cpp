// The values the editor derives from a field the user has just left or
// changed; the rules themselves are the engine's (DerivedValues).
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <array>
#include <exception>

#include "core/inform/F_Inform.h"
#include "core/dates/S_DATETEXT.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "editors/master/engine/DerivedValues.h"
#include "editors/master/engine/EditorBindings.h"
#include "editors/master/form/U_Kmen1_6.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "payrolldata/holiday/HolidayRecalculation.h"
#include "payrolldata/holiday/HolidayEntitlement.h"
#include "ui/recordcontrols/DFDEdit.h"

namespace pel::editors::master {
namespace {

// The inputs of the remaining holiday whose change recomputes it. The
// actual daily hours and the activity kind are inputs but no triggers.
constexpr std::array<const char*, 12> kRemainingHolidayTriggers = {
    "ne_DovNarokHod",      "ne_DovPrevodHod", "ne_DovZustPredchRokyHod", "ne_DovZustat2020dny",
    "ne_DovCerpaniLonskeHod", "ne_DovCerpani2020dny", "ne_DenniUvaz", "ne_SkutUvazek",
    "ne_DovDodatkovaHod",  "ne_DovUpravaHod", "ne_DovKracAbsenceHod", "ne_DovCerpaniHod"};

}  // namespace

// Adds the two balance fields and the entitlement label to the third page and connects the inputs
// they depend on. Without that page it returns early: the balance pointers are not set here, which
// BitBtnPrepZustDovClick tests for, and none of the connections below are made.
void TF_Aktualizace_kmene::BuildRemainingHolidayGroup() {
  QWidget* page = findChild<QWidget*>(kEditorPageNames[2]);
  if (page == nullptr) return;
  auto* box = new QGroupBox(QString::fromUtf8(" Vypočtený zůstatek "), page);
  box->setObjectName("gb_VypoctenyZustatek");
  auto* form = new QFormLayout(box);
  auto make = [&](const char* name, const char* caption, const char* hint) {
    auto* edit = new QLineEdit(box);
    edit->setObjectName(name);
    // Read-only and without focus, so the field stays out of the tab order; its text comes from
    // BitBtnPrepZustDovClick.
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setToolTip(QString::fromUtf8(hint));
    // The text for "not known" stands until the first calculation, and comes back when a
    // calculation throws.
    edit->setText(QString::fromUtf8(kRemainingHolidayUnknown));
    form->addRow(new QLabel(QString::fromUtf8(caption), box), edit);
    return edit;
  };
  DFDNumEditZustatekHod = make("DFDNumEditZustatekHod", "Hodin", "zůstatek hodin dovolené");
  DFDNumEditZustatekDnu = make("DFDNumEditZustatekDnu", "Dnů *",
                               "zůstatek dnů dovolené při rovnoměrně rozvržené pracovní době");
  form->addRow(new QLabel(QString::fromUtf8("* při rovnoměrně rozvržené pracovní době"), box));
  // The page must already have a QVBoxLayout as its layout, because the cast does not check it.
  static_cast<QVBoxLayout*>(page->layout())->addWidget(box);
  auto* weeks = new QLabel(page);
  weeks->setObjectName("L_RocniNarokDov_dnu_tydnu");
  // A label that found no place in a layout would lie over the page's top left corner, so it is
  // hidden instead.
  if (!InsertBelow(findChild<QWidget*>("ne_RocniNarokDov"), weeks)) weeks->hide();
  if (auto* category = findChild<QComboBox*>("cb_KatProDov")) {
    // The activated signal comes from a choice by the user, not from a selection set by code, so
    // filling the combo does not start the recalculation and its possible message.
    connect(category, &QComboBox::activated, this, [this] {
      if (!opening_ && !session_.ReadOnlyMode && session_.EditedRecord() != nullptr) RecomputeHolidayEntitlement();
    });
  }
  if (auto* participation = findChild<QComboBox*>("cb_UcastNaNP")) {
    // Unlike activated, this signal also comes when code changes the selection, hence the guard
    // against the time of opening. The handler tests the record and the read-only mode itself; its
    // verdict is not needed here, as the message has already been shown.
    connect(participation, &QComboBox::currentIndexChanged, this, [this] {
      if (!opening_) (void)cb_UcastNaNP_Change();
    });
  }
  // The inputs recompute as they change, not only when left.
  for (const char* name : kRemainingHolidayTriggers) {
    auto* edit = findChild<QLineEdit*>(name);
    // The weekly hours first have to carry over into the daily hours, which FieldLeft does; a
    // balance computed at each keystroke would mix new weekly hours with old daily ones.
    if (edit == nullptr || QString(name) == "ne_SkutUvazek") continue;  // that one on leaving
    // Text set by code raises textChanged as well, so values written by a recalculation refresh
    // the balance the same way as typed ones.
    connect(edit, &QLineEdit::textChanged, this, [this, edit] {
      if (!opening_) RemainingHolidayOnChange(edit);
    });
  }
}

// Connects the length of practice to the choice of grade and the salary class to the work group.
// The hidden work group field is made here, so without the class combo there is none and
// cb_TarTridaChange has nothing to fill.
void TF_Aktualizace_kmene::ConnectTariffItems() {
  if (auto* practice = findChild<QLineEdit*>("ne_DelkaPraxe")) {
    connect(practice, &QLineEdit::textChanged, this, [this] {
      if (!opening_ && !session_.ReadOnlyMode && session_.EditedRecord() != nullptr) (void)ne_DelkaPraxeChange();
    });
  }
  auto* salary_class = findChild<QComboBox*>("cb_TarTrida");
  if (salary_class == nullptr) return;
  // The work group is kept beside the class, not shown.
  auto* group = new QLineEdit(salary_class->parentWidget());
  // The object name is the link to this field: cb_TarTridaChange looks it up by name, as no
  // pointer is kept.
  group->setObjectName("e_SkupinaPraci");
  group->setReadOnly(true);
  group->hide();
  connect(salary_class, &QComboBox::currentIndexChanged, this, [this] {
    if (!opening_ && session_.EditedRecord() != nullptr) cb_TarTridaChange();
  });
}

void TF_Aktualizace_kmene::cb_TarTridaChange() {
  auto* salary_class = dynamic_cast<ui::TDFDCmbBxEdit*>(Named("cb_TarTrida"));
  auto* group = findChild<QLineEdit*>("e_SkupinaPraci");
  params::TParam* param = params::CompanyParamsOrNull();
  if (salary_class == nullptr || group == nullptr || param == nullptr) return;
  // Marked before the work group is known, so the page counts as changed even when the class gives
  // no group.
  page_checks_.MarkPageChanged(0);
  // A class without a work group leaves the earlier text in the hidden field; it is not cleared.
  if (const auto work_group = WorkGroupOfClass(param->HasWageClassification(), salary_class->SelectedNumber()))
    group->setText(QString::number(*work_group));
}

// Lets the rule choose the tariff grade from the length of practice and locks or unlocks the grade
// combo to match. True means that a grade was selected and the rule reported it as changed; a mere
// unlock, a missing control or missing company parameters give false.
bool TF_Aktualizace_kmene::ne_DelkaPraxeChange() {
  auto* practice = dynamic_cast<ui::TDFDNumEdit*>(Named("ne_DelkaPraxe"));
  auto* grade = dynamic_cast<ui::TDFDCmbBxEdit*>(Named("cb_TarStupen"));
  params::TParam* param = params::CompanyParamsOrNull();
  if (practice == nullptr || grade == nullptr || param == nullptr) return false;
  // A combo missing from the form counts as number 0, so the rule still gets a complete set of
  // items.
  const auto combo = [this](const char* name) {
    auto* c = dynamic_cast<ui::TDFDCmbBxEdit*>(Named(name));
    return c != nullptr ? c->SelectedNumber() : 0;
  };
  const TTariffItems items{.classification = param->HasWageClassification(),
                           .salary_system = combo("cb_MzdSoust"),
                           .scale = combo("cb_StupnicePT"),
                           .grade = grade->SelectedNumber(),
                           .salary_class = combo("cb_TarTrida"),
                           .table_version = param->GetTariffTableVersion()};
  // The cast drops the fraction, so a practice of 4.9 enters the rule as 4.
  const TGradeFromPractice result = GradeFromPractice(items, static_cast<int>(practice->Value()));
  page_checks_.MarkPageChanged(0);
  using A = TGradeFromPractice::TAction;
  // Unlocking gives the grade back to the user, except in a read-only session, where it has to
  // stay locked.
  if (result.action == A::Unlock) SetControlReadOnly(grade, session_.ReadOnlyMode);
  if (result.action != A::Select) return false;
  grade->SelectByNumber(result.grade);
  if (result.lock) SetControlReadOnly(grade, true);
  return result.changed;
}

// Recomputes the balance if the sender is one of the trigger fields and ignores other controls.
// Null is accepted because callers pass the result of a lookup by name directly.
void TF_Aktualizace_kmene::RemainingHolidayOnChange(QWidget* sender) {
  if (sender == nullptr) return;
  for (const char* name : kRemainingHolidayTriggers) {
    if (sender->objectName() == QLatin1String(name)) {
      BitBtnPrepZustDovClick();
      return;
    }
  }
}

// Computes the remaining holiday from what the controls hold now, not from the record, so values
// not yet stored count too. The result goes into the two display fields and nothing is written to
// the record.
void TF_Aktualizace_kmene::BitBtnPrepZustDovClick() {
  if (DFDNumEditZustatekHod == nullptr || DFDNumEditZustatekDnu == nullptr) return;
  auto num = [this](const char* name) {
    auto* edit = dynamic_cast<ui::TDFDNumEdit*>(Named(name));
    // A field missing from the form enters the sum as zero.
    return edit != nullptr ? edit->Value() : 0.0;
  };
  auto* kind = dynamic_cast<ui::TDFDCmbBxEdit*>(Named("cb_DruhCinnosti"));
  try {
    const THolidayPageItems items{.entitlement = num("ne_DovNarokHod"),
                                  .previous_years = num("ne_DovZustPredchRokyHod"),
                                  .additional = num("ne_DovDodatkovaHod"),
                                  .adjustment = num("ne_DovUpravaHod"),
                                  .transfer = num("ne_DovPrevodHod"),
                                  .absence_reduction = num("ne_DovKracAbsenceHod"),
                                  .taken = num("ne_DovCerpaniHod"),
                                  .taken_previous = num("ne_DovCerpaniLonskeHod"),
                                  .balance2020_days = num("ne_DovZustat2020dny"),
                                  .taken2020_days = num("ne_DovCerpani2020dny"),
                                  .holiday_daily = num("ne_DenniUvaz"),
                                  .weekly_hours = num("ne_SkutUvazek"),
                                  .actual_daily = num("ne_SkutDenUvaz"),
                                  .activity_kind = kind != nullptr ? kind->SelectedNumber() : 0};
    DFDNumEditZustatekHod->setText(QString::fromStdString(RemainingHolidayHoursText(items)));
    DFDNumEditZustatekDnu->setText(QString::fromStdString(RemainingHolidayDaysText(items, core::DecimalSeparator())));
  } catch (const std::exception&) {
    // Both fields are reset, because the hours may already have been written when the text for the
    // days threw; otherwise new hours would stand beside an old number of days.
    DFDNumEditZustatekHod->setText(QString::fromUtf8(kRemainingHolidayUnknown));
    DFDNumEditZustatekDnu->setText(QString::fromUtf8(kRemainingHolidayUnknown));
  }
}

// Adjusts the reason of the insurance discount after a change of participation, then tests whether
// the discount can stand. False means refused, with the hours limit reported here; true is also
// the answer when there is nothing to judge: a missing control, no record, a read-only session or
// checks switched off.
bool TF_Aktualizace_kmene::cb_UcastNaNP_Change() {
  auto* participation = dynamic_cast<ui::TDFDCmbBxEdit*>(Named("cb_UcastNaNP"));
  auto* reason = dynamic_cast<ui::TDFDCmbBxEdit*>(Named("cb_DuvodSlevaPoj"));
  if (participation == nullptr || reason == nullptr || session_.EditedRecord() == nullptr || session_.ReadOnlyMode ||
      session_.ChecksOff) {
    return true;
  }
  auto date = [this](const char* name) {
    auto* edit = dynamic_cast<ui::TDFDDateEdit*>(Named(name));
    return edit != nullptr ? edit->AsDate() : core::EmptyDate();
  };
  const core::TYPOBDOBI period{static_cast<std::uint8_t>(processing_month_),
                              static_cast<std::uint16_t>(processing_year_)};
  const int taking_part = participation->SelectedNumber();
  const core::TYPDATUM birth = date("de_Narozen");
  // No change from the rule leaves the selected reason alone and shows no message.
  auto apply = [&](const std::optional<TDiscountReasonChange>& change) {
    if (!change) return;
    reason->SelectByCodeText(std::string(1, change->reason));
    core::InformOk("Info", change->line1 + "\r" + change->line2);
  };
  // The order matters: the second call reads the selected reason again, so it judges what the
  // first may just have set. The two rules also take different dates, de_Nastup here and
  // de_SkutVystup below.
  apply(DiscountReasonByAge55(taking_part, birth, period, date("de_Nastup"), reason->SelectedCodeChar()));
  apply(DiscountReasonByAge21(taking_part, birth, period, date("de_SkutVystup"), reason->SelectedCodeChar()));
  auto* weekly = dynamic_cast<ui::TDFDNumEdit*>(Named("ne_SkutUvazek"));
  // The reason is read once more, so the limit is tested against the final choice. A missing
  // weekly hours field counts as 0 hours.
  const auto refusal = DiscountHoursLimitMessage(reason->SelectedCodeChar(), weekly != nullptr ? weekly->Value() : 0);
  if (refusal) {
    core::InformOk("Chyba", *refusal);
    (void)FocusWithErrorFrame(participation);
    return false;
  }
  // The sense is turned round: a refusal by the employer's check becomes false for the caller.
  return !EmployerInsuranceDiscountRefused();
}

// Computes the entitlement on a copy of the record filled from the controls, then carries selected
// results back into the edited record and the fields on the form. The user's other unsaved entries
// therefore do not reach the record by this route, and a failure before the copying leaves the
// record and the fields as they were.
void TF_Aktualizace_kmene::RecomputeHolidayEntitlement() {
  namespace k = pel::master::kmen;
  pel::master::Type_Kmen_obj* record = session_.EditedRecord();
  if (record == nullptr) return;
  // Without the company's parameters there is nothing to compute with;
  // the editor stays usable.
  params::TParam* param = nullptr;
  try {
    param = &params::CompanyParams();
  } catch (const std::exception&) {
    return;
  }
  // Once the payroll is computed the entitlement must not move under it, so the user gets a
  // message and nothing is changed.
  if (param->IsStateOut()) {
    core::InformOk("Zvláštní situace",
                   "Mzdy jsou po výpočtu, ale došlo ke změně, která chce vyvolat přepočet dovolené v údajích\r"
                   "Kontaktujte prosím naši firmu");
    return;
  }
  // The computation reads the record: a copy takes what the controls hold.
  auto computed = pel::master::Type_Kmen_obj::CreateFromRecord(record->Image());
  if (!StoreControls(*computed, false)) return;
  // The calculation works on a separate image, which is put back into the copy so that its results
  // can be read by field below.
  pel::master::KmenImage image = computed->Image();
  if (!payrolldata::ComputeEmployeeHolidayEntitlement(1, image.rec, true, payrolldata::HolidayCompanyOf(*param))) return;
  computed->SetRecord(std::move(image), false);
  // The monthly hours are indexed from 1 to 12, with the month as the last argument. They go
  // straight into the record, as do the two entitlement values after them, which are not among the
  // fields refreshed below.
  for (int m = 1; m <= 12; ++m) record->m().set_i16(k::TYDENUVAZVMES, computed->m().i16(k::TYDENUVAZVMES, m), m);
  record->m().set_i16(k::DOVNAROKKATDOV7, computed->m().i16(k::DOVNAROKKATDOV7));
  record->m().set_i16(k::DOVNAROKZAKON, computed->m().i16(k::DOVNAROKZAKON));
  std::vector<QString> shown = {"ne_TPD", "ne_DovKracAbsenceHod", "ne_DovKracAbsenceHodVyp", "ne_RocniNarokDov",
                                "ne_DovNarokHod", "ne_DovDodatkovaHod"};
  // The month is padded to two digits: 3 gives ne_TydenUvazVMes_03.
  for (int m = 1; m <= 12; ++m) shown.push_back(QString("ne_TydenUvazVMes_%1").arg(m, 2, 10, QChar('0')));
  for (const QString& name : shown) {
    auto* edit = dynamic_cast<ui::TDFDNumEdit*>(Named(name));
    if (edit == nullptr || !edit->IsBound()) continue;
    (void)edit->SET_Value(*computed, false);
    // The computed value becomes the loaded one, so a later leaving of the field does not take it
    // for a change made by the user.
    edit->MarkValueShown();
  }
  ShowAnnualEntitlementWeeks();
  // Called once all the fields are written: signals raised during the loop saw a mixture of old
  // and new values, and a field whose text stayed the same raised none.
  RemainingHolidayOnChange(Named("ne_DovNarokHod"));
}

// Describes the annual entitlement in the label below it, reading the control and not the record;
// the recalculation therefore calls it after refreshing the fields.
void TF_Aktualizace_kmene::ShowAnnualEntitlementWeeks() {
  auto* label = qobject_cast<QLabel*>(Named("L_RocniNarokDov_dnu_tydnu"));
  auto* annual = dynamic_cast<ui::TDFDNumEdit*>(Named("ne_RocniNarokDov"));
  if (label == nullptr || annual == nullptr) return;
  label->setText(QString::fromStdString(AnnualEntitlementWeeksText(annual->AsInteger())));
}

// Recomputes the entitlement when the user leaves one of its inputs and the rule finds it due.
// True says that the recalculation was started, even if it then refused; false says that the
// control is no such input or that nothing was due.
bool TF_Aktualizace_kmene::HolidayInputLeft(QWidget* control) {
  if (control == nullptr || opening_ || session_.ReadOnlyMode || session_.EditedRecord() == nullptr) return false;
  const std::optional<THolidayTrigger> trigger = HolidayRecomputeTrigger(control->objectName().toStdString());
  if (!trigger) return false;
  // The field tested for a change is named by the trigger and need not be the one just left. It is
  // tried as a number, a date and a combo; a cast that does not fit gives null and counts as
  // unchanged.
  QWidget* watched = Named(QString::fromStdString(trigger->watched));
  auto* number = dynamic_cast<ui::TDFDNumEdit*>(watched);
  auto* date = dynamic_cast<ui::TDFDDateEdit*>(watched);
  auto* combo = dynamic_cast<ui::TDFDCmbBxEdit*>(watched);
  const bool changed = (number != nullptr && number->ValueChanged()) || (date != nullptr && date->DateChanged()) ||
                       (combo != nullptr && combo->IndexChanged());
  if (!HolidayRecomputeDue(*trigger, session_.ChecksOff || page_checks_.Modes.checks_off,
                           page_checks_.Modes.check_all, changed)) {
    return false;
  }
  RecomputeHolidayEntitlement();
  // Taken as loaded also when the computation refused (a computed month):
  // the message is not repeated at every leaving.
  if (number != nullptr) number->MarkValueShown();
  if (date != nullptr) date->MarkDateShown();
  if (combo != nullptr) combo->MarkIndexShown();
  return true;
}

// Gives the day from which the maternity days are counted, for example 1 May 2024 for month 5 of
// 2024. Without a value the two maternity methods below change nothing.
std::optional<core::TYPDATUM> TF_Aktualizace_kmene::ProcessedMonthFirstDay() const {
  // The annual processing (month 13) has no month to count the days from.
  if (processing_month_ < 1 || processing_month_ > 12 || processing_year_ <= 0) return std::nullopt;
  return core::PackDate(1, processing_month_, processing_year_);
}

// Carries a changed maternity balance into the end date; SyncMaternityBalanceFromEnd works the
// other way. The two keep the pair in step by marking values as shown, so that one change does not
// set off the next.
void TF_Aktualizace_kmene::SyncMaternityEndFromBalance() {
  auto* balance = dynamic_cast<ui::TDFDNumEdit*>(Named("ne_ZustatMatDov"));
  auto* end = dynamic_cast<ui::TDFDDateEdit*>(Named("de_MD_Do"));
  // The test for the first day also covers the dereference in the last statement.
  if (balance == nullptr || end == nullptr || !ProcessedMonthFirstDay() || !balance->ValueChanged()) return;
  core::InformOk("Info", "Změnili jste Zůstatek mateřské dovolené\rdo údaje Konec mateřské dovolené tuto změnu promítneme");
  balance->MarkValueShown();
  // The new end is left as not loaded: the page check then carries it back
  // into the balance, which it gives unchanged.
  end->SetAsDate(MaternityEndFromBalance(balance->AsInteger(), *ProcessedMonthFirstDay()));
}

// Carries a changed end of maternity leave into the balance, counted from the first day of the
// processed month. The change is measured against the date last marked as shown.
void TF_Aktualizace_kmene::SyncMaternityBalanceFromEnd() {
  auto* balance = dynamic_cast<ui::TDFDNumEdit*>(Named("ne_ZustatMatDov"));
  auto* end = dynamic_cast<ui::TDFDDateEdit*>(Named("de_MD_Do"));
  const std::optional<core::TYPDATUM> first_day = ProcessedMonthFirstDay();
  if (balance == nullptr || end == nullptr || !first_day) return;
  const core::TYPDATUM loaded = end->ShownDate();
  // No date counts as day 0: from none to a date (and back) is a change.
  const bool was = core::IsValidCalendarDate(loaded), is = core::IsValidCalendarDate(end->AsDate());
  // Nothing happens when both dates are missing or both are the same day. From 10 May to 12 May
  // the difference is 2, and from none to a date the two flags differ, so both cases go on.
  if (was == is && (!is || core::DaysFromTo(loaded, end->AsDate()) == 0)) return;
  const std::optional<int> days = MaternityBalanceFromEnd(end->AsDate(), *first_day);
  if (!days) {
    core::InformOk("Chyba",
                   "Změnili jste \"Konec mateřské dovolené\".\rNelze promítnout do údaje \"Zůstatek mateřské "
                   "dovolené\",\rprotože by byl záporný");
    // The loaded date comes back, so the end and the unchanged balance still agree and the next
    // leaving finds no change.
    end->SetAsDate(loaded);
    return;
  }
  core::InformOk("Info",
                 "Změnili jste \"Konec mateřské dovolené\"\rdo údaje \"Zůstatek mateřské dovolené\" tuto změnu promítneme");
  // Both fields are marked as shown. If the balance were left as changed, leaving it would push
  // the same value back into the end date with a second message.
  end->MarkDateShown();
  balance->SetAsInteger(*days);
  balance->MarkValueShown();
}

// Sends the field just left to the rule that follows from it, chosen by object name. The
// maternity, bankruptcy and leaving date branches return at once; everything after them concerns
// the weekly hours.
void TF_Aktualizace_kmene::FieldLeft(QWidget* control) {
  if (control == nullptr || opening_ || session_.EditedRecord() == nullptr || session_.ReadOnlyMode) return;
  const QString name = control->objectName();
  if (name == QLatin1String("ne_ZustatMatDov")) return SyncMaternityEndFromBalance();
  if (name == QLatin1String("de_MD_Do")) return SyncMaternityBalanceFromEnd();
  if (name == QLatin1String("ne_DluhBankrot")) return NotifyPersonalBankruptcy();
  // The two leaving dates share one branch: de_SkutPredVyst sets de_PredVyst, and de_SkutVystup
  // sets de_Vystup.
  const bool previous = name == QLatin1String("de_SkutPredVyst");
  if (previous || name == QLatin1String("de_SkutVystup")) {
    auto* actual = dynamic_cast<ui::TDFDDateEdit*>(control);
    auto* after = dynamic_cast<ui::TDFDDateEdit*>(Named(previous ? "de_PredVyst" : "de_Vystup"));
    if (actual == nullptr || after == nullptr) return;
    core::TYPDATUM end{};
    // A date text that is no date leaves the end as it was.
    if (!core::DotTextToDate(core::TrimSpaces(actual->text().toStdString()), true, end)) return;
    // An empty date is a valid entry and empties the paired field as well.
    if (core::IsEmptyDate(end)) {
      after->clear();
    } else {
      after->SetAsDate(LeavingDayAfter(end));
    }
    return;
  }
  if (name != QLatin1String("ne_SkutUvazek")) return;
  auto* weekly = dynamic_cast<ui::TDFDNumEdit*>(control);
  if (weekly == nullptr) return;
  auto combo = [this](const char* n) {
    auto* c = dynamic_cast<ui::TDFDCmbBxEdit*>(Named(n));
    return c != nullptr ? c->SelectedNumber() : 0;
  };
  auto* holiday_daily = dynamic_cast<ui::TDFDNumEdit*>(Named("ne_DenniUvaz"));
  auto* actual_daily = dynamic_cast<ui::TDFDNumEdit*>(Named("ne_SkutDenUvaz"));
  // Remembered now, because marking the value as shown further down would make the later test for
  // the schedule message find no change.
  const bool hours_changed = !session_.ChecksOff && weekly->ValueChanged();
  // Hours below a tenth are refused by the weekly-hours check: nothing follows from them.
  if (!session_.ChecksOff && weekly->ValueChanged() && weekly->Value() >= 0.1 && holiday_daily != nullptr &&
      actual_daily != nullptr) {
    const TDailyHoursInput in{.activity_kind = combo("cb_DruhCinnosti"),
                              .processing_category = combo("cb_KatZprac"),
                              .holiday_category = combo("cb_KatProDov"),
                              .weekly_hours = weekly->Value(),
                              .holiday_daily = holiday_daily->Value(),
                              .actual_daily = actual_daily->Value(),
                              .actual_daily_exempt = ActualDailyHoursExempt};
    // The rule may put questions to the user while it runs; an answer other than Yes counts as no.
    const TDailyHoursResult out = RecalcDailyHoursFromWeekly(in, [](const TDailyHoursQuestion& q) {
      return core::InformYesNo(q.caption, q.text, true) == core::mrYes;
    });
    // A field is written just when the rule changed its value, so an untouched one is not set
    // again.
    if (out.holiday_daily != in.holiday_daily) holiday_daily->SetValue(out.holiday_daily);
    if (out.actual_daily != in.actual_daily) actual_daily->SetValue(out.actual_daily);
    // The daily and monthly hours have to be in the controls before the entitlement is recomputed,
    // since that step reads the controls into its copy of the record.
    const auto month_hours =
        ProcessedMonthWeeklyHours(state_out_, combo("cb_PracStav"), processing_month_, in.activity_kind, in.weekly_hours);
    if (month_hours) {
      const QString mm = QString("%1").arg(processing_month_, 2, 10, QChar('0'));
      auto* month = dynamic_cast<ui::TDFDNumEdit*>(Named("ne_TydenUvazVMes_" + mm));
      if (month != nullptr && month->IsBound()) month->SetValue(*month_hours);
    }
    // The entitlement rests on the weekly hours of every month.
    RecomputeHolidayEntitlement();
    weekly->MarkValueShown();
  }
  // A schedule entered before may no longer fit the new hours: said once
  // per change.
  if (hours_changed && combo("cb_RozvrhPracDoby") != 0) {
    // Needed here too, because hours below a tenth skip the block above and would otherwise still
    // count as changed, repeating the message at the next leaving.
    weekly->MarkValueShown();
    core::InformOk("Info", "Překontrolujte prosím zaměstnanci rozvrh pracovní doby.\r"
                           "Zdá se, že jste změnili skutečný úvazek a zaměstnanec již rozvrh zadaný má");
  }
  // Runs at each leaving of the weekly hours, changed or not, as their textChanged signal is not
  // connected to the balance.
  RemainingHolidayOnChange(control);
}

}  // namespace pel::editors::master
