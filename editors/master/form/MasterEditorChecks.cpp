// The checks of the editor's window: a field left runs its check, a page
// left its page check, a save in check-all mode the check of every page;
// a refusal puts the user back on the refused field with the red frame.
// What is checked is the engine's (EditorChecks).
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/inform/F_Inform.h"
#include "editors/master/engine/DerivedValues.h"
#include "editors/master/engine/EditorBindings.h"
#include "editors/master/engine/EditorChecks.h"
#include "editors/master/form/U_Kmen1_6.h"
#include "payrolldata/masterrules/master_file_checks.h"
#include "payrolldata/masterrules/master_file_rules.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/KmenItems.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/banks/BankSettings.h"
#include "platform/files/shared_file.h"
#include "ui/recordcontrols/DFDEdit.h"

namespace pel::editors::master {
namespace {

// The controls of the window as the checks read them.
class FormControls : public TCheckedControls {
 public:
  explicit FormControls(std::function<QWidget*(std::string_view)> named) : named_(std::move(named)) {}
  int Number(std::string_view name) const override {
    QWidget* w = named_(name);
    // "Ano" and "Ne" carry no number of their own.
    if (auto* yes_no = dynamic_cast<ui::TDFDYesNoEdit*>(w)) return yes_no->IsYes() ? 1 : 0;
    if (auto* combo = dynamic_cast<ui::TDFDCmbBxEdit*>(w)) return combo->SelectedNumber();
    if (auto* mark = qobject_cast<QCheckBox*>(w)) return mark->isChecked() ? 1 : 0;
    return static_cast<int>(Real(name));
  }
  double Real(std::string_view name) const override {
    if (auto* num = dynamic_cast<ui::TDFDNumEdit*>(named_(name))) return num->Value();
    return 0;
  }
  std::string Text(std::string_view name) const override {
    QWidget* w = named_(name);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text().toStdString();
    if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->currentText().toStdString();
    // A view button's caption is the view it stands in.
    if (auto* button = qobject_cast<QPushButton*>(w)) return button->text().toStdString();
    return {};
  }
  char CodeChar(std::string_view name) const override {
    if (auto* combo = dynamic_cast<ui::TDFDCmbBxEdit*>(named_(name))) return combo->SelectedCodeChar();
    return TCheckedControls::CodeChar(name);
  }
  core::TYPDATUM Date(std::string_view name) const override {
    if (auto* date = dynamic_cast<ui::TDFDDateEdit*>(named_(name))) return date->AsDate();
    return core::EmptyDate();
  }
  std::string Label(std::string_view name) const override {
    QWidget* w = named_(name);
    return w != nullptr ? w->toolTip().toStdString() : std::string{};
  }
  bool ReadOnly(std::string_view name) const override {
    QWidget* w = named_(name);
    if (w == nullptr) return false;
    if (!w->isEnabled()) return true;
    auto* edit = qobject_cast<QLineEdit*>(w);
    return edit != nullptr && edit->isReadOnly();
  }

 private:
  std::function<QWidget*(std::string_view)> named_;
};

}  // namespace

void TF_Aktualizace_kmene::TrackPageChanges() {
  for (QWidget* w : bound_) {
    int page = -1;
    for (QWidget* p = w->parentWidget(); p != nullptr && page < 0; p = p->parentWidget()) {
      for (int i = 0; i < kEditorPageCount; ++i) {
        if (p->objectName() == QLatin1String(kEditorPageNames[i])) page = i;
      }
    }
    if (page < 0) continue;
    auto mark = [this, page] {
      if (!opening_) page_checks_.MarkPageChanged(page);
    };
    if (auto* edit = qobject_cast<QLineEdit*>(w)) connect(edit, &QLineEdit::textEdited, this, mark);
    if (auto* combo = qobject_cast<QComboBox*>(w)) connect(combo, &QComboBox::activated, this, mark);
  }
  PageControl1->tabBar()->installEventFilter(this);
  PageControl1->installEventFilter(this);
}

void TF_Aktualizace_kmene::ResetPageChecks() {
  page_checks_.Reset();
  pel::master::Type_Kmen_obj* record = session_.EditedRecord();
  page_checks_.Modes = {.checks_off = session_.ChecksOff,
                        .check_all = false,
                        .read_only = session_.ReadOnlyMode,
                        .has_wage_months = record != nullptr && record->MPPNM() != 0};
  if (record != nullptr) {
    // Judged as the record was loaded, whatever the controls show now.
    auto stored = [record](int code) { return static_cast<std::uint8_t>(std::clamp(record->ItemIntegerByCode(code, 0), 0, 255)); };
    page_checks_.Modes.stored_exit_set = stored(50);
    page_checks_.Modes.stored_activity = stored(428);
    page_checks_.Modes.stored_specification = stored(429);
  }
  master_relations_.reset();
  if (pel::master::TExtObjectListKmen* list = session_.MasterList(); list != nullptr) {
    std::vector<payrolldata::RelationItems> relations;
    relations.reserve(static_cast<std::size_t>(list->Count()));
    for (int i = 0; i < list->Count(); ++i)
      relations.push_back(payrolldata::RelationItemsOf(*list->ItemAs<pel::master::Type_Kmen_obj>(i)));
    master_relations_ = std::make_unique<payrolldata::TMasterRelations>(std::move(relations));
  }
  page_checks_.Modes.master_list = master_relations_.get();
  page_checks_.Modes.activation_check = activation_check_;
  // The working-state check of an activation gives the first period of the
  // assessment base: into the record, and the base rows follow it.
  page_checks_.Modes.write_first_base_period = [this](core::TYPOBDOBI first) {
    pel::master::Type_Kmen_obj* edited = session_.EditedRecord();
    if (edited == nullptr) return;
    edited->m().set_u8(pel::master::kmen_items::SicknessBaseFirstMonth, first.MES);
    edited->m().set_u16(pel::master::kmen_items::SicknessBaseFirstYear, first.ROK);
    SetSicknessBasePeriods();
  };
  std::string unit;
  double sick_days_type = 0;
  // The company's parameters are read by the time an employee is opened;
  // without them the days are counted in days.
  if (params::TParam* company = params::CompanyParamsOrNull();
      company != nullptr && company->GetItemByKey("P902", unit, sick_days_type)) {
    page_checks_.Modes.sick_days_type = static_cast<int>(sick_days_type);
  }

}

std::vector<TDefaultValue> TF_Aktualizace_kmene::RegisterDefaultsOfControls(const TRegisterSettings& settings,
                                                                            bool main_ended) {
  const FormControls controls([this](std::string_view n) { return Named(QString::fromUtf8(n.data(), static_cast<int>(n.size()))); });
  return RegisterDefaults(controls, settings, main_ended);
}

bool TF_Aktualizace_kmene::Refused(const TCheckVerdict& verdict) {
  // What a check corrected itself is selected, and saved with the record.
  for (const auto& [name, number] : verdict.selections) {
    if (auto* combo = dynamic_cast<ui::TDFDCmbBxEdit*>(Named(QString::fromStdString(name)))) {
      combo->SelectByNumber(number);
    }
  }
  // An order-99 row the check gave kind 22 is paid through the bank module's
  // default bank, when the company set one. A company that never opened the
  // bank module's settings has none, and nothing is made for it here.
  constexpr std::string_view kKindPrefix = "cb_SR_Druh_";
  for (const auto& [name, number] : verdict.selections) {
    if (number != 22 || name.rfind(kKindPrefix, 0) != 0) continue;
    const base::TParamSpust_obj* start = base::StartParamsOrNull();
    std::error_code ec;
    if (start == nullptr || !std::filesystem::is_regular_file(platform::resolve_path_case(start->GetBanksTablePath()), ec))
      break;
    std::uint8_t default_bank = 0, accounting_output = 0;
    if (!payrolldata::ReadBankDefaults(default_bank, accounting_output) || default_bank == 0) break;
    const std::string output = "cb_SR_Zapis_" + name.substr(kKindPrefix.size());
    if (auto* combo = dynamic_cast<ui::TDFDCmbBxEdit*>(Named(QString::fromStdString(output)))) {
      combo->SelectByNumber(default_bank);
    }
  }
  for (const auto& [name, value] : verdict.values) {
    if (auto* edit = dynamic_cast<ui::TDFDNumEdit*>(Named(QString::fromStdString(name)))) edit->SetValue(value);
  }
  if (!verdict.selections.empty() || !verdict.values.empty()) session_.AutoRepaired = session_.SaveWithoutAsking = true;
  for (const auto& [name, text] : verdict.follow_ups) {
    QWidget* w = Named(QString::fromStdString(name));
    if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->setText(QString::fromStdString(text));
    // The main employment's picker cleared to no main employment.
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
      combo->setCurrentText(QString::fromStdString(text));
      session_.AutoRepaired = session_.SaveWithoutAsking = true;
    }
  }
  if (!verdict.focus.empty()) {
    QWidget* target = Named(QString::fromStdString(verdict.focus));
    if (verdict.passes) {
      checking_ = true;
      ShowPageOf(target);
      (void)FocusWithErrorFrame(target);
      checking_ = false;
    } else {
      ShowRefusedField(target);
    }
  }
  return !verdict.passes;
}

void TF_Aktualizace_kmene::ShowPageOf(QWidget* control) {
  // A refusal over a field of another page shows that page: the clerk is
  // kept off every other page until the field is right, so a field she
  // could not see would leave her no way out but the keyboard.
  if (control == nullptr) return;
  for (int page = 0; page < PageControl1->count(); ++page) {
    if (page != PageControl1->currentIndex() && PageControl1->widget(page)->isAncestorOf(control)) {
      PageControl1->setCurrentIndex(page);
      QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
      break;
    }
  }
}

void TF_Aktualizace_kmene::ShowRefusedField(QWidget* control) {
  checking_ = true;
  ShowPageOf(control);
  (void)FocusWithErrorFrame(control);
  checking_ = false;
  RememberRefusal(control);
}

bool TF_Aktualizace_kmene::EmployerInsuranceDiscountRefused() {
  const FormControls controls([this](std::string_view n) { return Named(QString::fromUtf8(n.data(), static_cast<int>(n.size()))); });
  return Refused(ValidEmployerInsuranceDiscount(controls, page_checks_.Modes));
}

bool TF_Aktualizace_kmene::ValidPersonalNumberChange() {
  auto* number = dynamic_cast<ui::TDFDNumEdit*>(Named("ne_OsCis"));
  auto* previous = dynamic_cast<ui::TDFDNumEdit*>(Named("ne_PuvOsCis"));
  pel::master::Type_Kmen_obj* record = session_.EditedRecord();
  pel::master::TExtObjectListKmen* list = session_.MasterList();
  if (number == nullptr || record == nullptr || list == nullptr) return true;
  // The record keeps the number it was opened with until a change is
  // confirmed: a new number is stored in the master file at once.
  const std::int32_t old = record->PersonalNumber();
  const auto typed = static_cast<std::int32_t>(number->Value());
  if (typed == old) return true;
  if (payrolldata::ChangePersonalNumber(*list, *record, old, number->toolTip().toStdString(), typed,
                                        core::EditorCheckResult())) {
    if (previous != nullptr) previous->SetValue(old);
    return true;
  }
  number->SetValue(old);
  if (previous != nullptr) previous->SetValue(record->m().i32(pel::master::kmen::PUVOSCIS));
  ShowRefusedField(number);
  return false;
}

bool TF_Aktualizace_kmene::FieldCheckOnExit(QWidget* control) {
  if (control == nullptr || checking_ || opening_ || session_.EditedRecord() == nullptr || session_.ReadOnlyMode) {
    return true;
  }
  // A number field holding no number is refused as a date field holding
  // no date is: before any check reads a number from it.
  if (NumberTextRefused(control)) return false;
  if (control->objectName() == QLatin1String("ne_OsCis")) return ValidPersonalNumberChange();
  const FormControls controls([this](std::string_view n) { return Named(QString::fromUtf8(n.data(), static_cast<int>(n.size()))); });
  const std::string name = control->objectName().toStdString();
  const TCheckVerdict verdict = CheckFieldOnExit(name, controls, page_checks_.Modes);
  if (verdict.rewritten_text) {
    if (auto* date = dynamic_cast<ui::TDFDDateEdit*>(control)) {
      // The rewrite of the typed date is no change of the page.
      const QSignalBlocker quiet(date);
      if (!verdict.rewritten_text->empty()) date->setText(QString::fromStdString(*verdict.rewritten_text));
    }
  }
  return !Refused(verdict);
}

void TF_Aktualizace_kmene::ActivityChanged(const std::string& control) {
  if (opening_ || checking_ || session_.ReadOnlyMode || session_.EditedRecord() == nullptr) return;
  const FormControls controls([this](std::string_view n) { return Named(QString::fromUtf8(n.data(), static_cast<int>(n.size()))); });
  (void)Refused(CheckActivityChange(control, controls, page_checks_.Modes, loaded_activity_));
}

bool TF_Aktualizace_kmene::CheckShownPage() {
  if (session_.EditedRecord() == nullptr) return true;
  const FormControls controls([this](std::string_view n) { return Named(QString::fromUtf8(n.data(), static_cast<int>(n.size()))); });
  QWidget* focused = QApplication::focusWidget();
  const std::string focused_name = focused != nullptr ? focused->objectName().toStdString() : std::string{};
  const int page = PageControl1->currentIndex();
  constexpr int kDeductionPage = 5;
  if (page == kDeductionPage && focused_name == "ne_DluhBankrot") NotifyPersonalBankruptcy();
  if (Refused(page_checks_.CheckActivePage(page, focused_name, controls))) return false;
  HolidayOnPageCheck(page, focused);
  // The holiday page ends by keeping the maternity balance and its end in step.
  constexpr int kHolidayPage = 2;
  if (page == kHolidayPage && !session_.ReadOnlyMode) {
    SyncMaternityEndFromBalance();
    SyncMaternityBalanceFromEnd();
  }
  return true;
}

bool TF_Aktualizace_kmene::ChildDiscountMonthsPass() {
  const FormControls controls([this](std::string_view n) { return Named(QString::fromUtf8(n.data(), static_cast<int>(n.size()))); });
  return !Refused(ValidChildDiscountMonths(controls, page_checks_.Modes));
}

bool TF_Aktualizace_kmene::CheckAllPages() {
  if (session_.EditedRecord() == nullptr || session_.ReadOnlyMode) return true;
  const FormControls controls([this](std::string_view n) { return Named(QString::fromUtf8(n.data(), static_cast<int>(n.size()))); });
  // Each page is shown while it is checked; what the clerk clicks or types
  // meanwhile waits for the save's end instead of landing on a page the
  // check is about to leave.
  if (Refused(page_checks_.CheckAllPages(controls, [this](int page) {
        PageControl1->setCurrentIndex(page);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
      }))) {
    return false;
  }
  // In check-all mode every holiday input counts as changed.
  if (session_.EditedRecord() != nullptr) RecomputeHolidayEntitlement();
  return true;
}

void TF_Aktualizace_kmene::HolidayOnPageCheck(int page, QWidget* focused) {
  if (!page_checks_.RecordChanged || session_.ReadOnlyMode) return;
  if (page_checks_.Modes.check_all) {
    // Every input of the page counts: one recomputation covers them all.
    if (page == 0) (void)HolidayInputLeft(Named("cb_KatZprac"));
    if (page == 2) (void)HolidayInputLeft(Named("cb_KatProDov"));
    return;
  }
  if (focused == nullptr) return;
  const std::optional<THolidayTrigger> trigger = HolidayRecomputeTrigger(focused->objectName().toStdString());
  if (trigger && trigger->page == page) (void)HolidayInputLeft(focused);
}

bool TF_Aktualizace_kmene::PageLeftByClick(QEvent* event) {
  if (event->type() != QEvent::MouseButtonPress) return false;
  const int target = PageControl1->tabBar()->tabAt(static_cast<QMouseEvent*>(event)->position().toPoint());
  if (target < 0 || target == PageControl1->currentIndex()) return false;
  // A refused page keeps the user on it.
  return !CheckShownPage();
}

bool TF_Aktualizace_kmene::PageLeftByKey(QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  if (!key->modifiers().testFlag(Qt::ControlModifier)) return false;
  switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      return !CheckShownPage();
    default:
      return false;
  }
}

}  // namespace pel::editors::master
