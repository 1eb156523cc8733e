// The working-time account of the page "Průměrné výdělky", the marks of the
// supplement and monthly-premium rows of the page "Mzdové údaje", and the
// month grid and the concurrent-employment lock of the page "Děti". What
// each state is the engine says (WorkingTimeAccount, SupplementFlags,
// ChildrenPageStates); here it reaches the controls.
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/dates/S_DATE.h"
#include "core/app/input_validators.h"
#include "core/dates/S_DATETEXT.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "editors/master/engine/ChildrenPageStates.h"
#include "editors/master/engine/EditorChecks.h"
#include "editors/master/engine/EditorFieldStates.h"
#include "editors/master/engine/SupplementFlags.h"
#include "editors/master/engine/WorkingTimeAccount.h"
#include "editors/master/form/U_Kmen1_6.h"
#include "master/kmen/MasterParams.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "params/users/installation_switches.h"
#include "ui/recordcontrols/DFDEdit.h"

namespace pel::editors::master {

namespace {

constexpr const char* kAccountGroup = "P_KontoPD";
constexpr const char* kContractHint = "Smlouva uzavřená po roku 2023 ";

int number_of(QWidget* w) {
  if (auto* combo = dynamic_cast<ui::TDFDCmbBxEdit*>(w)) return combo->SelectedNumber();
  if (auto* number = dynamic_cast<ui::TDFDNumEdit*>(w)) return static_cast<int>(number->AsInteger());
  return 0;
}

double value_of(QWidget* w) {
  auto* number = dynamic_cast<ui::TDFDNumEdit*>(w);
  return number != nullptr ? number->Value() : 0;
}

// A date as typed, also before its exit wrote it with leading zeros; a text
// that is no date counts as none.
core::TYPDATUM date_of(QWidget* w) {
  auto* date = dynamic_cast<ui::TDFDDateEdit*>(w);
  if (date == nullptr) return core::EmptyDate();
  // "D.M.RRRR" is a date as well; the silent record keeps the refusal unshown.
  std::string text = core::TrimSpaces(date->text().toStdString());
  core::TYPDATUM d{};
  if (!core::ValidateDateText(text, true, "", core::SilentCheckResult()) || !core::DotTextToDate(text, true, d)) {
    return core::EmptyDate();
  }
  return d;
}

// The company of the editor on the list of the working-time account, and
// the months of the account's span (P919).
bool account_company(int* span_months) {
  const auto p = pel::master::CurrentMasterParams();
  if (!p) return false;
  if (span_months != nullptr) *span_months = p->balancing_months;
  return params::IsClientIdSetA(core::IntToStrPadLeft("0", p->company_id, 8));
}

QCheckBox* make_mark(const QString& name, const QString& caption, QWidget* beside) {
  auto* mark = new QCheckBox(caption, beside->parentWidget());
  mark->setObjectName(name);
  return mark;
}

// A grid cell's row of its group form shown or hidden with its caption.
void show_row(QWidget* w, bool shown) {
  if (w == nullptr) return;
  auto* form = qobject_cast<QFormLayout*>(w->parentWidget() != nullptr ? w->parentWidget()->layout() : nullptr);
  if (form != nullptr && form->indexOf(w) >= 0) form->setRowVisible(w, shown);
  else w->setVisible(shown);
}

}  // namespace

void TF_Aktualizace_kmene::BuildAccountAndRowMarks() {
  // The account's group is the form's own hidden group; the companies of
  // the list have it shown.
  if (auto* group = findChild<QGroupBox*>(kAccountGroup)) {
    group->setTitle(QString::fromUtf8(" Konto prac. doby"));
    chb_JE_vKPD = new QCheckBox(QString::fromUtf8("Je v kontu pracovní doby"), group);
    chb_JE_vKPD->setObjectName("chb_JE_vKPD");
    chb_JE_vKPD->setEnabled(false);
    static_cast<QFormLayout*>(group->layout())->insertRow(0, QString(), chb_JE_vKPD);
    group->hide();
  }
  for (int row = 1; row <= kSupplementFlagRows; ++row) {
    QWidget* rate = findChild<QWidget*>("ne_PP_Sazba_" + QString::number(row));
    if (rate == nullptr) continue;
    QCheckBox* history = make_mark("chb_PP_DoPers_" + QString::number(row), QString::fromUtf8("Do historie"), rate);
    QCheckBox* contract =
        make_mark("chb_PP_SmlOd2024_" + QString::number(row), QString::fromUtf8("Sml. od 2024"), rate);
    (void)InsertBelow(rate, contract);
    (void)InsertBelow(rate, history);
    connect(history, &QCheckBox::clicked, this, [this, row] { chb_PP_DoPersClick(row); });
    connect(contract, &QCheckBox::clicked, this, [this, row] { chb_PP_SmlOd2024Click(row); });
  }
  for (int row = 1; row <= kMonthlyPremiumFlagRows; ++row) {
    QWidget* rate = findChild<QWidget*>("ne_PremCasSazba" + QString::number(row));
    if (rate == nullptr) continue;
    QCheckBox* contract =
        make_mark(QString("chb_PP_SmlOd2024_%1_Mes").arg(row), QString::fromUtf8("Sml. od 2024"), rate);
    contract->setToolTip(QString::fromUtf8(kContractHint));
    contract->setProperty("Tag", row);
    contract->hide();
    (void)InsertBelow(rate, contract);
    connect(contract, &QCheckBox::clicked, this, [this, row] { chb_PP_SmlOd2024MesClick(row); });
  }
  // The view buttons above the rows; the month columns are captioned.
  if (auto* children = findChild<QWidget*>("S_Deti")) {
    auto* layout = static_cast<QVBoxLayout*>(children->layout());
    auto* buttons = new QWidget(children);
    auto* line = new QHBoxLayout(buttons);
    line->setContentsMargins(0, 0, 0, 0);
    b_DetiPrehled = new QPushButton(QString::fromUtf8("Přehled"), buttons);
    b_DetiPrehled->setObjectName("b_DetiPrehled");
    b_DetiOpravy = new QPushButton(QString::fromUtf8("Opravy"), buttons);
    b_DetiOpravy->setObjectName("b_DetiOpravy");
    b_DetiOpravy->setEnabled(false);
    line->addWidget(b_DetiPrehled);
    line->addWidget(b_DetiOpravy);
    line->addStretch(1);
    layout->insertWidget(2, buttons);
    connect(b_DetiPrehled, &QPushButton::clicked, this, [this] { b_DetiPrehledClick(); });
    connect(b_DetiOpravy, &QPushButton::clicked, this, [this] { b_DetiOpravyClick(); });
  }
  for (int i = 1; i <= kChildGridRows; ++i) {
    for (int m = 1; m <= kChildGridMonths; ++m) {
      QWidget* cell = findChild<QWidget*>(QString("cb_MesVyseDanZvyh_%1_%2").arg(i).arg(m));
      auto* form = cell != nullptr ? qobject_cast<QFormLayout*>(cell->parentWidget()->layout()) : nullptr;
      if (QWidget* label = form != nullptr ? form->labelForField(cell) : nullptr)
        label->setObjectName(QString("L_MesVyseDanZvyh_%1_%2").arg(i).arg(m));
    }
    // The row's heading above its first month: month, order, ZTP/P mark.
    QWidget* first = findChild<QWidget*>(QString("cb_MesVyseDanZvyh_%1_1").arg(i));
    auto* form = first != nullptr ? qobject_cast<QFormLayout*>(first->parentWidget()->layout()) : nullptr;
    int at = -1;
    QFormLayout::ItemRole role{};
    if (form != nullptr) form->getWidgetPosition(first, &at, &role);
    if (at < 0) continue;
    QWidget* box = first->parentWidget();
    auto* month = new QLabel(QString::fromUtf8("Měsíc:"), box);
    month->setObjectName(QString("L_SlevaNaDeti_Mesic_%1").arg(i));
    auto* heads = new QWidget(box);
    auto* line = new QHBoxLayout(heads);
    line->setContentsMargins(0, 0, 0, 0);
    auto* order = new QLabel(QString::fromUtf8("Daň. zvýh.:"), heads);
    order->setObjectName(QString("L_VyseDanZvyh_%1").arg(i));
    auto* disability = new QLabel(QString::fromUtf8("ZTPP:"), heads);
    disability->setObjectName(QString("L_SlevaNaDeti_ZTPP_%1").arg(i));
    line->addWidget(order);
    line->addWidget(disability);
    line->addStretch(1);
    form->insertRow(at, month, heads);
    form->setRowVisible(heads, false);
  }
  // The category and the work status chosen refresh the account.
  if (auto* category = findChild<QComboBox*>("cb_KatZprac")) {
    connect(category, &QComboBox::activated, this, [this] {
      if (opening_ || session_.ReadOnlyMode) return;
      if (const auto s = AccountOnCategoryChange(AccountInput())) ApplyAccountStates(*s);
    });
  }
  if (auto* status = findChild<QComboBox*>("cb_PracStav")) {
    connect(status, &QComboBox::activated, this, [this] {
      if (opening_ || session_.ReadOnlyMode) return;
      if (const auto s = AccountOnWorkStatusChange(AccountInput(), number_of(Named("cb_KatZprac")))) ApplyAccountStates(*s);
    });
  }
  if (auto* concurrent = findChild<QComboBox*>("yn_Soubeh")) {
    connect(concurrent, &QComboBox::currentIndexChanged, this, [this] {
      if (!opening_) ApplyConcurrentEmploymentToChildren();
    });
  }
}

// ---- the working-time account ----

TWorkingTimeAccountInput TF_Aktualizace_kmene::AccountInput() {
  return {.company_in_list = account_company(nullptr),
          .state_out = state_out_,
          .work_status = number_of(Named("cb_PracStav")),
          .start = date_of(Named("de_Nastup")),
          .account_start = date_of(Named("de_KontoPD_Od")),
          .processed = core::TYPOBDOBI{static_cast<std::uint8_t>(opening_month_),
                                       static_cast<std::uint16_t>(processing_year_)},
          .fixed_wage = value_of(Named("ne_StalaMzdaMes")),
          .average = value_of(Named("ne_PrumKontoPD"))};
}

void TF_Aktualizace_kmene::ApplyAccountStates(const TWorkingTimeAccountStates& s) {
  if (QWidget* group = Named(kAccountGroup)) group->setVisible(s.group_shown);
  // A read-only opening keeps everything locked.
  if (session_.ReadOnlyMode) return;
  if (s.mark_enabled && chb_JE_vKPD != nullptr) chb_JE_vKPD->setEnabled(*s.mark_enabled);
  if (s.fixed_wage_read_only) SetControlReadOnly(Named("ne_StalaMzdaMes"), *s.fixed_wage_read_only);
  if (s.average_read_only) SetControlReadOnly(Named("ne_PrumKontoPD"), *s.average_read_only);
}

void TF_Aktualizace_kmene::RefreshWorkingTimeAccount() {
  // The mark belongs to no item: each opening starts without it.
  if (chb_JE_vKPD != nullptr) {
    chb_JE_vKPD->setChecked(false);
    chb_JE_vKPD->setEnabled(false);
  }
  ApplyAccountStates(master::RefreshWorkingTimeAccount(AccountInput()));
}

void TF_Aktualizace_kmene::AdjustHoursAccountOnLeave(QWidget* control) {
  if (control == nullptr || opening_ || session_.ReadOnlyMode) return;
  const std::string name = control->objectName().toStdString();
  const bool start = SharesStartDateExit(name);
  if (!start && name != "de_SkutVystup" && name != "de_Vystup") return;
  TAccountDatesInput in{.basic_page_changed = page_checks_.PageChanged[0],
                        .in_account = chb_JE_vKPD != nullptr && chb_JE_vKPD->isChecked(),
                        .start = date_of(Named("de_Nastup")),
                        .actual_end = date_of(Named("de_SkutVystup")),
                        .account_start = date_of(Named("de_KontoPD_Od")),
                        .account_end = date_of(Named("de_KontoPD_Do")),
                        .processed = core::TYPOBDOBI{static_cast<std::uint8_t>(opening_month_),
                                                     static_cast<std::uint16_t>(processing_year_)}};
  in.company_in_list = account_company(&in.span_months);
  const auto adjusted = start ? AdjustHoursAccountStart(in) : AdjustHoursAccountEnd(in);
  if (!adjusted) return;
  if (auto* target = dynamic_cast<ui::TDFDDateEdit*>(Named(start ? "de_KontoPD_Od" : "de_KontoPD_Do")))
    target->SetAsDate(*adjusted);
}

// ---- the supplement rows' marks ----

void TF_Aktualizace_kmene::LoadSupplementMarks(pel::master::Type_Kmen_obj& record) {
  const auto m = record.m();
  for (int row = 1; row <= kSupplementFlagRows; ++row) {
    if (auto* mark = qobject_cast<QCheckBox*>(Named("chb_PP_DoPers_" + QString::number(row))))
      mark->setChecked(SupplementFlagOf(m, TSupplementFlag::ToHistory, row));
    if (auto* mark = qobject_cast<QCheckBox*>(Named("chb_PP_SmlOd2024_" + QString::number(row))))
      mark->setChecked(SupplementFlagOf(m, TSupplementFlag::ContractFrom2024, row));
  }
  for (int row = 1; row <= kMonthlyPremiumFlagRows; ++row) {
    if (auto* mark = qobject_cast<QCheckBox*>(Named(QString("chb_PP_SmlOd2024_%1_Mes").arg(row))))
      mark->setChecked(MonthlyPremiumContractOf(m, row));
  }
  // The monthly premiums' contract marks belong to variant 64 alone.
  params::TParam* param = params::CompanyParamsOrNull();
  const bool variant64 = param != nullptr && param->GetCustomVariantCode() == 64;
  for (int row = 1; row <= kMonthlyPremiumFlagRows; ++row) {
    if (QWidget* mark = Named(QString("chb_PP_SmlOd2024_%1_Mes").arg(row))) show_row(mark, variant64);
  }
}

void TF_Aktualizace_kmene::StoreSupplementMarks(pel::master::Type_Kmen_obj& record) {
  auto m = record.m();
  for (int row = 1; row <= kSupplementFlagRows; ++row) {
    if (auto* mark = qobject_cast<QCheckBox*>(Named("chb_PP_DoPers_" + QString::number(row))))
      SetSupplementFlag(m, TSupplementFlag::ToHistory, row, mark->isChecked());
    if (auto* mark = qobject_cast<QCheckBox*>(Named("chb_PP_SmlOd2024_" + QString::number(row))))
      SetSupplementFlag(m, TSupplementFlag::ContractFrom2024, row, mark->isChecked());
  }
  for (int row = 1; row <= kMonthlyPremiumFlagRows; ++row) {
    if (auto* mark = qobject_cast<QCheckBox*>(Named(QString("chb_PP_SmlOd2024_%1_Mes").arg(row))))
      SetMonthlyPremiumContract(m, row, mark->isChecked());
  }
}

void TF_Aktualizace_kmene::SupplementMarkClicked(QCheckBox* mark, bool contract, int row, bool monthly) {
  if (mark == nullptr || opening_ || session_.ReadOnlyMode) return;
  const QString n = QString::number(row);
  TSupplementFlagRow r;
  r.wage_kind = number_of(Named((monthly ? "cb_PremCasKod_" : "cb_PP_Druh_") + n));
  r.rate_type = number_of(Named((monthly ? "cb_PremCasTypSazby" : "cb_PP_TypSaz_") + n));
  r.rate = value_of(Named((monthly ? "ne_PremCasSazba" : "ne_PP_Sazba_") + n));
  r.processing_category = number_of(Named("cb_KatZprac"));
  r.label = "Smlouva od 2024 řádek č." + std::to_string(row);
  const TSupplementFlagClick click = SupplementFlagClicked(
      contract ? TSupplementFlag::ContractFrom2024 : TSupplementFlag::ToHistory, mark->isChecked(), r);
  if (mark->isChecked() && !click.keep_set) mark->setChecked(false);
  if (click.page_changed) page_checks_.MarkPageChanged(1);
}

void TF_Aktualizace_kmene::chb_PP_DoPersClick(int row) {
  SupplementMarkClicked(qobject_cast<QCheckBox*>(Named("chb_PP_DoPers_" + QString::number(row))), false, row, false);
}

void TF_Aktualizace_kmene::chb_PP_SmlOd2024Click(int row) {
  SupplementMarkClicked(qobject_cast<QCheckBox*>(Named("chb_PP_SmlOd2024_" + QString::number(row))), true, row,
                        false);
}

void TF_Aktualizace_kmene::chb_PP_SmlOd2024MesClick(int row) {
  auto* mark = qobject_cast<QCheckBox*>(Named(QString("chb_PP_SmlOd2024_%1_Mes").arg(row)));
  // The marks act only where the company shows them.
  if (mark == nullptr || !mark->isVisible()) return;
  // The row is the mark's tag, also while the tag carries the read-only mark.
  SupplementMarkClicked(mark, true, UnmarkReadOnlyTag(mark->property("Tag").toInt()), true);
}

// ---- the children page ----

bool TF_Aktualizace_kmene::ChildrenLockedForConcurrent() {
  auto* concurrent = dynamic_cast<ui::TDFDYesNoEdit*>(Named("yn_Soubeh"));
  pel::master::TExtObjectListKmen* list = session_.MasterList();
  return !session_.ReadOnlyMode && concurrent != nullptr && concurrent->IsYes() &&
         !(list != nullptr && list->SourceKind == 4);
}

void TF_Aktualizace_kmene::ShowChildMonthColumns(TChildGridView view) {
  child_view_ = view;
  const int status = number_of(Named("cb_PracStav"));
  const auto columns = ChildMonthColumns(view, status, number_of(Named("cb_UplatneniSlevy")), opening_month_,
                                         session_.ReadOnlyMode);
  // The children of a concurrent employment stay locked in every view.
  const bool locked = ChildrenLockedForConcurrent();
  const bool headed = view != TChildGridView::Basic;
  for (int i = 1; i <= kChildGridRows; ++i) {
    if (QWidget* order = Named(QString("L_VyseDanZvyh_%1").arg(i))) show_row(order->parentWidget(), headed);
    for (const char* head : {"L_VyseDanZvyh_%1", "L_SlevaNaDeti_Mesic_%1", "L_SlevaNaDeti_ZTPP_%1"}) {
      if (QWidget* label = Named(QString(head).arg(i))) label->setVisible(headed);
    }
    for (int m = 1; m <= kChildGridMonths; ++m) {
      const TChildMonthColumn& c = columns[static_cast<std::size_t>(m)];
      QWidget* order = Named(QString("cb_MesVyseDanZvyh_%1_%2").arg(i).arg(m));
      QWidget* disability = Named(QString("yn_SlevaNaDeti_ZTPP_%1_%2").arg(i).arg(m));
      if (auto* caption = qobject_cast<QLabel*>(Named(QString("L_MesVyseDanZvyh_%1_%2").arg(i).arg(m))))
        caption->setText(QString::fromStdString(ChildMonthCaption(m, processing_year_)));
      show_row(order, c.shown);
      show_row(disability, c.shown);
      if (!c.editable || locked) continue;
      SetControlReadOnly(order, !*c.editable);
      SetControlReadOnly(disability, !*c.editable);
    }
  }
  const char* corrections_caption = status == 10 ? "Úprava" : "Opravy";
  if (b_DetiPrehled != nullptr)
    b_DetiPrehled->setText(QString::fromUtf8(view == TChildGridView::Basic ? "Přehled" : "Základ"));
  if (b_DetiOpravy != nullptr) {
    b_DetiOpravy->setText(QString::fromUtf8(view == TChildGridView::Corrections ? "Přehled" : corrections_caption));
    b_DetiOpravy->setEnabled(view != TChildGridView::Basic && !session_.ReadOnlyMode && !locked);
  }
}

// Corrections typed into the grid are judged before their view is left; a
// refusal keeps the view, its captions and its cells as they are.
void TF_Aktualizace_kmene::b_DetiPrehledClick() {
  if (child_view_ == TChildGridView::Basic) {
    ShowChildMonthColumns(TChildGridView::Overview);
    return;
  }
  if (child_view_ == TChildGridView::Corrections && !ChildDiscountMonthsPass()) return;
  ShowChildMonthColumns(TChildGridView::Basic);
}

void TF_Aktualizace_kmene::b_DetiOpravyClick() {
  if (child_view_ == TChildGridView::Basic) return;
  if (child_view_ == TChildGridView::Overview) {
    ShowChildMonthColumns(TChildGridView::Corrections);
    return;
  }
  if (!ChildDiscountMonthsPass()) return;
  ShowChildMonthColumns(TChildGridView::Overview);
}

void TF_Aktualizace_kmene::ApplyConcurrentEmploymentToChildren() {
  pel::master::TExtObjectListKmen* list = session_.MasterList();
  auto* concurrent = dynamic_cast<ui::TDFDYesNoEdit*>(Named("yn_Soubeh"));
  const bool is_concurrent = concurrent != nullptr && concurrent->IsYes();
  for (const TChildrenPageControl& c :
       ChildrenPageForConcurrent(is_concurrent, session_.ReadOnlyMode, list != nullptr && list->SourceKind == 4)) {
    QWidget* w = Named(QString::fromStdString(c.name));
    if (w == nullptr) continue;
    if (!session_.ReadOnlyMode) SetControlReadOnly(w, c.read_only);
    if (c.enabled) w->setEnabled(*c.enabled);
  }
  // The grid keeps its view: what the view locks stays locked.
  ShowChildMonthColumns(child_view_);
}

}  // namespace pel::editors::master
