#include "sickleave/sections/AttachmentSection.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "params/company/param_services.h"
#include "platform/dialogs/dialog_host.h"
#include "core/text/S_STR.h"
#include "sickleave/records/DecisionNumbers.h"
#include "sickleave/records/NoticeItems.h"
#include "sickleave/sections/SectionControls.h"

namespace pel::sickleave::sections {

// A radio group whose items are named after it ("rg_Exekuce_0" ...); a
// click runs the group's rule.
class TRadioGroup : public QGroupBox {
 public:
  TRadioGroup(QWidget* parent, const std::string& name, std::initializer_list<const char*> items)
      : QGroupBox(parent), buttons_(new QButtonGroup(this)) {
    setObjectName(QString::fromStdString(name));
    auto* row = new QHBoxLayout(this);
    int id = 0;
    for (const char* item : items) {
      auto* b = new QRadioButton(QString::fromUtf8(item), this);
      b->setObjectName(QString::fromStdString(name + "_" + std::to_string(id)));
      buttons_->addButton(b, id++);
      row->addWidget(b);
    }
    connect(buttons_, &QButtonGroup::idClicked, this, [this](int) {
      if (on_click) on_click();
    });
  }
  [[nodiscard]] int Index() const { return buttons_->checkedId(); }
  void SetIndex(int index) {
    if (QAbstractButton* b = buttons_->button(index)) b->setChecked(true);
  }
  [[nodiscard]] bool First() const { return Index() == 0; }
  // A two-item group stores "1" for its first item, else "0".
  void SetFirst(bool first) { SetIndex(first ? 0 : 1); }
  [[nodiscard]] std::string Stored() const { return First() ? "1" : "0"; }
  std::function<void()> on_click;

 private:
  QButtonGroup* buttons_;
};

namespace {

constexpr const char* kInfo = "Info";
constexpr const char* kError = "Chyba";

// Codes of the attachment (data-field file 105).
constexpr int kActivityKind = 12469, kStartShift = 12470, kForeign = 12466, kProbableIncome = 12519;
constexpr int kWorked = 12520, kWorkedHours = 12521, kShiftLength = 12522, kSmallIncome = 12523;
constexpr int kPension = 12524, kPensionKind = 12525, kStudent = 12526, kStudentHoliday = 12527;
constexpr int kHolidayJob = 12528, kUnpaidLeave = 12529, kUnpaidFrom = 12530, kUnpaidTo = 12531;
constexpr int kMaternity = 12532, kChildBorn = 12533, kOtherWork = 12534, kOtherWorkDate = 12535;
constexpr int kExecution = 12536, kInsolvency = 12537, kPaymentWay = 12538;
constexpr int kAccountFirst = 12539;  // prefix, number, bank code, specific symbol
constexpr int kPostalFirst = 12547;   // street, house, orientation, town, postcode
constexpr int kFurtherInfo = 12552, kPaperReason = 12557, kSignPlace = 12558, kIssueDate = 12559;
constexpr int kChildCode = 12560, kCreationPeriod = 12608, kCreationDate = 12609, kCorrective = 12607;
constexpr int kPathFirst = 12589, kCommentFirst = 12598;

constexpr std::size_t kAccountWidths[4] = {6, 10, 4, 10};
constexpr std::size_t kPostalWidths[5] = {100, 4, 4, 100, 6};
constexpr int kMemoLength = 200;
constexpr int kPathLength = 60;

constexpr const char* kPensionKinds[] = {"N...nepobírá",
                                         "S...starobní",
                                         "I1...invalidní první nebo druhý stupeň",
                                         "I3...invalidní třetí stupeň",
                                         "A...cizí charakteru starobního",
                                         "B...cizí charakteru invalidního plného",
                                         "C...cizí charakteru částečného invalidního"};

bool IsTrue(const std::string& t) { return t == "1" || t == "A"; }

// The code before the first "." of a list entry.
std::string CodeOf(const QString& entry) { return entry.section('.', 0, 0).toStdString(); }

void SelectCode(QComboBox* box, const std::string& code) {
  for (int i = 0; i < box->count(); ++i)
    if (CodeOf(box->itemText(i)) == code) {
      box->setCurrentIndex(i);
      return;
    }
  box->setCurrentIndex(-1);
}

// "MM/RRRR" moved by months.
std::string ShiftPeriod(const std::string& period, int months) {
  int m = 0, y = 0;
  if (std::sscanf(period.c_str(), "%d/%d", &m, &y) != 2 || m < 1 || m > 12) return period;
  int index = y * 12 + (m - 1) + months;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d/%04d", index % 12 + 1, index / 12);
  return buf;
}

std::string Cut(const std::string& text, std::size_t width) {
  const QString q = QString::fromStdString(text);
  return q.left(static_cast<int>(width)).toStdString();
}

QLabel* Label(QWidget* parent, std::map<std::string, QLabel*>& labels, const char* name, const char* caption) {
  auto* l = Named<QLabel>(parent, name, caption);
  labels[name] = l;
  return l;
}

std::string MemoText(const QPlainTextEdit* e) {
  return QString(e->toPlainText()).left(kMemoLength).toStdString();
}

}  // namespace

TRadioGroup* TAttachmentSection::Radio(const std::string& name, std::initializer_list<const char*> items,
                                       QWidget* parent) {
  auto* g = new TRadioGroup(parent, name, items);
  if (items.size() == 2) g->SetFirst(false);
  return g;
}

TAttachmentSection::TAttachmentSection(QWidget* parent, bool older) : QWidget(parent), older_(older) {
  auto* top = new QVBoxLayout(this);
  gb_PrilPN1_ZakladniUdaje = Group(this, "gb_PrilPN1_ZakladniUdaje", " Základní údaje ");
  {
    QWidget* p = gb_PrilPN1_ZakladniUdaje;
    auto* g = new QGridLayout(p);
    cb_DruhCinnosti = Named<QComboBox>(p, "cb_DruhCinnosti", "");
    cb_RozhObdPlusMinusMes = Named<QComboBox>(p, "cb_RozhObdPlusMinusMes", "");
    cb_RozhObdPlusMinusMes->setEnabled(false);
    yn_Zahranicni = older_ ? Named<QCheckBox>(p, "yn_ZahranicniNeSlovak", "Zahraniční/ošetřovné při uzavření")
                           : Named<QCheckBox>(p, "yn_Zahranicni", "Zahraniční (bez Čísla rozhodnutí)");
    ne_PravdepodPrijem = TextEdit(p, "ne_PravdepodPrijem", 12);
    e_ObdobiVytvoreni = TextEdit(p, "e_ObdobiVytvoreni", 7);
    e_ObdobiVytvoreni->setReadOnly(true);
    g->addWidget(new QLabel("Druh činnosti", p), 0, 0);
    g->addWidget(cb_DruhCinnosti, 0, 1);
    g->addWidget(new QLabel("Začátek PN (OČR) v měsíci", p), 1, 0);
    g->addWidget(cb_RozhObdPlusMinusMes, 1, 1);
    g->addWidget(yn_Zahranicni, 2, 0, 1, 2);
    g->addWidget(new QLabel("Pravděpodobný příjem", p), 3, 0);
    g->addWidget(ne_PravdepodPrijem, 3, 1);
    g->addWidget(new QLabel("Období vytvoření", p), 4, 0);
    g->addWidget(e_ObdobiVytvoreni, 4, 1);
  }
  top->addWidget(gb_PrilPN1_ZakladniUdaje);

  auto* ab = Group(this, "gb_PrilPN1_ab", " a) b) ");
  {
    auto* g = new QGridLayout(ab);
    rg_ZamPracoval = Radio("rg_ZamPracoval", {"ano", "ne"}, ab);
    rg_ZamPracoval->setTitle(" pracoval ");
    ne_ZamOdprac = TextEdit(ab, "ne_ZamOdprac", 6);
    ne_DelkaSmeny = TextEdit(ab, "ne_DelkaSmeny", 6);
    ne_ZamMRzapocPrijem = TextEdit(ab, "ne_ZamMRzapocPrijem", 12);
    g->addWidget(rg_ZamPracoval, 0, 0);
    g->addWidget(Label(ab, labels_, "L_ZamOdprac", "odpracoval"), 0, 1);
    g->addWidget(ne_ZamOdprac, 0, 2);
    g->addWidget(Label(ab, labels_, "L_ZamOdpracHod", "hod"), 0, 3);
    g->addWidget(Label(ab, labels_, "L_DelkaSmeny", "délka směny"), 1, 1);
    g->addWidget(ne_DelkaSmeny, 1, 2);
    g->addWidget(Label(ab, labels_, "L_DelkaSmenyHod", "hod"), 1, 3);
    g->addWidget(new QLabel("Započitatelný příjem (Kč)", ab), 2, 0);
    g->addWidget(ne_ZamMRzapocPrijem, 2, 1);
  }
  top->addWidget(ab);

  // The statements (c) to (i): one group on the 2025 tab, three on the
  // older one, whose save takes them group by group.
  QWidget *cd = nullptr, *ef = nullptr, *ghi = nullptr;
  if (older_) {
    cd = Group(this, "gb_PrilPN1_cd", " c) d) ");
    ef = Group(this, "gb_PrilPN1_ef", " e) f) ");
    ghi = Group(this, "gb_PrilPN1_ghi", " g) h) i) ");
    for (QWidget* g : {cd, ef, ghi}) {
      new QGridLayout(g);
      top->addWidget(g);
    }
  } else {
    cd = ef = ghi = Group(this, "gb_PrilPN1_ci", " c) - i) ");
    new QGridLayout(cd);
    top->addWidget(cd);
  }
  {
    std::map<QWidget*, int> rows;
    // The next row of a statement's group, and the row it is on.
    const auto next = [&rows](QWidget* g) { return rows[g]++; };
    const auto grid = [](QWidget* g) { return static_cast<QGridLayout*>(g->layout()); };
    int row = next(cd);
    rg_Duchodce = Radio("rg_Duchodce", {"pobírá", "nepobírá"}, cd);
    cb_DruhDuchodu = Named<QComboBox>(cd, "cb_DruhDuchodu", "");
    // The older form knows the Czech pensions only.
    for (std::size_t k = 0; k < (older_ ? 4u : std::size(kPensionKinds)); ++k)
      cb_DruhDuchodu->addItem(QString::fromUtf8(kPensionKinds[k]));
    grid(cd)->addWidget(rg_Duchodce, row, 0);
    grid(cd)->addWidget(Label(cd, labels_, "L_DruhDuchodu", "druh důchodu"), row, 1);
    grid(cd)->addWidget(cb_DruhDuchodu, row, 2);
    row = next(cd);
    rg_Student = Radio("rg_Student", {"je", "není"}, cd);
    rg_StudentPrazdniny = Radio("rg_StudentPrazdniny", {"spadá", "nespadá"}, cd);
    grid(cd)->addWidget(rg_Student, row, 0);
    grid(cd)->addWidget(Label(cd, labels_, "L_StudentPrazdniny", "zaměstnání"), row, 1);
    grid(cd)->addWidget(rg_StudentPrazdniny, row, 2);
    grid(cd)->addWidget(Label(cd, labels_, "L_StudentPrazdniny2", "jen do školních prázdnin"), row, 3);
    rg_ZamPracVolno1zam = Radio("rg_ZamPracVolno1zam", {"má", "nemá"}, ef);
    grid(ef)->addWidget(rg_ZamPracVolno1zam, next(ef), 0);
    row = next(ef);
    rg_PracVolno = Radio("rg_PracVolno", {"má", "nemá"}, ef);
    de_PracVolnoOd = DateEdit(ef, "de_PracVolnoOd", "PřílohaPN: pracovní volno od");
    de_PracVolnoDo = DateEdit(ef, "de_PracVolnoDo", "PřílohaPN: pracovní volno do");
    grid(ef)->addWidget(rg_PracVolno, row, 0);
    grid(ef)->addWidget(Label(ef, labels_, "L_PracVolnoOd", "od"), row, 1);
    grid(ef)->addWidget(de_PracVolnoOd, row, 2);
    grid(ef)->addWidget(Label(ef, labels_, "L_PracVolnoDo", "do"), row, 3);
    grid(ef)->addWidget(de_PracVolnoDo, row, 4);
    row = next(ghi);
    rg_NastupPPM = Radio("rg_NastupPPM", {"nastupuje", "nenastupuje"}, ghi);
    rg_NastupPPM->setTitle(" Pojištěnka");
    de_DiteNarozeni = DateEdit(ghi, "de_DiteNarozeni", "PřílohaPN: datum narození dítěte");
    grid(ghi)->addWidget(rg_NastupPPM, row, 0);
    grid(ghi)->addWidget(de_DiteNarozeni, row, 2);
    row = next(ghi);
    rg_JinaPrace = Radio("rg_JinaPrace", {"byla", "nebyla"}, ghi);
    de_JinaPraceDatum = DateEdit(ghi, "de_JinaPraceDatum", "PřílohaPN: převedení na jinou práci");
    grid(ghi)->addWidget(rg_JinaPrace, row, 0);
    grid(ghi)->addWidget(de_JinaPraceDatum, row, 2);
    row = next(ghi);
    rg_Exekuce = Radio("rg_Exekuce", {"je", "není"}, ghi);
    rg_Insolvence = Radio("rg_Insolvence", {"je", "není"}, ghi);
    grid(ghi)->addWidget(rg_Exekuce, row, 0);
    grid(ghi)->addWidget(rg_Insolvence, row, 2);
  }

  auto* j = gb_PrilPN1_j = Group(this, "gb_PrilPN1_j", " j) ");
  {
    auto* g = new QVBoxLayout(j);
    rg_VyplataKam = Radio("rg_VyplataKam", {"nevybráno", "na účet v ČR", "v hotovosti", "pošt.pouk.adr.ČR"}, j);
    g->addWidget(rg_VyplataKam);
    gb_VyplataUcetCZ = Group(j, "gb_VyplataUcetCZ", " Účet v ČR ");
    auto* a = new QHBoxLayout(gb_VyplataUcetCZ);
    const char* account_names[] = {"se_VyplataUcetCZ_Predcisli", "se_VyplataUcetCZ_CisloUctu",
                                   "se_VyplataUcetCZ_SmKod", "se_VyplataUcetCZ_SpecSymb"};
    for (int i = 0; i < 4; ++i) {
      account_[i] = TextEdit(gb_VyplataUcetCZ, account_names[i], static_cast<int>(kAccountWidths[i]));
      a->addWidget(account_[i]);
    }
    gb_VyplataPostPouk = Group(j, "gb_VyplataPostPouk", " Poštovní poukázka ");
    auto* pp = new QHBoxLayout(gb_VyplataPostPouk);
    const char* postal_names[] = {"se_VyplataPostPouk_Ulice", "se_VyplataPostPouk_CisloPopis",
                                  "se_VyplataPostPouk_CisloOrient", "se_VyplataPostPouk_Obec",
                                  "se_VyplataPostPouk_PSC"};
    for (int i = 0; i < 5; ++i) {
      postal_[i] = TextEdit(gb_VyplataPostPouk, postal_names[i], static_cast<int>(kPostalWidths[i]));
      pp->addWidget(postal_[i]);
    }
    g->addWidget(gb_VyplataUcetCZ);
    g->addWidget(gb_VyplataPostPouk);
    gb_VyplataUcetCZ->setVisible(false);
    gb_VyplataPostPouk->setVisible(false);
  }
  top->addWidget(j);

  auto* k = Group(this, "gb_PrilPN1_k", " k) ");
  mem_DalsiSdeleni = Named<QPlainTextEdit>(k, "mem_DalsiSdeleni", "");
  (new QVBoxLayout(k))->addWidget(mem_DalsiSdeleni);
  top->addWidget(k);

  auto* other = Group(this, "gb_PrilPN1_Ostatni", " Ostatní ");
  {
    auto* g = new QGridLayout(other);
    de_DatumVytvoreni = DateEdit(other, "de_DatumVytvoreni", "PřílohaPN: datum vytvoření");
    de_DatumVytvoreni->setReadOnly(true);
    de_DatumVystaveni = DateEdit(other, "de_DatumVystaveni", "PřílohaPN: datum vystavení");
    se_Misto = TextEdit(other, "se_Misto", 50);
    chb_PPN_OpravnePodani = Named<QCheckBox>(other, "chb_PPN_OpravnePodani", "Opravné podání");
    mem_DuvodVystPisemne = Named<QPlainTextEdit>(other, "mem_DuvodVystPisemne", "");
    g->addWidget(new QLabel("Datum vytvoření", other), 0, 0);
    g->addWidget(de_DatumVytvoreni, 0, 1);
    g->addWidget(new QLabel("Datum vystavení", other), 1, 0);
    g->addWidget(de_DatumVystaveni, 1, 1);
    g->addWidget(new QLabel("Místo podpisu", other), 2, 0);
    g->addWidget(se_Misto, 2, 1);
    g->addWidget(chb_PPN_OpravnePodani, 3, 0);
    g->addWidget(new QLabel("Důvod vystavení písemně", other), 4, 0);
    g->addWidget(mem_DuvodVystPisemne, 4, 1);
  }
  top->addWidget(other);

  auto* files = Group(this, "gb_PrilPN1_zPPN", " Přílohy ");
  {
    auto* g = new QGridLayout(files);
    for (int n = 0; n < 4; ++n) {
      const std::string number = std::to_string(n + 1);
      paths_[n] = TextEdit(files, "fe_CestaSouborPPN" + number, 0);
      comments_[n] = TextEdit(files, "se_KomentarPPN" + number, 50);
      g->addWidget(paths_[n], n, 0);
      g->addWidget(comments_[n], n, 1);
    }
  }
  top->addWidget(files);

  auto* buttons = new QHBoxLayout;
  for (auto [name, caption, handler] :
       {std::tuple{"b_PPN_TiskFormulare", "Tisk formuláře", &TAttachmentSection::b_PPN_TiskFormulareClick},
        std::tuple{"b_PPN_ExportXML", "Export do XML", &TAttachmentSection::b_PPN_ExportXMLClick},
        std::tuple{"b_EditDavkaPrilPN", "Editace dávky", &TAttachmentSection::b_EditDavkaPrilPNClick}}) {
    if (older_ && std::string_view(name) == "b_EditDavkaPrilPN") continue;
    auto* b = Named<QPushButton>(this, name, caption);
    connect(b, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
    buttons->addWidget(b);
  }
  top->addLayout(buttons);

  // The rules of the radio groups, each followed by the tab's change.
  const auto rule = [this](TRadioGroup* g, std::function<void()> apply) {
    g->on_click = [this, apply = std::move(apply)] {
      if (apply) apply();
      ChangeSheetPrilPn();
    };
  };
  rule(rg_ZamPracoval, [this] { RuleWorked(); });
  rule(rg_Duchodce, [this] { RulePension(); });
  rule(rg_Student, [this] { RuleStudent(); });
  rule(rg_StudentPrazdniny, nullptr);
  rule(rg_ZamPracVolno1zam, nullptr);
  rule(rg_PracVolno, [this] { RuleUnpaidLeave(); });
  rule(rg_NastupPPM, [this] { RuleMaternity(true); });
  rule(rg_JinaPrace, [this] { RuleOtherWork(); });
  rule(rg_Exekuce, [this] {
    if (rg_Exekuce->First()) rg_Insolvence->SetFirst(false);
  });
  rule(rg_Insolvence, [this] {
    if (rg_Insolvence->First()) rg_Exekuce->SetFirst(false);
  });
  rule(rg_VyplataKam, [this] { RulePayment(); });
  connect(chb_PPN_OpravnePodani, &QCheckBox::clicked, this, [this] { ChangeSheetPrilPn(); });
  connect(yn_Zahranicni, &QCheckBox::clicked, this, [this] { ChangeSheetPrilPn(); });
  connect(cb_DruhCinnosti, &QComboBox::activated, this, [this] { ChangeSheetPrilPn(); });
  connect(cb_DruhDuchodu, &QComboBox::activated, this, [this] { ChangeSheetPrilPn(); });
  for (QPlainTextEdit* e : {mem_DalsiSdeleni, mem_DuvodVystPisemne})
    connect(e, &QPlainTextEdit::textChanged, this, [this] { ChangeSheetPrilPn(); });
  for (QLineEdit* e : findChildren<QLineEdit*>()) {
    connect(e, &QLineEdit::textEdited, this, [this] { ChangeSheetPrilPn(); });
    if (e->objectName().startsWith("de_"))
      connect(e, &QLineEdit::editingFinished, this, [this, e] {
        if (hooks.check_date) (void)hooks.check_date(e);
      });
  }
  OpenSectionsByKind();
}

TAttachmentSection::~TAttachmentSection() = default;

void TAttachmentSection::ChangeSheetPrilPn() {
  if (!filling_) emit Changed();
}

void TAttachmentSection::FillPeriodShiftList(const std::string& creation_period, const std::string& shift) {
  e_ObdobiVytvoreni->setText(QString::fromStdString(creation_period));
  cb_RozhObdPlusMinusMes->clear();
  cb_RozhObdPlusMinusMes->addItem(QString::fromStdString("-1..." + ShiftPeriod(creation_period, -1)));
  cb_RozhObdPlusMinusMes->addItem(QString::fromStdString("0..." + creation_period));
  cb_RozhObdPlusMinusMes->addItem(QString::fromStdString("+1..." + ShiftPeriod(creation_period, 1)));
  const std::string code = shift == "1" ? "+1" : shift;
  SelectCode(cb_RozhObdPlusMinusMes, code);
}

// Only the one-character codes of the activity table are kinds of a 2025
// attachment's activity; the older form offers every row.
void TAttachmentSection::FillActivityKindList(const std::string& code) {
  cb_DruhCinnosti->clear();
  if (hooks.activity_codes)
    for (const auto& [c, name] : hooks.activity_codes())
      if (older_ || QString::fromStdString(c).size() == 1)
        cb_DruhCinnosti->addItem(QString::fromStdString(c + "..." + name));
  SelectCode(cb_DruhCinnosti, code);
}

int TAttachmentSection::SelectedShift() const {
  const std::string code = CodeOf(cb_RozhObdPlusMinusMes->currentText());
  return code == "-1" ? -1 : code == "+1" ? 1 : 0;
}

// Which statements a benefit kind's claim form asks.
void TAttachmentSection::OpenSectionsByKind() {
  const auto in = [this](std::initializer_list<int> kinds) {
    if (older_) return true;  // the older form asks every statement
    for (int k : kinds)
      if (k == kind_) return true;
    return false;
  };
  const bool c = in({0, 3, 4}), d = in({0, 2, 4, 6}), e = in({0, 4}), f = in({0, 2, 6}),
             g = in({0, 2, 3, 4, 6}), i = in({0, 3, 4});
  for (QWidget* w : std::initializer_list<QWidget*>{rg_Duchodce, cb_DruhDuchodu}) w->setEnabled(c);
  for (QWidget* w : std::initializer_list<QWidget*>{rg_Student, rg_StudentPrazdniny}) w->setEnabled(d);
  rg_ZamPracVolno1zam->setEnabled(e);
  for (QWidget* w : std::initializer_list<QWidget*>{rg_PracVolno, de_PracVolnoOd, de_PracVolnoDo}) w->setEnabled(f);
  for (QWidget* w : std::initializer_list<QWidget*>{rg_NastupPPM, de_DiteNarozeni, rg_JinaPrace, de_JinaPraceDatum})
    w->setEnabled(g);
  for (QWidget* w : std::initializer_list<QWidget*>{rg_Exekuce, rg_Insolvence}) w->setEnabled(i);
}

void TAttachmentSection::Load(const dpn25::Type_Neschopenka_obj& c, TItemRecord& a) {
  kind_ = c.BenefitKind();
  has_employee_ = c.EmployeeRecord() != nullptr;
  employee_id_ = c.EmployeeId();
  has_attachment_ = c.attachment != nullptr;
  decision_number_ = c.DecisionNumber();
  start_item_ = nullptr;
  if (const dpn25::Type_Dpn_obj* start = c.start)
    start_item_ = [start](int code) {
      std::string text;
      double value = 0;
      return dpn25::NoticeItemByCode(*start, code, text, value) ? text : std::string();
    };
  LoadItems(a);
}

void TAttachmentSection::Load(const dpn::Type_Neschopenka_obj& c, TItemRecord& a) {
  kind_ = c.BenefitKind();
  has_employee_ = c.EmployeeRecord() != nullptr;
  employee_id_ = c.EmployeeId();
  has_attachment_ = c.attachment != nullptr;
  decision_number_ = c.DecisionNumber();
  start_item_ = nullptr;
  if (const dpn::Type_Dpn_obj* start = c.start)
    start_item_ = [start](int code) {
      // The addresses of stay 1 and 2 at the older layout's codes.
      const int older = code >= 12343 && code <= 12349 ? 11524 + (code - 12343)
                        : code >= 12376 && code <= 12382 ? 11743 + (code - 12376)
                                                         : 0;
      std::string text;
      double value = 0;
      return older != 0 && dpn::NoticeItemByCode(*start, older, text, value) ? text : std::string();
    };
  LoadItems(a);
}

void TAttachmentSection::LoadItems(TItemRecord& a) {
  filling_ = true;
  record_ = &a;
  FillPeriodShiftList(a.Item(kCreationPeriod), a.Item(kStartShift));
  loaded_activity_ = a.Item(kActivityKind);
  FillActivityKindList(loaded_activity_);
  yn_Zahranicni->setChecked(IsTrue(a.Item(kForeign)));
  ne_PravdepodPrijem->setText(QString::fromStdString(a.Item(kProbableIncome)));
  ne_ZamOdprac->setText(QString::fromStdString(a.Item(kWorkedHours)));
  ne_DelkaSmeny->setText(QString::fromStdString(a.Item(kShiftLength)));
  ne_ZamMRzapocPrijem->setText(QString::fromStdString(a.Item(kSmallIncome)));
  OpenSectionsByKind();
  se_Misto->setText(QString::fromStdString(a.Item(kSignPlace)));
  SetDateText(de_DatumVytvoreni, a.Item(kCreationDate));
  SetDateText(de_DatumVystaveni, a.Item(kIssueDate));
  for (int n = 0; n < 4; ++n) {
    comments_[n]->setText(QString::fromStdString(a.Item(kCommentFirst + n)));
    paths_[n]->setText(QString::fromStdString(a.Item(kPathFirst + n)));
  }
  // The stored way's group is bound with the tab, so showing it looks
  // nothing up; a way chosen later looks up once.
  const std::string way = a.Item(kPaymentWay);
  account_bound_ = account_bound_ || way == "1";
  postal_bound_ = postal_bound_ || way == "3";
  // The older claim form pays a sickness only: another benefit's tab has
  // no payment section.
  const bool payment_shown = !older_ || kind_ == 0;
  gb_PrilPN1_j->setVisible(payment_shown);
  if (way == "1" && payment_shown) ShowAccount();
  if (way == "3" && payment_shown) ShowPostal();
  ShowStatements();
  RememberPayment();
  filling_ = false;
}

void TAttachmentSection::ShowStatements() {
  const TItemRecord& a = *record_;
  const auto in = [this](std::initializer_list<int> kinds) {
    if (older_) return true;
    for (int k : kinds)
      if (k == kind_) return true;
    return false;
  };
  rg_ZamPracoval->SetFirst(IsTrue(a.Item(kWorked)));
  if (in({0, 3, 4})) {
    rg_Duchodce->SetFirst(IsTrue(a.Item(kPension)));
    SelectCode(cb_DruhDuchodu, a.Item(kPensionKind));
  } else {
    SelectCode(cb_DruhDuchodu, "N");
  }
  if (in({0, 2, 4, 6})) {
    rg_Student->SetFirst(IsTrue(a.Item(kStudent)));
    rg_StudentPrazdniny->SetFirst(IsTrue(a.Item(kStudentHoliday)));
  }
  if (in({0, 4})) rg_ZamPracVolno1zam->SetFirst(IsTrue(a.Item(kHolidayJob)));
  const bool f = in({0, 2, 6}), gh = in({0, 2, 3, 4, 6});
  if (f) rg_PracVolno->SetFirst(IsTrue(a.Item(kUnpaidLeave)));
  SetDateText(de_PracVolnoOd, f ? a.Item(kUnpaidFrom) : kEmptyDate);
  SetDateText(de_PracVolnoDo, f ? a.Item(kUnpaidTo) : kEmptyDate);
  if (gh) {
    rg_NastupPPM->SetFirst(IsTrue(a.Item(kMaternity)));
    rg_JinaPrace->SetFirst(IsTrue(a.Item(kOtherWork)));
  }
  SetDateText(de_DiteNarozeni, gh ? a.Item(kChildBorn) : kEmptyDate);
  SetDateText(de_JinaPraceDatum, gh ? a.Item(kOtherWorkDate) : kEmptyDate);
  if (in({0, 3, 4})) {
    rg_Exekuce->SetFirst(IsTrue(a.Item(kExecution)));
    rg_Insolvence->SetFirst(IsTrue(a.Item(kInsolvency)));
  }
  const int way = std::atoi(a.Item(kPaymentWay).c_str());
  rg_VyplataKam->SetIndex(way >= 1 && way <= 3 ? way : 0);
  mem_DalsiSdeleni->setPlainText(QString::fromStdString(a.Item(kFurtherInfo)));
  // The 2025 record answers its byte ("1"), the older twin "A".
  chb_PPN_OpravnePodani->setChecked(IsTrue(a.Item(kCorrective)));
  mem_DuvodVystPisemne->setPlainText(QString::fromStdString(a.Item(kPaperReason)));
  RuleWorked();
  RulePension();
  RuleStudent();
  RuleUnpaidLeave();
  RuleMaternity(true);
  RuleOtherWork();
  RulePayment();
}

// The hours come from the creation; they are shown, never typed.
void TAttachmentSection::RuleWorked() {
  const bool worked = rg_ZamPracoval->First();
  for (const char* l : {"L_ZamOdprac", "L_ZamOdpracHod", "L_DelkaSmeny", "L_DelkaSmenyHod"})
    labels_[l]->setVisible(worked);
  ne_ZamOdprac->setVisible(worked);
  ne_DelkaSmeny->setVisible(worked);
  for (QWidget* w : std::initializer_list<QWidget*>{rg_ZamPracoval, ne_ZamOdprac, ne_DelkaSmeny})
    w->setEnabled(false);
}

void TAttachmentSection::RulePension() {
  const bool receives = rg_Duchodce->First();
  labels_["L_DruhDuchodu"]->setVisible(receives);
  cb_DruhDuchodu->setVisible(receives);
}

void TAttachmentSection::RuleStudent() {
  const bool student = rg_Student->First();
  labels_["L_StudentPrazdniny"]->setVisible(student);
  labels_["L_StudentPrazdniny2"]->setVisible(student);
  rg_StudentPrazdniny->setVisible(student);
}

void TAttachmentSection::RuleUnpaidLeave() {
  const bool leave = rg_PracVolno->First();
  labels_["L_PracVolnoOd"]->setVisible(leave);
  labels_["L_PracVolnoDo"]->setVisible(leave);
  de_PracVolnoOd->setVisible(leave);
  de_PracVolnoDo->setVisible(leave);
}

// A code of 0 or 1 counts the years left of the four since the child's
// birth; what the start month's shift takes off leaves less than one.
void TAttachmentSection::RuleMaternity(bool warn) {
  const bool starts = rg_NastupPPM->First();
  de_DiteNarozeni->setVisible(starts);
  if (!warn || !starts) return;
  const std::string stored = record_ ? record_->Item(kChildCode) : std::string();
  if (stored.empty()) return;
  const int code = std::atoi(stored.c_str());
  if ((code == 0 || code == 1) && code - SelectedShift() < 1)
    platform::show_message("Varování", "Dle datumu narození dítěte je dítě starší 4 let", 'W');
}

void TAttachmentSection::RuleOtherWork() { de_JinaPraceDatum->setVisible(rg_JinaPrace->First()); }

void TAttachmentSection::ShowAccount() {
  for (int i = 0; i < 4; ++i) account_[i]->setText(QString::fromStdString(record_->Item(kAccountFirst + i)));
}

void TAttachmentSection::ShowPostal() {
  for (int i = 0; i < 5; ++i) postal_[i]->setText(QString::fromStdString(record_->Item(kPostalFirst + i)));
}

void TAttachmentSection::RulePayment() {
  const int way = rg_VyplataKam->Index();
  if (way == 1) {
    if (!account_bound_) {
      if (!has_employee_) {
        platform::show_message(kError, "Neschopenka není navázána na kmen, nelze hledat číslo účtu", 'E');
        rg_VyplataKam->SetIndex(2);
        RulePayment();
        return;
      }
      if (record_) {
        FillAccountFromDeductions();
        ShowAccount();
      }
      account_bound_ = true;
    }
    gb_VyplataUcetCZ->setVisible(true);
    gb_VyplataPostPouk->setVisible(false);
    return;
  }
  if (way == 3) {
    if (!postal_bound_) {
      if (record_) {
        ChoosePostalAddress();
        ShowPostal();
      }
      postal_bound_ = true;
    }
    gb_VyplataUcetCZ->setVisible(false);
    gb_VyplataPostPouk->move(206, gb_VyplataPostPouk->y());
    gb_VyplataPostPouk->setVisible(true);
    return;
  }
  gb_VyplataUcetCZ->setVisible(false);
  gb_VyplataPostPouk->setVisible(false);
}

void TAttachmentSection::FillAccountFromDeductions() {
  PaymentAccount found;
  if (hooks.deduction_rows && hooks.payee_account)
    for (const DeductionRow& row : hooks.deduction_rows()) {
      if (row.order != "c") continue;
      if (const auto account = hooks.payee_account(row.payee)) {
        found = *account;
        if (!found.bank_code.empty() && found.bank_code.size() < 4)
          found.bank_code.insert(0, 4 - found.bank_code.size(), '0');
        break;
      }
    }
  const std::string fields[4] = {found.prefix, found.number, found.bank_code, found.specific_symbol};
  for (int i = 0; i < 4; ++i) record_->SetItem(kAccountFirst + i, fields[i]);
}

void TAttachmentSection::ChoosePostalAddress() {
  struct Candidate {
    std::string line, address;
    PostalAddress items;
  };
  std::vector<Candidate> found;
  const auto add = [&found](const char* prefix, const PostalAddress& a) {
    const std::string address =
        params::FormatAddress(2, a.street, a.house_number, a.postcode, a.town, "", a.orientation_number);
    for (const Candidate& c : found)
      if (QString::fromStdString(c.address).compare(QString::fromStdString(address), Qt::CaseInsensitive) == 0)
        return;
    found.push_back({prefix + address, address, a});
  };
  const auto write = [this](const PostalAddress& a) {
    const std::string fields[5] = {a.street, a.house_number, a.orientation_number, a.town, a.postcode};
    for (int i = 0; i < 5; ++i) record_->SetItem(kPostalFirst + i, Cut(fields[i], kPostalWidths[i]));
  };
  const std::optional<MasterAddresses> master =
      has_employee_ && hooks.master_addresses ? hooks.master_addresses() : std::nullopt;
  if (!master && !start_item_) {
    platform::show_message(kInfo,
                           "Neschopenka není navázána na kmen, není k dispozici ani záložka Vznik, adresu (pošt. "
                           "poukázka) si zadejte ručně",
                           'I');
    write({});
    return;
  }
  if (master) {
    if (master->czech) add("ČR: ", *master->czech);
    if (QString::fromStdString(master->permanent_country).compare("CZ", Qt::CaseInsensitive) == 0)
      add("TRVALE: ", master->permanent);
  }
  if (start_item_) {
    const auto stay = [this](int first) {
      const auto& item = start_item_;
      // street, house, orientation, town, (supplement), postcode, country
      return std::pair{PostalAddress{item(first), item(first + 1), item(first + 2), item(first + 3), item(first + 5)},
                       item(first + 6)};
    };
    const char* prefixes[2] = {"NESCHOPENKA 1: ", "NESCHOPENKA 2: "};
    const int firsts[2] = {12343, 12376};
    for (int n = 0; n < 2; ++n) {
      const auto [address, country] = stay(firsts[n]);
      if (!address.town.empty() && QString::fromStdString(country).compare("CZ", Qt::CaseInsensitive) == 0)
        add(prefixes[n], address);
    }
  }
  if (!found.empty()) write(found.front().items);
  if (!start_item_) return;
  if (found.empty()) {
    platform::show_message(kInfo, "Pro Neschopenku (pošt. poukázka) není k dispozici žádná adresa, musíte ji zadat ručně",
                           'I');
    write({});
    return;
  }
  if (found.size() < 2) return;
  std::vector<std::string> lines;
  for (const Candidate& c : found) lines.push_back(c.line);
  const int chosen =
      hooks.choose ? hooks.choose("Vyberte adresu z možností nebo při stisku Storno můžete zadat jinou", lines, 0) : 0;
  if (chosen < 0)
    write({});
  else if (chosen < static_cast<int>(found.size()))
    write(found[static_cast<std::size_t>(chosen)].items);
}

void TAttachmentSection::RememberPayment() {
  remembered_payment_.clear();
  if (record_ == nullptr) return;
  const std::string way = record_->Item(kPaymentWay);
  remembered_payment_[kPaymentWay] = way;
  if (way == "1")
    for (int i = 0; i < 4; ++i)
      remembered_payment_[kAccountFirst + i] = Cut(record_->Item(kAccountFirst + i), kAccountWidths[i]);
  if (way == "3")
    for (int i = 0; i < 5; ++i)
      remembered_payment_[kPostalFirst + i] = Cut(record_->Item(kPostalFirst + i), kPostalWidths[i]);
}

void TAttachmentSection::RestorePayment() {
  if (record_ == nullptr) return;
  for (const auto& [code, text] : remembered_payment_) record_->SetItem(code, text);
}

bool TAttachmentSection::CheckBeforeStore() {
  const auto empty = [](const QLineEdit* e) { return e->text().trimmed().isEmpty(); };
  const char* refusal = nullptr;
  // The older tab of another benefit than sickness asks no payment.
  const int way = older_ && kind_ != 0 ? 0 : rg_VyplataKam->Index();
  if (way == 1 && (empty(account_[1]) || empty(account_[2])))
    refusal =
        "Na záložce \"Příloha PN\" máte vybránu variantu Výplata na účet v ČR\rmusíte zadat Číslo účtu a Směrový kód "
        "banky";
  else if (way == 3 && (empty(postal_[3]) || empty(postal_[4])))
    refusal = "Na záložce \"Příloha PN\" máte vybránu variantu Výplata poštovní poukázkou\rmusíte zadat Obec a PSČ";
  else if (way == 3 && empty(postal_[1]) && empty(postal_[2]))
    refusal =
        "Na záložce \"Příloha PN\" máte vybránu variantu Výplata poštovní poukázkou\rJedna z položek \"Číslo "
        "popisné, Číslo orientační\" musí být zadána";
  if (refusal != nullptr) {
    platform::show_message(kError, refusal, 'E');
    return false;
  }
  for (int n = 0; n < 4; ++n)
    if (paths_[n]->text().trimmed().size() > kPathLength) {
      platform::show_message(kError,
                             "Cesta na soubor přílohy " + std::to_string(n + 1) +
                                 " je delší než 60 znaků a bude uložena chybně.\rZadejte si soubor na kratší cestu.",
                             'E');
      return false;
    }
  return true;
}

bool TAttachmentSection::Store(TItemRecord& a) {
  if (!CheckBeforeStore()) return false;
  a.SetItem(kWorked, rg_ZamPracoval->Stored());
  a.SetItem(kPension, rg_Duchodce->Stored());
  a.SetItem(kPensionKind, CodeOf(cb_DruhDuchodu->currentText()));
  a.SetItem(kStudent, rg_Student->Stored());
  a.SetItem(kStudentHoliday, rg_StudentPrazdniny->Stored());
  a.SetItem(kHolidayJob, rg_ZamPracVolno1zam->Stored());
  a.SetItem(kUnpaidLeave, rg_PracVolno->Stored());
  a.SetItem(kUnpaidFrom, StoredDate(de_PracVolnoOd));
  a.SetItem(kUnpaidTo, StoredDate(de_PracVolnoDo));
  a.SetItem(kMaternity, rg_NastupPPM->Stored());
  a.SetItem(kChildBorn, StoredDate(de_DiteNarozeni));
  a.SetItem(kOtherWork, rg_JinaPrace->Stored());
  a.SetItem(kOtherWorkDate, StoredDate(de_JinaPraceDatum));
  a.SetItem(kExecution, rg_Exekuce->Stored());
  a.SetItem(kInsolvency, rg_Insolvence->Stored());
  const int way = std::max(0, rg_VyplataKam->Index());
  a.SetItem(kPaymentWay, std::to_string(way));
  a.SetItem(kFurtherInfo, MemoText(mem_DalsiSdeleni));
  a.SetItem(kCorrective, chb_PPN_OpravnePodani->isChecked() ? "A" : "N");
  a.SetItem(kPaperReason, MemoText(mem_DuvodVystPisemne));
  for (int n = 0; n < 4; ++n) a.SetItem(kPathFirst + n, paths_[n]->text().toStdString());
  // Without the activity table the list cannot hold the stored kind; it is
  // kept rather than lost.
  a.SetItem(kActivityKind,
            cb_DruhCinnosti->currentIndex() < 0 ? loaded_activity_ : CodeOf(cb_DruhCinnosti->currentText()));
  const std::string shift = CodeOf(cb_RozhObdPlusMinusMes->currentText());
  a.SetItem(kStartShift, shift == "+1" ? "1" : shift);
  a.SetItem(kForeign, yn_Zahranicni->isChecked() ? "1" : "0");
  a.SetItem(kProbableIncome, ne_PravdepodPrijem->text().toStdString());
  a.SetItem(kWorkedHours, ne_ZamOdprac->text().toStdString());
  a.SetItem(kShiftLength, ne_DelkaSmeny->text().toStdString());
  a.SetItem(kSmallIncome, ne_ZamMRzapocPrijem->text().toStdString());
  // The older claim form states the payment of a sickness only.
  const bool payment_stored = !older_ || kind_ == 0;
  if (way == 1 && payment_stored)
    for (int i = 0; i < 4; ++i) a.SetItem(kAccountFirst + i, account_[i]->text().toStdString());
  if (way == 3 && payment_stored)
    for (int i = 0; i < 5; ++i) a.SetItem(kPostalFirst + i, postal_[i]->text().toStdString());
  a.SetItem(kSignPlace, se_Misto->text().toStdString());
  a.SetItem(kIssueDate, StoredDate(de_DatumVystaveni));
  for (int n = 0; n < 4; ++n) a.SetItem(kCommentFirst + n, comments_[n]->text().toStdString());
  if (&a == record_) RememberPayment();
  return true;
}

bool TAttachmentSection::ActionAllowed() {
  const char* refusal = nullptr;
  if (IsEmptyDateText(DateText(de_DatumVystaveni)))
    refusal = "Je nutné mít vyplněno Datum vystavení";
  else if (hooks.unsaved && hooks.unsaved())
    refusal = "Je nutné údaje uložit";
  if (refusal == nullptr) return true;
  platform::show_message(kInfo, refusal, 'I');
  return false;
}

// The older filing cannot carry a care case's own number: the clerk gives
// the authority's or marks the case as abroad.
bool TAttachmentSection::DecisionNumberAllowed() {
  if (!older_ || yn_Zahranicni->isChecked() || !IsOwnCareDecisionNumber(kind_, core::TrimSpaces(decision_number_)))
    return true;
  platform::show_message(kError,
                         "Zadejte buď reálné Číslo rozhodnutí nebo v údaji \"Zahraniční/ošetřovné při uzavření\" "
                         "vyberte ANO",
                         'E');
  return false;
}

void TAttachmentSection::b_PPN_TiskFormulareClick() {
  if (DecisionNumberAllowed() && ActionAllowed() && hooks.print) hooks.print();
}

void TAttachmentSection::b_PPN_ExportXMLClick() {
  if (DecisionNumberAllowed() && ActionAllowed() && hooks.export_xml) hooks.export_xml();
}

void TAttachmentSection::b_EditDavkaPrilPNClick() {
  if (older_) return;  // the older form has no benefit data of its own
  if (hooks.unsaved && hooks.unsaved()) {
    platform::show_message(kInfo, "Před editací dávky musíte uložit", 'I');
    return;
  }
  if (!has_employee_ || employee_id_ == 0) {
    platform::show_message("Dpn musí být navázáno na Kmen",
                           "Pro vytvoření Přílohy je nutné mít tuto Dpn navázánu\rna konkrétního zaměstnance - "
                           "vyberte nahoře ID zaměstnance",
                           'E');
    return;
  }
  if (!has_attachment_ || !hooks.parts_combination || hooks.parts_combination() == 0) {
    platform::show_message("Není vytvořeno", "Před editací musíte Přílohu nejdříve vytvořit", 'I');
    return;
  }
  if (hooks.edit_benefit) hooks.edit_benefit();
}

}  // namespace pel::sickleave::sections
