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
#include <utility>

#include "core/text/S_STR.h"
#include "editors/engine/StampPictures.h"
#include "params/company/TParam.h"
#include "params/company/param_services.h"
#include "payrolldata/constants/LegalConstants.h"
#include "base/app/AppContext.h"
#include "base/files/S_Soubor.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/U_Prepinace.h"
#include "params/users/U_Uziv.h"
#include "params/users/U_Wright.h"
#include "platform/dialogs/dialog_host.h"
#include "ui/app/form_print.h"
#include "ui/recordcontrols/DFDEdit.h"
#include "ui/recordcontrols/edit_colors.h"
#include "records/dfd/Udaj_spec.h"
#include "tableview/engine/TableFormOpeners.h"
#include "ui/viewers/FileInfo.h"

namespace pel::editors {

namespace {

enum Kind { kNum = 0, kStr = 1, kCombo = 2, kYesNo = 3 };

// The restricted mode keeps these items as they are.
const char* const kRestrictedKeys[] = {
    "P003", "P029", "P007", "P017", "P084", "P321", "P902", "P901", "P920", "P906", "P907",
    "P041", "P018", "P031", "P004", "P034", "P035", "P038", "P040", "P201", "P203", "P226",
    "P205", "P221", "P224", "P225", "P089", "P090", "P091", "P230", "P231", "P232", "P302",
    "P233", "PMM01", "PMM11", "PMM21", "PMM31", "PMM41"};

const char* const kHourlyKeys[] = {"PMM11", "PMM21", "PMM31", "PMM41"};

// The rates given either as an amount or as a percentage: the amount's key,
// the percentage's key.
const std::pair<const char*, const char*> kRateJoins[] = {{"P203", "P226"}, {"P204", "P227"}, {"P228", "P229"},
                                                          {"P205", "P221"}, {"P207", "P222"}, {"P208", "P223"}};

QWidget* page_with_form(QTabWidget* tabs, const char* caption, QFormLayout*& form) {
  auto* scroll = new QScrollArea(tabs);
  auto* page = new QWidget;
  form = new QFormLayout(page);
  scroll->setWidget(page);
  scroll->setWidgetResizable(true);
  tabs->addTab(scroll, QString::fromUtf8(caption));
  return page;
}

void show_error(const std::string& text) { platform::show_message("Chyba", text, 'E'); }

std::vector<std::string> numbers(int from, int to) {
  std::vector<std::string> items;
  for (int i = from; i <= to; ++i) items.push_back(std::to_string(i));
  return items;
}

struct Row {
  const char* caption;
  const char* key;
  int kind;
  std::vector<std::string> items{};
};

}  // namespace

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
  in.read_with_lock = [this] { return param_.ReadRecord(true); };
  in.run_mode = ctx_.run_mode;
  in.has_edit_right = ctx_.has_edit_right;
  in.after_computation = param_.IsStateOut();
  const ParamAccessDecision decision = DecideParamAccess(in);
  access_ = decision.access;
  lock_held_ = decision.lock_held;
  if (access_ == ParamAccess::Restricted) SetRestrictedMode();
  if (access_ == ParamAccess::Disabled) DisableAllPages();
  NastavReadOnly(Field("P001"), true);

  LoadFields();
  ShowStampPictures();
  changed_ = false;
  plant_changed_ = false;
  save_->setEnabled(false);
  ShowStatusText(decision.status);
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
  params::ClearDerivedMarks(hourly_);
  HourlyChanged(1, true);
  params::ClearDerivedMarks(hourly_);
}

TF_Aktualizace_parametru_vypoctu::~TF_Aktualizace_parametru_vypoctu() {
  // A form destroyed without its close leaves no lock behind.
  if (lock_held_) param_.Unlock();
}

// ---- building -------------------------------------------------------------

QWidget* TF_Aktualizace_parametru_vypoctu::AddBound(QWidget* page, const char* caption,
                                                    const char* key, int kind,
                                                    const std::vector<std::string>& items) {
  records::Type_Udaj_spec_obj spec;
  const bool known = spec.LoadByKey(17, key);
  QWidget* w = nullptr;
  records::TDfdBound* b = nullptr;
  switch (kind) {
    case kNum: {
      auto* e = new records::TDFDNumEdit(page);
      w = e;
      b = e;
      connect(e, &QLineEdit::textChanged, this, [this] { MarkChanged(); });
      break;
    }
    case kStr: {
      auto* e = new records::TDFDStrEdit(page);
      w = e;
      b = e;
      connect(e, &QLineEdit::textChanged, this, [this] { MarkChanged(); });
      break;
    }
    case kCombo: {
      auto* c = new records::TDFDCmbBxEdit(page);
      c->SetItemsFromArray(items);
      w = c;
      b = c;
      connect(c, &QComboBox::currentIndexChanged, this, [this] { MarkChanged(); });
      break;
    }
    default: {
      auto* c = new records::TDFDYesNoEdit(page);
      w = c;
      b = c;
      connect(c, &QComboBox::currentIndexChanged, this, [this] { MarkChanged(); });
      break;
    }
  }
  w->setObjectName(QString("ne_") + key);
  w->setProperty("tag", 1);
  if (known && b->SET_Udaj_spec(spec, false)) bound_.push_back(b);
  else unbound_.push_back(key);
  fields_[key] = w;
  if (auto* form = qobject_cast<QFormLayout*>(page->layout()))
    form->addRow(QString::fromUtf8(caption), w);
  w->installEventFilter(this);
  return w;
}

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
  connect(close_action, &QAction::triggered, this, [this] { close(); });
  QMenu* help = menu->addMenu(QString::fromUtf8("Nápověda"));
  help->setObjectName("mNapoveda");
  QAction* items_help = help->addAction(QString::fromUtf8("Popis položek parametrů"));
  items_help->setObjectName("mPopisPolozek");
  connect(items_help, &QAction::triggered, this, [] { params::CurrentAppContext().ShowHelp(30013); });
  QAction* contents = help->addAction(QString::fromUtf8("Obsah"));
  contents->setObjectName("mObsah");
  connect(contents, &QAction::triggered, this, [] { params::CurrentAppContext().ShowHelp(50000); });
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
  backup_folder_ = new QLineEdit(p);
  backup_folder_->setObjectName("e_P923");
  f->addRow(QString::fromUtf8("Disk (adresář)"), backup_folder_);
  other_medium_ = new QCheckBox(QString::fromUtf8("Jiné médium"), p);
  other_medium_->setObjectName("chb_P082");
  other_medium_folder_ = new QLineEdit(p);
  other_medium_folder_->setObjectName("e_P083");
  f->addRow(other_medium_, other_medium_folder_);
  connect(other_medium_, &QCheckBox::toggled, this, [this](bool on) {
    other_medium_folder_->setEnabled(on);
    MarkChanged();
  });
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
    };
    int n = 0;
    for (const auto& [caption, amount] : shown) {
      auto* e = new QLineEdit(amount > 0 ? QString::number(amount, 'f', 0) : QString(), facts);
      e->setObjectName(QStringLiteral("e_MzdovyUdaj%1").arg(++n));
      e->setReadOnly(true);
      rows->addRow(QString::fromUtf8(caption), e);
    }
    f->addRow(facts);
  }
  AddBound(p, "Zákonný úvazek", "P017", kNum);
  AddBound(p, "Modifikace výpočtu", "P018", kNum);
  AddBound(p, "Počítat náhradu za svátek", "P040", kYesNo);
  AddBound(p, "Doplatek do tarifu", "P038", kYesNo);
  const Row basic[] = {
      {"Výplata prémií", "P034", kCombo,
       {"0...prémie nevyplácet", "1...vypl. v posl. měsíci období",
        "2...vypl. v měs. násl. po skončení období"}},
      {"Zákonné pojištění odpovědnosti ‰", "P041", kNum},
      {"Výplatní den", "P031", kCombo, numbers(0, 31)},
      {"Příspěvky odborový svaz", "P035", kCombo,
       {"0...nepočítat", "1...počítat a srážet", "2...počítat a nesrážet"}},
      {"Den zaúčtování mezd", "P404", kCombo, numbers(0, 31)},
      {"Mzdové pol. účtovat na nákladová střediska", "P905", kYesNo},
      {"Kolektivní smlouva", "P924", kCombo,
       {"0...není", "1...podniková kolektivní smlouva",
        "2...kolektivní smlouva vyššího stupně (čl. 27 odst. 2)",
        "3...kolektivní smlouva vyššího stupně - rámcová smlouva", "4...kolektivní dohoda",
        "5...kolektivní dohoda vyššího stupně"}},
      {"Státní školství", "P903", kYesNo},
      {"Zástupce", "P085", kStr},
      {"ÚP krajská pobočka", "P921", kNum},
  };
  for (const Row& r : basic) AddBound(p, r.caption, r.key, r.kind, r.items);
  AddBound(p, "Kategorie", "P084", kCombo,
           {"0...20 dnů (základní)", "1...40 dnů (učitelé, vychovatelé apod.)",
            "2...jiný počet dnů, zadejte: roční nárok", "6...25*dnů (denní úvazek ze zákonného)",
            "7...25 dnů (+1 týden)", "8...30 dnů (+2 týdny)"});
  auto* b = new QPushButton("...", p);
  b->setObjectName("b_KatProDov");
  f->addRow(QString(), b);
  connect(b, &QPushButton::clicked, this, [this, b] { PickCode(b, "P084", 19); });
  AddBound(p, "Roční nárok", "P321", kNum);
  connect(static_cast<QComboBox*>(Field("P084")), &QComboBox::currentIndexChanged, this,
          [this] { ApplyHolidayCategory(); });
  AddBound(p, "Zdravotní (Sick days)", "P902", kCombo,
           {"0...mzdy - je odpracovaná doba a náleží za ně mzda (DNY)",
            "1...náhrada mzdy - je neodpracovaná doba a náleží za ně náhrada mzdy (DNY)",
            "2...náhrada mzdy 75% (DNY)",
            "10...mzdy - je odpracovaná doba a náleží za ně mzda (HOD)",
            "11...náhrada mzdy - je neodpracovaná doba a náleží za ně náhrada mzdy (HOD)",
            "12...náhrada mzdy 75% (HOD)"});
  AddBound(p, "Nárok (dny)", "P901", kNum);
  AddBound(p, "Nárok (hodiny)", "P920", kNum);
  connect(static_cast<QComboBox*>(Field("P902")), &QComboBox::currentIndexChanged, this,
          [this] { ApplySickDaysType(); });
  AddBound(p, "Osobní  (Free days)", "P906", kCombo,
           {"0...mzdy - je odpracovaná doba a náleží za ně mzda (DNY)",
            "1...náhrada mzdy - je neodpracovaná doba a náleží za ně náhrada mzdy",
            "2...náhrada mzdy 75%"});
  AddBound(p, "Nárok", "P907", kNum);
  AddBound(p, "Název", "P001", kStr);
  AddBound(p, "Vnitřní číslo", "P003", kNum);
  AddBound(p, "Org. jedn. název", "P006", kStr);
  AddBound(p, "Org. jedn. číslo", "P007", kNum);
  connect(static_cast<QLineEdit*>(Field("P007")), &QLineEdit::textEdited, this,
          [this] { plant_changed_ = true; });
  AddBound(p, "Ulice", "P011", kStr);
  AddBound(p, "Obec", "P012", kStr);
  postcode_ = new QLineEdit(p);
  postcode_->setObjectName("e_P013");
  postcode_->setInputMask("000 00");
  f->addRow(QString::fromUtf8("PSČ"), postcode_);
  connect(postcode_, &QLineEdit::textChanged, this, [this] { MarkChanged(); });
  AddBound(p, "Typ organizace", "P004", kCombo,
           {"0...podnikatelská", "1...nepodnikatelská", "2...příspěvková",
            "3...příspěvková s více než 50% ZP", "4...podnikatelská s více než 50% ZP"});
  AddBound(p, "DIČ", "P029", kStr);
  static_cast<QLineEdit*>(Field("P029"))->setMaxLength(14);
  connect(static_cast<QLineEdit*>(Field("P029")), &QLineEdit::textChanged, this,
          [this] { ApplyTaxSubjectType(); });
  lau1_ = new QLineEdit(p);
  lau1_->setObjectName("e_P097");
  f->addRow(QString::fromUtf8("Kód územní stat. jednotky LAU1"), lau1_);
  connect(lau1_, &QLineEdit::textChanged, this, [this] { MarkChanged(); });
  b = new QPushButton("...", p);
  b->setObjectName("b_Lau1");
  f->addRow(QString(), b);
  connect(b, &QPushButton::clicked, this, [this, b] { PickCode(b, "P097", 17); });
  AddBound(p, "CZ-NACE", "P918", kStr);
  b = new QPushButton("...", p);
  b->setObjectName("b_CzNace");
  f->addRow(QString(), b);
  connect(b, &QPushButton::clicked, this, [this, b] { PickCode(b, "P918", 210); });
  b = new QPushButton(QString::fromUtf8("Firemní dokumentace"), p);
  b->setObjectName("b_FiremniDoc");
  f->addRow(QString(), b);
  connect(b, &QPushButton::clicked, this, [this] {
    const auto folder = CompanyDocumentsFolder(param_.ItemText("P329"));
    if (folder && ctx_.open_documents) ctx_.open_documents(*folder);
  });

  // Page 1
  p = page_with_form(pages_, "Sazby příplatků/Náhrady/Stravné", f);
  AddBound(p, "2. směna: Kč", "P201", kNum);
  AddBound(p, "3. směna: Kč", "P203", kNum);
  AddBound(p, "3. směna: %", "P226", kNum);
  AddBound(p, "Noc: Kč", "P205", kNum);
  AddBound(p, "Noc: %", "P221", kNum);
  const Row rates[] = {
      {"4. směna: Kč", "P204", kNum},       {"4. směna: %", "P227", kNum},
      {"Dělená sm. Kč", "P228", kNum},      {"Dělená sm. %", "P229", kNum},
      {"Svátek: %", "P206", kNum},          {"So, Ne 1.sazba: Kč", "P207", kNum},
      {"So, Ne 1.sazba: %", "P222", kNum},  {"So, Ne 2.sazba: Kč", "P208", kNum},
      {"So, Ne 2.sazba: %", "P223", kNum},  {"Přesčas 1.sazba %", "P209", kNum},
      {"Přesčas 2.sazba %", "P210", kNum},  {"Přesčas 3.sazba %", "P211", kNum},
      {"Přesčas ve svátek 1.sazba %", "P212", kNum},
      {"Přesčas ve svátek 2.sazba %", "P213", kNum},
      {"Pohotovost 1.sazba %", "P214", kNum},
      {"Pohotovost 2.sazba %", "P216", kNum},
      {"Konkurenční doložka - Počet měsíců", "P330", kNum},
      {"Pracovní poměr do 1 roku", "P318", kCombo, numbers(1, 99)},
      {"Pracovní poměr do 2 let", "P319", kCombo, numbers(2, 99)},
      {"Pracovní poměr více než 2 roky", "P320", kCombo, numbers(3, 99)},
      {"Prostoje", "P218", kNum},
      {"Povětrnostní vlivy", "P219", kNum},
      {"Stravenkový paušál nad zákonnou výši", "P912", kYesNo},
  };
  for (const Row& r : rates) AddBound(p, r.caption, r.key, r.kind, r.items);
  AddBound(p, "Varianta odvodu SP", "P315", kNum);
  AddBound(p, "Ztížené prostředí Kč", "P224", kNum);
  AddBound(p, "Ztížené prostředí %", "P225", kNum);
  AddBound(p, "První 3 prac. dny nemoci", "P089", kNum);
  AddBound(p, "Karanténa", "P090", kNum);
  AddBound(p, "Pracovní neschopnost od 4. dne", "P091", kNum);
  AddBound(p, "Sazba", "P230", kNum);
  AddBound(p, "Minimální příspěvek", "P231", kNum);
  AddBound(p, "Maximální příspěvek", "P232", kNum);
  AddBound(p, "Kód druhu srážky pro stravenky", "P302", kNum);
  b = new QPushButton("...", p);
  b->setObjectName("b_KodSrazkyStrav");
  f->addRow(QString(), b);
  connect(b, &QPushButton::clicked, this, [this, b] { PickCode(b, "P302", 76); });
  AddBound(p, "Kód druhu srážky škoda", "P233", kNum);
  b = new QPushButton("...", p);
  b->setObjectName("b_KodSrazkySkoda");
  f->addRow(QString(), b);
  connect(b, &QPushButton::clicked, this, [this, b] { PickCode(b, "P233", 76); });
  // Each amount-or-percentage rate gets its label between its two fields.
  for (const auto& [amount, percent] : kRateJoins) {
    int row = -1;
    QFormLayout::ItemRole role{};
    f->getWidgetPosition(Field(percent), &row, &role);
    auto* join = new QLabel(p);
    join->setObjectName(QString("lb_nebo_") + amount);
    f->insertRow(row, QString(), join);
    rate_joins_[amount] = join;
    for (const char* key : {amount, percent})
      connect(static_cast<QLineEdit*>(Field(key)), &QLineEdit::textChanged, this, [this] { RefreshRateJoinLabels(); });
  }

  // Page 2
  p = page_with_form(pages_, "Formát sestav", f);
  const std::vector<std::string> sort_items{"1...Os.číslo", "2...Jméno"};
  for (const char* n : {"101", "102", "104", "105", "107", "108", "109", "110", "111", "112",
                        "113"})
    AddBound(p, (std::string("Třídění ") + n).c_str(), (std::string("PT") + n).c_str(), kCombo,
             sort_items);
  for (const char* n : {"101", "102", "105", "107", "108", "109", "110", "111", "112", "113"})
    AddBound(p, (std::string("Nový list ") + n).c_str(), (std::string("PL") + n).c_str(), kYesNo);
  for (const char* n : {"101", "104", "105", "107", "109"})
    AddBound(p, (std::string("Volitelné ") + n).c_str(), (std::string("PV") + n).c_str(), kYesNo);
  AddBound(p, "Typ VL", "PX101", kCombo, {"6...bez blahopřání-narozeniny", "7...s blahopřáním-narozeniny"});
  AddBound(p, "5000 Kč:", "P028", kCombo,
           {"A...vyplácet 5000", "N...nevyplácet 5000", "X...o 1 vyplatit méně"});
  AddBound(p, "2000 Kč:", "P019", kYesNo);
  AddBound(p, "Číslovat náhrady PN", "P094", kYesNo);
  AddBound(p, "Poslední použité číslo náhrady PN", "P093", kNum);
  AddBound(p, "Speciální sestavy", "P124", kNum);
  AddBound(p, "Speciální účetnictví", "P125", kNum);

  // Page 3
  p = page_with_form(pages_, "Minimální mzda", f);
  AddBound(p, "Zaměstnanec", "PMM01", kNum);
  const char* const hours[] = {"40,00", "38,75", "37,50", "35,00"};
  for (int c = 0; c < 4; ++c) {
    QWidget* w = AddBound(p, hours[c], kHourlyKeys[c], kNum);
    w->setProperty("tag", c + 1);
    auto* e = static_cast<QLineEdit*>(w);
    connect(e, &QLineEdit::textEdited, this, [this, c] { HourlyChanged(c + 1, false); });
    connect(e, &QLineEdit::editingFinished, this, [this, c] {
      HourlyChanged(c + 1, true);
      if (c == 0) params::ClearDerivedMarks(hourly_);
    });
  }
  connect(static_cast<QLineEdit*>(Field("PMM01")), &QLineEdit::editingFinished, this, [this] {
    const double v = Number("PMM01");
    const double r = params::RaiseMonthlyMinimumWage(v, ctx_.statutory_monthly_minimum, true);
    if (r != v) SetNumber("PMM01", r);
  });

  // Page 4
  p = page_with_form(pages_, "Další nastavení", f);
  documents_folder_ = new QLineEdit(p);
  documents_folder_->setObjectName("e_P329");
  f->addRow(QString::fromUtf8("Složka (adresář) pro dokumenty"), documents_folder_);
  connect(documents_folder_, &QLineEdit::textChanged, this, [this] { MarkChanged(); });
  const Row other[] = {
      {"Posun tisku evidenčních lístů vodorovně", "p057", kNum},
      {"Posun tisku evidenčních lístů svisle", "p058", kNum},
      {"Posun tisku přihlášek/odhlášek NP vodorovně", "p063", kNum},
      {"Posun tisku přihlášek/odhlášek NP svisle", "p064", kNum},
      {"Posun tisku hlášení změn ZP vodorovně", "P074", kNum},
      {"Posun tisku hlášení změn ZP svisle", "P075", kNum},
      {"Posun tisku přehledu o výši pojistného vodorovně", "P095", kNum},
      {"Posun tisku přehledu o výši pojistného svisle", "P096", kNum},
      {"Volba podkladu formuláře", "p068", kCombo,
       {"0...Normální", "1...Vyšší kvalita", "2...Černobíle"}},
      {"Místo podpisu - vytvoření (v)", "P405", kStr},
  };
  for (const Row& r : other) AddBound(p, r.caption, r.key, r.kind, r.items);
  AddBound(p, "Heslo pro sestavy do PDF", "P327", kStr);
  AddBound(p, "Heslo pro sestavy do ZIP", "P328", kStr);
  static_cast<QLineEdit*>(Field("P327"))->setEchoMode(QLineEdit::Password);
  static_cast<QLineEdit*>(Field("P328"))->setEchoMode(QLineEdit::Password);
  for (int row = 1; row <= 5; ++row) {
    const std::string z = "PKZZ" + std::to_string(row);
    const std::string n = "PKZN" + std::to_string(row);
    AddBound(p, (std::to_string(row) + ". Zkratka").c_str(), z.c_str(), kStr);
    AddBound(p, "Název", n.c_str(), kStr);
  }
  stamp_personal_ = new QLabel(p);
  stamp_personal_->setObjectName("img_KonkretniRazitkoPodpis");
  f->addRow(QString::fromUtf8("Konkrétní účetní: ") + QString::fromStdString(ctx_.user.Last),
            stamp_personal_);
  stamp_shared_ = new QLabel(p);
  stamp_shared_->setObjectName("img_SpolecneRazitkoPodpis");
  f->addRow(QString::fromUtf8("Společné pro všechny, kteří nemají konkrétní"), stamp_shared_);
  const std::pair<const char*, int> stamp_buttons[] = {
      {"b_KonkretniRazitkoPodpisNahrat", 1}, {"b_SpolecneRazitkoPodpisNahrat", 2},
      {"b_KonkretniRazitkoPodpisZrusit", -1}, {"b_SpolecneRazitkoPodpisZrusit", -2}};
  for (const auto& [name, kind] : stamp_buttons) {
    b = new QPushButton(QString::fromUtf8(kind > 0 ? "Nahrát" : "Zrušit"), p);
    b->setObjectName(name);
    f->addRow(QString(), b);
    const int k = kind;
    connect(b, &QPushButton::clicked, this, [this, k] { k > 0 ? LoadStamp(k) : RemoveStamp(-k); });
  }

  // Page 5
  p = page_with_form(pages_, "Údaje pro FÚ a MPSV", f);
  AddBound(p, "Typ daňového subjektu", "P403", kCombo,
           {"F...Fyzické osoby (živnost)", "P...Právnické osoby (s.r.o., a.s., v.o.s, ..)",
            "L...Plátcova pokladna"});
  AddBound(p, "Daňové identifikační číslo plátce daně CZ", "P604", kStr);
  connect(static_cast<QComboBox*>(Field("P403")), &QComboBox::currentIndexChanged, this,
          [this] { ApplyTaxSubjectType(); });
  const Row tax[] = {
      {"Forma hospodářské a finanční kontroly", "P925", kNum},
      {"Příjmení", "P605", kStr}, {"Jméno", "P606", kStr}, {"Titul", "P607", kStr},
      {"Název právnické osoby", "P608", kStr}, {"Ulice", "P609", kStr}, {"PSČ", "P610", kStr},
      {"Číslo orientační", "P611", kStr}, {"Číslo popisné", "P612", kNum},
      {"Název obce/městské části", "P613", kStr},
      {"Příjemce plateb - Příjmení", "P614", kStr}, {"Jméno", "P615", kStr},
      {"Titul", "P616", kStr},
  };
  for (const Row& r : tax) AddBound(p, r.caption, r.key, r.kind, r.items);

  // Page 6
  p = page_with_form(pages_, "Zpracovatelé", f);
  AddBound(p, "Typ podepisující osoby", "P701", kCombo,
           {"-...Neuvedeno", "F...Fyzická osoba (živnost)",
            "P...Právnická osoba (s.r.o., a.s., v.o.s, ...)"});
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
    MarkChanged();
  });

  connect(pages_, &QTabWidget::currentChanged, this, [this](int index) {
    if (switching_page_) return;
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
  const auto it = fields_.find(key);
  return it == fields_.end() ? nullptr : it->second;
}

double TF_Aktualizace_parametru_vypoctu::Number(const char* key) const {
  if (auto* e = dynamic_cast<records::TDFDNumEdit*>(Field(key))) return e->Value();
  if (auto* c = dynamic_cast<records::TDFDCmbBxEdit*>(Field(key))) return c->SelectedNumber();
  return 0;
}

void TF_Aktualizace_parametru_vypoctu::SetNumber(const char* key, double value) {
  if (auto* e = dynamic_cast<records::TDFDNumEdit*>(Field(key))) e->SetValue(value);
}

std::string TF_Aktualizace_parametru_vypoctu::Text(const char* key) const {
  if (auto* e = qobject_cast<QLineEdit*>(Field(key))) return e->text().toStdString();
  return {};
}

void TF_Aktualizace_parametru_vypoctu::LoadFields() {
  loading_ = true;
  for (records::TDfdBound* b : bound_) (void)b->SET_Value(param_, true);
  backup_folder_->setText(QString::fromStdString(param_.ItemText("P923")));
  documents_folder_->setText(QString::fromStdString(param_.ItemText("P329")));
  other_medium_->setChecked(param_.ItemText("P082") == "A");
  other_medium_folder_->setText(QString::fromStdString(param_.ItemText("P083")));
  other_medium_folder_->setEnabled(other_medium_->isChecked());
  postcode_->setText(QString::fromStdString(params::PostcodeForDisplay(param_.ItemText("P013"))));
  lau1_->setText(QString::fromStdString(params::Lau1ForDisplay(param_.ItemText("P097"))));
  for (int c = 0; c < 4; ++c) hourly_.value[static_cast<std::size_t>(c)] = Number(kHourlyKeys[c]);
  ApplySickDaysType();
  ApplyTaxSubjectType();
  ApplyHolidayCategory();
  RefreshRateJoinLabels();
}

void TF_Aktualizace_parametru_vypoctu::StoreHandFields() {
  (void)param_.SetItemByKey("P923", backup_folder_->text().toStdString());
  (void)param_.SetItemByKey("P329", documents_folder_->text().toStdString());
  (void)param_.SetItemByKey("P082", other_medium_->isChecked() ? "A" : "N");
  (void)param_.SetItemByKey("P083", other_medium_folder_->text().toStdString());
  (void)param_.SetItemByKey("P013", params::PostcodeForStore(postcode_->text().toStdString()));
  (void)param_.SetItemByKey("P097", params::Lau1ForStore(lau1_->text().toStdString()));
}

void TF_Aktualizace_parametru_vypoctu::MarkChanged() {
  changed_ = true;
  if (!loading_) save_->setEnabled(true);
}

void TF_Aktualizace_parametru_vypoctu::NastavReadOnly(QWidget* control, bool read_only) {
  if (!control) return;
  const int tag = control->property("tag").toInt();
  if (read_only && tag >= 0) {
    control->setProperty("tag", tag > 0 ? -tag : -99999);
    if (auto* c = dynamic_cast<records::TDFDCmbBxEdit*>(control)) c->SetReadOnly(true);
    else if (auto* e = qobject_cast<QLineEdit*>(control)) e->setReadOnly(true);
    else if (auto* x = qobject_cast<QCheckBox*>(control)) x->setEnabled(false);
    if (!qobject_cast<QPushButton*>(control))
      records::SetEditControlColor(control, records::kIdleReadOnly);
  } else if (!read_only && tag < 0) {
    control->setProperty("tag", tag == -99999 ? 0 : -tag);
    if (auto* c = dynamic_cast<records::TDFDCmbBxEdit*>(control)) c->SetReadOnly(false);
    else if (auto* e = qobject_cast<QLineEdit*>(control)) e->setReadOnly(false);
    else if (auto* x = qobject_cast<QCheckBox*>(control)) x->setEnabled(true);
    if (!qobject_cast<QPushButton*>(control)) records::SetEditControlColor(control, Qt::white);
  }
}

void TF_Aktualizace_parametru_vypoctu::SetRestrictedMode() {
  for (const char* key : kRestrictedKeys) NastavReadOnly(Field(key), true);
  NastavReadOnly(postcode_, true);
  // These pickers then only show their lists.
  for (const char* name : {"b_KatProDov", "b_KodSrazkyStrav", "b_KodSrazkySkoda", "b_Lau1"})
    if (auto* b = findChild<QPushButton*>(name)) b->setProperty("tag", -1);
}

void TF_Aktualizace_parametru_vypoctu::DisableAllPages() {
  for (int i = 0; i < pages_->count(); ++i) pages_->widget(i)->setEnabled(false);
}

void TF_Aktualizace_parametru_vypoctu::ShowStatusText(const std::string& text) {
  status_->setText(QString::fromStdString("  " + text));
}

bool TF_Aktualizace_parametru_vypoctu::Fail(QWidget* field, const std::string& message) {
  show_error(message);
  if (field) {
    for (int i = 0; i < pages_->count(); ++i)
      if (pages_->widget(i)->isAncestorOf(field)) {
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
  const int category = static_cast<int>(Number("P084"));
  SetNumber("P321", params::HolidayEntitlementForCategory(category, Number("P321")));
  if (QWidget* w = Field("P321")) w->setEnabled(params::HolidayEntitlementEditable(category));
}

void TF_Aktualizace_parametru_vypoctu::ApplySickDaysType() {
  const bool hours = params::SickDaysTypeCountsHours(static_cast<int>(Number("P902")));
  Field("P920")->setVisible(hours);
  Field("P901")->setVisible(!hours);
}

void TF_Aktualizace_parametru_vypoctu::ApplyTaxSubjectType() {
  auto* type = dynamic_cast<records::TDFDCmbBxEdit*>(Field("P403"));
  auto* dic = static_cast<QLineEdit*>(Field("P604"));
  if (!type || !dic) return;
  if (params::TaxOfficeDicFromCompany(type->SelectedCodeChar())) {
    dic->setText(QString::fromStdString(params::TaxOfficeDic(Text("P029"))));
    NastavReadOnly(dic, true);
  } else {
    NastavReadOnly(dic, false);
  }
}

void TF_Aktualizace_parametru_vypoctu::HourlyChanged(int column, bool raise) {
  for (int c = 0; c < 4; ++c) hourly_.value[static_cast<std::size_t>(c)] = Number(kHourlyKeys[c]);
  if (!params::UpdateHourlyMinimumWages(hourly_, column, raise)) return;
  for (int c = 0; c < 4; ++c) {
    const double v = hourly_.value[static_cast<std::size_t>(c)];
    if (Number(kHourlyKeys[c]) != v) SetNumber(kHourlyKeys[c], v);
  }
  MarkChanged();
}

// ---- pictures and pickers ---------------------------------------------------

void TF_Aktualizace_parametru_vypoctu::ShowStampPictures() {
  for (int kind : {1, 2}) {
    const std::string path =
        StampPictureToShow(kind, ctx_.settings_dir, ctx_.stamp_placeholder);
    QLabel* label = kind == 1 ? stamp_personal_ : stamp_shared_;
    label->setPixmap(QPixmap(QString::fromStdString(path)));
    label->setProperty("picture", QString::fromStdString(path));
  }
}

void TF_Aktualizace_parametru_vypoctu::LoadStamp(int kind) {
  std::string chosen;
  if (ctx_.choose_picture) {
    chosen = ctx_.choose_picture();
  } else {
    chosen = QFileDialog::getOpenFileName(this, QString(), QString(),
                                          QString::fromUtf8("Obrázek JPEG (*.jpg)"))
                 .toStdString();
  }
  if (chosen.empty()) return;
  const StampLoadResult r = LoadStampPicture(kind, chosen, ctx_.settings_dir);
  if (r != StampLoadResult::Copied && r != StampLoadResult::AlreadyInPlace) return;
  ShowStampPictures();
  MarkChanged();
}

void TF_Aktualizace_parametru_vypoctu::RemoveStamp(int kind) {
  if (!RemoveStampPicture(kind, ctx_.settings_dir)) return;
  ShowStampPictures();
  MarkChanged();
}

void TF_Aktualizace_parametru_vypoctu::PickCode(QPushButton* button, const char* key, int kind) {
  const bool view_only = button->property("tag").toInt() < 0 && kind != 17 && kind != 210;
  std::string value;
  if (kind == 17) value = lau1_->text().toStdString();
  else if (kind == 210) value = core::TrimSpaces(Text(key));
  else value = std::to_string(static_cast<int>(Number(key)));
  if (!ctx_.pick_code) return;
  const std::string result = ctx_.pick_code(kind, value, view_only);
  if (view_only || result.empty()) return;
  if (kind == 17) {
    lau1_->setText(QString::fromStdString(result));
  } else if (kind == 210) {
    static_cast<QLineEdit*>(Field(key))->setText(QString::fromStdString(result));
  } else if (auto* c = dynamic_cast<records::TDFDCmbBxEdit*>(Field(key))) {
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
      if (w && w->hasFocus() && !params::IsWholeOrHalfDay(Number(key)))
        return Fail(w, params::HalfDaysMessage(w->toolTip().toStdString(), Number(key)));
    }
  }
  if (ctx_.run_mode != 2) {
    std::string folder = backup_folder_->text().toStdString();
    folder.erase(0, folder.find_first_not_of(' ') == std::string::npos
                        ? folder.size()
                        : folder.find_first_not_of(' '));
    if (!params::CheckTextLengthLimit(folder, "Archivace disk", 80)) {
      backup_folder_->setFocus();
      return false;
    }
  }
  if (other_medium_->isChecked()) {
    std::string folder = other_medium_folder_->text().toStdString();
    const std::string message = params::CheckOtherMedium(folder);
    other_medium_folder_->setText(QString::fromStdString(folder));
    if (!message.empty()) return Fail(other_medium_folder_, message);
  }
  const std::string holiday =
      params::CheckHolidayEntitlement(static_cast<int>(Number("P084")), Number("P321"));
  if (!holiday.empty()) return Fail(Field("P321"), holiday);
  if (param_.ItemValue("P002") != 0 && Number("P017") == 0)
    return Fail(Field("P017"), Field("P017")->toolTip().toStdString() + " Není vyplněno!");
  return true;
}

void TF_Aktualizace_parametru_vypoctu::RefreshRateJoinLabels() {
  for (const auto& [amount, percent] : kRateJoins)
    rate_joins_[amount]->setText(QString::fromStdString(params::RateJoinLabel(Number(amount), Number(percent))));
}

bool TF_Aktualizace_parametru_vypoctu::CheckRatesPage() {
  RefreshRateJoinLabels();
  const int org = static_cast<int>(Number("P004"));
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

bool TF_Aktualizace_parametru_vypoctu::CheckOtherSettingsPage() {
  for (const char* key : {"P327", "P328"}) {
    const std::string message = params::CheckReportPassword(Text(key));
    if (!message.empty()) return Fail(Field(key), message);
  }
  for (int row = 1; row <= 5; ++row) {
    for (bool name : {false, true}) {
      const std::string key = (name ? "PKZN" : "PKZZ") + std::to_string(row);
      auto* e = static_cast<QLineEdit*>(Field(key.c_str()));
      const std::string trimmed = core::TrimSpaces(e->text().toStdString());
      e->setText(QString::fromStdString(trimmed));
      if (!trimmed.empty()) continue;
      const std::string question =
          name ? "Kategorie zúčtování - Název - musí být vyplněno\rMáme doplnit původní název?"
               : "Kategorie zúčtování - Zkratka - musí být vyplněno\rMáme doplnit původní zkratku?";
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
  auto* type = dynamic_cast<records::TDFDCmbBxEdit*>(Field("P701"));
  auto* code = dynamic_cast<records::TDFDCmbBxEdit*>(Field("P702"));
  if (!type || !code) return true;
  const std::string message = params::CheckRepresentativeCode(
      type->SelectedCodeChar(), code->SelectedCode(), param_.IsStateOut());
  return message.empty() || Fail(code, message);
}

// ---- saving and closing -----------------------------------------------------

bool TF_Aktualizace_parametru_vypoctu::SaveParameters(bool unlock) {
  if (!unlock && !CheckCurrentPage()) return false;
  // Without the lock the record in memory must not take the form's values.
  if (lock_held_) {
    StoreHandFields();
    try {
      for (records::TDfdBound* b : bound_) {
        // A stored value that the list does not hold stays as it is.
        if (auto* c = dynamic_cast<records::TDFDCmbBxEdit*>(b); c && c->currentIndex() < 0)
          continue;
        (void)b->GET_Value(param_);
      }
    } catch (const std::exception& e) {
      show_error(e.what());
      return false;
    }
  }
  if (!WriteComputationParameters([this](bool u) { return param_.WriteRecord(u); }, unlock,
                                  lock_held_, plant_changed_, ctx_.relabel))
    return false;
  if (unlock) lock_held_ = false;
  changed_ = false;
  plant_changed_ = false;
  save_->setEnabled(false);
  return true;
}

void TF_Aktualizace_parametru_vypoctu::mUlozitClick() {
  if (closed_without_checks_) return;
  QWidget* focused = focusWidget();
  pages_->setFocus();
  if (SaveParameters(false) && focused) focused->setFocus();
}

void TF_Aktualizace_parametru_vypoctu::mUkoncitBezKontrolClick() {
  if (changed_ &&
      platform::ask("Ukončit násilně?",
                    "Zvolili jste násilné ukončení programu.\rProgram tedy neprovede většinu "
                    "kontrol, ale také NEULOŽÍ žádnou změnu\rChcete SKUTEČNĚ násilně ukončit?",
                    'Q', platform::Buttons::YesNo, platform::Answer::No) != platform::Answer::Yes)
    return;
  closed_without_checks_ = true;
  close();
}

bool TF_Aktualizace_parametru_vypoctu::FormCloseQuery() {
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
  if (lock_held_) param_.Unlock();
  lock_held_ = false;
  return true;
}

void TF_Aktualizace_parametru_vypoctu::closeEvent(QCloseEvent* event) {
  if (!closing_ && !FormCloseQuery()) {
    event->ignore();
    return;
  }
  closing_ = true;
  QDialog::closeEvent(event);
}

void TF_Aktualizace_parametru_vypoctu::reject() {
  if (!closing_ && !FormCloseQuery()) return;
  closing_ = true;
  QDialog::reject();
}

void TF_Aktualizace_parametru_vypoctu::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    focusNextPrevChild(!(event->modifiers() & Qt::ShiftModifier));
    return;
  }
  QDialog::keyPressEvent(event);
}

bool TF_Aktualizace_parametru_vypoctu::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (w && !qobject_cast<QPushButton*>(w)) {
      const bool read_only = w->property("tag").toInt() < 0;
      const bool entering = event->type() == QEvent::FocusIn;
      records::SetEditControlColor(
          w, entering ? (read_only ? records::kFocusedReadOnly : records::kFocusedEditable)
                      : (read_only ? records::kIdleReadOnly : QColor(Qt::white)));
    }
  }
  return QDialog::eventFilter(watched, event);
}

// ---- opener -------------------------------------------------------------------

void ShowComputationParametersForm(QWidget* parent) {
  std::unique_ptr<params::TParam> own;
  params::TParam* param = params::CompanyParamsOrNull();
  if (!param) {
    own = params::TParam::Open();
    if (!own) return;
    param = own.get();
  }
  ParamFormContext ctx;
  const params::TParamSpust_obj& start = params::StartParams();
  ctx.run_mode = start.GetRunMode();
  ctx.company_allowed = params::KontrolaAkceIco(10, param->GetCompanyId(), false);
  if (const params::Type_Uziv_obj* user = params::LoggedInUser())
    ctx.has_edit_right = params::HasRightBit(user->Rights(), kParamEditRightBit, false);
  if (auto facts = core::CurrentUserFacts()) ctx.user = *facts;
  ctx.settings_dir = start.GetSettingsDir();
  ctx.stamp_placeholder = start.GetStampImagePath(3);
  try {
    ctx.statutory_monthly_minimum = params::ZakMinMzdaMes(param->GetYear());
    ctx.statutory_average_wage = payrolldata::PrumernaMzda(param->GetYear());
    ctx.statutory_max_social_base = payrolldata::MaxVZSocPoj(param->GetYear());
    ctx.statutory_solidarity_limit = payrolldata::MezPro23procentDan(param->GetYear());
  } catch (const payrolldata::StatutoryYearMissing&) {
    // The message named the missing year (once: the figures after the first
    // missing one stay unknown too): the form opens, and a stored minimum is
    // not raised to a statutory one nobody knows.
  }
  TF_Aktualizace_parametru_vypoctu form(*param, std::move(ctx), parent);
  form.exec();
}

void RegisterComputationParametersTableForm() {
  tableview::RegisterTableFormOpener(61, [](const tableview::TTableFormCall&) {
    ShowComputationParametersForm();
    return false;
  });
}

}  // namespace pel::editors
