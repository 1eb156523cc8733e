/*
 * Shows one employee's notice and lets the user pick its type and dates. The constructor builds
 * the controls, fills the read-only labels once and takes over what the run's record object
 * already holds. Each export or print first passes through the check, which writes the choices
 * back into that record object; only when it succeeds does the command run. The commands receive
 * the employee but not the choices, so type and dates reach them through the shared record object
 * alone.
 */
#include "filings/cssz/premiumdiscount/forms/F_OZUSPOJ23.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QVBoxLayout>

#include <string>

#include "core/app/message_box.h"
#include "core/inform/window_metrics.h"
#include "filings/cssz/premiumdiscount/OzuspojExport.h"
#include "filings/cssz/premiumdiscount/forms/PremiumDiscountPrint.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "core/statutory/statutory_values.h"
#include "ui/recordcontrols/DFDEdit.h"

namespace pel::filings {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Light yellow, as the suite marks what the user fills in.
constexpr const char* kEditableStyle = "background-color: #FFFFB0; font-size: 16px;";

// The parent owns the label and deletes it with itself.
QLabel* MakeLabel(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setStyleSheet("background-color: white;");
  return label;
}

// Before the first day of the discount's first month no notice could be made.
core::statutory::YearMonth DiscountFrom() {
  return core::statutory::law_change_from(core::statutory::LawChange::kEmployerPremiumDiscount);
}
// Compares months and leaves the day out. Were the first month 2/2023, 31.01.2023 would be before
// it and 01.02.2023 would not. An empty date has year 0 and would count as before, so callers test
// the year first.
bool BeforeDiscount(core::TYPDATUM d) { return core::statutory::YearMonth{d.ROK, d.MES} < DiscountFrom(); }
// "01.02.2023"
std::string DiscountFromText() {
  const core::statutory::YearMonth from = DiscountFrom();
  return std::string("01.") + (from.month < 10 ? "0" : "") + std::to_string(from.month) + "." +
         std::to_string(from.year);
}

// Strictly earlier: the same day gives false, which lets a discount start and end on one day.
bool Earlier(core::TYPDATUM a, core::TYPDATUM b) {
  if (a.ROK != b.ROK) return a.ROK < b.ROK;
  if (a.MES != b.MES) return a.MES < b.MES;
  return a.DEN < b.DEN;
}

}  // namespace

// The form keeps a reference to the employee, not a copy, so the record must outlive the form.
TF_OzusPoj::TF_OzusPoj(master::Type_Kmen_obj& employee, QWidget* parent) : QDialog(parent), employee_(employee) {
  setObjectName("F_OzusPoj");
  setWindowTitle(QString::fromUtf8("Oznámení záměru uplatňovat slevu na pojistném\r/Skončení/Storno"));
  resize(727, 656);
  setMinimumSize(735, 635);
  // The commands are members that the click handlers read at the moment of the click; one replaced
  // after construction therefore takes effect without reconnecting the menu.
  Export = [](master::Type_Kmen_obj* e) { return ExportOzuspojXml(e); };
  PrintForm = PrintOzuspojForm;
  FreeFormPrint = FreeOzuspojFormPrint;
  PrintEmployeeNotice = PrintOzuspojEmployeeNotice;
  FreeEmployeeNoticePrint = FreeOzuspojEmployeeNoticePrint;

  auto* layout = new QVBoxLayout(this);
  MainMenu = new QMenuBar(this);
  MainMenu->setObjectName("MainMenu");
  M_ExportXml = MainMenu->addAction(QString::fromUtf8("Exportovat do XML"));
  M_ExportXml->setObjectName("M_ExportXml");
  M_TiskFormulare = MainMenu->addAction(QString::fromUtf8("Tisk formuláře"));
  M_TiskFormulare->setObjectName("M_TiskFormulare");
  M_TiskPotvrzeni = MainMenu->addAction(QString::fromUtf8("Tisk potvrzení  zaměstnance "));
  M_TiskPotvrzeni->setObjectName("M_TiskPotvrzeni");
  M_TiskPotvrzeni->setToolTip(QString::fromUtf8("Sestava formuláře OZUSPOJ s oznámením pro zaměstnance"));
  M_Zavrit = MainMenu->addAction(QString::fromUtf8("Zavřít"));
  M_Zavrit->setObjectName("M_Zavrit");
  layout->setMenuBar(MainMenu);
  connect(M_ExportXml, &QAction::triggered, this, [this] { ExportClick(); });
  connect(M_TiskFormulare, &QAction::triggered, this, [this] { PrintClick(false); });
  connect(M_TiskPotvrzeni, &QAction::triggered, this, [this] { PrintClick(true); });
  connect(M_Zavrit, &QAction::triggered, this, [this] { close(); });

  auto* notice = new QGroupBox(QString::fromUtf8("Záměr"), this);
  auto* notice_form = new QFormLayout(notice);
  cb_typPodani = new QComboBox(notice);
  cb_typPodani->setObjectName("cb_typPodani");
  cb_typPodani->setToolTip(QString::fromUtf8("Typ podání"));
  // The order of the items carries meaning: the index plus 1 is stored as the submission type, so
  // an item inserted or moved here changes what is stored.
  cb_typPodani->addItem(QString::fromUtf8("1...uplatnění záměru(přihlášení)"));
  cb_typPodani->addItem(QString::fromUtf8("2...skončení záměru(odhlášení)"));
  cb_typPodani->addItem(
      QString::fromUtf8("3...storno záměru(POZOR!!!-vymaže informaci o záměru z evidence, může být nevratné)"));
  // Qt selects the first item added to an empty box; this undoes it, after the items are in. Index
  // -1 is what the check recognises as "nothing chosen".
  cb_typPodani->setCurrentIndex(-1);
  cb_typPodani->setStyleSheet(kEditableStyle);
  dt_DatumOd = new ui::TDFDDateEdit(notice);
  dt_DatumOd->setObjectName("dt_DatumOd");
  dt_DatumOd->setToolTip(QString::fromUtf8("Sleva na pojistném Od"));
  dt_DatumOd->setStyleSheet(kEditableStyle);
  dt_DatumDo = new ui::TDFDDateEdit(notice);
  dt_DatumDo->setObjectName("dt_DatumDo");
  dt_DatumDo->setToolTip(QString::fromUtf8("Sleva na pojistném Do"));
  dt_DatumDo->setStyleSheet(kEditableStyle);
  lb_OSSZ = MakeLabel(notice, "lb_OSSZ");
  notice_form->addRow(QString::fromUtf8("Typ podání"), cb_typPodani);
  notice_form->addRow(QString::fromUtf8("Sleva na pojistném Od"), dt_DatumOd);
  notice_form->addRow(QString::fromUtf8("Sleva na pojistném Do"), dt_DatumDo);
  notice_form->addRow(QString::fromUtf8("OSSZ"), lb_OSSZ);
  layout->addWidget(notice);

  auto* employer = new QGroupBox(QString::fromUtf8("Zaměstnavatel"), this);
  auto* employer_form = new QFormLayout(employer);
  lb_NazevZamestnavatele = MakeLabel(employer, "lb_NazevZamestnavatele");
  lb_Ico = MakeLabel(employer, "lb_Ico");
  lb_VS = MakeLabel(employer, "lb_VS");
  employer_form->addRow(QString::fromUtf8("Název"), lb_NazevZamestnavatele);
  employer_form->addRow(QString::fromUtf8("IČO"), lb_Ico);
  employer_form->addRow(QString::fromUtf8("Variabilní symbol"), lb_VS);
  layout->addWidget(employer);

  auto* person = new QGroupBox(QString::fromUtf8("Zaměstnanec"), this);
  auto* person_form = new QFormLayout(person);
  lb_Prijmeni = MakeLabel(person, "lb_Prijmeni");
  lb_Jmeno = MakeLabel(person, "lb_Jmeno");
  lb_RC = MakeLabel(person, "lb_RC");
  lb_Narozen = MakeLabel(person, "lb_Narozen");
  person_form->addRow(QString::fromUtf8("Příjmení"), lb_Prijmeni);
  person_form->addRow(QString::fromUtf8("Jméno"), lb_Jmeno);
  person_form->addRow(QString::fromUtf8("Rodné číslo"), lb_RC);
  person_form->addRow(QString::fromUtf8("Datum narození"), lb_Narozen);
  layout->addWidget(person);

  auto* contact = new QGroupBox(QString::fromUtf8("Kontaktní osoba"), this);
  auto* contact_form = new QFormLayout(contact);
  lb_KPrijmeni = MakeLabel(contact, "lb_KPrijmeni");
  lb_KJmeno = MakeLabel(contact, "lb_KJmeno");
  lb_KTelefon = MakeLabel(contact, "lb_KTelefon");
  lb_KEmail = MakeLabel(contact, "lb_KEmail");
  contact_form->addRow(QString::fromUtf8("Příjmení"), lb_KPrijmeni);
  contact_form->addRow(QString::fromUtf8("Jméno"), lb_KJmeno);
  contact_form->addRow(QString::fromUtf8("Telefon"), lb_KTelefon);
  contact_form->addRow(QString::fromUtf8("E-mail"), lb_KEmail);
  layout->addWidget(contact);
  layout->addStretch(1);

  params::TParam* company = params::CompanyParamsOrNull();
  // The texts are worked out once, here. A change to the employee or the company while the form is
  // open does not reach its labels. The company pointer may be null and is passed on as it is.
  const TOzuspojTexts t = OzuspojTextsOf(employee_, company, LoggedInOzuspojContact());
  lb_OSSZ->setText(Q(OzuspojOfficeName(t.OfficeCode) + " " + t.OfficeCode));
  lb_NazevZamestnavatele->setText(Q(t.CompanyName));
  lb_Ico->setText(Q(t.CompanyId));
  lb_VS->setText(Q(t.VariableSymbol));
  lb_Prijmeni->setText(Q(t.Surname));
  lb_Jmeno->setText(Q(t.FirstName));
  lb_RC->setText(Q(t.BirthNumber));
  lb_Narozen->setText(Q(t.BirthDate));
  // Without a contact person the four labels stay blank.
  if (t.Contact) {
    lb_KPrijmeni->setText(Q(t.Contact->Last));
    lb_KJmeno->setText(Q(t.Contact->First));
    lb_KTelefon->setText(Q(t.Contact->Phone));
    lb_KEmail->setText(Q(t.Contact->Email));
  }

  // A notice of intent or a cancellation prepared by the editor is not
  // preselected: the user chooses it knowingly.
  if (const TOzuspojRecObj* rec = OzuspojRecObj()) {
    // Index 1 is type 2, the end of the discount. Types 1 and 3 leave the box at -1, so the check
    // refuses until the user has picked one.
    if (rec->SubmissionType == 2) cb_typPodani->setCurrentIndex(1);
    // Year 0 means no date; the control then keeps the state it was built with.
    if (rec->StartDate.ROK != 0) dt_DatumOd->SetAsDate(rec->StartDate);
    if (rec->EndDate.ROK != 0) dt_DatumDo->SetAsDate(rec->EndDate);
  }
}

TF_OzusPoj::~TF_OzusPoj() = default;

void TF_OzusPoj::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  core::RaiseNotesWindow(this);
}

// Returns false so that a check can report, move the focus and fail in a single return statement.
// Some callers pass the c_str() of a temporary string, which lives only until that statement ends,
// so the pointer must not be kept.
bool TF_OzusPoj::Refuse(const char* text, QWidget* focus) {
  (void)core::ShowInfoBox(text, 'E');
  focus->setFocus();
  return false;
}

bool TF_OzusPoj::CheckAndStore() {
  if (cb_typPodani->currentIndex() < 0) return Refuse("Nejdříve si doplňte typ podání.", cb_typPodani);
  // Fetched only after a type is known to be chosen: without one, the record object is neither
  // made nor touched. From here on each value is written before it is checked, so a refusal
  // further down leaves the earlier ones in place.
  TOzuspojRecObj& rec = CreateOzuspojRecObj();
  // Index 0, 1 or 2 becomes type 1, 2 or 3.
  rec.SubmissionType = cb_typPodani->currentIndex() + 1;
  const core::TYPDATUM end = dt_DatumDo->AsDate();
  // A date without a year is stored with all its parts empty, so no stray day or month stays
  // behind.
  rec.EndDate = end.ROK == 0 ? core::TYPDATUM{} : end;
  // Applies to every type: an end date that was filled in must not lie before the discount's first
  // month, even on a notice of intent, where it may also be left out.
  if (end.ROK != 0 && BeforeDiscount(end))
    return Refuse(("Chybné datum skončení uplatňování slevy na pojistném (datum < " + DiscountFromText() + ".").c_str(),
                  dt_DatumDo);
  const core::TYPDATUM start = dt_DatumOd->AsDate();
  rec.StartDate = start.ROK == 0 ? core::TYPDATUM{} : start;
  if (start.ROK != 0 && BeforeDiscount(start))
    return Refuse(("Chybné datum záměru uplatňovat slevu na pojistném (datum < " + DiscountFromText() + ").").c_str(),
                  dt_DatumOd);
  // An end notice carries no start date. It is dropped only here, after its own check, so a start
  // before the first month is refused for this type too. Once it is dropped, the comparison of the
  // two dates below no longer applies.
  if (rec.SubmissionType == 2) {
    rec.StartDate = {};
    if (rec.EndDate.ROK == 0)
      return Refuse("Nejdříve si doplňte skončení uplatňování slevy na pojistném.", dt_DatumDo);
  } else if (rec.SubmissionType == 1 && rec.StartDate.ROK == 0) {
    return Refuse("Nejdříve si doplňte datum záměru uplatňovat slevu na pojistném.", dt_DatumOd);
  }
  // Runs only when both dates are there. Start 01.03. with end 28.02. of the same year is refused;
  // equal dates pass.
  if (rec.StartDate.ROK != 0 && rec.EndDate.ROK != 0 && Earlier(rec.EndDate, rec.StartDate))
    return Refuse("Skončení uplatňování slevy nemůže být dřív než počátek záměru.", dt_DatumDo);
  return true;
}

void TF_OzusPoj::ExportClick() {
  // Whatever the export returns, the form stays open and the user can try again or print.
  if (CheckAndStore() && Export) (void)Export(&employee_);
}

void TF_OzusPoj::PrintClick(bool employee_notice) {
  if (!CheckAndStore()) return;
  // References to the members, not copies. The pair must match, since each print has its own job
  // and its own release.
  auto& print = employee_notice ? PrintEmployeeNotice : PrintForm;
  auto& free = employee_notice ? FreeEmployeeNoticePrint : FreeFormPrint;
  // The job goes even when the print failed.
  struct Release {
    // The destructor runs on leaving the function, also by an exception, so it comes after the
    // print in either case. The reference stays valid because the member belongs to the form.
    std::function<void()>& free;
    ~Release() {
      if (free) free();
    }
  } release{free};
  if (print) print(nullptr, &employee_, Filter);
}

void ShowOzuspojForm(tableview::TExtTableIndexFilter* filter, master::Type_Kmen_obj& employee) {
  TF_OzusPoj form(employee);
  // Set before the form is shown, because the print commands hand it on when clicked.
  form.Filter = filter;
  form.exec();
}

}  // namespace pel::filings
