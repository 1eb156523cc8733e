/*
 * Two modal Qt dialogs show one certificate record read-only and, once editing is started, let the
 * user change it and write it through the certificate list. The shared base class builds and fills
 * the common fields; each derived constructor builds its widgets, loads them while loading_ is set
 * and then locks them. StartEditing clears view_mode_ and unlocks the common part, then the
 * derived one. User edits pass through MarkChanged, which enables saving; a save checks the end
 * date, copies the widgets into the record and restores the old record when the write fails. A
 * recomputed average waits in the base class until StoreOwn puts it into the record.
 */
#include "reports/leavercertforms/F_14PotUP.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>
#include <cstdio>

#include "core/inform/F_Inform.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/certificates/leaver_certificates.h"
#include "reports/cash/AmountInWords.h"

namespace pel::reports::leavercertforms {

namespace pd = payrolldata;

namespace {

// The notes on the right give the same colours in blue-green-red byte order, so $00E1FFFF turns
// into red FF, green FF, blue E1 here.
constexpr const char* kEditableStyle = "background-color: #FFFFE1";  // $00E1FFFF
constexpr const char* kReadOnlyStyle = "background-color: #F2FCFF";  // $00FFFCF2

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// Changes the read-only flag and the background only. A field disabled with setEnabled(false)
// stays disabled, so such a field needs both calls when it is unlocked.
void SetEditable(QLineEdit* e, bool editable) {
  e->setReadOnly(!editable);
  e->setStyleSheet(editable ? kEditableStyle : kReadOnlyStyle);
}

// Puts the caption in column 0 and the field in column 1 of the row. The parent widget owns both,
// so the returned pointer must not be deleted.
QLineEdit* Edit(QWidget* parent, QGridLayout* grid, int row, const char* name, const char* caption,
                bool read_only = true) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  grid->addWidget(new QLabel(QString::fromUtf8(caption), parent), row, 0);
  grid->addWidget(e, row, 1);
  SetEditable(e, !read_only);
  return e;
}

// The result of GetItem is dropped, so callers cannot tell a missing item from one with an empty
// text.
std::string ItemText(pd::Type_PotUP_obj& r, int code) {
  double value = 0;
  std::string text;
  (void)r.GetItem({}, code, value, text, 0);
  return text;
}

// Strips blanks, dots and zeros and looks at what is left: "  .  ." and "00.00.0000" count as
// empty, while "01.01.2000" leaves "112" and does not.
bool IsEmptyDateText(const QString& text) {
  QString t = text;
  t.remove(' ').remove('.').remove('0');
  return t.isEmpty();
}

}  // namespace

// An empty date becomes the blank mask, which DateOfEditText reads back as an empty date, so
// loading and storing an untouched empty field changes nothing.
std::string DateEditText(core::TYPDATUM d) {
  if (core::IsEmptyDate(d)) return "  .  .";
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02u.%02u.%04u", unsigned{d.DEN}, unsigned{d.MES}, unsigned{d.ROK});
  return buf;
}

// Returns an empty date for text that does not parse, so callers test with IsEmptyDate and need no
// error path. Leading zeros are optional: "1.2.2024" reads as 1 February 2024, while "29.02.2023"
// gives an empty date.
core::TYPDATUM DateOfEditText(const std::string& text) {
  unsigned day = 0, month = 0, year = 0;
  char tail = 0;
  // The %c must find nothing. "31.12.2023" gives three conversions and passes; "31.12.2023x" gives
  // four and is refused.
  if (std::sscanf(text.c_str(), "%2u.%2u.%4u%c", &day, &month, &year, &tail) != 3) return {};
  // The month is tested first, so the short-circuit keeps DaysInMonthOfYear from being asked about
  // a month outside 1 to 12. A two-digit year such as 24 fails the 1900 limit.
  if (month < 1 || month > 12 || year < 1900 || day < 1 ||
      static_cast<int>(day) > core::DaysInMonthOfYear(static_cast<int>(year), static_cast<int>(month)))
    return {};
  return {static_cast<std::uint8_t>(day), static_cast<std::uint8_t>(month), static_cast<std::uint16_t>(year)};
}

// ---- the shared part --------------------------------------------------------------------------

CertificateFormBase::CertificateFormBase(QWidget* owner, bool edit_allowed, pd::Type_PotUP_obj& record,
                                         pd::TExtObjectListPotUP& list, CertificateFormFacts facts,
                                         const char* caption)
    : QDialog(owner), record_(record), list_(list), facts_(std::move(facts)) {
  setWindowTitle(QString::fromUtf8(caption));
  setModal(true);
  auto* menu = new QMenuBar(this);
  save_ = menu->addAction(QString::fromUtf8("Uložit"));
  save_->setObjectName("mi_Ulozit");
  edit_ = menu->addAction(QString::fromUtf8("Editovat"));
  edit_->setObjectName("mi_Editovat");
  close_ = menu->addAction(QString::fromUtf8("Zavřít"));
  close_->setObjectName("mi_Zavrit");
  menu->addAction(QString::fromUtf8("Verze"))->setObjectName("mi_Verze");
  // This enabled state also serves as a flag: StartEditing does nothing when the action is
  // disabled, and the picture form's wheel handling reads it too. With edit_allowed false the form
  // therefore stays in view mode.
  edit_->setEnabled(edit_allowed);
  connect(save_, &QAction::triggered, this, [this] { (void)SaveCertificateForm(); });
  connect(edit_, &QAction::triggered, this, [this] { StartEditing(); });
  connect(close_, &QAction::triggered, this, [this] { close(); });
  // Has to exist before the derived constructors run on, as they add their bodies through
  // layout().
  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(menu);
}

// Creates and connects the common widgets, so it must run before LoadCommon, which writes to them.
// The handlers are already connected during loading and rely on loading_ and view_mode_ to stay
// quiet.
void CertificateFormBase::BuildCommon(QWidget* panel) {
  auto* grid = new QGridLayout(panel);
  int row = 0;
  e_Pan = Edit(panel, grid, row++, "e_Pan", "Pan(í)");
  e_Narozen = Edit(panel, grid, row++, "e_Narozen", "Narozen(a)");
  e_Bytem = Edit(panel, grid, row++, "e_Bytem", "Bytem");
  e_ZamestnanOd = Edit(panel, grid, row++, "e_ZamestnanOd", "Zaměstnán od");
  de_ZamestnanDo = Edit(panel, grid, row++, "de_ZamestnanDo", "Zaměstnán do");
  // Stays hidden until StartCommonEditing finds the end date locked, and then explains why.
  end_date_label_ = new QLabel(QString::fromUtf8(kEndDateLockedText), panel);
  end_date_label_->setObjectName("l_ZamestnanDoNelze");
  end_date_label_->hide();
  grid->addWidget(end_date_label_, row++, 1);
  chb_JeDobouDuchPoj = new QCheckBox(QString::fromUtf8("zaškrtněte je-li důchodově pojištěn"), panel);
  chb_JeDobouDuchPoj->setObjectName("chb_JeDobouDuchPoj");
  grid->addWidget(chb_JeDobouDuchPoj, row++, 1);
  for (int n = 0; n < 4; ++n) {
    const std::string from = "de_DuchPoj_" + std::to_string(n + 1) + "_Od";
    const std::string to = "de_DuchPoj_" + std::to_string(n + 1) + "_Do";
    period_from_[n] = Edit(panel, grid, row++, from.c_str(), "od");
    period_to_[n] = Edit(panel, grid, row++, to.c_str(), "do");
  }
  // The one common field built as editable; view mode blocks it by disabling it instead.
  de_ZpracovanoDne = Edit(panel, grid, row++, "de_ZpracovanoDne", "Zpracováno dne", false);
  e_Ucetni = Edit(panel, grid, row++, "e_Ucetni", "Vyřizuje");
  e_UcetniTelefon = Edit(panel, grid, row++, "e_UcetniTelefon", "Telefon");
  e_ZastupujiciJmeno = Edit(panel, grid, row++, "e_ZastupujiciJmeno", "Zastupující");
  e_ZastupujiciFunkce = Edit(panel, grid, row++, "e_ZastupujiciFunkce", "Funkce");

  // textEdited fires for typing but not for setText, so loading the date does not count as a
  // changed end date.
  connect(de_ZamestnanDo, &QLineEdit::textEdited, this, [this] {
    end_date_changed_ = true;
    MarkChanged();
  });
  connect(de_ZamestnanDo, &QLineEdit::editingFinished, this, [this] { EndDateLeft(); });
  // toggled, unlike textEdited, also fires when code changes the box, as LoadCommon does.
  connect(chb_JeDobouDuchPoj, &QCheckBox::toggled, this, [this] {
    InsuredToggled();
    MarkChanged();
  });
  for (QLineEdit* e : period_from_) connect(e, &QLineEdit::textEdited, this, [this] { MarkChanged(); });
  for (QLineEdit* e : period_to_) connect(e, &QLineEdit::textEdited, this, [this] { MarkChanged(); });
  connect(de_ZpracovanoDne, &QLineEdit::textEdited, this, [this] { MarkChanged(); });
}

// Fills the common fields from the record and from the facts handed to the constructor. The
// accountant and representative come from the facts and are not written back by StoreCommon.
void CertificateFormBase::LoadCommon() {
  e_Pan->setText(Q(ItemText(record_, 2999)));
  e_Narozen->setText(Q(ItemText(record_, 6)));
  e_Bytem->setText(Q(ItemText(record_, 2994)));
  e_ZamestnanOd->setText(Q(ItemText(record_, 17)));
  de_ZamestnanDo->setText(Q(DateEditText(record_.Date(pd::kPupEmployedUntil))));
  chb_JeDobouDuchPoj->setChecked(record_.Byte(pd::kPupInsured) != 0);
  for (int n = 0; n < 4; ++n) {
    // The four periods lie in the record as from/to pairs: period n uses offsets 2n and 2n + 1, so
    // the last one (n = 3) takes offsets 6 and 7. StoreCommon must use the same layout.
    period_from_[n]->setText(Q(DateEditText(record_.Date(pd::kPupPeriodFirst + 2 * n))));
    period_to_[n]->setText(Q(DateEditText(record_.Date(pd::kPupPeriodFirst + 2 * n + 1))));
  }
  de_ZpracovanoDne->setText(Q(DateEditText(record_.Date(pd::kPupProcessedOn))));
  e_Ucetni->setText(Q(facts_.accountant));
  e_UcetniTelefon->setText(Q(facts_.accountant_phone));
  e_ZastupujiciJmeno->setText(Q(facts_.representative));
  e_ZastupujiciFunkce->setText(Q(facts_.representative_function));
}

void CertificateFormBase::ApplyCommonViewMode() {
  SetEditable(de_ZamestnanDo, false);
  SetEditable(e_ZamestnanOd, false);
  chb_JeDobouDuchPoj->setEnabled(false);
  for (QLineEdit* e : period_from_) SetEditable(e, false);
  for (QLineEdit* e : period_to_) SetEditable(e, false);
  de_ZpracovanoDne->setEnabled(false);
  save_->setEnabled(false);
}

// Goes from view to edit mode once; nothing here leads back. view_mode_ must be cleared before the
// two start methods, because the toggle handlers they call return at once in view mode.
void CertificateFormBase::StartEditing() {
  if (!edit_->isEnabled()) return;
  view_mode_ = false;
  edit_->setEnabled(false);
  // Without this, InsuredToggled would blank the insurance periods of an uninsured record merely
  // because editing began.
  loading_ = true;
  StartCommonEditing();
  StartOwnEditing();
  loading_ = false;
}

// Decides whether the end date may be typed, then unlocks the remaining common fields. An empty
// date is open except in a quarter month before computation; a filled one depends on item 46.
void CertificateFormBase::StartCommonEditing() {
  if (IsEmptyDateText(de_ZamestnanDo->text())) {
    // The quarter's averages are computed with the month: before that, an
    // end date typed here would give a certificate without its average.
    const bool locked = IsQuarterMonth() && facts_.before_computation;
    // In month 3 before computation the field stays locked and the label says so; in month 4 it
    // opens.
    SetEditable(de_ZamestnanDo, !locked);
    end_date_label_->setVisible(locked);
  } else {
    // The certificate already has an end date. It can be changed only while item 46 is missing or
    // holds an empty date; a date there keeps this field locked.
    double value = 0;
    std::string master_end;
    const bool has_master = record_.GetItem({}, 46, value, master_end, 0);
    const bool master_empty = !has_master || IsEmptyDateText(Q(master_end));
    SetEditable(de_ZamestnanDo, master_empty);
  }
  chb_JeDobouDuchPoj->setEnabled(true);
  // Called directly because enabling the box emits no toggled signal, and the period fields have
  // to match its current state.
  InsuredToggled();
  de_ZpracovanoDne->setEnabled(true);
  SetEditable(de_ZpracovanoDne, true);
}

// Opens or locks the four periods with the box. Their text is blanked only when the user unticks
// it, and ticking it again does not bring the dates back.
void CertificateFormBase::InsuredToggled() {
  if (view_mode_) return;
  const bool insured = chb_JeDobouDuchPoj->isChecked();
  for (int n = 0; n < 4; ++n) {
    SetEditable(period_from_[n], insured);
    SetEditable(period_to_[n], insured);
    if (!insured && !loading_) {
      period_from_[n]->setText("  .  .");
      period_to_[n]->setText("  .  .");
    }
  }
}

// Changes made by loading or in view mode do not count, so the save action is enabled only after a
// change during editing.
void CertificateFormBase::MarkChanged() {
  if (loading_ || view_mode_) return;
  changed_ = true;
  save_->setEnabled(true);
}

// Holds for months 3, 6, 9 and 12. The upper limit matters for month numbers above 12: 15 divides
// by 3 but is refused.
bool CertificateFormBase::IsQuarterMonth() const { return facts_.month % 3 == 0 && facts_.month <= 12; }

// Recomputes the average for a newly typed end date, in quarter months and only when a recompute
// function was supplied. An empty or unreadable date leaves the earlier result in place.
void CertificateFormBase::EndDateLeft() {
  if (!end_date_changed_ || !IsQuarterMonth() || !facts_.recompute_average) return;
  const core::TYPDATUM last = DateOfEditText(S(de_ZamestnanDo->text()));
  if (core::IsEmptyDate(last)) return;
  // The result is kept aside here, and average_recomputed_ tells StoreOwn that there is a value to
  // write.
  recomputed_average_ = facts_.recompute_average(record_, last);
  average_recomputed_ = true;
}

// A changed end date must fall in the month after the processed one. For January 2024 that is
// 01.02.2024 to 29.02.2024; for December 2024 it is January 2025. An untouched date passes
// unchecked, so other fields of an older certificate can still be saved.
bool CertificateFormBase::EndDateAccepted() {
  if (!end_date_changed_) return true;
  const core::TYPDATUM d = DateOfEditText(S(de_ZamestnanDo->text()));
  // Month numbers above 12 are treated as December.
  const int month = facts_.month > 12 ? 12 : facts_.month;
  const core::TYPDATUM month_end{static_cast<std::uint8_t>(core::DaysInMonthOfYear(facts_.year, month)),
                                 static_cast<std::uint8_t>(month), facts_.year};
  const int next_month = month == 12 ? 1 : month + 1;
  const int next_year = month == 12 ? facts_.year + 1 : facts_.year;
  const core::TYPDATUM next_end{static_cast<std::uint8_t>(core::DaysInMonthOfYear(next_year, next_month)),
                                static_cast<std::uint8_t>(next_month), static_cast<std::uint16_t>(next_year)};
  // Builds a number that sorts by date: 31.12.2024 gives 20241231, which is below 20250101.
  const auto key = [](core::TYPDATUM x) { return x.ROK * 10000 + x.MES * 100 + x.DEN; };
  // The lower limit is exclusive, so the last day of the processed month is refused, and so is a
  // date that was cleared or cannot be read.
  if (!core::IsEmptyDate(d) && key(d) > key(month_end) && key(d) <= key(next_end)) return true;
  core::InformOk("Info", kEndDateRangeText);
  de_ZamestnanDo->setFocus();
  return false;
}

// Copies the common widgets into the record without writing it out. Text that DateOfEditText
// cannot read is stored as an empty date.
void CertificateFormBase::StoreCommon() {
  record_.SetDate(pd::kPupEmployedUntil, DateOfEditText(S(de_ZamestnanDo->text())));
  record_.SetDate(pd::kPupProcessedOn, DateOfEditText(S(de_ZpracovanoDne->text())));
  const bool insured = chb_JeDobouDuchPoj->isChecked();
  record_.SetByte(pd::kPupInsured, insured ? 1 : 0);
  for (int n = 0; n < 4; ++n) {
    // Without insurance all eight dates are stored empty, whatever the fields show.
    record_.SetDate(pd::kPupPeriodFirst + 2 * n, insured ? DateOfEditText(S(period_from_[n]->text())) : core::TYPDATUM{});
    record_.SetDate(pd::kPupPeriodFirst + 2 * n + 1,
                    insured ? DateOfEditText(S(period_to_[n]->text())) : core::TYPDATUM{});
  }
}

// Returns true only when the list has written the record. The date check comes first, so a refused
// date leaves the record untouched.
bool CertificateFormBase::SaveCertificateForm() {
  if (!EndDateAccepted()) return false;
  // The record keeps its old values when the write fails.
  const pd::Type_PotUP_obj::Data before = record_.Record();
  StoreCommon();
  StoreOwn();
  if (!list_.WriteCertificate(record_)) {
    record_.Record() = before;
    return false;
  }
  // Reached only after a successful write; a failed one keeps the change flags, so closing still
  // asks.
  changed_ = false;
  end_date_changed_ = false;
  save_->setEnabled(false);
  return true;
}

// Asks only when there are unsaved changes. Answering yes closes the form only if the save
// succeeds, so a refused date or failed write keeps it open with the user's input.
void CertificateFormBase::closeEvent(QCloseEvent* event) {
  if (!changed_) {
    event->accept();
    return;
  }
  switch (core::InformYesNoCancel("Dotaz", "Chcete uložit provedené změny?", true)) {
    case core::mrNo: event->accept(); return;
    case core::mrYes:
      if (SaveCertificateForm()) event->accept();
      else event->ignore();
      return;
    default: event->ignore(); return;
  }
}

// ---- the labour-office confirmation ------------------------------------------------------------

TF_14PUP::TF_14PUP(QWidget* owner, bool edit_allowed, pd::Type_PotUP_obj& record, pd::TExtObjectListPotUP& list,
                   CertificateFormFacts facts)
    : CertificateFormBase(owner, edit_allowed, record, list, std::move(facts), "Aktualizace potvrzení pro Úřad práce") {
  setObjectName("F_14PUP");
  auto* body = new QWidget(this);
  body->setObjectName("p_Obraz");
  body->setMinimumSize(683, 790);
  picture_ = body;
  layout()->addWidget(body);
  scroll_ = new QScrollBar(Qt::Vertical, this);
  scroll_->setObjectName("sb_Posun");
  // The position is a percentage of the hidden height. Setting the range moves the value from 0 to
  // 1, before Scroll is connected.
  scroll_->setRange(1, 100);
  layout()->addWidget(scroll_);
  connect(scroll_, &QScrollBar::valueChanged, this, [this](int p) { Scroll(p); });

  auto* common = new QWidget(body);
  BuildCommon(common);
  auto* grid = new QGridLayout();
  auto* outer = new QVBoxLayout(body);
  outer->addWidget(common);
  outer->addLayout(grid);
  int row = 0;

  auto* relation = new QGroupBox(body);
  relation->setObjectName("rg_PracPomer");
  auto* rl = new QVBoxLayout(relation);
  rg_PracPomer = new QButtonGroup(this);
  const char* kinds[] = {"pracovního poměru", "dohody o pracovní činnosti", "dohody o provedení práce", "neurčeno"};
  for (int i = 0; i < 4; ++i) {
    auto* b = new QRadioButton(QString::fromUtf8(kinds[i]), relation);
    b->setObjectName(QString("rg_PracPomer_%1").arg(i));
    // The ids 0 to 3 are the values StoreOwn writes as the relationship byte, so the order of the
    // captions matters.
    rg_PracPomer->addButton(b, i);
    rl->addWidget(b);
  }
  grid->addWidget(relation, row++, 0, 1, 2);

  chb_Odstupne = new QCheckBox(QString::fromUtf8("Odstupné (pokud přísluší - zaškrtněte)"), body);
  chb_Odstupne->setObjectName("chb_Odstupne");
  grid->addWidget(chb_Odstupne, row++, 0, 1, 2);
  // The radio buttons below share one parent, where Qt would let only one of them be checked.
  // Separate groups keep kind, payment, ending and reason independent.
  severance_kind_ = new QButtonGroup(this);
  rb_OdstupneZamOrg = new QRadioButton(QString::fromUtf8("z organizačních důvodů"), body);
  rb_OdstupneZamOrg->setObjectName("rb_OdstupneZamOrg");
  rb_OdstupneUraz = new QRadioButton(QString::fromUtf8("z důvodu pracovního úrazu"), body);
  rb_OdstupneUraz->setObjectName("rb_OdstupneUraz");
  // Group ids equal the record's byte values here and in the groups below, so loading can look a
  // button up by the stored byte.
  severance_kind_->addButton(rb_OdstupneZamOrg, 1);
  severance_kind_->addButton(rb_OdstupneUraz, 2);
  e_OdstupneZamOrgVeVysi = new QLineEdit(body);
  e_OdstupneZamOrgVeVysi->setObjectName("e_OdstupneZamOrgVeVysi");
  e_OdstupneZamOrgVeVysi->setMaxLength(3);
  e_OdstupneUrazVeVysi = new QLineEdit(body);
  e_OdstupneUrazVeVysi->setObjectName("e_OdstupneUrazVeVysi");
  e_OdstupneUrazVeVysi->setMaxLength(3);
  grid->addWidget(rb_OdstupneZamOrg, row, 0);
  grid->addWidget(e_OdstupneZamOrgVeVysi, row++, 1);
  grid->addWidget(rb_OdstupneUraz, row, 0);
  grid->addWidget(e_OdstupneUrazVeVysi, row++, 1);
  severance_paid_ = new QButtonGroup(this);
  rb_ByloVyplaceno = new QRadioButton(QString::fromUtf8("bylo vyplaceno"), body);
  rb_ByloVyplaceno->setObjectName("rb_ByloVyplaceno");
  rb_NebyloVyplaceno = new QRadioButton(QString::fromUtf8("nebylo vyplaceno"), body);
  rb_NebyloVyplaceno->setObjectName("rb_NebyloVyplaceno");
  severance_paid_->addButton(rb_ByloVyplaceno, 1);
  severance_paid_->addButton(rb_NebyloVyplaceno, 2);
  grid->addWidget(rb_ByloVyplaceno, row, 0);
  grid->addWidget(rb_NebyloVyplaceno, row++, 1);

  ne_PrumernyCisty = new QSpinBox(body);
  ne_PrumernyCisty->setObjectName("ne_PrumernyCisty");
  // The default spin box range ends at 99 and would cut a larger average.
  ne_PrumernyCisty->setRange(-2147483647, 2147483647);
  ne_PrumernyCisty->setEnabled(false);
  e_PrumernyCistySlovy = new QLineEdit(body);
  e_PrumernyCistySlovy->setObjectName("e_PrumernyCistySlovy");
  SetEditable(e_PrumernyCistySlovy, false);
  grid->addWidget(ne_PrumernyCisty, row, 0);
  grid->addWidget(e_PrumernyCistySlovy, row++, 1);
  average_label_ = new QLabel(QString::fromUtf8(kAverageLockedText), body);
  average_label_->setObjectName("l_PrumerNelze");
  average_label_->hide();
  grid->addWidget(average_label_, row++, 0, 1, 2);

  ended_ = new QButtonGroup(this);
  rb_ByloZduvodu = new QRadioButton("BYLO", body);
  rb_ByloZduvodu->setObjectName("rb_ByloZduvodu");
  rb_NebyloZDuvodu = new QRadioButton("NEBYLO", body);
  rb_NebyloZDuvodu->setObjectName("rb_NebyloZDuvodu");
  ended_->addButton(rb_ByloZduvodu, 1);
  ended_->addButton(rb_NebyloZDuvodu, 2);
  grid->addWidget(rb_ByloZduvodu, row, 0);
  grid->addWidget(rb_NebyloZDuvodu, row++, 1);
  reasons_ = new QButtonGroup(this);
  const char* reason_names[] = {"rb_PovinnostiHrube", "rb_LecbaHrube",    "rb_OrgDuvody",    "rb_ZdravotniDuvody",
                                "rb_ZamtelPodstPov",  "rb_ZamnecKonecSam", "rb_ZamnecDohodou"};
  for (int i = 0; i < 7; ++i) {
    reason_buttons_[i] = new QRadioButton(QString::number(i + 1), body);
    reason_buttons_[i]->setObjectName(reason_names[i]);
    // Ids run from 1 to 7 while the array index runs from 0 to 6, so reason 6 is
    // reason_buttons_[5].
    reasons_->addButton(reason_buttons_[i], i + 1);
    grid->addWidget(reason_buttons_[i], row++, 0);
  }
  se_DuvVypovZamnecSam = new QLineEdit(body);
  se_DuvVypovZamnecSam->setObjectName("se_DuvVypovZamnecSam");
  se_DuvVypovZamnecSam->setMaxLength(50);
  // row already points past the seventh reason, so row - 2 is the line of reason 6 and row - 1
  // that of reason 7.
  grid->addWidget(se_DuvVypovZamnecSam, row - 2, 1);
  se_DuvVypovZamnecDohoda = new QLineEdit(body);
  se_DuvVypovZamnecDohoda->setObjectName("se_DuvVypovZamnecDohoda");
  se_DuvVypovZamnecDohoda->setMaxLength(50);
  grid->addWidget(se_DuvVypovZamnecDohoda, row - 1, 1);

  // Loading.
  loading_ = true;
  LoadCommon();
  const std::uint8_t kind = record.Byte(pd::kPupRelationship);
  // Kinds 0 to 2 pick the button of the same number, 22 picks button 2 and other values pick
  // button 3, so there is always a button to check.
  rg_PracPomer->button(kind <= 2 ? kind : kind == 22 ? 2 : 3)->setChecked(true);
  const std::uint8_t severance = record.Byte(pd::kPupSeveranceKind);
  const std::string multiple = record.Text(pd::kPupSeveranceMultiple);
  // Any other byte leaves the severance box unticked and no kind chosen. The range tests below do
  // the same, since button() returns null for an id the group does not have.
  if (severance == 1 || severance == 2) {
    chb_Odstupne->setChecked(true);
    severance_kind_->button(severance)->setChecked(true);
    (severance == 1 ? e_OdstupneZamOrgVeVysi : e_OdstupneUrazVeVysi)->setText(Q(multiple));
  }
  if (const std::uint8_t paid = record.Byte(pd::kPupSeverancePaid); paid == 1 || paid == 2)
    severance_paid_->button(paid)->setChecked(true);
  ShowAverage(record.AverageNet());
  if (const std::uint8_t e = record.Byte(pd::kPupEndedForReason); e == 1 || e == 2) ended_->button(e)->setChecked(true);
  if (const std::uint8_t r = record.Byte(pd::kPupListedReason); r >= 1 && r <= 7)
    reasons_->button(r)->setChecked(true);
  se_DuvVypovZamnecSam->setText(Q(record.Text(pd::kPupReasonNotice)));
  se_DuvVypovZamnecDohoda->setText(Q(record.Text(pd::kPupReasonAgreement)));
  ApplyCommonViewMode();
  ApplyOwnViewMode();
  loading_ = false;

  // These handlers are connected after loading, so filling the widgets above does not run them.
  for (QAbstractButton* b : rg_PracPomer->buttons()) connect(b, &QAbstractButton::clicked, this, [this] { MarkChanged(); });
  connect(chb_Odstupne, &QCheckBox::toggled, this, [this] {
    SeveranceToggled();
    MarkChanged();
  });
  connect(severance_kind_, &QButtonGroup::idClicked, this, [this] {
    SeveranceKindChosen();
    MarkChanged();
  });
  connect(severance_paid_, &QButtonGroup::idClicked, this, [this] { MarkChanged(); });
  connect(ended_, &QButtonGroup::idClicked, this, [this] {
    ReasonStateChanged();
    MarkChanged();
  });
  connect(reasons_, &QButtonGroup::idClicked, this, [this](int id) {
    // Reasons 6 and 7 each have their own text, and choosing one drops the text of the other.
    if (id == 6) se_DuvVypovZamnecDohoda->clear();
    if (id == 7) se_DuvVypovZamnecSam->clear();
    ReasonStateChanged();
    MarkChanged();
  });
  for (QLineEdit* e : {e_OdstupneZamOrgVeVysi, e_OdstupneUrazVeVysi, se_DuvVypovZamnecSam, se_DuvVypovZamnecDohoda})
    connect(e, &QLineEdit::textEdited, this, [this] { MarkChanged(); });
  // Qt calls slots in the order they were connected. EndDateLeft was connected in BuildCommon, so
  // the new average is ready when this one shows it.
  connect(de_ZamestnanDo, &QLineEdit::editingFinished, this, [this] {
    if (average_recomputed_) ShowAverage(recomputed_average_);
  });
}

// Sets the number and its wording together, so the two cannot drift apart.
void TF_14PUP::ShowAverage(std::int32_t average) {
  ne_PrumernyCisty->setValue(average);
  e_PrumernyCistySlovy->setText(Q(AmountInWords(average)));
}

void TF_14PUP::ApplyOwnViewMode() {
  for (QAbstractButton* b : rg_PracPomer->buttons()) b->setEnabled(false);
  chb_Odstupne->setEnabled(false);
  for (QAbstractButton* b : severance_kind_->buttons()) b->setEnabled(false);
  for (QAbstractButton* b : severance_paid_->buttons()) b->setEnabled(false);
  SetEditable(e_OdstupneZamOrgVeVysi, false);
  SetEditable(e_OdstupneUrazVeVysi, false);
  rb_ByloZduvodu->setEnabled(false);
  rb_NebyloZDuvodu->setEnabled(false);
  for (QRadioButton* b : reason_buttons_) b->setEnabled(false);
  SetEditable(se_DuvVypovZamnecSam, false);
  SetEditable(se_DuvVypovZamnecDohoda, false);
}

// Enables the controls that do not depend on others and leaves the dependent ones to
// SeveranceToggled and ReasonStateChanged, which derive them from the loaded choices.
void TF_14PUP::StartOwnEditing() {
  for (QAbstractButton* b : rg_PracPomer->buttons()) b->setEnabled(true);
  chb_Odstupne->setEnabled(true);
  SeveranceToggled();
  average_label_->setVisible(ne_PrumernyCisty->value() == 0);
  rb_ByloZduvodu->setEnabled(true);
  rb_NebyloZDuvodu->setEnabled(true);
  ReasonStateChanged();
}

// Matches the severance controls to the box. Unticking leaves the choices and amounts visible but
// locked, and StoreOwn then ignores them.
void TF_14PUP::SeveranceToggled() {
  if (view_mode_) return;
  const bool on = chb_Odstupne->isChecked();
  for (QAbstractButton* b : severance_kind_->buttons()) b->setEnabled(on);
  for (QAbstractButton* b : severance_paid_->buttons()) b->setEnabled(on);
  if (!on) {
    SetEditable(e_OdstupneZamOrgVeVysi, false);
    SetEditable(e_OdstupneUrazVeVysi, false);
    return;
  }
  // checkedId is -1 while nothing is chosen. Ticking the box then preselects the first kind and
  // "paid"; setChecked raises no idClicked, so this does not call the handlers again.
  if (severance_kind_->checkedId() < 0) rb_OdstupneZamOrg->setChecked(true);
  if (severance_paid_->checkedId() < 0) rb_ByloVyplaceno->setChecked(true);
  SetEditable(e_OdstupneZamOrgVeVysi, rb_OdstupneZamOrg->isChecked());
  SetEditable(e_OdstupneUrazVeVysi, rb_OdstupneUraz->isChecked());
}

// Empties the amount of the kind that was not chosen, then lets SeveranceToggled move the editable
// state to the other field.
void TF_14PUP::SeveranceKindChosen() {
  (rb_OdstupneZamOrg->isChecked() ? e_OdstupneUrazVeVysi : e_OdstupneZamOrgVeVysi)->clear();
  SeveranceToggled();
}

// The seven reasons are open only under "BYLO", with reason 1 preselected if none is checked. The
// two text fields open only for reasons 6 and 7.
void TF_14PUP::ReasonStateChanged() {
  if (view_mode_) return;
  const bool listed = rb_ByloZduvodu->isChecked();
  for (QRadioButton* b : reason_buttons_) b->setEnabled(listed);
  if (listed && reasons_->checkedId() < 0) reason_buttons_[0]->setChecked(true);
  SetEditable(se_DuvVypovZamnecSam, listed && reason_buttons_[5]->isChecked());
  SetEditable(se_DuvVypovZamnecDohoda, listed && reason_buttons_[6]->isChecked());
}

void TF_14PUP::StoreOwn() {
  record_.SetByte(pd::kPupRelationship, static_cast<std::uint8_t>(std::max(0, rg_PracPomer->checkedId())));
  // The severance fields are reset first and filled only when the box is ticked, so no old value
  // survives unticking it.
  record_.SetByte(pd::kPupSeveranceKind, 0);
  record_.SetText(pd::kPupSeveranceMultiple, {});
  record_.SetByte(pd::kPupSeverancePaid, 0);
  if (chb_Odstupne->isChecked()) {
    const bool organisational = rb_OdstupneZamOrg->isChecked();
    record_.SetByte(pd::kPupSeveranceKind, organisational ? 1 : 2);
    record_.SetText(pd::kPupSeveranceMultiple,
                    S((organisational ? e_OdstupneZamOrgVeVysi : e_OdstupneUrazVeVysi)->text()));
    record_.SetByte(pd::kPupSeverancePaid, rb_ByloVyplaceno->isChecked() ? 1 : rb_NebyloVyplaceno->isChecked() ? 2 : 0);
  }
  // Same pattern: with neither button checked both bytes stay 0, and a listed reason is stored
  // only together with value 1.
  record_.SetByte(pd::kPupEndedForReason, 0);
  record_.SetByte(pd::kPupListedReason, 0);
  if (rb_NebyloZDuvodu->isChecked()) record_.SetByte(pd::kPupEndedForReason, 2);
  if (rb_ByloZduvodu->isChecked()) {
    record_.SetByte(pd::kPupEndedForReason, 1);
    record_.SetByte(pd::kPupListedReason, static_cast<std::uint8_t>(std::max(0, reasons_->checkedId())));
  }
  record_.SetText(pd::kPupReasonNotice, S(se_DuvVypovZamnecSam->text()));
  record_.SetText(pd::kPupReasonAgreement, S(se_DuvVypovZamnecDohoda->text()));
  // Without a recomputation the average already in the record is left alone.
  if (average_recomputed_) record_.SetAverageNet(recomputed_average_);
}

// Shifts the picture up by the given percentage of the part that does not fit. With a picture 790
// high, a form 590 high and position 50, 200 pixels are hidden and y becomes 4 - 100 = -96. A form
// taller than the picture hides nothing, and y stays 4.
void TF_14PUP::Scroll(int position) {
  const int hidden = std::max(0, picture_->minimumHeight() - height());
  picture_->move(picture_->x(), 4 - static_cast<int>(std::lround(position * hidden / 100.0)));
}

void TF_14PUP::wheelEvent(QWheelEvent* event) {
  // As the form has always done: the wheel moves the picture only while the
  // record has not been opened for editing.
  if (edit_->isEnabled()) {
    // A usual wheel notch reports 120, so smaller steps are dropped by the integer division.
    // Turning up gives a positive count and lowers the position; the scroll bar keeps it within 1
    // to 100.
    const int notches = event->angleDelta().y() / 120;
    scroll_->setValue(scroll_->value() - notches);
  }
  event->accept();
}

// ---- the credit certificate --------------------------------------------------------------------

TF_14ZapL::TF_14ZapL(QWidget* owner, bool edit_allowed, pd::Type_PotUP_obj& record, pd::TExtObjectListPotUP& list,
                     CertificateFormFacts facts)
    : CertificateFormBase(owner, edit_allowed, record, list, std::move(facts), "Aktualizace údajů pro Zápočtový list") {
  setObjectName("F_14ZapL");
  auto* body = new QWidget(this);
  layout()->addWidget(body);
  auto* outer = new QVBoxLayout(body);
  auto* common = new QWidget(body);
  BuildCommon(common);
  outer->addWidget(common);
  se_FunkceZapList = new QLineEdit(body);
  se_FunkceZapList->setObjectName("se_FunkceZapList");
  se_FunkceZapList->setMaxLength(50);
  outer->addWidget(new QLabel(QString::fromUtf8("Funkce, druh konaných prací"), body));
  outer->addWidget(se_FunkceZapList);
  // Loading follows the same order as in the other form: fill, lock, clear loading_, and only then
  // connect the form's own field.
  loading_ = true;
  LoadCommon();
  se_FunkceZapList->setText(Q(record.Text(pd::kPupJob)));
  ApplyCommonViewMode();
  se_FunkceZapList->setEnabled(false);
  loading_ = false;
  connect(se_FunkceZapList, &QLineEdit::textEdited, this, [this] { MarkChanged(); });
}

// The field was locked by disabling it, so it is enabled first and then given the editable colour.
void TF_14ZapL::StartOwnEditing() {
  se_FunkceZapList->setEnabled(true);
  SetEditable(se_FunkceZapList, true);
}

// This form does not display the average, yet a new end date in a quarter month still updates it
// in the record.
void TF_14ZapL::StoreOwn() {
  record_.SetText(pd::kPupJob, S(se_FunkceZapList->text()));
  if (IsQuarterMonth() && average_recomputed_) record_.SetAverageNet(recomputed_average_);
}

}  // namespace pel::reports::leavercertforms
