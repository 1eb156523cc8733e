/*
 * Builds and runs the modal editor of a company's payroll computation parameters: tabbed pages of
 * fields over one params::TParam record. Opening builds the pages, settles the access mode and the
 * record lock, loads the fields, and only then lets edits enable saving. Fields bound to an item
 * specification move their values through ui::TDfdBound, the rest are read and written by hand, so
 * loading and saving each have two halves. Checks run when focus leaves a field, when the page
 * changes, and before a save or a close. The flags loading_, switching_page_, checking_exit_,
 * exit_refused_ and closing_ keep these event-driven paths from setting one another off.
 */
#include "editors/params/U_Par123.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <utility>

#include "core/app/input_validators.h"
#include "core/dates/S_DATE.h"
#include "core/text/S_STR.h"
#include "editors/engine/StampPictures.h"
#include "params/company/TParam.h"
#include "params/company/WeeklyHours.h"
#include "params/company/param_services.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "payrolldata/constants/LegalConstants.h"
#include "payrolldata/functions/PayrollFunctions.h"
#include "payrolldata/placesofwork/PlacesOfWork.h"
#include "base/app/AppContext.h"
#include "base/files/S_Soubor.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/installation_switches.h"
#include "params/users/user_rights.h"
#include "params/users/rights_file.h"
#include "mainwindow/engine/TableDispatch.h"
#include "platform/dialogs/dialog_host.h"
#include "ui/app/form_print.h"
#include "ui/recordcontrols/DFDEdit.h"
#include "ui/recordcontrols/edit_colors.h"
#include "records/builtin/labour_offices.h"
#include "records/builtin/registration_code_tables.h"
#include "records/builtin/territorial_code_tables.h"
#include "records/dfd/Udaj_spec.h"
#include "tableview/engine/TableFormOpeners.h"
#include "ui/viewers/DatView3.h"
#include "ui/viewers/FileInfo.h"

namespace pel::editors {

namespace {

// Chooses the editor class in AddBound. Row carries it as a plain int, and a value other than the
// first three falls into the default branch there and becomes a yes/no editor.
enum Kind { kNum = 0, kStr = 1, kCombo = 2, kYesNo = 3 };

// The restricted mode keeps these items as they are.
const char* const kRestrictedKeys[] = {
    "P003", "P029", "P007", "P088", "P017", "P084", "P321", "P913", "P902", "P901", "P920", "P906", "P907", "P041",
    "P018", "P031", "P011", "P908", "P073", "P046", "P012", "P004", "P903", "P006", "P034", "P905", "P302", "P233",
    "P912", "P035", "P924", "P038", "P040",
    // the supplements' rates
    "P201", "P203", "P204", "P205", "P206", "P207", "P208", "P209", "P210", "P211", "P212", "P213", "P214", "P216",
    "P221", "P222", "P223", "P224", "P225", "P226", "P227", "P228", "P229", "P089", "P090", "P091", "P218", "P219",
    "P220", "P318", "P319", "P320", "P230", "P231", "P232", "P330", "PMM01", "PMM11", "PMM21", "PMM31", "PMM41"};

// The position in this array is the column everywhere else: index c is hourly_.value[c], the
// caption hours[c] on the minimum wage page, and column c + 1 in HourlyChanged. Reordering it
// means reordering all three.
const char* const kHourlyKeys[] = {"PMM11", "PMM21", "PMM31", "PMM41"};

// The rates given either as an amount or as a percentage: the amount's key,
// the percentage's key.
const std::pair<const char*, const char*> kRateJoins[] = {{"P203", "P226"}, {"P204", "P227"}, {"P228", "P229"},
                                                          {"P205", "P221"}, {"P207", "P222"}, {"P208", "P223"}};

// The caller's form pointer is turned to the new page's layout, and the returned inner widget is
// the parent for the fields. The tab widget holds the scroll area, not that inner widget, so
// finding a field's page has to go through isAncestorOf.
QWidget* page_with_form(QTabWidget* tabs, const char* caption, QFormLayout*& form) {
  auto* scroll = new QScrollArea(tabs);
  auto* page = new QWidget;
  form = new QFormLayout(page);
  scroll->setWidget(page);
  scroll->setWidgetResizable(true);
  tabs->addTab(scroll, QString::fromUtf8(caption));
  return page;
}

// A captioned group of rows on a page.
QWidget* add_group(QFormLayout* page_rows, QWidget* page, const char* caption, const char* name) {
  auto* group = new QGroupBox(QString::fromUtf8(caption), page);
  group->setObjectName(name);
  // Constructing the layout with the group as its parent installs it there, which is how rows_of
  // gets it back.
  new QFormLayout(group);
  page_rows->addRow(group);
  return group;
}

// The cast is unchecked, so this is only for widgets whose layout is a QFormLayout, such as the
// pages and the groups. The report lines on the third page have a QHBoxLayout and must not be
// passed here.
QFormLayout* rows_of(QWidget* group) { return static_cast<QFormLayout*>(group->layout()); }

void show_error(const std::string& text) { platform::show_message("Chyba", text, 'E'); }

// Both ends are included: numbers(0, 31) gives 32 items, "0" to "31", and numbers(-50, 50) gives
// 101. A from above to gives an empty list.
std::vector<std::string> numbers(int from, int to) {
  std::vector<std::string> items;
  for (int i = from; i <= to; ++i) items.push_back(std::to_string(i));
  return items;
}

// One table-driven field, passed on to AddBound as it stands. The items matter for kCombo only and
// stay empty for the other kinds.
struct Row {
  const char* caption;
  const char* key;
  int kind;
  std::vector<std::string> items{};
};

}  // namespace

// The order of the steps is fixed. The access modes act on fields, so the pages come first; the
// access decision may read the record again, so it comes before LoadFields; and the change flags
// are cleared after loading, because filling the fields sets them.
TF_Aktualizace_parametru_vypoctu::TF_Aktualizace_parametru_vypoctu(params::TParam& param,
                                                                   ParamFormContext context,
                                                                   QWidget* parent)
    : QDialog(parent), param_(param), ctx_(std::move(context)) {
  setObjectName("F_Aktualizace_parametru_vypoctu");
  setWindowTitle(QString::fromUtf8("Aktualizace parametrů výpočtu"));
  BuildPages();

  // The lock is asked for only after the company check, and the record it
  // reads is the one the fields show.
  ParamAccessInputs in;
  in.company_allowed = ctx_.company_allowed;
  // Passed as a callback so that DecideParamAccess chooses whether and when the locking read
  // happens.
  in.read_with_lock = [this] { return param_.ReadRecord(true); };
  in.run_mode = ctx_.run_mode;
  in.has_edit_right = ctx_.has_edit_right;
  in.after_computation = param_.IsStateOut();
  const ParamAccessDecision decision = DecideParamAccess(in);
  access_ = decision.access;
  lock_held_ = decision.lock_held;
  if (access_ == ParamAccess::Restricted) SetRestrictedMode();
  if (access_ == ParamAccess::Disabled) DisableAllPages();
  // The company name is read-only in every access mode. If the mode has locked it already, the
  // second call changes nothing, because NastavReadOnly acts only on a change of state.
  NastavReadOnly(Field("P001"), true);

  LoadFields();
  ShowStampPictures();
  // Loading fires the editors' change signals, and MarkChanged sets changed_ even while loading_
  // is on. Without this reset a form just opened would ask about saving when it closes.
  changed_ = false;
  plant_changed_ = false;
  save_->setEnabled(false);
  ShowStatusText(decision.status);
  // From here on MarkChanged also enables the save action, so the raise of the minimum wage below
  // counts like an edit by the user.
  loading_ = false;

  // A stored minimum below the statutory one is raised at once; the form
  // then counts as changed.
  const double monthly = Number("PMM01");
  const double raised =
      params::RaiseMonthlyMinimumWage(monthly, ctx_.statutory_monthly_minimum, true);
  if (raised != monthly) {
    SetNumber("PMM01", raised);
    MarkChanged();
  }
  // The marks are cleared before the pass over the first column, so that it starts from a plain
  // state, and again after it, so that what it derived does not carry over into the user's first
  // edit.
  params::ClearDerivedMarks(hourly_);
  HourlyChanged(1, true);
  params::ClearDerivedMarks(hourly_);
}

// FormCloseQuery and SaveParameters(true) set lock_held_ to false once the lock is gone, so the
// lock is released here only when neither of them has done it.
TF_Aktualizace_parametru_vypoctu::~TF_Aktualizace_parametru_vypoctu() {
  // A form destroyed without its close leaves no lock behind.
  if (lock_held_) param_.Unlock();
}

// ---- building -------------------------------------------------------------

QWidget* TF_Aktualizace_parametru_vypoctu::AddBound(QWidget* page, const char* caption,
                                                    const char* key, int kind,
                                                    const std::vector<std::string>& items) {
  // The item's specification is looked up by key. A key without one still gets its editor on the
  // page, but ends in unbound_, and then neither LoadFields nor SaveParameters moves its value.
  records::Type_Udaj_spec_obj spec;
  const bool known = spec.LoadByKey(17, key);
  QWidget* w = nullptr;
  // w and b are two views of one object: the widget for layout, focus and events, the TDfdBound
  // side for moving the value. Each branch has to set both, as both are used below without a null
  // test.
  ui::TDfdBound* b = nullptr;
  switch (kind) {
    case kNum: {
      auto* e = new ui::TDFDNumEdit(page);
      w = e;
      b = e;
      // textChanged also fires when the program sets the text, so loading and derived values reach
      // MarkChanged too. The constructor clears the flag after loading for this reason.
      connect(e, &QLineEdit::textChanged, this, [this] { MarkChanged(); });
      break;
    }
    case kStr: {
      auto* e = new ui::TDFDStrEdit(page);
      w = e;
      b = e;
      connect(e, &QLineEdit::textChanged, this, [this] { MarkChanged(); });
      break;
    }
    case kCombo: {
      auto* c = new ui::TDFDCmbBxEdit(page);
      // The list is filled before the signal is connected, so filling it does not count as a
      // change.
      c->SetItemsFromArray(items);
      w = c;
      b = c;
      connect(c, &QComboBox::currentIndexChanged, this, [this] { MarkChanged(); });
      break;
    }
    default: {
      auto* c = new ui::TDFDYesNoEdit(page);
      w = c;
      b = c;
      connect(c, &QComboBox::currentIndexChanged, this, [this] { MarkChanged(); });
      break;
    }
  }
  w->setObjectName(QString("ne_") + key);
  // The sign of this property holds the read-only state: positive is editable, negative is
  // read-only. NastavReadOnly flips it, and eventFilter reads it to choose the background colour.
  w->setProperty("tag", 1);
  // Only editors that accept their specification join bound_, the list that loading, the refusal
  // test and saving walk through.
  if (known && b->SET_Udaj_spec(spec, false)) bound_.push_back(b);
  else unbound_.push_back(key);
  // The weekly working time is kept in hundredths of an hour and edited in hours.
  if (std::string_view(key) == "P017")
    if (auto* e = dynamic_cast<ui::TDFDNumEdit*>(w)) e->SetStoredScale(params::kWeeklyHoursScale);
  // Field() finds the editor by this key. The items kept by hand, such as P013 and P097, are never
  // entered here, so Field() gives null for them.
  fields_[key] = w;
  // On a page or a group the editor gets its own captioned row. On a report line, whose layout is
  // horizontal, the cast gives null, the caption is dropped and the caller places the editor
  // itself.
  if (auto* form = qobject_cast<QFormLayout*>(page->layout()))
    form->addRow(QString::fromUtf8(caption), w);
  // The filter brings the focus colours, the exit checks and the digit filtering. A widget made
  // elsewhere gets none of these unless the filter is installed on it too.
  w->installEventFilter(this);
  return w;
}

void TF_Aktualizace_parametru_vypoctu::LimitToItem(QLineEdit* edit, const char* key) {
  // The record cuts a longer text to its item's width without a word.
  records::Type_Udaj_spec_obj spec;
  // An unknown key or a width of 0 leaves QLineEdit's own default limit in force.
  if (spec.LoadByKey(17, key) && spec.DisplayWidth() > 0) edit->setMaxLength(spec.DisplayWidth());
}

// Being in hand_texts_ is all a plain text item needs: LoadFields fills it from the record and
// StoreHandFields writes it back, both by walking that list.
void TF_Aktualizace_parametru_vypoctu::AddHandText(QWidget* group, const char* caption, const char* key) {
  auto* e = new QLineEdit(group);
  e->setObjectName(QString("e_") + key);
  LimitToItem(e, key);
  rows_of(group)->addRow(QString::fromUtf8(caption), e);
  connect(e, &QLineEdit::textChanged, this, [this] { MarkChanged(); });
  hand_texts_.push_back({key, e});
}

// yes and no are the stored texts, "A" and "N" for most boxes but "1" and "0" for P325. A stored
// value other than yes, a blank one included, shows the box unchecked, and the next save writes no
// in its place.
void TF_Aktualizace_parametru_vypoctu::AddHandBox(QWidget* group, const char* caption, const char* key,
                                                  const char* yes, const char* no) {
  auto* box = new QCheckBox(QString::fromUtf8(caption), group);
  box->setObjectName(QString("chb_") + key);
  rows_of(group)->addRow(box);
  connect(box, &QCheckBox::toggled, this, [this] { MarkChanged(); });
  hand_boxes_.push_back({key, box, yes, no});
}

// f, p, g and b are reused from page to page, so each row goes to whichever page or group was
// assigned last. Moving a block therefore means moving the assignment above it as well. The
// lambdas capture b by value, so its later reassignment does not touch them.
void TF_Aktualizace_parametru_vypoctu::BuildPages() {
  auto* layout = new QVBoxLayout(this);
  auto* menu = new QMenuBar(this);
  layout->setMenuBar(menu);
  save_ = menu->addAction(QString::fromUtf8("Uložit"));
  save_->setObjectName("mUlozit");
  connect(save_, &QAction::triggered, this, [this] { mUlozitClick(); });
  QAction* force = menu->addAction(QString::fromUtf8("Ukončit bez kontrol"));
  force->setObjectName("mUkoncitBezKontrol");
  connect(force, &QAction::triggered, this, [this] { mUkoncitBezKontrolClick(); });
  QMenu* print = menu->addMenu(QString::fromUtf8("Tisk"));
  print->setObjectName("mTisk");
  QAction* print_form = print->addAction(QString::fromUtf8("Tisk formuláře"));
  print_form->setObjectName("mTiskFormulare");
  connect(print_form, &QAction::triggered, this, [this] { ui::PrintFormWithDialog(this); });
  QAction* close_action = menu->addAction(QString::fromUtf8("Zavřít"));
  close_action->setObjectName("mZavrit");
  // close() runs closeEvent, so leaving by the menu asks the same questions as the window's own
  // close button.
  connect(close_action, &QAction::triggered, this, [this] { close(); });
  QMenu* help = menu->addMenu(QString::fromUtf8("Nápověda"));
  help->setObjectName("mNapoveda");
  QAction* items_help = help->addAction(QString::fromUtf8("Popis položek parametrů"));
  items_help->setObjectName("mPopisPolozek");
  connect(items_help, &QAction::triggered, this, [] { base::CurrentAppContext().ShowHelp(30013); });
  QAction* contents = help->addAction(QString::fromUtf8("Obsah"));
  contents->setObjectName("mObsah");
  connect(contents, &QAction::triggered, this, [] { base::CurrentAppContext().ShowHelp(50000); });
  QAction* version = help->addAction(QString::fromUtf8("Verze"));
  version->setObjectName("mVerze");
  connect(version, &QAction::triggered, this, [this] { ui::ShowVersionDialog(this); });

  pages_ = new QTabWidget(this);
  pages_->setObjectName("PageControl1");
  layout->addWidget(pages_);
  status_ = new QLabel(this);
  status_->setObjectName("StatusBar1");
  status_->setStyleSheet("color: red; font-weight: bold;");
  layout->addWidget(status_);

  QFormLayout* f = nullptr;
  // Page 0
  QWidget* p = page_with_form(pages_, "Základní údaje", f);
  QWidget* g = add_group(f, p, "Archivace - zálohy ( záložní adresáře )", "gb_Archivace");
  backup_folder_ = new QLineEdit(g);
  backup_folder_->setObjectName("e_P923");
  rows_of(g)->addRow(QString::fromUtf8("Disk (adresář)"), backup_folder_);
  AddHandText(g, "Adresář účetnictví", "P044");
  other_medium_ = new QCheckBox(QString::fromUtf8("Jiné médium"), g);
  other_medium_->setObjectName("chb_P082");
  other_medium_folder_ = new QLineEdit(g);
  other_medium_folder_->setObjectName("e_P083");
  // The checkbox stands in the label column of the row, and its state enables the folder beside
  // it. LoadFields sets the enabled state once more, because toggled does not fire when the loaded
  // value equals the state the box already has.
  rows_of(g)->addRow(other_medium_, other_medium_folder_);
  connect(other_medium_, &QCheckBox::toggled, this, [this](bool on) {
    other_medium_folder_->setEnabled(on);
    MarkChanged();
  });
  LimitToItem(backup_folder_, "P923");
  LimitToItem(other_medium_folder_, "P083");
  // These two have members of their own and are not in hand_texts_, so their change signals are
  // connected here, and their loading and storing is written out separately.
  for (QLineEdit* e : {backup_folder_, other_medium_folder_})
    connect(e, &QLineEdit::textChanged, this, [this] { MarkChanged(); });
  {
    // Shown only: the year's statutory figures, taken afresh at each opening.
    auto* facts = new QGroupBox(QString::fromUtf8("Mzdové údaje"), p);
    facts->setObjectName("gb_MzdoveUdaje");
    auto* rows = new QFormLayout(facts);
    const std::pair<const char*, double> shown[] = {
        {"Zákonná min. mzda", ctx_.statutory_monthly_minimum},
        {"Průměrná mzda", static_cast<double>(ctx_.statutory_average_wage)},
        {"Maximální vyměřovací základ pro SP", static_cast<double>(ctx_.statutory_max_social_base)},
        {"Mez pro 23% daň", static_cast<double>(ctx_.statutory_solidarity_limit)},
        {"Základní sleva na poplatníka", 2570.0},
        {"Životní minimum a náklady na bydlení", static_cast<double>(ctx_.statutory_subsistence_amount)},
    };
    int n = 0;
    for (const auto& [caption, amount] : shown) {
      // An amount of 0 leaves the field empty, so a figure that is not known does not look like a
      // real zero. The others are rounded to whole crowns.
      auto* e = new QLineEdit(amount > 0 ? QString::number(amount, 'f', 0) : QString(), facts);
      e->setObjectName(QStringLiteral("e_MzdovyUdaj%1").arg(++n));
      e->setReadOnly(true);
      rows->addRow(QString::fromUtf8(caption), e);
    }
    f->addRow(facts);
    // The editable wage rows that follow belong to this same group, so g has to point to it before
    // they are added.
    g = facts;
  }
  // The wage rows are split into two tables because the twelve monthly holiday-pay rows stand
  // between them on the page.
  const Row wages[] = {
      {"Výplata prémií", "P034", kCombo,
       {"0...prémie nevyplácet", "1...vypl. v posl. měsíci období",
        "2...vypl. v měs. násl. po skončení období"}},
      {"Doplatek do tarifu", "P038", kYesNo},
      {"Zákonné pojištění odpovědnosti ‰", "P041", kNum},
      {"Zákonný úvazek", "P017", kNum},
      {"Výplatní den", "P031", kCombo, numbers(0, 31)},
      {"Modifikace výpočtu", "P018", kNum},
      {"Počítat náhradu za svátek", "P040", kYesNo},
  };
  for (const Row& r : wages) AddBound(g, r.caption, r.key, r.kind, r.items);
  // One entry a month; the record read shows only the processed month's
  // (ShowRowsOfThePeriod).
  for (int month = 1; month <= 12; ++month) {
    // The two-digit month is part of the key: March gives PNS03. ShowRowsOfThePeriod and
    // SetRestrictedMode build the same text, so the three formats must stay alike.
    char key[8];
    std::snprintf(key, sizeof key, "PNS%02d", month);
    AddBound(g, "Náhrada za svátek u měsíční mzdy", key, kYesNo);
  }
  const Row wages_more[] = {
      {"Příspěvky odborový svaz", "P035", kCombo,
       {"0...nepočítat", "1...počítat a srážet", "2...počítat a nesrážet"}},
      {"Den zaúčtování mezd", "P404", kCombo, numbers(0, 31)},
      {"Mzdové pol. účtovat na nákladová střediska", "P905", kYesNo},
      {"Kolektivní smlouva", "P924", kCombo,
       {"0...není", "1...podniková kolektivní smlouva",
        "2...kolektivní smlouva vyššího stupně (čl. 27 odst. 2)",
        "3...kolektivní smlouva vyššího stupně - rámcová smlouva", "4...kolektivní dohoda",
        "5...kolektivní dohoda vyššího stupně"}},
  };
  for (const Row& r : wages_more) AddBound(g, r.caption, r.key, r.kind, r.items);
  g = add_group(f, p, "Dovolená", "gb_Dovolena");
  // The codes jump from 2 to 6, so from the fourth item on the position in the list and the code
  // differ. Code that needs the category has to read it with Number("P084") and not with
  // currentIndex().
  AddBound(g, "Kategorie", "P084", kCombo,
           {"0...20 dnů (základní)", "1...40 dnů (učitelé, vychovatelé apod.)",
            "2...jiný počet dnů, zadejte: roční nárok", "6...25*dnů (denní úvazek ze zákonného)",
            "7...25 dnů (+1 týden)", "8...30 dnů (+2 týdny)"});
  auto* b = new QPushButton("...", g);
  b->setObjectName("b_KatProDov");
  rows_of(g)->addRow(QString(), b);
  connect(b, &QPushButton::clicked, this, [this, b] { PickCode(b, "P084", 19); });
  AddBound(g, "Roční nárok", "P321", kNum);
  AddBound(g, "Krátit za absenci", "P913", kCombo, {"0...automaticky", "1...ručně"});
  for (const char* key : {"P084", "P913"})
    connect(static_cast<QComboBox*>(Field(key)), &QComboBox::currentIndexChanged, this,
            [this] { ApplyHolidayCategory(); });
  g = add_group(f, p, "Druh volna ( typ - nárok)", "gb_DruhVolna");
  // Types 0 to 2 are captioned in days and 10 to 12 in hours. ApplySickDaysType shows the matching
  // entitlement, P901 or P920, and hides the other.
  AddBound(g, "Zdravotní (Sick days)", "P902", kCombo,
           {"0...mzdy - je odpracovaná doba a náleží za ně mzda (DNY)",
            "1...náhrada mzdy - je neodpracovaná doba a náleží za ně náhrada mzdy (DNY)",
            "2...náhrada mzdy 75% (DNY)",
            "10...mzdy - je odpracovaná doba a náleží za ně mzda (HOD)",
            "11...náhrada mzdy - je neodpracovaná doba a náleží za ně náhrada mzdy (HOD)",
            "12...náhrada mzdy 75% (HOD)"});
  AddBound(g, "Nárok (dny)", "P901", kNum);
  AddBound(g, "Nárok (hodiny)", "P920", kNum);
  connect(static_cast<QComboBox*>(Field("P902")), &QComboBox::currentIndexChanged, this,
          [this] { ApplySickDaysType(); });
  AddBound(g, "Osobní  (Free days)", "P906", kCombo,
           {"0...mzdy - je odpracovaná doba a náleží za ně mzda (DNY)",
            "1...náhrada mzdy - je neodpracovaná doba a náleží za ně náhrada mzdy",
            "2...náhrada mzdy 75%"});
  AddBound(g, "Nárok", "P907", kNum);
  g = add_group(f, p, "Přihlášená/ý mzdová/ý účetní", "gb_PrihlasenyUcetni");
  {
    // These fields only show the logged-in user. Their values enter the record only through the
    // button on the representatives page, which copies the same five into P712 to P716.
    const std::pair<const char*, const std::string*> user[] = {
        {"e_UcetniLast", &ctx_.user.Last},   {"e_UcetniFirst", &ctx_.user.First},
        {"e_UcetniTitul", &ctx_.user.Titul}, {"e_UcetniPhone", &ctx_.user.Phone},
        {"e_UcetniEmail", &ctx_.user.Email}};
    for (const auto& [name, value] : user) {
      auto* e = new QLineEdit(QString::fromStdString(*value), g);
      e->setObjectName(name);
      e->setReadOnly(true);
      rows_of(g)->addRow(QString(), e);
    }
  }
  b = new QPushButton(QString::fromUtf8("Firemní dokumentace"), g);
  b->setObjectName("b_FiremniDoc");
  rows_of(g)->addRow(QString(), b);
  connect(b, &QPushButton::clicked, this, [this] {
    // The folder is worked out at the click from the record and not from the field, so an edited
    // documents folder counts only after it has been saved. Nothing opens when no folder comes
    // back or the context has no opener.
    const auto folder = CompanyDocumentsFolder(param_.ItemText("P329"));
    if (folder && ctx_.open_documents) ctx_.open_documents(*folder);
  });
  g = add_group(f, p, "Firemní údaje", "gb_FiremniUdaje");
  AddBound(g, "Název", "P001", kStr);
  {
    auto* ico = new QLineEdit(QString::fromStdString(param_.GetCompanyId()), g);
    ico->setObjectName("e_ICO");
    ico->setReadOnly(true);
    rows_of(g)->addRow(QString::fromUtf8("IČ"), ico);
  }
  AddBound(g, ".", "P003", kNum);
  AddBound(g, "Org. jedn. název", "P006", kStr);
  AddBound(g, "Org. jedn. číslo", "P007", kNum);
  // textEdited comes from the user's typing only, so filling the field from the record does not
  // raise the flag. SaveParameters hands plant_changed_ to the write together with the context's
  // relabel callback.
  connect(static_cast<QLineEdit*>(Field("P007")), &QLineEdit::textEdited, this,
          [this] { plant_changed_ = true; });
  AddBound(g, "Ulice", "P011", kStr);
  AddBound(g, "Část obce", "P908", kStr);
  AddBound(g, "Číslo popisné", "P073", kStr);
  AddBound(g, "Číslo orientační", "P046", kStr);
  AddBound(g, "Obec", "P012", kStr);
  postcode_ = new QLineEdit(g);
  postcode_->setObjectName("e_P013");
  // With this mask the text carries a space after the third digit. PostcodeForDisplay and
  // PostcodeForStore convert between that and the stored form, so the raw field text must not go
  // into the record.
  postcode_->setInputMask("000 00");
  rows_of(g)->addRow(QString::fromUtf8("PSČ"), postcode_);
  connect(postcode_, &QLineEdit::textChanged, this, [this] { MarkChanged(); });
  AddBound(g, "VS pro ČSSZ", "P088", kStr);
  // The list is built on first use and then shared, so later openings find it filled.
  if (records::SocialSecurityOfficePickList().empty()) records::BuildSocialSecurityOfficePickList();
  AddBound(g, "Číslo okresu ČSSZ", "P059", kCombo, records::SocialSecurityOfficePickList());
  AddBound(g, "Typ organizace", "P004", kCombo,
           {"0...podnikatelská", "1...nepodnikatelská", "2...příspěvková",
            "3...příspěvková s více než 50% ZP", "4...podnikatelská s více než 50% ZP"});
  AddBound(g, "Státní školství", "P903", kYesNo);
  AddBound(g, "DIČ", "P029", kStr);
  static_cast<QLineEdit*>(Field("P029"))->setMaxLength(14);
  // Typing here can also change P604 on the tax office page, because ApplyTaxSubjectType copies
  // the number there for some subject types.
  connect(static_cast<QLineEdit*>(Field("P029")), &QLineEdit::textChanged, this,
          [this] { ApplyTaxSubjectType(); });
  {
    // Kept by hand: an empty item is shown as "--".
    std::vector<std::string> districts{"--"};
    for (const std::string& d : payrolldata::DistrictCodeList()) districts.push_back(d);
    // This combo is not in fields_, so Field("P097") gives null. PickCode, LoadFields and
    // StoreHandFields reach it through lau1_ instead.
    lau1_ = new ui::TDFDCmbBxEdit(g);
    lau1_->setObjectName("cb_P097");
    lau1_->SetItemsFromArray(districts);
    rows_of(g)->addRow(QString::fromUtf8("Kód územní stat. jednotky LAU1"), lau1_);
    connect(lau1_, &QComboBox::currentIndexChanged, this, [this] { MarkChanged(); });
  }
  b = new QPushButton("...", g);
  b->setObjectName("b_Lau1");
  rows_of(g)->addRow(QString(), b);
  connect(b, &QPushButton::clicked, this, [this, b] { PickCode(b, "P097", 17); });
  AddBound(g, "CZ-NACE", "P918", kStr);
  b = new QPushButton("...", g);
  b->setObjectName("b_CzNace");
  rows_of(g)->addRow(QString(), b);
  connect(b, &QPushButton::clicked, this, [this, b] { PickCode(b, "P918", 210); });
  AddBound(g, "ÚP krajská pobočka", "P921", kCombo, records::LabourOfficeBranchPickList());
  AddBound(g, "Zástupce", "P085", kStr);
  {
    // The company's job functions as they are now.
    payrolldata::TExtObjectListExtMzdyCis functions(1);
    std::vector<std::string> items;
    if (functions.Load(nullptr) == core::LoadResult::Loaded) {
      functions.BuildCodeList();
      items = functions.GetCodeList(-1);
    }
    AddBound(g, "Funkce zástupce", "P086", kCombo, items);
  }
  AddHandBox(g, "Zaměstnavatel uznán na chráněném trhu práce", "P301", "A", "N");

  // Page 1
  p = page_with_form(pages_, "Sazby příplatků/Náhrady/Stravné", f);
  // Each row names the codes its rate applies to.
  struct RateRow {
    const char* caption;
    // Either key may be null when the rate has only one form, but not both: the label with the
    // codes takes its object name from the one that is present.
    const char* amount;
    const char* percent;
    const char* codes;
  };
  const auto add_rates = [this](QWidget* group, std::initializer_list<RateRow> rates) {
    for (const RateRow& r : rates) {
      const std::string caption(r.caption);
      // The joined caption is a temporary that lives until AddBound returns. That is long enough,
      // since AddBound copies the text into the row's label.
      if (r.amount) AddBound(group, (caption + " Kč").c_str(), r.amount, kNum);
      if (r.percent) AddBound(group, (caption + " %").c_str(), r.percent, kNum);
      auto* codes = new QLabel(QString::fromUtf8(r.codes), group);
      codes->setObjectName(QString("lb_kody_") + (r.amount ? r.amount : r.percent));
      rows_of(group)->addRow(QString(), codes);
    }
  };
  g = add_group(f, p, "Pracovní Režimy", "gb_PracovniRezimy");
  rows_of(g)->addRow(new QLabel(QString::fromUtf8("Odchylka:"), g));
  // A rate with both keys gets the amount first and the percentage directly beneath it. The join
  // labels added at the end of this page rely on that order. The 2nd shift has an amount only, the
  // holiday a percentage only.
  add_rates(g, {{"2. směna:", "P201", nullptr, "1032"},
                {"3. směna:", "P203", "P226", "1033"},
                {"4. směna:", "P204", "P227", "1034"},
                {"Dělená sm.", "P228", "P229", "1043"},
                {"Noc:", "P205", "P221", "1035"},
                {"Svátek:", nullptr, "P206", "1027,1028,1029"}});
  g = add_group(f, p, "Práce v So, Ne", "gb_PraceSoNe");
  add_rates(g, {{"1.sazba:", "P207", "P222", "1023"}, {"2.sazba:", "P208", "P223", "1022"}});
  g = add_group(f, p, "Práce přesčas", "gb_PracePrescas");
  add_rates(g, {{"1.sazba", nullptr, "P209", "1024"},
                {"2.sazba", nullptr, "P210", "1025"},
                {"3.sazba", nullptr, "P211", "1026"}});
  g = add_group(f, p, "Přesčas ve svátek", "gb_PrescasSvatek");
  add_rates(g, {{"1.sazba", nullptr, "P212", "1028"}, {"2.sazba", nullptr, "P213", "1029"}});
  g = add_group(f, p, "Pohotovost", "gb_Pohotovost");
  add_rates(g, {{"1.sazba", nullptr, "P214", "1040, ZvlD=1"}, {"2.sazba", nullptr, "P216", "1040, ZvlD=2"}});
  g = add_group(f, p, "Ztížené prostředí", "gb_ZtizeneProstredi");
  // This rate has both fields but no entry in kRateJoins, so it gets no label between them.
  // CheckRatesPage instead judges each of the two with the other in hand.
  add_rates(g, {{"Ztížené prostředí", "P224", "P225", "1044"}});
  g = add_group(f, p, "Konkurenční doložka", "gb_KonkurencniDolozka");
  AddBound(g, "Počet měsíců", "P330", kNum);
  g = add_group(f, p, "Příspěvky odborům", "gb_PrispevkyOdborum");
  AddBound(g, "Sazba", "P230", kNum);
  AddBound(g, "Minimální příspěvek", "P231", kNum);
  AddBound(g, "Maximální příspěvek", "P232", kNum);
  g = add_group(f, p, "Odstupné", "gb_Odstupne");
  // The lowest choice rises with the length of employment: 1, 2 and 3, each up to 99.
  AddBound(g, "Pracovní poměr do 1 roku", "P318", kCombo, numbers(1, 99));
  AddBound(g, "Pracovní poměr do 2 let", "P319", kCombo, numbers(2, 99));
  AddBound(g, "Pracovní poměr více než 2 roky", "P320", kCombo, numbers(3, 99));
  g = add_group(f, p, "Procenta náhrad při překážkách v práci", "gb_ProcentaNahrad");
  AddBound(g, "Prostoje", "P218", kNum);
  rows_of(g)->addRow(QString(), new QLabel("7, 1007", g));
  AddBound(g, "Povětrnostní vlivy", "P219", kNum);
  rows_of(g)->addRow(QString(), new QLabel("37, 1037", g));
  AddBound(g, "Výluka", "P220", kNum);
  rows_of(g)->addRow(QString(), new QLabel("38", g));
  g = add_group(f, p, "Náhrady při prac. neschopnosti nad rámec zákona", "gb_NahradyPN");
  rows_of(g)->addRow(new QLabel(QString::fromUtf8("Odchylka:"), g));
  AddBound(g, "První 3 prac. dny nemoci", "P089", kNum);
  AddBound(g, "Karanténa", "P090", kNum);
  AddBound(g, "Pracovní neschopnost od 4. dne", "P091", kNum);
  g = add_group(f, p, "Stravné", "gb_Stravne");
  AddBound(g, "Kód druhu srážky pro stravenky", "P302", kNum);
  b = new QPushButton("...", g);
  b->setObjectName("b_KodSrazkyStrav");
  rows_of(g)->addRow(QString(), b);
  connect(b, &QPushButton::clicked, this, [this, b] { PickCode(b, "P302", 76); });
  AddBound(g, "Stravenkový paušál nad zákonnou výši", "P912", kYesNo);
  g = add_group(f, p, "Kód srážky k uhrazení škody, za kterou odpovídá zaměstnanec", "gb_KodSrazkySkoda");
  AddBound(g, "Kód druhu srážky škoda", "P233", kNum);
  b = new QPushButton("...", g);
  b->setObjectName("b_KodSrazkySkoda");
  rows_of(g)->addRow(QString(), b);
  connect(b, &QPushButton::clicked, this, [this, b] { PickCode(b, "P233", 76); });
  AddBound(p, "Varianta odvodu SP", "P315", kNum);
  // Each amount-or-percentage rate gets its label between its two fields.
  for (const auto& [amount, percent] : kRateJoins) {
    // This runs after the groups are filled, because it needs the final position of each
    // percentage field.
    QFormLayout* rows = rows_of(Field(percent)->parentWidget());
    int row = -1;
    QFormLayout::ItemRole role{};
    rows->getWidgetPosition(Field(percent), &row, &role);
    auto* join = new QLabel(Field(percent)->parentWidget());
    join->setObjectName(QString("lb_nebo_") + amount);
    // Inserting at the percentage's own row pushes that field one down, so the label lands right
    // under the amount. In the first group P203 is in row 3 and P226 in row 4; the label takes row
    // 4 and P226 moves to row 5.
    rows->insertRow(row, QString(), join);
    rate_joins_[amount] = join;
    // A change of either field refreshes the labels, so they follow the typing and not just the
    // page check.
    for (const char* key : {amount, percent})
      connect(static_cast<QLineEdit*>(Field(key)), &QLineEdit::textChanged, this, [this] { RefreshRateJoinLabels(); });
  }

  // Page 2
  p = page_with_form(pages_, "Formát sestav", f);
  {
    const std::vector<std::string> sort_items{"1...Os.číslo", "2...Jméno"};
    // One row a report: its sort order, a new page per group, the optional
    // grouping; null where the report has none.
    struct ReportRow {
      const char* caption;
      const char* number;
      const char* new_page;
      const char* optional;
    };
    // The number completes three keys: "105" gives PT105 for sorting, PL105 for the new page and
    // PV105 for the optional grouping. A null column creates no field and no label for that
    // report.
    const ReportRow reports[] = {
        {" 1. Výplatní lístky", "101", "VýplMísto", "Poštou"},
        {" 2. Podpisová listina", "102", "VýplMísto", nullptr},
        {"3. Dávky nemocenského pojištění", "104", nullptr, "Útvar"},
        {"4. Srážky", "105", "PenÚstav", "Útvar"},
        {"5. Instrukce MU", "107", "Útvar", "Útvar"},
        {"6. Vyměřovací základy ZP", "108", "Pojišťovna", nullptr},
        {"7. Vyměřovací základy SP", "109", "Útvar", "Útvar"},
        {"8. Příjem pro sociální dávky", "110", "Útvar", nullptr},
        {"9. Průměrné výdělky", "111", "Útvar", nullptr},
        {"10. Přesčasové hodiny", "112", "Útvar", nullptr},
        {"11. Dovolená", "113", "Útvar", nullptr},
    };
    auto* header = new QWidget(p);
    auto* header_row = new QHBoxLayout(header);
    for (const char* caption : {"Třídění", "Nový list", "Volitelné"})
      header_row->addWidget(new QLabel(QString::fromUtf8(caption), header));
    f->addRow(QString(), header);
    for (const ReportRow& r : reports) {
      auto* line = new QWidget(p);
      auto* cells = new QHBoxLayout(line);
      const std::string n(r.number);
      // The payslips keep their sort order and their posting switch hidden.
      QWidget* sort = AddBound(line, "", ("PT" + n).c_str(), kCombo, sort_items);
      cells->addWidget(sort);
      // A hidden editor is still bound, so its stored value is loaded and written back unchanged.
      // The same holds for the optional switch of the payslips below.
      sort->setVisible(n != "101");
      if (r.new_page) {
        cells->addWidget(AddBound(line, "", ("PL" + n).c_str(), kYesNo));
        cells->addWidget(new QLabel(QString::fromUtf8(r.new_page), line));
      }
      if (r.optional) {
        QWidget* optional = AddBound(line, "", ("PV" + n).c_str(), kYesNo);
        cells->addWidget(optional);
        auto* label = new QLabel(QString::fromUtf8(r.optional), line);
        cells->addWidget(label);
        optional->setVisible(n != "101");
        label->setVisible(n != "101");
      }
      f->addRow(QString::fromUtf8(r.caption), line);
    }
  }
  AddBound(p, "Typ VL", "PX101", kCombo, {"6...bez blahopřání-narozeniny", "7...s blahopřáním-narozeniny"});
  g = add_group(f, p, "Bankovky", "gb_Bankovky");
  AddBound(g, "5000 Kč:", "P028", kCombo,
           {"A...vyplácet 5000", "N...nevyplácet 5000", "X...o 1 vyplatit méně"});
  AddBound(g, "2000 Kč:", "P019", kYesNo);
  AddBound(p, "Speciální sestavy", "P124", kNum);
  AddBound(p, "Speciální účetnictví", "P125", kNum);
  AddBound(p, "Číslovat náhrady PN", "P094", kYesNo);
  AddBound(p, "Poslední použité číslo náhrady PN", "P093", kNum);
  g = add_group(f, p, "Konto pracovní doby", "gb_KontoPracovniDoby");
  AddBound(g, "Stálá mzda", "P122", kNum);
  AddBound(g, "Vyrovnávací období (měs.)", "P919", kNum);
  // Shown, and only for reading, to the companies of the working-time
  // account's list.
  g->setVisible(params::IsClientIdSetA(param_.GetCompanyId()));
  g->setEnabled(false);
  AddHandBox(p, "Neuvádět Jmeno a příjmení", "P922", "A", "N");
  AddHandBox(p, "VL čistý papír 1 strana - používat starý formát", "P120", "A", "N");

  // Page 3
  p = page_with_form(pages_, "Minimální mzda", f);
  AddBound(p, "Zaměstnanec", "PMM01", kNum);
  const char* const hours[] = {"40,00", "38,75", "37,50", "35,00"};
  for (int c = 0; c < 4; ++c) {
    QWidget* w = AddBound(p, hours[c], kHourlyKeys[c], kNum);
    // This replaces the tag 1 from AddBound with the column number. NastavReadOnly changes only
    // the sign, so column 3 goes to -3 and back to 3 without losing it.
    w->setProperty("tag", c + 1);
    auto* e = static_cast<QLineEdit*>(w);
    // While the user types, the statutory raise is switched off, since a half-typed number would
    // be lifted to the minimum at its first digit. The raise comes with editingFinished.
    // textEdited does not fire for text set by the program, so the values HourlyChanged writes do
    // not call it again.
    connect(e, &QLineEdit::textEdited, this, [this, c] { HourlyChanged(c + 1, false); });
    connect(e, &QLineEdit::editingFinished, this, [this, c] {
      HourlyChanged(c + 1, true);
      // Only the first column clears the marks when it is finished. CheckMinimumWagePage repeats
      // the same pair of calls for a column that still has the focus.
      if (c == 0) params::ClearDerivedMarks(hourly_);
    });
  }
  // The monthly minimum is corrected only once the entry is complete, and the field is rewritten
  // only when the raise gives a different number.
  connect(static_cast<QLineEdit*>(Field("PMM01")), &QLineEdit::editingFinished, this, [this] {
    const double v = Number("PMM01");
    const double r = params::RaiseMonthlyMinimumWage(v, ctx_.statutory_monthly_minimum, true);
    if (r != v) SetNumber("PMM01", r);
  });

  // Page 4
  p = page_with_form(pages_, "Další nastavení", f);
  g = add_group(f, p, "Nařízená dov.", "gb_NarizenaDov");
  for (int month = 1; month <= 12; ++month) {
    char caption[16];
    char key[8];
    std::snprintf(caption, sizeof caption, "%02d/2026", month);
    std::snprintf(key, sizeof key, "DN_%02d", month);
    AddBound(g, caption, key, kCombo, numbers(0, 15));
  }
  rows_of(g)->addRow(new QLabel(QString::fromUtf8("*počet dnů od \r\n následujícího období \r\n až do konce roku"), g));
  g = add_group(f, p, "Ostatní", "gb_Ostatni");
  AddHandBox(g, "Nearchivovat automaticky mzdový platový a funkční vývoj", "P304", "A", "N");
  AddHandBox(g, "Neprovádět automatické archivace", "P317", "A", "N");
  AddHandBox(g, "Kontrolovat zadaný údaj KZAM při editaci zaměstnanců", "P322", "A", "N");
  AddHandBox(g, "Používat v sestavách místo čísla útvaru jeho název (zkratku)", "P325", "1", "0");
  AddHandText(g, "Složka (adresář) s nápovědou", "P316");
  // This folder has its own member, because the page check and the exit check name it directly. It
  // is therefore loaded and stored apart from hand_texts_.
  documents_folder_ = new QLineEdit(g);
  documents_folder_->setObjectName("e_P329");
  LimitToItem(documents_folder_, "P329");
  rows_of(g)->addRow(QString::fromUtf8("Složka (adresář) pro dokumenty"), documents_folder_);
  connect(documents_folder_, &QLineEdit::textChanged, this, [this] { MarkChanged(); });
  AddBound(g, "Heslo pro sestavy do PDF", "P327", kStr);
  AddBound(g, "Heslo pro sestavy do ZIP", "P328", kStr);
  // The password mode hides only the display. text() still gives what was typed, so the password
  // checks and the save work on the real text.
  static_cast<QLineEdit*>(Field("P327"))->setEchoMode(QLineEdit::Password);
  static_cast<QLineEdit*>(Field("P328"))->setEchoMode(QLineEdit::Password);
  g = add_group(f, p, "Kategorie zúčtování - vlastní názvy", "gb_KategorieZuctovani");
  // The rows use the keys PKZZ1 to PKZZ5 and PKZN1 to PKZN5. CheckOtherSettingsPage builds the
  // same keys and uses the fields without a null test, so the number of rows has to change in both
  // places.
  for (int row = 1; row <= 5; ++row) {
    const std::string z = "PKZZ" + std::to_string(row);
    const std::string n = "PKZN" + std::to_string(row);
    AddBound(g, (std::to_string(row) + ". Zkratka").c_str(), z.c_str(), kStr);
    AddBound(g, "Název", n.c_str(), kStr);
  }
  g = add_group(f, p, "Formuláře", "gb_Formulare");
  // By the scale printed under these rows, 9 points are about 2 mm, so the range of 50 points each
  // way moves the print by about 11 mm.
  const std::vector<std::string> offsets = numbers(-50, 50);
  // The key goes into the specification lookup exactly as written, with its lower-case p in some
  // rows, so the spelling must not be evened out.
  const Row forms[] = {
      {"Posun tisku evidenčních lístů vodorovně", "p057", kCombo, offsets},
      {"Posun tisku evidenčních lístů svisle", "p058", kCombo, offsets},
      {"Posun tisku přihlášek/odhlášek NP vodorovně", "p063", kCombo, offsets},
      {"Posun tisku přihlášek/odhlášek NP svisle", "p064", kCombo, offsets},
      {"Posun tisku hlášení změn ZP vodorovně", "P074", kCombo, offsets},
      {"Posun tisku hlášení změn ZP svisle", "P075", kCombo, offsets},
      {"Posun tisku přehledu o výši pojistného vodorovně", "P095", kCombo, offsets},
      {"Posun tisku přehledu o výši pojistného svisle", "P096", kCombo, offsets},
  };
  for (const Row& r : forms) AddBound(g, r.caption, r.key, r.kind, r.items);
  rows_of(g)->addRow(new QLabel(QString::fromUtf8("měřítko: 9 bodů = cca 2 mm"), g));
  AddBound(g, "Volba podkladu formuláře", "p068", kCombo, {"0...Normální", "1...Vyšší kvalita", "2...Černobíle"});
  records::BuildCountryPickList();
  AddBound(g, "Místo výkonu činnosti (stát)", "P323", kCombo, records::CountryPickList());
  g = add_group(f, p, "Doplnění údajů na sestavách", "gb_DoplneniUdaju");
  AddBound(g, "Místo podpisu - vytvoření (v)", "P405", kStr);
  AddHandBox(g, "Doplnit datum a místo vytvoření: v ........ dne .........  (v Ruzu dne 05.08.2026)", "P406", "A",
             "N");
  AddHandBox(g, "Automatické odstranění nepovinných údajů pro tisk formuláře ONZ pro ČSSZ", "P067", "A", "N");
  AddHandBox(g, "Automaticky kopírovat u cizinců adresu trvalého pobytu do adresy pobytu v ČR pro ČSSZ", "P069",
             "A", "N");
  AddHandBox(g, "Zobrazovat v sestavách i údaj \"104d-Titul Za\" jménem", "P324", "A", "N");
  AddHandBox(g, "V XML exportu přílohy žádosti o nem. dávky vyplnit prázdné \"Další sdělení\"", "P407", "A", "N");
  g = add_group(f, p, "Export", "gb_Export");
  AddHandText(g, "Složka (adresář) pro export dezudezozu", "P910");
  g = add_group(f, p, "Razítka", "gb_Razitka");
  stamp_personal_ = new QLabel(g);
  stamp_personal_->setObjectName("img_KonkretniRazitkoPodpis");
  rows_of(g)->addRow(QString::fromUtf8("Konkrétní účetní: ") + QString::fromStdString(ctx_.user.Last),
            stamp_personal_);
  stamp_shared_ = new QLabel(g);
  stamp_shared_->setObjectName("img_SpolecneRazitkoPodpis");
  rows_of(g)->addRow(QString::fromUtf8("Společné pro všechny, kteří nemají konkrétní"), stamp_shared_);
  // The sign tells the action and the size tells the stamp: 1 is the accountant's own and 2 the
  // shared one. The value -2 thus calls RemoveStamp(2), while 2 calls LoadStamp(2).
  const std::pair<const char*, int> stamp_buttons[] = {
      {"b_KonkretniRazitkoPodpisNahrat", 1}, {"b_SpolecneRazitkoPodpisNahrat", 2},
      {"b_KonkretniRazitkoPodpisZrusit", -1}, {"b_SpolecneRazitkoPodpisZrusit", -2}};
  for (const auto& [name, kind] : stamp_buttons) {
    b = new QPushButton(QString::fromUtf8(kind > 0 ? "Nahrát" : "Zrušit"), g);
    b->setObjectName(name);
    rows_of(g)->addRow(QString(), b);
    const int k = kind;
    connect(b, &QPushButton::clicked, this, [this, k] { k > 0 ? LoadStamp(k) : RemoveStamp(-k); });
  }

  // Page 5
  p = page_with_form(pages_, "Údaje pro FÚ a MPSV", f);
  AddBound(p, "Číslo a název územního obvodu", "P401", kCombo, records::TaxOffices());
  AddBound(p, "Číslo a název územního pracoviště", "P402", kCombo, records::TaxWorkplaces());
  // The letter before the dots is the code that ApplyTaxSubjectType reads to decide whether P604
  // follows the company's tax number.
  AddBound(p, "Typ daňového subjektu", "P403", kCombo,
           {"F...Fyzické osoby (živnost)", "P...Právnické osoby (s.r.o., a.s., v.o.s, ..)",
            "L...Plátcova pokladna"});
  AddBound(p, "Daňové identifikační číslo plátce daně CZ", "P604", kStr);
  connect(static_cast<QComboBox*>(Field("P403")), &QComboBox::currentIndexChanged, this,
          [this] { ApplyTaxSubjectType(); });
  const Row tax[] = {
      {"Forma hospodářské a finanční kontroly", "P925", kCombo,
       {"0...nezadáno", "1...plně ve veřejném vlastnictví", "2...plně v soukromém nebo družstevním vlastnictví",
        "3...ve sdíleném vlastnictví s většinovým veřejným podílem",
        "4...ve většinovém vlastnictví s většinovým soukromým nebo družstevním podílem"}},
      {"Příjmení", "P605", kStr}, {"Jméno", "P606", kStr}, {"Titul", "P607", kStr},
      {"Název právnické osoby", "P608", kStr}, {"Ulice", "P609", kStr}, {"PSČ", "P610", kStr},
      {"Číslo orientační", "P611", kStr}, {"Číslo popisné", "P612", kNum},
      {"Název obce/městské části", "P613", kStr},
  };
  for (const Row& r : tax) AddBound(p, r.caption, r.key, r.kind, r.items);
  g = add_group(f, p, "Vyúčtování daně z příjmu - Příloha 1", "gb_VyuctovaniPriloha1");
  {
    // Unlike the job functions, this list stays in a member, because ShowPlaceOfWorkNames searches
    // it at each change of the code. If loading fails the combo is empty.
    places_ = std::make_unique<payrolldata::TExtObjectListMvpZuj>();
    std::vector<std::string> items;
    if (places_->Load({}) == core::LoadResult::Loaded) {
      places_->BuildCodeList();
      items = places_->GetCodeList(-1);
    }
    AddBound(g, "Kód", "P619", kCombo, items);
    connect(static_cast<QComboBox*>(Field("P619")), &QComboBox::currentIndexChanged, this,
            [this] { ShowPlaceOfWorkNames(); });
    // ShowPlaceOfWorkNames finds these two displays by their object names and uses them without a
    // null test, so the names have to stay the same in both places.
    for (const auto& [name, caption] : {std::pair{"e_MistoVykonuObec", "Místo výkonu obec"},
                                        std::pair{"e_NazevZujObce", "Název a ZÚJ obce"}}) {
      auto* e = new QLineEdit(g);
      e->setObjectName(name);
      e->setReadOnly(true);
      rows_of(g)->addRow(QString::fromUtf8(caption), e);
    }
    rows_of(g)->addRow(new QLabel(QString::fromUtf8("* Přednastavení pro nově zavedené zaměstnance"), g));
  }
  g = add_group(f, p, "Příjemce plateb", "gb_PrijemcePlateb");
  AddBound(g, "Příjmení", "P614", kStr);
  AddBound(g, "Jméno", "P615", kStr);
  AddBound(g, "Titul", "P616", kStr);

  // Page 6
  p = page_with_form(pages_, "Zpracovatelé", f);
  AddBound(p, "Typ podepisující osoby", "P701", kCombo,
           {"-...Neuvedeno", "F...Fyzická osoba (živnost)",
            "P...Právnická osoba (s.r.o., a.s., v.o.s, ...)"});
  // The codes are text and several differ only in their letter, such as 4a, 4b and 4c. They must
  // be compared through SelectedCode(); a number would merge them.
  AddBound(p, "Kód podepisující osoby", "P702", kCombo,
           {"--...nevyplněno", "1...zákonný zástupce", "2...ustanovený zástupce",
            "3...společný zástupce, smluvní zástupce",
            "4a...obecný zmocněnec - fyzická osoba i právnická osoba",
            "4b...fyzická osoba daňový poradce nebo advokát",
            "4c...právnická osoba vykonávající daňové poradenství",
            "5a...osoba spravující pozůstalost", "5b...zástupce osoby spravující pozůstalost",
            "6a...dědic po skončení řízení o pozůstalosti",
            "6b...zástupce dědice po skončení řízení o pozůstalosti",
            "7a...právní nástupce právnické osoby",
            "7b...zástupce právního nástupce právnické osoby"});
  const Row signing[] = {
      {"Příjmení", "P703", kStr}, {"Jméno", "P704", kStr},
      {"Evidenční číslo osvědčení daňového poradce", "P705", kStr},
      {"Název právnické osoby", "P708", kStr}, {"IČ právnické osoby", "P707", kStr},
      {"Příjmení", "P709", kStr}, {"Jméno", "P710", kStr},
      {"Vztah k právnické osobě", "P711", kStr},
  };
  for (const Row& r : signing) AddBound(p, r.caption, r.key, r.kind, r.items);
  {
    // The record keeps the date as its text: read and written by hand.
    auto* born = new ui::TDFDDateEdit(p);
    born->setObjectName("e_P706");
    f->addRow(QString::fromUtf8("Narozen/-a"), born);
    connect(born, &QLineEdit::textChanged, this, [this] { MarkChanged(); });
    // Entering the date in hand_texts_ is what gets it loaded and stored. It is not in fields_, so
    // Field("P706") gives null.
    hand_texts_.push_back({"P706", born});
  }
  const std::pair<const char*, const char*> compiled[] = {
      {"Příjmení", "P712"}, {"Jméno", "P713"}, {"Titul", "P714"}, {"Telefon", "P715"},
      {"Email", "P716"}};
  for (const auto& [caption, key] : compiled) AddBound(p, caption, key, kStr);
  b = new QPushButton(QString::fromUtf8("Načíst"), p);
  b->setObjectName("b_FU_NacistSestavilAktUcetni");
  f->addRow(QString(), b);
  connect(b, &QPushButton::clicked, this, [this] {
    const std::pair<const char*, const std::string*> from_user[] = {
        {"P712", &ctx_.user.Last}, {"P713", &ctx_.user.First}, {"P714", &ctx_.user.Titul},
        {"P715", &ctx_.user.Phone}, {"P716", &ctx_.user.Email}};
    for (const auto& [key, value] : from_user)
      static_cast<QLineEdit*>(Field(key))->setText(QString::fromStdString(*value));
    // setText fires the change signal only when the text differs, so this call marks the form
    // changed even when the five fields already held these values.
    MarkChanged();
  });

  // The list has two uses: eventFilter blocks other characters in these fields, and AddExitChecks,
  // called next, gives each of them a check on leaving. It must be filled before that call.
  for (const char* key : {"P088", "P604", "P707"}) digits_only_.push_back(static_cast<QLineEdit*>(Field(key)));
  AddExitChecks();

  // Connected last, because adding the first tab already emits currentChanged, and the handler
  // would then run page checks on half-built pages.
  connect(pages_, &QTabWidget::currentChanged, this, [this](int index) {
    // True while the form itself changes the page. Without this test each setCurrentIndex below,
    // and those in Fail and ShowPageOf, would start another round of checks.
    if (switching_page_) return;
    if (exit_refused_) {
      // The field left on the old page has said why; the user stays there.
      ShowPageOf(pages_->widget(shown_page_));
      return;
    }
    // Qt has already switched when this signal arrives, so the handler first goes back and checks
    // the page being left. From page 1 to page 3: back to 1, CheckRatesPage, then forward to 3
    // with shown_page_ set to 3. If the check refuses, no forward step follows and the page that
    // shows the refused field stays in front.
    const int wanted = index;
    switching_page_ = true;
    pages_->setCurrentIndex(shown_page_);
    if (CheckCurrentPage()) {
      pages_->setCurrentIndex(wanted);
      shown_page_ = wanted;
    }
    switching_page_ = false;
  });
}

// ---- fields ---------------------------------------------------------------

QWidget* TF_Aktualizace_parametru_vypoctu::Field(const char* key) const {
  // Gives null for a key that has no editor here. Many callers cast and use the result at once, so
  // a key they name must have been passed to AddBound in BuildPages.
  const auto it = fields_.find(key);
  return it == fields_.end() ? nullptr : it->second;
}

// Gives 0 for a missing key and for an editor that is neither a number field nor a combo, so a
// caller cannot tell such a key from a real zero.
double TF_Aktualizace_parametru_vypoctu::Number(const char* key) const {
  if (auto* e = dynamic_cast<ui::TDFDNumEdit*>(Field(key))) return e->Value();
  if (auto* c = dynamic_cast<ui::TDFDCmbBxEdit*>(Field(key))) return c->SelectedNumber();
  return 0;
}

// Acts on number fields only. For a combo or a missing key it does nothing, which is why PickCode
// selects combo items by itself.
void TF_Aktualizace_parametru_vypoctu::SetNumber(const char* key, double value) {
  if (auto* e = dynamic_cast<ui::TDFDNumEdit*>(Field(key))) e->SetValue(value);
}

// Works for number fields as well, since they are line edits too. A combo or a missing key gives
// an empty text.
std::string TF_Aktualizace_parametru_vypoctu::Text(const char* key) const {
  if (auto* e = qobject_cast<QLineEdit*>(Field(key))) return e->text().toStdString();
  return {};
}

void TF_Aktualizace_parametru_vypoctu::ShowPlaceOfWorkNames() {
  const payrolldata::Type_MvpZuj_obj* place =
      places_ ? places_->FindByNumber(static_cast<std::int32_t>(Number("P619"))) : nullptr;
  // A record numbered 0 is treated like one that was not found, and both displays are then
  // cleared.
  const bool named = place != nullptr && place->Number() != 0;
  findChild<QLineEdit*>("e_MistoVykonuObec")
      ->setText(named ? QString::fromStdString(place->MunicipalityName()) : QString());
  findChild<QLineEdit*>("e_NazevZujObce")->setText(named ? QString::fromStdString(place->ZujDescription()) : QString());
}

void TF_Aktualizace_parametru_vypoctu::ShowRowsOfThePeriod() {
  // Only the row of the record's month stays visible; in March that is PNS03. The other eleven
  // editors remain bound, so their values pass through a save untouched.
  const int month = param_.GetMonth();
  for (int m = 1; m <= 12; ++m) {
    char key[8];
    std::snprintf(key, sizeof key, "PNS%02d", m);
    rows_of(Field(key)->parentWidget())->setRowVisible(Field(key), m == month);
  }
  // From the pay of July 2019 on, the first days of sickness are paid as
  // the rest of it: one row for the whole sickness.
  const bool one_sickness_row = core::ComparePeriods("<", 0, core::TYPOBDOBI{7, 2019}, param_.GetPeriod());
  // Only the display changes here. A hidden P089 is still loaded, checked with the rates page and
  // saved.
  QFormLayout* sickness = rows_of(Field("P091")->parentWidget());
  sickness->setRowVisible(Field("P089"), !one_sickness_row);
  if (auto* label = qobject_cast<QLabel*>(sickness->labelForField(Field("P091"))))
    label->setText(QString::fromUtf8(one_sickness_row ? "Pracovní neschopnost" : "Pracovní neschopnost od 4. dne"));
}

// Bound fields come first, then the ones kept by hand, then the dependent displays, which read the
// fields and so need them filled. loading_ stays on when this returns; the constructor turns it
// off after resetting the change flags.
void TF_Aktualizace_parametru_vypoctu::LoadFields() {
  loading_ = true;
  ShowRowsOfThePeriod();
  for (ui::TDfdBound* b : bound_) (void)b->SET_Value(param_, true);
  backup_folder_->setText(QString::fromStdString(param_.ItemText("P923")));
  documents_folder_->setText(QString::fromStdString(param_.ItemText("P329")));
  other_medium_->setChecked(param_.ItemText("P082") == "A");
  other_medium_folder_->setText(QString::fromStdString(param_.ItemText("P083")));
  other_medium_folder_->setEnabled(other_medium_->isChecked());
  postcode_->setText(QString::fromStdString(params::PostcodeForDisplay(param_.ItemText("P013"))));
  for (const HandText& t : hand_texts_) t.edit->setText(QString::fromStdString(param_.ItemText(t.key)));
  // The stored text is trimmed and compared with the box's own yes text, so a padded value still
  // matches.
  for (const HandBox& h : hand_boxes_) h.box->setChecked(core::TrimSpaces(param_.ItemText(h.key)) == h.yes);
  lau1_->SelectByCodeText(params::Lau1ForDisplay(core::TrimSpaces(param_.ItemText("P097"))));
  // hourly_ has to mirror the fields before the first HourlyChanged, since the recalculation works
  // on this copy.
  for (int c = 0; c < 4; ++c) hourly_.value[static_cast<std::size_t>(c)] = Number(kHourlyKeys[c]);
  // The dependent displays are called outright, although the combos' signals lead to them too: a
  // combo whose loaded item is already the current one emits no signal, and its dependents would
  // keep their initial state.
  ApplySickDaysType();
  ApplyTaxSubjectType();
  ApplyHolidayCategory();
  RefreshRateJoinLabels();
  ShowPlaceOfWorkNames();
}

// The writing half of what LoadFields does for the items kept by hand. It changes only the record
// in memory, so SaveParameters calls it just under the lock, after all bound fields have passed
// the refusal test.
void TF_Aktualizace_parametru_vypoctu::StoreHandFields() {
  (void)param_.SetItemByKey("P923", backup_folder_->text().toStdString());
  (void)param_.SetItemByKey("P329", documents_folder_->text().toStdString());
  (void)param_.SetItemByKey("P082", other_medium_->isChecked() ? "A" : "N");
  (void)param_.SetItemByKey("P083", other_medium_folder_->text().toStdString());
  for (const HandText& t : hand_texts_) (void)param_.SetItemByKey(t.key, t.edit->text().toStdString());
  for (const HandBox& h : hand_boxes_) (void)param_.SetItemByKey(h.key, h.box->isChecked() ? h.yes : h.no);
  (void)param_.SetItemByKey("P013", params::PostcodeForStore(postcode_->text().toStdString()));
  // A stored code the list does not know stays as it is.
  if (lau1_->currentIndex() >= 0) (void)param_.SetItemByKey("P097", params::Lau1ForStore(lau1_->SelectedCode()));
}

// changed_ is set even during loading, and only the save action waits for loading_ to end. Whoever
// fills fields by program and does not want that to count has to clear changed_ afterwards, as the
// constructor does.
void TF_Aktualizace_parametru_vypoctu::MarkChanged() {
  changed_ = true;
  if (!loading_) save_->setEnabled(true);
}

// The state is kept in the sign of the "tag" property, and a call that asks for the state already
// in force does nothing. A null control is accepted, so a list of keys may name one that has no
// editor.
void TF_Aktualizace_parametru_vypoctu::NastavReadOnly(QWidget* control, bool read_only) {
  if (!control) return;
  const int tag = control->property("tag").toInt();
  if (read_only && tag >= 0) {
    // Zero has no sign to flip, so it is kept as -99999 and turned back to 0 on release. A tag of
    // 3 becomes -3 and returns as 3.
    control->setProperty("tag", tag > 0 ? -tag : -99999);
    if (auto* c = dynamic_cast<ui::TDFDCmbBxEdit*>(control))
      c->SetReadOnly(true);
    else if (auto* e = qobject_cast<QLineEdit*>(control)) e->setReadOnly(true);
    else if (auto* x = qobject_cast<QCheckBox*>(control)) x->setEnabled(false);
    // A push button would only have its tag changed: it gets neither a read-only state nor a
    // colour.
    if (!qobject_cast<QPushButton*>(control)) ui::SetEditControlColor(control, ui::kIdleReadOnly);
  } else if (!read_only && tag < 0) {
    control->setProperty("tag", tag == -99999 ? 0 : -tag);
    if (auto* c = dynamic_cast<ui::TDFDCmbBxEdit*>(control))
      c->SetReadOnly(false);
    else if (auto* e = qobject_cast<QLineEdit*>(control)) e->setReadOnly(false);
    else if (auto* x = qobject_cast<QCheckBox*>(control)) x->setEnabled(true);
    if (!qobject_cast<QPushButton*>(control)) ui::SetEditControlColor(control, Qt::white);
  }
}

// Only the listed items are locked, so the rest, such as P404, stay open to edits in this mode.
// The holiday-pay item of the record's month is locked through a key built here, and the postcode
// separately, as it is not in fields_.
void TF_Aktualizace_parametru_vypoctu::SetRestrictedMode() {
  for (const char* key : kRestrictedKeys) NastavReadOnly(Field(key), true);
  char holiday_pay[8];
  std::snprintf(holiday_pay, sizeof holiday_pay, "PNS%02d", param_.GetMonth());
  NastavReadOnly(Field(holiday_pay), true);
  NastavReadOnly(postcode_, true);
  // These pickers then only show their lists.
  for (const char* name : {"b_KatProDov", "b_KodSrazkyStrav", "b_KodSrazkySkoda", "b_Lau1"})
    if (auto* b = findChild<QPushButton*>(name)) b->setProperty("tag", -1);
}

// This disables the content of the tabs but neither the tab bar nor the menu, so the user can
// still look through the pages, print and close.
void TF_Aktualizace_parametru_vypoctu::DisableAllPages() {
  for (int i = 0; i < pages_->count(); ++i) pages_->widget(i)->setEnabled(false);
}

void TF_Aktualizace_parametru_vypoctu::ShowStatusText(const std::string& text) {
  status_->setText(QString::fromStdString("  " + text));
}

// The common end of a refused check: it shows the message, brings the field's page to the front,
// focuses the field and returns false, so that a caller can write return Fail(...). With a null
// field only the message appears.
bool TF_Aktualizace_parametru_vypoctu::Fail(QWidget* field, const std::string& message) {
  show_error(message);
  if (field) {
    for (int i = 0; i < pages_->count(); ++i)
      if (pages_->widget(i)->isAncestorOf(field)) {
        // The page change made here must not start the checks of the page being left, which may be
        // the very ones that called Fail. shown_page_ is updated along with it, or the next tab
        // change would go back to the wrong page.
        switching_page_ = true;
        pages_->setCurrentIndex(i);
        shown_page_ = i;
        switching_page_ = false;
      }
    field->setFocus();
  }
  return false;
}

// ---- dependent displays ---------------------------------------------------

void TF_Aktualizace_parametru_vypoctu::ApplyHolidayCategory() {
  // The category and the present entitlement together give the value to show, and the category
  // alone decides whether the user may edit it. RunExitCheck is not reached for a disabled field,
  // so an entitlement that is not editable is judged only by the page check.
  const int category = static_cast<int>(Number("P084"));
  SetNumber("P321", params::HolidayEntitlementForCategory(category, Number("P321")));
  if (QWidget* w = Field("P321")) w->setEnabled(params::HolidayEntitlementEditable(category));
}

void TF_Aktualizace_parametru_vypoctu::ApplySickDaysType() {
  // Exactly one of the two entitlements is visible. The hidden one stays bound and keeps its value
  // when the record is saved.
  const bool hours = params::SickDaysTypeCountsHours(static_cast<int>(Number("P902")));
  Field("P920")->setVisible(hours);
  Field("P901")->setVisible(!hours);
}

void TF_Aktualizace_parametru_vypoctu::ApplyTaxSubjectType() {
  auto* type = dynamic_cast<ui::TDFDCmbBxEdit*>(Field("P403"));
  auto* dic = static_cast<QLineEdit*>(Field("P604"));
  // P029 on the first page is connected to this method before the fields of the tax office page
  // exist, so either of them may be missing while the form is being built.
  if (!type || !dic) return;
  if (params::TaxOfficeDicFromCompany(type->SelectedCodeChar())) {
    // For these subject types P604 is derived from the company's tax number and locked, and it
    // follows each change of P029. For the others it is unlocked and keeps the text it had. P604
    // is therefore of no use in kRestrictedKeys, since this method would unlock it again.
    dic->setText(QString::fromStdString(params::TaxOfficeDic(Text("P029"))));
    NastavReadOnly(dic, true);
  } else {
    NastavReadOnly(dic, false);
  }
}

// column is the edited column counted from 1, and raise allows the lift to the statutory minimum.
// The four fields are copied into hourly_, UpdateHourlyMinimumWages works out the rest from the
// edited column, and the result goes back to the fields. When it reports no change, neither the
// fields nor the change flag are touched.
void TF_Aktualizace_parametru_vypoctu::HourlyChanged(int column, bool raise) {
  for (int c = 0; c < 4; ++c) hourly_.value[static_cast<std::size_t>(c)] = Number(kHourlyKeys[c]);
  if (!params::UpdateHourlyMinimumWages(hourly_, column, raise)) return;
  for (int c = 0; c < 4; ++c) {
    const double v = hourly_.value[static_cast<std::size_t>(c)];
    // Only fields whose number differs are rewritten, so the one being typed in keeps its text and
    // cursor as long as its value stands.
    if (Number(kHourlyKeys[c]) != v) SetNumber(kHourlyKeys[c], v);
  }
  MarkChanged();
}

// ---- pictures and pickers ---------------------------------------------------

void TF_Aktualizace_parametru_vypoctu::ShowStampPictures() {
  // Kind 1 is the accountant's own stamp and kind 2 the shared one; the same numbers run through
  // LoadStamp and RemoveStamp.
  for (int kind : {1, 2}) {
    const std::string path =
        StampPictureToShow(kind, ctx_.settings_dir, ctx_.stamp_placeholder);
    QLabel* label = kind == 1 ? stamp_personal_ : stamp_shared_;
    label->setPixmap(QPixmap(QString::fromStdString(path)));
    // The path is kept beside the picture, because a pixmap does not tell which file it came from.
    label->setProperty("picture", QString::fromStdString(path));
  }
}

// The picture is copied into the settings folder at once and not with the save, so closing without
// saving does not bring the previous one back. The context's chooser, when there is one, takes the
// place of the file dialog.
void TF_Aktualizace_parametru_vypoctu::LoadStamp(int kind) {
  std::string chosen;
  if (ctx_.choose_picture) {
    chosen = ctx_.choose_picture();
  } else {
    chosen = QFileDialog::getOpenFileName(this, QString(), QString(),
                                          QString::fromUtf8("Obrázek JPEG (*.jpg)"))
                 .toStdString();
  }
  // An empty path means the dialog was cancelled.
  if (chosen.empty()) return;
  const StampLoadResult r = LoadStampPicture(kind, chosen, ctx_.settings_dir);
  // A picture that already lies in its place counts as loaded, so the display is refreshed as
  // after a copy. Any other result leaves the display and the change flag as they were.
  if (r != StampLoadResult::Copied && r != StampLoadResult::AlreadyInPlace) return;
  ShowStampPictures();
  MarkChanged();
}

// Works on the file at once, as loading does. When nothing was removed, the display and the change
// flag stay untouched.
void TF_Aktualizace_parametru_vypoctu::RemoveStamp(int kind) {
  if (!RemoveStampPicture(kind, ctx_.settings_dir)) return;
  ShowStampPictures();
  MarkChanged();
}

void TF_Aktualizace_parametru_vypoctu::PickCode(QPushButton* button, const char* key, int kind) {
  // The negative tag comes from SetRestrictedMode. For kinds 19 and 76 it lets the user see the
  // list but take nothing from it.
  const bool view_only = button->property("tag").toInt() < 0 && kind != 17 && kind != 210;
  std::string value;
  // The current value is passed along for the picker to open on. It comes from the combo kept by
  // hand for kind 17, from a text field for kind 210, and from a number for the others.
  if (kind == 17) value = lau1_->SelectedCode();
  else if (kind == 210) value = core::TrimSpaces(Text(key));
  else value = std::to_string(static_cast<int>(Number(key)));
  if (!ctx_.pick_code) return;
  const std::string result = ctx_.pick_code(kind, value, view_only);
  // An empty result means nothing was chosen, and the field keeps its value.
  if (view_only || result.empty()) return;
  if (kind == 17) {
    lau1_->SelectByCodeText(core::TrimSpaces(result));
  } else if (kind == 210) {
    static_cast<QLineEdit*>(Field(key))->setText(QString::fromStdString(result));
  } else if (auto* c = dynamic_cast<ui::TDFDCmbBxEdit*>(Field(key))) {
    // atoi stops at the first character that is not a digit, so "12" and "12 text" both give 12,
    // while a result without a leading number gives 0.
    c->SelectByNumber(std::atoi(result.c_str()));
  } else {
    SetNumber(key, std::atoi(result.c_str()));
  }
}

// ---- checks -----------------------------------------------------------------

bool TF_Aktualizace_parametru_vypoctu::CheckCurrentPage() {
  switch (pages_->currentIndex()) {
    case 0: return CheckBasicDataPage();
    case 1: return CheckRatesPage();
    case 3: return CheckMinimumWagePage();
    case 4: return CheckOtherSettingsPage();
    case 6: return CheckRepresentativeCode();
    default: return true;
  }
}

bool TF_Aktualizace_parametru_vypoctu::CheckBasicDataPage() {
  if (changed_) {
    for (const auto& [key, code] : {std::pair{"P901", params::kHealthDaysCheckCode},
                                    std::pair{"P907", params::kPersonalDaysCheckCode}}) {
      (void)code;
      QWidget* w = Field(key);
      // Only a field that still has the focus is tested here, since one already left went through
      // its exit check. This happens when the form is closed while the cursor is in the field.
      if (w && w->hasFocus() && !params::IsWholeOrHalfDay(Number(key)))
        return Fail(w, params::HalfDaysMessage(w->toolTip().toStdString(), Number(key)));
    }
  }
  if (!CheckBackupFolder()) {
    // CheckBackupFolder gives back no text that Fail could show, so the page and the focus are set
    // directly.
    ShowPageOf(backup_folder_);
    backup_folder_->setFocus();
    return false;
  }
  // The second folder matters only while its box is checked; a text left there under an unchecked
  // box is stored without this check.
  if (other_medium_->isChecked()) {
    std::string folder = other_medium_folder_->text().toStdString();
    const std::string message = params::CheckOtherMedium(folder);
    // CheckOtherMedium may rewrite the folder it is given, so the text goes back into the field
    // before the message is looked at, and the user sees the form that was judged.
    other_medium_folder_->setText(QString::fromStdString(folder));
    if (!message.empty()) return Fail(other_medium_folder_, message);
  }
  const std::string holiday =
      params::CheckHolidayEntitlement(static_cast<int>(Number("P084")), Number("P321"));
  if (!holiday.empty()) return Fail(Field("P321"), holiday);
  // The weekly working time is required only when item P002 is not zero. The field's tooltip
  // supplies the item's name for the message.
  if (param_.ItemValue("P002") != 0 && Number("P017") == 0)
    return Fail(Field("P017"), Field("P017")->toolTip().toStdString() + " Není vyplněno!");
  return true;
}

// rate_joins_ has to hold a label for each pair of kRateJoins. BuildPages creates them from the
// same array, so a pair added there gets its label without further work.
void TF_Aktualizace_parametru_vypoctu::RefreshRateJoinLabels() {
  for (const auto& [amount, percent] : kRateJoins)
    rate_joins_[amount]->setText(QString::fromStdString(params::RateJoinLabel(Number(amount), Number(percent))));
}

bool TF_Aktualizace_parametru_vypoctu::CheckRatesPage() {
  RefreshRateJoinLabels();
  const int org = static_cast<int>(Number("P004"));
  // All the checks are worked out while this array is built, but only the first one with a message
  // is reported. The order of the rows is thus the order in which the user meets the errors. The
  // union limits P231 and P232 are judged together, and a refusal leads to P231.
  const std::pair<const char*, std::string> checks[] = {
      {"P224", params::CheckDifficultEnvironmentAmount(Number("P224"), Number("P225"), org,
                                                       Number("PMM11"))},
      {"P225", params::CheckDifficultEnvironmentPercent(Number("P225"), Number("P224"), org)},
      {"P089", params::CheckFirstDaysSickPay(Number("P089"))},
      {"P090", params::CheckQuarantinePay(Number("P090"))},
      {"P091", params::CheckSickPayFromDay4(Number("P091"))},
      {"P230", params::CheckUnionRate(Number("P230"))},
      {"P231", params::CheckUnionContributionLimits(Number("P231"), Number("P232"))},
  };
  for (const auto& [key, message] : checks)
    if (!message.empty()) return Fail(Field(key), message);
  return true;
}

// This page never refuses. It corrects the field that still has the focus, whose editingFinished
// has not come yet, in the same way that signal would, so that a save does not take a number below
// the minimum.
bool TF_Aktualizace_parametru_vypoctu::CheckMinimumWagePage() {
  if (!changed_) return true;
  for (int c = 0; c < 4; ++c)
    if (Field(kHourlyKeys[c])->hasFocus()) {
      HourlyChanged(c + 1, true);
      if (c == 0) params::ClearDerivedMarks(hourly_);
    }
  if (Field("PMM01")->hasFocus()) {
    const double v = Number("PMM01");
    const double r = params::RaiseMonthlyMinimumWage(v, ctx_.statutory_monthly_minimum, true);
    if (r != v) SetNumber("PMM01", r);
  }
  return true;
}

// The checks go in the order passwords, category names, documents folder. The first refusal ends
// the pass, but texts already trimmed or filled in remain in their fields.
bool TF_Aktualizace_parametru_vypoctu::CheckOtherSettingsPage() {
  for (const char* key : {"P327", "P328"}) {
    const std::string message = params::CheckReportPassword(Text(key));
    if (!message.empty()) return Fail(Field(key), message);
  }
  for (int row = 1; row <= 5; ++row) {
    for (bool name : {false, true}) {
      // For each row the abbreviation is checked before the name: PKZZ1, PKZN1, PKZZ2 and so on.
      const std::string key = (name ? "PKZN" : "PKZZ") + std::to_string(row);
      auto* e = static_cast<QLineEdit*>(Field(key.c_str()));
      const std::string trimmed = core::TrimSpaces(e->text().toStdString());
      // The trimmed text is put back even when it passes, so a field of spaces only becomes empty
      // and goes on to the question below.
      e->setText(QString::fromStdString(trimmed));
      if (!trimmed.empty()) continue;
      const std::string question =
          name ? "Kategorie zúčtování - Název - musí být vyplněno\rMáme doplnit původní název?"
               : "Kategorie zúčtování - Zkratka - musí být vyplněno\rMáme doplnit původní zkratku?";
      // Any answer but Yes leaves the field empty, puts the focus there and refuses the page. Yes
      // fills in the default text for that row, and the loop goes on to the next field.
      if (platform::ask("Dotaz", question, 'Q', platform::Buttons::YesNo, platform::Answer::No) !=
          platform::Answer::Yes) {
        e->setFocus();
        return false;
      }
      e->setText(QString::fromStdString(name ? params::DefaultAccountingCategoryName(row)
                                             : params::DefaultAccountingCategoryAbbreviation(row)));
    }
  }
  if (!IsAcceptableDocumentsFolder(documents_folder_->text().toStdString()))
    return Fail(documents_folder_, kDocumentsFolderUnsafe);
  return true;
}

bool TF_Aktualizace_parametru_vypoctu::CheckRepresentativeCode() {
  auto* type = dynamic_cast<ui::TDFDCmbBxEdit*>(Field("P701"));
  auto* code = dynamic_cast<ui::TDFDCmbBxEdit*>(Field("P702"));
  if (!type || !code) return true;
  // The letter of the person type, the text code and the state flag of the record are judged
  // together, so a code can be right for one type and refused for another.
  const std::string message = params::CheckRepresentativeCode(
      type->SelectedCodeChar(), code->SelectedCode(), param_.IsStateOut());
  // Fail returns false, so the whole expression is true only when there is no message.
  return message.empty() || Fail(code, message);
}

// ---- saving and closing -----------------------------------------------------

bool TF_Aktualizace_parametru_vypoctu::SaveParameters(bool unlock) {
  // With unlock the call comes from FormCloseQuery, which has just checked the page, so the check
  // is not repeated. Only the current page is looked at, since the others were checked when the
  // user left them.
  if (!unlock && !CheckCurrentPage()) return false;
  // Without the lock the record in memory must not take the form's values.
  if (lock_held_) {
    // A field holding what its item cannot take is refused before the
    // record takes anything.
    for (ui::TDfdBound* b : bound_)
      if (const std::string refused = b->RefusedValue(); !refused.empty())
        return Fail(dynamic_cast<QWidget*>(b), refused);
    // Items kept by hand go in first, the bound ones after them. A failure in the second part ends
    // the save with changed_ still set, so the user can correct the value and save again.
    StoreHandFields();
    try {
      for (ui::TDfdBound* b : bound_) {
        // A stored value that the list does not hold stays as it is.
        if (auto* c = dynamic_cast<ui::TDFDCmbBxEdit*>(b); c && c->currentIndex() < 0) continue;
        (void)b->GET_Value(param_);
      }
    } catch (const std::exception& e) {
      show_error(e.what());
      return false;
    }
  }
  // The write is passed as a callback, with the lock state and the plant flag beside it. When this
  // gives false, the flags keep their values, and the form still counts as changed.
  if (!WriteComputationParameters([this](bool u) { return param_.WriteRecord(u); }, unlock,
                                  lock_held_, plant_changed_, ctx_.relabel))
    return false;
  // The lock went with the write. Clearing the flag keeps FormCloseQuery and the destructor from
  // releasing it a second time.
  if (unlock) lock_held_ = false;
  changed_ = false;
  plant_changed_ = false;
  save_->setEnabled(false);
  return true;
}

// After a forced exit has been chosen the save does nothing, since the user was told that no
// change would be kept.
void TF_Aktualizace_parametru_vypoctu::mUlozitClick() {
  if (closed_without_checks_) return;
  QWidget* focused = focusWidget();
  // Taking the focus from the current field makes its exit check and its editingFinished run
  // before the save. Without this the value last typed would be saved without its check.
  pages_->setFocus();
  // The exit check has refused the field and has already queued the return to it, so there is
  // nothing to save yet.
  if (exit_refused_) return;
  // The focus returns to where it was only after a successful save. After a refusal it must stay
  // on the field that was refused.
  if (SaveParameters(false) && focused) focused->setFocus();
}

// With nothing changed the form closes without the question. Otherwise any answer but Yes, which
// is not the default, keeps it open.
void TF_Aktualizace_parametru_vypoctu::mUkoncitBezKontrolClick() {
  if (changed_ &&
      platform::ask("Ukončit násilně?",
                    "Zvolili jste násilné ukončení programu.\rProgram tedy neprovede většinu "
                    "kontrol, ale také NEULOŽÍ žádnou změnu\rChcete SKUTEČNĚ násilně ukončit?",
                    'Q', platform::Buttons::YesNo, platform::Answer::No) != platform::Answer::Yes)
    return;
  // Must be set before close(), because closeEvent calls FormCloseQuery, and that skips the checks
  // and the save question only when it finds this flag.
  closed_without_checks_ = true;
  close();
}

// True lets the form close. With changes, Cancel keeps it open, No drops them without a check, and
// Yes needs both the page check and the save to succeed. Without changes the current page is still
// checked.
bool TF_Aktualizace_parametru_vypoctu::FormCloseQuery() {
  // A lock that may still be held in this case is released by the destructor.
  if (access_ == ParamAccess::Disabled) return true;  // nothing to check or save
  if (!closed_without_checks_) {
    if (changed_) {
      const platform::Answer a =
          platform::ask("Dotaz", "Chcete uložit provedené změny?", 'Q',
                        platform::Buttons::YesNoCancel, platform::Answer::Yes);
      if (a == platform::Answer::Cancel) return false;
      if (a == platform::Answer::Yes) {
        if (!CheckCurrentPage()) return false;
        if (!SaveParameters(true)) return false;
      }
    } else if (!CheckCurrentPage()) {
      return false;
    }
  }
  // After SaveParameters(true) the flag is already false, so the lock is released here only when
  // the form closes without that save.
  if (lock_held_) param_.Unlock();
  lock_held_ = false;
  return true;
}

void TF_Aktualizace_parametru_vypoctu::closeEvent(QCloseEvent* event) {
  if (!closing_ && !FormCloseQuery()) {
    event->ignore();
    return;
  }
  // QDialog::closeEvent calls reject() on a visible dialog. With closing_ already set, reject()
  // does not ask the user a second time, and eventFilter starts no exit check while the window
  // goes away.
  closing_ = true;
  QDialog::closeEvent(event);
}

// Escape comes here without passing through closeEvent, so the same query has to be made here as
// well.
void TF_Aktualizace_parametru_vypoctu::reject() {
  if (!closing_ && !FormCloseQuery()) return;
  closing_ = true;
  QDialog::reject();
}

void TF_Aktualizace_parametru_vypoctu::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // Enter moves to the next field and Shift+Enter to the previous one, where QDialog would press
    // its default button. The focus moves as with Tab, so the exit check of the field being left
    // runs too.
    focusNextPrevChild(!(event->modifiers() & Qt::ShiftModifier));
    return;
  }
  QDialog::keyPressEvent(event);
}

// eventFilter stops only typed characters, while pasted text gets past it. This check on leaving
// the field catches that text.
bool TF_Aktualizace_parametru_vypoctu::CheckDigitsOnly(QLineEdit* field) {
  return core::ValidateAllowedChars(field->text().toStdString(), false, false, field->toolTip().toStdString(),
                                    core::EditorCheckResult());
}

bool TF_Aktualizace_parametru_vypoctu::CheckBackupFolder() {
  // The auxiliary editing run keeps no backups.
  if (ctx_.run_mode == 2) return true;
  std::string folder = backup_folder_->text().toStdString();
  const std::size_t first = folder.find_first_not_of(' ');
  // Leading spaces are left out of the count, but only in this copy: the field keeps its text. Six
  // characters after two spaces count as 6 against the limit of 80, and a text of spaces only
  // counts as empty.
  folder.erase(0, first == std::string::npos ? folder.size() : first);
  return base::CheckTextLengthLimit(folder, "Archivace disk", 80);
}

// Shows the message but leaves the focus alone, because the focus change that started the check is
// still under way. The returned field tells RunExitCheck where to go back to.
QWidget* TF_Aktualizace_parametru_vypoctu::FailOnExit(QWidget* field, const std::string& message) {
  show_error(message);
  return field;
}

// Each entry maps a widget to a check that gives null when the user may leave, or the widget to
// return to. eventFilter starts them through RunExitCheck. The lookups need finished pages, so
// BuildPages calls this near its end.
void TF_Aktualizace_parametru_vypoctu::AddExitChecks() {
  for (QLineEdit* e : digits_only_)
    exit_checks_[e] = [this, e]() -> QWidget* { return CheckDigitsOnly(e) ? nullptr : e; };
  for (const char* key : {"P327", "P328"})
    exit_checks_[Field(key)] = [this, key]() -> QWidget* {
      const std::string message = params::CheckReportPassword(Text(key));
      return message.empty() ? nullptr : FailOnExit(Field(key), message);
    };
  for (const char* key : {"P901", "P907"})
    exit_checks_[Field(key)] = [this, key]() -> QWidget* {
      QWidget* w = Field(key);
      return params::IsWholeOrHalfDay(Number(key))
                 ? nullptr
                 : FailOnExit(w, params::HalfDaysMessage(w->toolTip().toStdString(), Number(key)));
    };
  exit_checks_[Field("P321")] = [this]() -> QWidget* {
    const std::string message =
        params::CheckHolidayEntitlement(static_cast<int>(Number("P084")), Number("P321"));
    return message.empty() ? nullptr : FailOnExit(Field("P321"), message);
  };
  // The checks are stored as functions and not as messages, unlike in CheckRatesPage, because they
  // must read the fields at the moment the user leaves one. P230 and P231 are checked only with
  // the whole page.
  const std::pair<const char*, std::function<std::string()>> rates[] = {
      {"P224",
       [this] {
         return params::CheckDifficultEnvironmentAmount(Number("P224"), Number("P225"),
                                                        static_cast<int>(Number("P004")), Number("PMM11"));
       }},
      {"P225",
       [this] {
         return params::CheckDifficultEnvironmentPercent(Number("P225"), Number("P224"),
                                                         static_cast<int>(Number("P004")));
       }},
      {"P089", [this] { return params::CheckFirstDaysSickPay(Number("P089")); }},
      {"P090", [this] { return params::CheckQuarantinePay(Number("P090")); }},
      {"P091", [this] { return params::CheckSickPayFromDay4(Number("P091")); }},
  };
  for (const auto& [key, check] : rates)
    exit_checks_[Field(key)] = [this, key, check]() -> QWidget* {
      const std::string message = check();
      return message.empty() ? nullptr : FailOnExit(Field(key), message);
    };
  // The other folders are checked against the backup folder's limit as well:
  // the user is sent to the backup folder, the one that is too long.
  for (QLineEdit* e : {backup_folder_, documents_folder_, findChild<QLineEdit*>("e_P316"),
                       findChild<QLineEdit*>("e_P910")}) {
    // These fields were not made by AddBound, so without this line their exit checks would never
    // be called and they would not get the focus colours.
    e->installEventFilter(this);
    exit_checks_[e] = [this]() -> QWidget* { return CheckBackupFolder() ? nullptr : backup_folder_; };
  }
}

// Brings the page that holds the field to the front. The page widget itself is accepted too, which
// the tab handler uses to return to the page the user was on.
void TF_Aktualizace_parametru_vypoctu::ShowPageOf(QWidget* field) {
  for (int i = 0; i < pages_->count(); ++i)
    if (pages_->widget(i) == field || pages_->widget(i)->isAncestorOf(field)) {
      if (pages_->currentIndex() == i) return;
      // The field that gets the focus for a moment on the way is no field
      // the user left.
      const bool checking = checking_exit_;
      checking_exit_ = true;
      switching_page_ = true;
      pages_->setCurrentIndex(i);
      shown_page_ = i;
      switching_page_ = false;
      checking_exit_ = checking;
      return;
    }
}

void TF_Aktualizace_parametru_vypoctu::RunExitCheck(QWidget* left) {
  const auto it = exit_checks_.find(left);
  if (it == exit_checks_.end()) return;
  // Set before the check runs, because its message box takes the focus, and the FocusOut events
  // that follow would start further checks.
  checking_exit_ = true;
  QWidget* back = it->second();
  if (back) {
    // Both flags stay on until the queued call has put the focus back. In the meantime the tab
    // handler and mUlozitClick read exit_refused_ and stop.
    exit_refused_ = true;
    // Back to the field once the focus has gone where the user sent it.
    QMetaObject::invokeMethod(
        this,
        [this, back] {
          ShowPageOf(back);
          back->setFocus();
          exit_refused_ = false;
          checking_exit_ = false;
        },
        Qt::QueuedConnection);
    return;
  }
  checking_exit_ = false;
}

bool TF_Aktualizace_parametru_vypoctu::eventFilter(QObject* watched, QEvent* event) {
  // From here on digits is non-null only for a line edit listed in digits_only_; for other widgets
  // the key filter below does not apply.
  auto* digits = qobject_cast<QLineEdit*>(watched);
  if (digits && std::find(digits_only_.begin(), digits_only_.end(), digits) == digits_only_.end()) digits = nullptr;
  if (digits && event->type() == QEvent::KeyPress) {
    // Only digits and Backspace are typed; the keys that move or edit pass.
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString typed = key->text();
    // Tab, Backspace and the arrow keys give an empty or unprintable text and so pass through.
    const bool printable = !typed.isEmpty() && typed.at(0).isPrint();
    // Returning true swallows the key: a typed "a" never reaches the field, "7" does, and Ctrl+V
    // passes because of the modifier.
    if (printable && !(key->modifiers() & Qt::ControlModifier) && !typed.at(0).isDigit()) return true;
  }
  // checking_exit_ shuts out the focus changes that a running check causes itself, and closing_
  // those of a form on its way out.
  if (event->type() == QEvent::FocusOut && !checking_exit_ && !closing_) {
    // Leaving by Tab or the mouse checks the field; the focus that goes to a
    // message box, a menu or another window does not.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    auto* w = qobject_cast<QWidget*>(watched);
    auto* edit = qobject_cast<QLineEdit*>(watched);
    // Disabled and read-only fields are left without a check, since the user could not correct a
    // value there.
    if (w && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && w->isEnabled() &&
        !(edit && edit->isReadOnly()))
      RunExitCheck(w);
  }
  if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (w && !qobject_cast<QPushButton*>(w)) {
      // The sign of the tag picks the pair of colours, and the direction of the focus picks one of
      // the two. Buttons keep their own look.
      const bool read_only = w->property("tag").toInt() < 0;
      const bool entering = event->type() == QEvent::FocusIn;
      ui::SetEditControlColor(w, entering ? (read_only ? ui::kFocusedReadOnly : ui::kFocusedEditable)
                                          : (read_only ? ui::kIdleReadOnly : QColor(Qt::white)));
    }
  }
  return QDialog::eventFilter(watched, event);
}

// ---- opener -------------------------------------------------------------------

ParamFormContext ProgramParamFormContext(params::TParam& param, QWidget* parent) {
  // Gathers what the form needs from the running program, so that the form itself works only with
  // the context it is given. LoadStamp opens the file dialog when choose_picture is empty, and it
  // is not filled here.
  ParamFormContext ctx;
  const base::TParamSpust_obj& start = base::StartParams();
  ctx.run_mode = start.GetRunMode();
  ctx.company_allowed = params::KontrolaAkceIco(10, param.GetCompanyId(), false);
  // With nobody logged in, the right keeps the default of the context and is not looked up.
  if (const params::Type_Uziv_obj* user = params::LoggedInUser())
    ctx.has_edit_right = params::HasRightBit(user->Rights(), kParamEditRightBit, false);
  if (auto facts = core::CurrentUserFacts()) ctx.user = *facts;
  ctx.settings_dir = start.GetSettingsDir();
  ctx.stamp_placeholder = start.GetStampImagePath(3);
  try {
    // The figures are taken for the record's year, and the subsistence amount for its month as
    // well. The first missing one ends the block, so the minimum wage, which the form needs most,
    // is read first.
    ctx.statutory_monthly_minimum = params::ZakMinMzdaMes(param.GetYear());
    ctx.statutory_average_wage = payrolldata::PrumernaMzda(param.GetYear());
    ctx.statutory_max_social_base = payrolldata::MaxVZSocPoj(param.GetYear());
    ctx.statutory_solidarity_limit = payrolldata::MezPro23procentDan(param.GetYear());
    ctx.statutory_subsistence_amount = payrolldata::FuncZivMinJed(param.GetYear(), param.GetMonth());
  } catch (const core::statutory::StatutoryYearMissing&) {
    // The message named the missing year (once: the figures after the first
    // missing one stay unknown too): the form opens, and a stored minimum is
    // not raised to a statutory one nobody knows.
  }
  // The pickers open the code list of their kind on the current value; a
  // view-only picker takes nothing back.
  ctx.pick_code = [](int kind, const std::string& value, bool view_only) {
    // Stays empty when the picker sets nothing, and PickCode takes an empty text as no choice.
    std::string chosen;
    mainwindow::PickCodeListValue(kind, true, value, chosen, view_only);
    return chosen;
  };
  // The parent is captured as a plain pointer, so it has to live as long as the form does.
  // ShowComputationParametersForm gives the same parent to the form and waits for it to close.
  ctx.open_documents = [parent](const std::string& folder) {
    ui::ShowDocumentFolder(0, parent, folder, folder, std::string(), "Firemní dokumentace", std::string());
  };
  return ctx;
}

// Works on the program's open company record when there is one, and otherwise opens its own for
// the time of the dialog. If that cannot be opened either, no form appears.
void ShowComputationParametersForm(QWidget* parent) {
  // Declared before the form, so it is destroyed after it. The form holds a reference to the
  // record, and its destructor may still release the lock on it.
  std::unique_ptr<params::TParam> own;
  params::TParam* param = params::CompanyParamsOrNull();
  if (!param) {
    own = params::TParam::Open();
    if (!own) return;
    param = own.get();
  }
  TF_Aktualizace_parametru_vypoctu form(*param, ProgramParamFormContext(*param, parent), parent);
  form.exec();
}

// Once this has run, opening table 61 leads to this form. The details of the call are not used, so
// the form opens the same way whatever row or state it came from.
void RegisterComputationParametersTableForm() {
  tableview::RegisterTableFormOpener(61, [](const tableview::TTableFormCall&) {
    ShowComputationParametersForm();
    return false;
  });
}

}  // namespace pel::editors
