/*
 * Runs the modal form in which one income confirmation record of a list is shown, edited, checked
 * and written back. Each editable field is registered once with a pair of closures that read from
 * and write to the record, so loading and storing are plain walks over the registered fields;
 * radio pairs have a walk of their own. Typed values stay in the controls until a save: the checks
 * run first, then the controls are stored into the record, then the list writes it. Sums, the
 * disability year and the employer's data are only displayed and never go back to the record. The
 * controls must be built before they are loaded, since later steps find them by object name.
 */
#include "reports/incomeconfirmforms/F_24PotZdP.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <charconv>
#include <cmath>
#include <utility>

#include "core/dates/S_DATETEXT.h"
#include "core/inform/F_Inform.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "params/users/user_rights.h"
#include "payrolldata/certificates/income_certificates.h"
#include "reports/frame/FileBuildParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/incomeconfirm/IncomeConfirmationFile.h"
#include "tableview/engine/U_WTIF.h"
#include "ui/viewers/FileInfo.h"

namespace pel::reports {

using payrolldata::TExtObjectListPotZdP;
using payrolldata::Type_PotZdP_obj;
using payrolldata::Type_PotZdpSlevaDeti_obj;

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }
std::string ss(const QString& s) { return s.toStdString(); }
std::string n(int i) { return std::to_string(i); }

// Only spaces are cut, not tabs or line ends. For "  12 " the first kept index is 2 and the last
// is 3, so 3 - 2 + 1 = 2 characters remain; a text of spaces alone gives an empty string instead
// of a position that is not there.
std::string Trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// Stands for a disability row without a degree: an empty slot text is looked up as this entry when
// loading, and the check before saving compares the chosen text with it. Both places need the same
// spelling as the combo box entry.
constexpr const char* kNoDegree = "--";
// A child row whose surname contains this text refers to an annex instead of naming a child, so
// the check before saving lets the row pass with its other fields empty.
constexpr const char* kSpecialAnnex = "zvláštní příloze";
constexpr int kPictureWidth = 779;
constexpr int kPictureHeight = 934;

// The hook is kept with the current application context, not in a static variable here. The local
// type derived from the hook type gives this state a type of its own to be asked for.
TIncomeConfirmationEditorHook& EditorHook() {
  struct TState : TIncomeConfirmationEditorHook {};
  return base::CurrentAppContext().LayerState<TState>();
}

}  // namespace

// The form keeps a reference to the record, not a copy, so the record must outlive the form.
// Building comes before loading because loading walks the lists of controls that building fills.
TF_24PZP::TF_24PZP(TExtObjectListPotZdP& list, Type_PotZdP_obj& record, QWidget* owner)
    : TScrolledRecordEditor(list, kIncomeConfirmationBusyText, kPictureHeight, Rounding::Truncate, owner),
      record_(record) {
  setObjectName("TF_24PZP");
  setWindowTitle(qs(kIncomeConfirmationEditorCaption));
  resize(777, 975);
  BuildControls();
  LoadControls();
}

// Creates the control that suits the kind and registers it twice: in bound_, which drives loading,
// storing and enabling, and in controls_, which finds it by name. The control starts as a child of
// the panel; callers move it into their group box.
QWidget* TF_24PZP::Add(const char* name, Kind kind, std::function<std::string()> load,
                       std::function<void(const std::string&)> store) {
  QWidget* w = nullptr;
  const auto changed = [this] { MarkChanged(); };
  if (kind == Kind::Month || kind == Kind::Degree) {
    auto* c = new QComboBox(panel_);
    if (kind == Kind::Month) {
      for (int m = 1; m <= 12; ++m) c->addItem(qs(n(m)));
    } else {
      for (const std::string& t : DisabilityDegreeTexts()) c->addItem(qs(t));
    }
    // Connected after the entries are added, because the first entry put into an empty combo box
    // changes its current index and would otherwise count as an edit.
    connect(c, &QComboBox::currentIndexChanged, this, changed);
    w = c;
  } else {
    auto* e = new QLineEdit(panel_);
    // Without a range the validator takes whole numbers of the full int range, negative ones
    // included. Narrower limits are left to the store closures and the checks before saving.
    if (kind == Kind::Number) e->setValidator(new QIntValidator(e));
    if (kind == Kind::Date) e->setPlaceholderText("DD.MM.RRRR");
    connect(e, &QLineEdit::textChanged, this, changed);
    w = e;
  }
  w->setObjectName(name);
  bound_.push_back({w, kind, std::move(load), std::move(store)});
  controls_[name] = w;
  return w;
}

TF_24PZP::~TF_24PZP() = default;

void TF_24PZP::BuildControls() {
  QVBoxLayout* layout = BuildFrame("mSocPOmenu");
  auto* status = new QStatusBar(this);
  status->setObjectName("SB_SocPO");
  layout->addWidget(status);

  auto* picture = new QLabel(panel_);
  picture->setObjectName("Image3");
  // Placed by fixed geometry outside the form layout, and created before the groups so that they
  // are stacked above it.
  picture->setGeometry(0, 0, kPictureWidth, kPictureHeight);
  auto* form = new QVBoxLayout(panel_);

  // The helpers below return a load and a store closure for one record code. They capture this
  // reference by reference, which binds to the record itself and not to the local name, so they
  // stay usable after this method returns, for as long as the record lives.
  Type_PotZdP_obj& r = record_;
  const auto text = [&r](int code) {
    return std::pair{std::function<std::string()>([&r, code] { return r.Text(code); }),
                     std::function<void(const std::string&)>([&r, code](const std::string& s) { r.SetText(code, s); })};
  };
  const auto name = [&r](int code) {
    return std::pair{std::function<std::string()>([&r, code] { return r.Name(code); }),
                     std::function<void(const std::string&)>([&r, code](const std::string& s) { r.SetName(code, s); })};
  };
  const auto amount = [&r](int code) {
    return std::pair{std::function<std::string()>([&r, code] { return n(r.Amount(code)); }),
                     std::function<void(const std::string&)>(
                         [&r, code](const std::string& s) { r.SetAmount(code, ParseNumber(s)); })};
  };
  const auto date = [&r](int code) {
    return std::pair{std::function<std::string()>([&r, code] { return core::DateToDotTextBlank(r.Date(code)); }),
                     std::function<void(const std::string&)>([&r, code](const std::string& s) {
                       // The record's date is replaced only when the text reads as a date;
                       // otherwise the old date stays. The check before saving refuses such a text
                       // first, so that the user learns of it.
                       core::TYPDATUM d{};
                       if (core::DotTextToDate(Trimmed(s), true, d)) r.SetDate(code, d);
                     })};
  };
  const auto month = [&r](int code) {
    // The combo box has no entry for month 0, so an unset byte is shown as 1 and a later save
    // stores 1. The store cast cannot lose anything, as the entries run from 1 to 12.
    return std::pair{std::function<std::string()>([&r, code] { return n(std::max<int>(1, r.Byte(code))); }),
                     std::function<void(const std::string&)>(
                         [&r, code](const std::string& s) { r.SetByte(code, static_cast<std::uint8_t>(ParseNumber(s))); })};
  };
  struct Row {
    const char* caption;
    const char* control;
    Kind kind;
    std::pair<std::function<std::string()>, std::function<void(const std::string&)>> io;
  };
  // Takes the rows by value so that their closures can be moved into the registration. The
  // returned layout lets the caller append rows that do not fit the table form, such as radio
  // pairs and computed labels.
  const auto group = [&](const char* caption, std::vector<Row> rows) {
    auto* box = new QGroupBox(QString::fromUtf8(caption), panel_);
    auto* f = new QFormLayout(box);
    for (Row& row : rows) {
      QWidget* w = Add(row.control, row.kind, std::move(row.io.first), std::move(row.io.second));
      w->setParent(box);
      f->addRow(QString::fromUtf8(row.caption), w);
    }
    form->addWidget(box);
    return f;
  };
  using namespace payrolldata;
  group("Poplatník",
        {{"Za období od", "cb_ZaObdobiMesOd", Kind::Month, month(kPzpFirstMonth)},
         {"do", "cb_ZaObdobiMesDo", Kind::Month, month(kPzpLastMonth)},
         {"Jméno", "se_KmKrestni", Kind::Text, name(kPzpFirstName)},
         {"Příjmení", "se_KmPrijmeni", Kind::Text, name(kPzpSurname)},
         {"Titul", "se_KmTitul", Kind::Text, name(kPzpTitle)},
         {"Rodné číslo / datum narození", "se_KmRodCisNeboDatNar", Kind::Text, text(kPzpBirthOrDate)},
         {"Bydliště", "se_KmBydliste", Kind::Text, text(kPzpAddress)},
         {"PSČ", "se_kmPSC", Kind::Text, text(kPzpPostalCode)}});

  QFormLayout* declaration = group("Prohlášení poplatníka", {});
  const auto radio_pair = [&](QFormLayout* f, const char* first, const char* first_caption, const char* second,
                              const char* second_caption, int code) {
    auto* a = new QRadioButton(QString::fromUtf8(first_caption), panel_);
    auto* b = new QRadioButton(QString::fromUtf8(second_caption), panel_);
    a->setObjectName(first);
    b->setObjectName(second);
    // Radio buttons exclude each other among the children of one parent. The row widget becomes
    // the parent of just these two, so a choice here does not clear another pair in the same group
    // box.
    auto* row = new QWidget(panel_);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(a);
    h->addWidget(b);
    f->addRow(row);
    for (QRadioButton* x : {a, b})
      connect(x, &QRadioButton::toggled, this, [this](bool on) {
        // One switch toggles both buttons, one on and one off; reacting only to the one going on
        // reports a single change.
        if (on) MarkChanged();
      });
    controls_[first] = a;
    controls_[second] = b;
    radios_.push_back({a, b, code});
  };
  radio_pair(declaration, "rb_Podepsal", "učinil", "rb_Nepodepsal", "neučinil", kPzpDeclared);
  radio_pair(declaration, "rb_ZdanObdobi", "na zdaňovací období", "rb_ZdanMesice",
             "na tyto měsíce zdaňovacího období (číselné označení)", kPzpWholePeriod);
  // These two rows are added by hand because they belong below the radio pairs, while the group
  // helper places its rows at once.
  for (Row row : std::vector<Row>{{"Zdaňovací období", "se_ZdanObdobi", Kind::Text, text(kPzpTaxPeriod)},
                                  {"Měsíce", "se_ZdanMesice", Kind::Text, text(kPzpDeclarationMonths)}})
    declaration->addRow(QString::fromUtf8(row.caption),
                        Add(row.control, row.kind, std::move(row.io.first), std::move(row.io.second)));

  QFormLayout* income = group("Příjmy a zálohy",
                              {{"Úhrn příjmů", "ne_UhrnPrij", Kind::Number, amount(kPzpIncome)},
                               {"Úhrn příjmů (ř. 2)", "ne_UhrnPrijDo31", Kind::Number, amount(kPzpIncomeTo31)},
                               {"Zúčtováno v měsících", "se_ZuctVMes", Kind::Text, text(kPzpIncomeMonths)},
                               {"Doplatky příjmů (ř. 4)", "ne_DoplPrijRad4", Kind::Number, amount(kPzpAdditionalIncome)},
                               {"Sražené zálohy (ř. 2)", "ne_SrazZalzRad2", Kind::Number, amount(kPzpAdvancesRow2)},
                               {"Sražené zálohy (ř. 4)", "ne_SrazZalzRad4", Kind::Number, amount(kPzpAdvancesRow4)},
                               {"Vyplacené bonusy", "ne_VyplacBonusy", Kind::Number, amount(kPzpBonusPaid)},
                               {"Penzijní připojištění", "ne_NedanPenzPripoj", Kind::Number,
                                amount(kPzpPensionInsuranceSupplement)},
                               {"Doplňkové penzijní spoření", "ne_NedanPenzSpor", Kind::Number, amount(kPzpPensionSavings)},
                               {"Penzijní pojištění", "ne_NedanPenzPoj", Kind::Number, amount(kPzpPensionInsurance)},
                               {"Životní pojištění", "ne_KmNedanPrispZivPoj", Kind::Number, amount(kPzpLifeInsurance)},
                               {"Dlouhodobý investiční produkt", "ne_NedanDIP", Kind::Number,
                                amount(kPzpInvestmentProduct)},
                               {"Úhrn pojistného (ř. 14)", "ne_UhrnPojRad14", Kind::Number, amount(kPzpInsuranceRow14)}});
  // Computed labels, entered in controls_ but not in bound_: they can be found for updating, yet
  // are neither loaded from the record nor stored into it.
  for (const char* shown : {"p_ZakladDane", "p_ZalohaCelkem"}) {
    auto* l = new QLabel(panel_);
    l->setObjectName(shown);
    income->addRow(QString::fromUtf8(std::string(shown) == "p_ZakladDane" ? "Základ daně" : "Zálohy celkem"), l);
    controls_[shown] = l;
  }
  // The cast relies on the income group above having created these four as number fields, which
  // are line edits. Renaming one there without changing it here would leave a null pointer to
  // connect.
  for (const char* sum : {"ne_UhrnPrijDo31", "ne_DoplPrijRad4", "ne_SrazZalzRad2", "ne_SrazZalzRad4"})
    connect(static_cast<QLineEdit*>(controls_[sum]), &QLineEdit::textChanged, this, [this] { UpdateSums(); });

  for (int k = 1; k <= 4; ++k) {
    // Wraps a getter and a setter for one field of child entry k. They are captured by value,
    // because the closures run long after the loop has moved on to the next child.
    const auto child = [&r, k](std::function<std::string(const Type_PotZdpSlevaDeti_obj&)> get,
                               std::function<void(Type_PotZdpSlevaDeti_obj&, const std::string&)> set) {
      return std::pair{std::function<std::string()>(
                           [&r, k, get] { return get(Type_PotZdpSlevaDeti_obj(r.ChildEntry(false, k))); }),
                       std::function<void(const std::string&)>([&r, k, set](const std::string& s) {
                         // The entry is read afresh, one field is changed and the whole entry is
                         // put back. The seven fields of a child are stored one after another, so
                         // each must start from what the previous one wrote, or it would undo it.
                         Type_PotZdpSlevaDeti_obj c(r.ChildEntry(false, k));
                         set(c, s);
                         r.SetChildEntry(false, k, c.Record());
                       })};
    };
    const std::string K = n(k);
    const std::string first = "se_SlevaDeti_Krestni_" + K, surname = "se_SlevaDeti_Prijmeni_" + K,
                      birth = "se_SlevaDeti_RodCis_" + K, ztp = "se_SlevaDeti_ZTPP_" + K;
    QWidget* box = new QGroupBox(qs("Dítě " + K), panel_);
    auto* f = new QFormLayout(box);
    const auto add = [&](const std::string& control, const char* caption,
                         std::pair<std::function<std::string()>, std::function<void(const std::string&)>> io) {
      QWidget* w = Add(control.c_str(), Kind::Text, std::move(io.first), std::move(io.second));
      w->setParent(box);
      f->addRow(QString::fromUtf8(caption), w);
    };
    add(first, "Jméno", child([](const auto& c) { return c.FirstName(); }, [](auto& c, const auto& s) { c.SetFirstName(s); }));
    add(surname, "Příjmení",
        child([](const auto& c) { return c.Surname(); }, [](auto& c, const auto& s) { c.SetSurname(s); }));
    add(birth, "Rodné číslo",
        child([](const auto& c) { return c.BirthNumber(); }, [](auto& c, const auto& s) { c.SetBirthNumber(s); }));
    // One field for each order of the child, 1 to 3, the third standing for the third and further
    // children. The order is captured by value, so each closure keeps its own column.
    for (int order = 1; order <= 3; ++order)
      add("se_SlevaDeti_VyseZvyhOdDo_" + K + "_" + n(order), order == 3 ? "3. a další dítě" : order == 2 ? "2. dítě" : "1. dítě",
          child([order](const auto& c) { return c.RebateMonths(order); },
                [order](auto& c, const auto& s) { c.SetRebateMonths(order, s); }));
    add(ztp, "ZTP/P", child([](const auto& c) { return c.ZtpMonths(); }, [](auto& c, const auto& s) { c.SetZtpMonths(s); }));
    form->addWidget(box);
  }

  for (int row = 1; row <= 2; ++row) {
    const std::string R = n(row);
    QWidget* box = new QGroupBox(qs("Invalidita " + R), panel_);
    auto* f = new QFormLayout(box);
    const auto months = [&r, row](bool last) {
      return std::pair{std::function<std::string()>([&r, row, last] { return n(r.DisabilityMonth(row, last)); }),
                       std::function<void(const std::string&)>([&r, row, last](const std::string& s) {
                         // Clamped before narrowing to a byte: 300 becomes 255, where a bare cast
                         // would wrap to 44 and could look like an entered value. The upper limit
                         // by month is checked before saving.
                         r.SetDisabilityMonth(row, last, static_cast<std::uint8_t>(std::clamp(ParseNumber(s), 0, 255)));
                       })};
    };
    const std::string from = "ne_SlevaInval_OdMes_" + R, to = "ne_SlevaInval_DoMes_" + R,
                      degree = "cb_SlevaInval_Stupen_" + R;
    auto io = months(false);
    QWidget* w = Add(from.c_str(), Kind::Number, std::move(io.first), std::move(io.second));
    w->setParent(box);
    f->addRow(QString::fromUtf8("Od měsíce"), w);
    // The pair was emptied by the moves above, so it is assigned anew before it is used for the
    // second field.
    io = months(true);
    w = Add(to.c_str(), Kind::Number, std::move(io.first), std::move(io.second));
    w->setParent(box);
    f->addRow(QString::fromUtf8("Do měsíce"), w);
    for (const std::string& m : {from, to}) {
      auto* e = static_cast<QLineEdit*>(controls_[m]);
      // The year follows when editing of the field ends, not at every key. Text set by the program
      // does not raise this signal, which is why loading updates the year itself.
      connect(e, &QLineEdit::editingFinished, this, [this, row] { UpdateDisabilityYear(row); });
    }
    // Slots are counted from 0 and rows from 1, so row 1 uses slot 0 and row 2 uses slot 1.
    w = Add(degree.c_str(), Kind::Degree, [&r, row] { return r.SlotText(row - 1); },
            [&r, row](const std::string& s) { r.SetSlotText(row - 1, s); });
    w->setParent(box);
    f->addRow(QString::fromUtf8("Stupeň"), w);
    auto* year = new QLabel(box);
    const std::string year_name = "e_SlevaInval_DoRok_" + R;
    year->setObjectName(qs(year_name));
    controls_[year_name] = year;
    f->addRow(QString::fromUtf8("Rok"), year);
    form->addWidget(box);
  }

  QFormLayout* settlement = group("Roční zúčtování záloh a daňového zvýhodnění",
                                  {{"Přeplatek z RZ", "ne_PreplRZ", Kind::Number, amount(kPzpOverpaidBySettlement)},
                                   {"vrácen dne", "de_PreplRZVracen", Kind::Date, date(kPzpOverpaidReturnedOn)},
                                   {"Doplatek ze zúčtování", "ne_DoplZeZuct", Kind::Number, amount(kPzpUnderpaidBySettlement)},
                                   {"sražen dne", "de_DoplZeZuctVracen", Kind::Date, date(kPzpUnderpaidReturnedOn)},
                                   {"Přeplatek na dani", "ne_PreplNaDani", Kind::Number, amount(kPzpOverpaidTax)},
                                   {"Doplatek/přeplatek bonusu", "ne_DoplPreplNaBonusu", Kind::Number,
                                    amount(kPzpBonusDifference)},
                                   {"§ 15a písm. a", "ne_RocZuctZalPar15aPism_a", Kind::Number, amount(5652)},
                                   {"§ 15a písm. b", "ne_RocZuctZalPar15aPism_b", Kind::Number, amount(5653)},
                                   {"§ 15a písm. c", "ne_RocZuctZalPar15aPism_c", Kind::Number, amount(5654)},
                                   {"§ 15a písm. d", "ne_RocZuctZalPar15aPism_d", Kind::Number, amount(5655)},
                                   {"§ 15a písm. e", "ne_RocZuctZalPar15aPism_e", Kind::Number, amount(5656)},
                                   {"Nahrazuje potvrzení ze dne", "de_NahrazujeZe", Kind::Date, date(kPzpReplacesOn)},
                                   {"Vystaveno dne", "de_Vystaveno", Kind::Date, date(kPzpIssuedOn)}});
  radio_pair(settlement, "rb_RZBylo", "bylo", "rb_RZNebylo", "nebylo", kPzpSettled);
  radio_pair(settlement, "rb_DoplatekBonusu", "doplatek na daň. bonusu", "rb_PreplatekBonusu",
             "přeplacená částka na daňovém bonusu", kPzpBonusTopUp);

  auto* employer = new QGroupBox(QString::fromUtf8("Plátce daně"), panel_);
  auto* ef = new QFormLayout(employer);
  // Employer and filler data are only shown. The fields are read-only and stay out of bound_, so
  // neither storing nor the switching of editing touches them.
  const std::pair<const char*, const char*> shown_fields[] = {
      {"e_ParamPodnNazev", "Název"},        {"e_ParamUliceCisloDomu", "Ulice a číslo"},
      {"e_ParamPscObec", "PSČ a obec"},     {"e_ParamDIC", "DIČ"},
      {"e_UcetniJmeno", "Vyplnil - jméno"}, {"e_UcetniPrijmeni", "příjmení"},
      {"e_UcetniTelefon", "telefon"}};
  for (const auto& [shown, caption] : shown_fields) {
    auto* e = new QLineEdit(employer);
    e->setObjectName(shown);
    e->setReadOnly(true);
    ef->addRow(QString::fromUtf8(caption), e);
    controls_[shown] = e;
  }
  form->addWidget(employer);
  panel_->setFixedWidth(kPictureWidth);
  // Measured after all groups are in the layout, since the size hint depends on them. The panel is
  // at least as high as the picture: a hint of 900 gives 934, a hint of 1500 gives 1500.
  panel_->setMinimumHeight(std::max(kPictureHeight, panel_->sizeHint().height()));
  panel_->resize(kPictureWidth, std::max(kPictureHeight, panel_->sizeHint().height()));
  panel_->move(0, PanelTopFor(1));
}

// Filling the controls raises the same change signals as typing does, so the loading flag is up
// meanwhile and the modified flag is cleared at the end. Otherwise a form just opened could ask to
// save changes nobody made.
void TF_24PZP::LoadControls() {
  loading_ = true;
  for (const Bound& b : bound_) {
    const std::string value = b.load();
    if (auto* c = qobject_cast<QComboBox*>(b.widget)) {
      // An empty value is looked up as the no-degree entry. A text that is not in the list gives
      // -1, which is raised to 0, so the first entry is shown.
      const int at = c->findText(qs(value.empty() ? std::string(kNoDegree) : value));
      c->setCurrentIndex(std::max(at, 0));
    } else if (auto* e = qobject_cast<QLineEdit*>(b.widget)) {
      e->setText(qs(value));
    }
  }
  // Any byte other than 0 selects the first button of the pair, 0 the second; the exclusion within
  // the row clears the other one.
  for (const RadioPair& p : radios_) (record_.Byte(p.code) != 0 ? p.first : p.second)->setChecked(true);
  PutEmployerAndFiller([this](const char* control, const std::string& text) {
    static_cast<QLineEdit*>(controls_[control])->setText(qs(text));
  });
  // Called outright, so that the labels are right even where setting a text raised no signal: the
  // year does not listen to set texts, and an unchanged text raises nothing.
  UpdateSums();
  UpdateDisabilityYear(1);
  UpdateDisabilityYear(2);
  loading_ = false;
  modified_ = false;
  m_Ulozit->setEnabled(false);
  SetEditing(false);
}

// Copies every registered control into the record in memory, changed or not; nothing is written to
// the file here. Radio pairs are stored as 1 for the first button and 0 for the second, so another
// non-zero byte comes back as 1.
void TF_24PZP::StoreControls() {
  for (const Bound& b : bound_) {
    if (auto* c = qobject_cast<QComboBox*>(b.widget)) {
      b.store(ss(c->currentText()));
    } else if (auto* e = qobject_cast<QLineEdit*>(b.widget)) {
      b.store(ss(e->text()));
    }
  }
  for (const RadioPair& p : radios_) record_.SetByte(p.code, p.first->isChecked() ? 1 : 0);
}

void TF_24PZP::EnableFields(bool on) {
  for (const Bound& b : bound_) b.widget->setEnabled(on);
  for (const RadioPair& p : radios_) {
    p.first->setEnabled(on);
    p.second->setEnabled(on);
  }
}

// Gives an empty text for an unknown name and for controls that are neither combo box nor line
// edit, such as the computed labels. The look-up uses find, so asking does not add an entry.
std::string TF_24PZP::TextOf(const char* name) const {
  const auto it = controls_.find(name);
  if (it == controls_.end()) return {};
  if (auto* c = qobject_cast<QComboBox*>(it->second)) return ss(c->currentText());
  if (auto* e = qobject_cast<QLineEdit*>(it->second)) return ss(e->text());
  return {};
}

std::int32_t TF_24PZP::NumberOf(const char* name) const { return ParseNumber(TextOf(name)); }

void TF_24PZP::UpdateSums() {
  const auto sum = [this](const char* a, const char* b) {
    // Added in 64 bits, because two large amounts may exceed 32 bits: 2000000000 + 1000000000
    // gives 3000000000 and not a negative number.
    return std::int64_t{NumberOf(a)} + NumberOf(b);
  };
  static_cast<QLabel*>(controls_["p_ZakladDane"])->setText(qs(std::to_string(sum("ne_UhrnPrijDo31", "ne_DoplPrijRad4"))));
  static_cast<QLabel*>(controls_["p_ZalohaCelkem"])
      ->setText(qs(std::to_string(sum("ne_SrazZalzRad2", "ne_SrazZalzRad4"))));
}

// The year appears as soon as either month of the row is not 0 and is blank otherwise. It comes
// from the company parameters, not from the record.
void TF_24PZP::UpdateDisabilityYear(int row) {
  const std::string R = n(row);
  const bool filled = NumberOf(("ne_SlevaInval_OdMes_" + R).c_str()) != 0 ||
                      NumberOf(("ne_SlevaInval_DoMes_" + R).c_str()) != 0;
  std::string year;
  if (filled) {
    const TCompanyParamsScope company;
    year = n(params::CompanyParams().GetYear());
  }
  static_cast<QLabel*>(controls_["e_SlevaInval_DoRok_" + R])->setText(qs(year));
}

// Shows the message, then moves the focus to the field at fault. It always returns false, so that
// a check can report and fail in one statement.
bool TF_24PZP::Refuse(const char* name, const std::string& text) {
  core::InformOk("Chyba", text);
  if (QWidget* w = controls_[name]) w->setFocus();
  return false;
}

// Checks the controls, not the record, so a refusal leaves the record as it was. The order is
// children, disability rows, dates, and the first refusal ends it, except for missing child
// months, which are only told. A read-only form passes without checks.
bool TF_24PZP::CheckBeforeSave() {
  if (read_only_) return true;
  for (int k = 1; k <= 4; ++k) {
    const std::string K = n(k);
    const std::string first = "se_SlevaDeti_Krestni_" + K, surname = "se_SlevaDeti_Prijmeni_" + K,
                      birth = "se_SlevaDeti_RodCis_" + K, ztp = "se_SlevaDeti_ZTPP_" + K;
    std::string months[3];
    for (int order = 1; order <= 3; ++order)
      months[order - 1] = Trimmed(TextOf(("se_SlevaDeti_VyseZvyhOdDo_" + K + "_" + n(order)).c_str()));
    const std::string surname_text = TextOf(surname.c_str());
    if (surname_text.find(kSpecialAnnex) != std::string::npos) continue;
    // A child row left wholly blank is allowed; one filled field is enough to require first name,
    // surname and birth number.
    const bool any = !Trimmed(TextOf(first.c_str())).empty() || !Trimmed(surname_text).empty() ||
                     !Trimmed(TextOf(birth.c_str())).empty() || !Trimmed(TextOf(ztp.c_str())).empty() ||
                     !months[0].empty() || !months[1].empty() || !months[2].empty();
    if (!any) continue;
    if (Trimmed(TextOf(first.c_str())).empty()) return Refuse(first.c_str(), "Vyplňte prosím i Jméno");
    if (Trimmed(surname_text).empty()) return Refuse(surname.c_str(), "Vyplňte prosím i Příjmení");
    if (Trimmed(TextOf(birth.c_str())).empty()) return Refuse(birth.c_str(), "Vyplňte prosím i Rodné číslo");
    if (months[0].empty() && months[1].empty() && months[2].empty()) {
      // Told, and the row is taken as it is.
      (void)Refuse(("se_SlevaDeti_VyseZvyhOdDo_" + K + "_1").c_str(),
                   "Vyplňte prosím alespoň jeden sloupec (1. 2. nebo 3. dítě)");
    }
  }
  // Read once, in a block of its own, so that the company scope has ended before any message of
  // the loop below waits for the user.
  int processing_month = 12;
  {
    const TCompanyParamsScope company;
    processing_month = params::CompanyParams().GetMonth();
  }
  for (int row = 1; row <= 2; ++row) {
    const std::string R = n(row);
    const std::string from = "ne_SlevaInval_OdMes_" + R, to = "ne_SlevaInval_DoMes_" + R,
                      degree = "cb_SlevaInval_Stupen_" + R;
    const std::int32_t a = NumberOf(from.c_str()), b = NumberOf(to.c_str());
    const bool no_degree = TextOf(degree.c_str()) == kNoDegree;
    // A row with no months and no degree is unused. Otherwise all three are needed: with
    // processing month 4, months 3 to 5 are refused at the end month, and 4 to 3 at the start
    // month for being reversed.
    if (a == 0 && b == 0 && no_degree) continue;
    if (a == 0) return Refuse(from.c_str(), "Vyplňte prosím i měsíc OD");
    if (b == 0) return Refuse(to.c_str(), "Vyplňte prosím i měsíc DO");
    if (b > processing_month) return Refuse(to.c_str(), "Měsíc DO nesmí být větší než aktuální měsíc zpracování");
    if (a > b) return Refuse(from.c_str(), "Měsíc OD je větší jak měsíc DO");
    if (no_degree) return Refuse(degree.c_str(), "Vyplňte prosím i Stupeň invalidity");
  }
  // A date that is no date would be stored as nothing without a word.
  for (const Bound& b : bound_) {
    // Besides picking the dates, this makes the cast below valid, as date fields are created as
    // line edits.
    if (b.kind != Kind::Date) continue;
    core::TYPDATUM d{};
    const std::string t = Trimmed(ss(static_cast<QLineEdit*>(b.widget)->text()));
    if (!core::DotTextToDate(t, true, d))
      return Refuse(ss(b.widget->objectName()).c_str(), "Chybné datum: " + t);
  }
  return true;
}

// The order matters: the checks come before the record is touched, and the record must hold the
// typed values before the list writes it. The closing steps run only after a successful write;
// false tells the caller that the form has to stay open.
bool TF_24PZP::Save(bool close_after) {
  if (!CheckBeforeSave()) return false;
  StoreControls();
  if (!list_.WriteCertificate(record_)) return false;
  return Written(close_after);
}

void TF_24PZP::wheelEvent(QWheelEvent* event) {
  // The wheel scrolls the read-only view only.
  if (m_Editovat->isEnabled()) {
    // A usual wheel notch reports 120, so 240 gives 2 and the scroll value falls by 2. Smaller
    // movements are cut to 0 and do not scroll.
    const int notches = event->angleDelta().y() / 120;
    scroll_->setValue(scroll_->value() - notches);
  }
  event->accept();
}

// With changes, cancelling or a failed save keeps the window open, and answering no closes it
// without storing. Without changes, a writable form must still pass the checks. The file is given
// back only once closing is certain, so a refused close keeps it for further editing.
void TF_24PZP::closeEvent(QCloseEvent* event) {
  if (modified_) {
    const int answer = core::InformYesNoCancel("Dotaz", "Chcete uložit provedené změny?", true);
    if (answer == core::mrStorno || (answer == core::mrYes && !Save(true))) {
      event->ignore();
      return;
    }
  } else if (!read_only_ && !CheckBeforeSave()) {
    event->ignore();
    return;
  }
  GiveFileBack();
  event->accept();
}

// An unknown personal number opens nothing and gives no message. The form works on the list's own
// record, so the list must not drop it meanwhile. A hook, if set, receives the finished form in
// place of the modal run.
void ShowIncomeConfirmationEditor(TExtObjectListPotZdP& list, std::int32_t key) {
  Type_PotZdP_obj* record = list.FindByPersonalNumber(key);
  if (record == nullptr) return;
  TF_24PZP form(list, *record);
  if (EditorHook()) {
    EditorHook()(form);
  } else {
    form.exec();
  }
}

// Returns the hook that was set before, so that the caller can put it back later. An empty hook
// brings the modal run back.
TIncomeConfirmationEditorHook SetIncomeConfirmationEditorHook(TIncomeConfirmationEditorHook hook) {
  return std::exchange(EditorHook(), std::move(hook));
}

}  // namespace pel::reports
