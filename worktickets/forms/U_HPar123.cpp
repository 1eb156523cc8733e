/*
 * Builds the company parameter dialog from field tables and carries its values between the
 * widgets, the parameter record and the module's settings file. Each editing widget is filed in
 * fields_ under its item key, which Load, the checks and SaveParams use to reach it. Load reads
 * the record with a lock that normally lasts until the form closes; if that fails, the form is
 * read-only. SaveParams checks the pages, writes the enabled fields and then, depending on the
 * state letter and on what was changed, stamps new labels on the module's files and re-prices the
 * time tickets. The enabled Save button doubles as the mark of unsaved changes.
 */
#include "worktickets/forms/U_HPar123.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <vector>

#include "core/app/message_box.h"
#include "core/files/drive_questions.h"
#include "core/text/S_STR.h"
#include "params/company/TParam.h"
#include "params/company/WeeklyHours.h"
#include "params/company/social_security_offices.h"
#include "params/users/user_rights.h"
#include "platform/bytes/computed_items.h"
#include "ui/app/form_print.h"
#include "worktickets/files/employees.h"
#include "worktickets/files/tariff.h"
#include "worktickets/files/tickets.h"
#include "worktickets/forms/WtModule.h"

namespace pel::worktickets::forms {

namespace {

// Build makes a combo box for List and a check box for YesNo; the other kinds share a plain line
// edit, so a Number is not restricted while it is typed.
enum class TKind { FreeText, Number, Money, Percent, List, YesNo };

// The key names the item in the parameter record and the widget in fields_, so it must be unique
// in the form. The control becomes the Qt object name. Items are for lists and start with the
// stored code before "...".
struct TField {
  const char* key;
  const char* control;
  const char* caption;
  TKind kind;
  std::vector<const char*> items = {};
};

// The table's order is the order on the page. Load also walks it to close these fields after the
// computation, so a field added here is closed then as well.
const std::vector<TField>& BasicFields() {
  static const std::vector<TField> f{
      {"P001", "se_PodnNazev", "Firma", TKind::FreeText},
      {"P011", "se_Adr1", "Ulice", TKind::FreeText},
      {"P073", "se_AdrCisloPOPISNE", "Číslo popisné ", TKind::FreeText},
      {"P046", "se_AdrCisloPop", "Číslo orientační", TKind::FreeText},
      {"P013", "me_PSC", "PSČ", TKind::FreeText},
      {"P012", "se_Adr2", "Obec", TKind::FreeText},
      {"P002", "ne_ICO", "IČ", TKind::Number},
      {"P003", "ne_VnitrOrgCis", ".", TKind::Number},
      {"P029", "se_DIC", "DIČ", TKind::FreeText},
      {kWorkplaceGroupItem, "ne_CisHmz", "Skupina Hmz. ", TKind::Number},
      {"P006", "se_ZavodNazev", "Org. jedn. název", TKind::FreeText},
      {"P007", "ne_ZavodOznac", "Org. jedn. číslo", TKind::Number},
      {"P004", "cb_TypOrganizace", "Typ organizace", TKind::List,
       {"0...podnikatelská", "1...nepodnikatelská", "2...příspěvková", "3...příspěvková s více než 50% ZP",
        "4...podnikatelská s více než 50% ZP"}},
      {"P017", "ne_ZakonUvaz", "Týdenní úvazek", TKind::Number},
      {"P088", "se_NovyVS_SSZ", "VS pro ČSSZ", TKind::FreeText},
      {"P031", "ne_VyplDen", "Výplatní den", TKind::Number},
      {"P084", "cb_KatProDov", "Kat. pro dovol.", TKind::List,
       {"0...20 dnů (základní)", "1...40 dnů (učitelé, vychovatelé apod.)", "2...jiný počet dnů, zadejte: roční nárok",
        "6...25*dnů (denní úvazek ze zákonného)", "7...25 dnů (+1 týden)", "8...30 dnů (+2 týdny)"}},
      // Its items are the district offices, made when the form is built.
      {"P059", "cb_CisloOkresuCSSZ", "Číslo okresu ČSSZ", TKind::List},
      {"P018", "ne_ModifikaceVypoctu", "Modifikace výpočtu", TKind::Number},
      {"P034", "cb_Premie", "Výplata prémií", TKind::List,
       {"0...prémie nevyplácet", "1...vypl. v posl. měsíci období", "2...vypl. v měs. násl. po skončení období"}},
      {"P038", "yn_DoplatekDoTarifu", "Doplatek do tarifu", TKind::YesNo},
      {"P035", "cb_ROH", "Příspěvky OS", TKind::List,
       {"0...nepočítat", "1...počítat a srážet", "2...počítat a nesrážet"}},
      {"P040", "yn_NahradaSvatek", "Počítat náhradu za svátek", TKind::YesNo},
      {"P041", "ne_ZakPojisteniOrg", "Zák. pojištění odp. (‰)", TKind::Number},
  };
  return f;
}

// The rates page: (amount, percentage) pairs and single rates.
struct TRate {
  const char* group;    // the group the line stands in
  const char* caption;  // the line's own caption, or empty
  const char* amount;   // Kč, or null
  const char* percent;  // %, or null
  const char* uses;
};
// A group box is made where its group name first appears, so the table's order is the page's
// order. A line with both an amount and a percentage gets a caption between them that
// RefreshPairCaptions keeps up to date.
const std::vector<TRate>& Rates() {
  static const std::vector<TRate> r{
      {"Pracovní režimy", "2. směna:", "P201", nullptr, "1032"},
      {"Pracovní režimy", "3. směna:", "P203", "P226", "1033"},
      {"Pracovní režimy", "4. směna:", "P204", "P227", "1034"},
      {"Pracovní režimy", "Dělená sm.", "P228", "P229", "1043"},
      {"Pracovní režimy", "Noc:", "P205", "P221", "1035"},
      {"Pracovní režimy", "Svátek:", nullptr, "P206", "1027,1028,1029"},
      {"Práce v So, Ne", "1.sazba:", "P207", "P222", "1023"},
      {"Práce v So, Ne", "2.sazba:", "P208", "P223", "1022"},
      {"Práce přesčas", "1.sazba:", nullptr, "P209", "1024"},
      {"Práce přesčas", "2.sazba:", nullptr, "P210", "1025"},
      {"Práce přesčas", "3.sazba:", nullptr, "P211", "1026"},
      {"Přesčas ve svátek", "1.sazba:", nullptr, "P212", "1028"},
      {"Přesčas ve svátek", "2.sazba:", nullptr, "P213", "1029"},
      {"Pohotovost", "1.sazba:", nullptr, "P214", "1040, ZvlD=1"},
      {"Pohotovost", "2.sazba:", nullptr, "P216", "1040, ZvlD=2"},
      {"Ztížené prostředí", "", "P224", "P225", "1044"},
      {"Náhrady při prac. neschopnosti nad rámec zákona", "První 3 prac. dny nemoci", nullptr, "P089", "2, 4, 5"},
      {"Náhrady při prac. neschopnosti nad rámec zákona", "Karanténa", nullptr, "P090", "6"},
      {"Náhrady při prac. neschopnosti nad rámec zákona", "Pracovní neschopnost od 4. prac. dne", nullptr, "P091",
       "2, 4, 5"},
      {"Procenta náhrad při překážkách v práci", "Prostoje", nullptr, "P218", "7, 1007"},
      {"Procenta náhrad při překážkách v práci", "Povětrnostní vlivy", nullptr, "P219", "37, 1037"},
      {"Procenta náhrad při překážkách v práci", "Výluka", nullptr, "P220", "38"},
  };
  return r;
}

constexpr const char* kCountedKindsCaption =
    "Do hodin celkem v tabulce časové mzdy sčítat hodiny u těchto druhů mzdy : \r\n( Zadávejte jednotlivě oddělené "
    "čárkou,\r\n -pokud bude nevyplněno, tak se sčítá u druhu mzdy 10..16,18,50..56,60,61\r\n -pokud chcete vybrat "
    "všechny zadejte * )";

// The stored value of a list item: the code before "..." ("110...Praha 1"),
// else the first character (" -- " is a blank).
std::string ItemKey(const std::string& item) {
  // "1...40 dnů" gives "1" and the drive item "C" gives "C". An empty text, as from a list without
  // items, gives an empty key.
  const auto dots = item.find("...");
  return dots == std::string::npos ? item.substr(0, 1) : item.substr(0, dots);
}

// Brings the three widget types to the text the record stores. A null pointer or another widget
// gives an empty text, which Value then reads as 0.
std::string FieldText(QWidget* w) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) return core::TrimSpaces(e->text().toStdString());
  if (auto* c = qobject_cast<QComboBox*>(w)) return ItemKey(c->currentText().toStdString());
  if (auto* b = qobject_cast<QCheckBox*>(w)) return b->isChecked() ? "A" : "N";
  return {};
}

// A typed number with either separator, in any locale; 0 when unreadable.
double Value(const std::string& text) {
  // "37,5" is parsed to 3750 hundredths and returned as 37.5. Blanks are taken out first, so "1
  // 200" reads as 1200.
  std::string t = text;
  t.erase(std::remove(t.begin(), t.end(), ' '), t.end());
  return static_cast<double>(ParseHundredths(t).value_or(0)) / 100.0;
}

// A value other than zero: its text without blanks, commas, points and
// zeros is not empty.
bool NonZero(const std::string& text) {
  // This tests characters, not a number: "0,00" counts as zero, while "-0" does not because of its
  // minus sign.
  return text.find_first_not_of(" ,.0") != std::string::npos;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += (out.empty() ? "" : "\r") + l;
  return out;
}

// The fields that are not plain items of the parameter record, by key.
struct TParamField {
  // Kept in the module's own settings file, not in the parameter record.
  bool module_setting = false;
  // The variant: a change of it re-prices the time tickets like the rates.
  bool variant = false;
  // How the stored text is shown and how the shown text is stored again.
  std::string (*shown)(const std::string& stored) = nullptr;
  // Changes the text in place just before it goes into the record. A null pointer here or in shown
  // means that the text passes unchanged.
  void (*stored)(std::string& shown) = nullptr;
};

void WithoutBlanks(std::string& text) { text.erase(std::remove(text.begin(), text.end(), ' '), text.end()); }

// The weekly working time is kept in hundredths of an hour and edited in
// hours: "40" for 4000, "37,5" for 3750.
std::string WeeklyHoursShown(const std::string& stored) {
  const std::int32_t hundredths = params::StoredWeeklyHours(params::WeeklyHoursOfStored(Value(stored)));
  // The sign is put on separately, because -50 / 100 is 0 in whole numbers and would lose it: -50
  // becomes "-0,5".
  const std::int32_t size = std::abs(hundredths);
  std::string text = (hundredths < 0 ? "-" : "") + std::to_string(size / 100);
  // 3705 leaves 5 and needs the leading zero, ",05"; 3750 gives ",50" and drops its last zero;
  // 4000 leaves nothing and gets no comma.
  if (const int part = size % 100; part != 0) {
    text += part < 10 ? ",0" + std::to_string(part) : "," + std::to_string(part);
    if (text.back() == '0') text.pop_back();
  }
  return text;
}
// The way back from WeeklyHoursShown: "37,5" becomes "3750". CheckAllPages has turned away zero
// and negative hours before this runs on a save.
void WeeklyHoursStored(std::string& shown) { shown = std::to_string(params::StoredWeeklyHours(Value(shown))); }

// Keys missing here are plain items, shown and stored as they are. An item shown in another form
// than it is stored needs both functions, or a save would write the shown form back into the
// record.
constexpr auto kParamFields = platform::MakeComputedItems<TParamField>({
    {"Ed_DruhyProCasMzHodiny", {.module_setting = true}},
    {"ETypZadavaniDazud", {.module_setting = true}},
    // The postal code, its digits grouped as "123 45".
    {"P013",
     {.shown =
          [](const std::string& stored) {
            // Blanks are removed before grouping, so "12345" and "123 45" both show as "123 45".
            // Three digits or fewer stay ungrouped.
            std::string digits = stored;
            WithoutBlanks(digits);
            return digits.size() > 3 ? digits.substr(0, 3) + " " + digits.substr(3) : digits;
          },
      .stored = WithoutBlanks}},
    {"P017", {.shown = WeeklyHoursShown, .stored = WeeklyHoursStored}},
    {"P018", {.variant = true}},
});

// The reference points to static data in either case, so callers may hold on to it.
const TParamField& ParamField(std::string_view key) {
  static constexpr TParamField kPlain{};
  const auto* row = kParamFields.Find(key);
  return row != nullptr ? row->fn : kPlain;
}

}  // namespace

// Whether the parameters were already open must be asked before Build, which itself calls
// CompanyParams. Load comes last because it fills the widgets that Build has filed in fields_.
TFAktHParam::TFAktHParam(QWidget* parent) : QDialog(parent) {
  setObjectName("FAktHParam");
  setWindowTitle(QString::fromUtf8(kParamsFormTitle));
  owns_params_ = params::CompanyParamsOrNull() == nullptr;
  Build();
  Load();
}

TFAktHParam::~TFAktHParam() {
  // Parameters that were open before the form are left to those who use them.
  if (owns_params_) params::ResetCompanyParams();
}

// Creates widgets and connections; the values come from Load.
void TFAktHParam::Build() {
  auto* outer = new QVBoxLayout(this);
  auto* menu = new QHBoxLayout;
  mUlozit = new QPushButton(QStringLiteral("Uložit"), this);
  mUlozit->setObjectName("mUlozit");
  mZavrit = new QPushButton(QStringLiteral("Zavřít"), this);
  mZavrit->setObjectName("mZavrit");
  mtTiskForm = new QPushButton(QString::fromUtf8("Tisk formuláře"), this);
  mtTiskForm->setObjectName("mtTiskForm");
  menu->addWidget(mUlozit);
  menu->addWidget(mtTiskForm);
  menu->addWidget(mZavrit);
  menu->addStretch();
  outer->addLayout(menu);
  PageControl = new QTabWidget(this);
  PageControl->setObjectName("PageControl");
  outer->addWidget(PageControl);
  status_ = new QLabel(this);
  status_->setObjectName("sbStatus");
  status_->setStyleSheet("color: rgb(255,0,0); font-weight: bold;");
  outer->addWidget(status_);

  // The key is captured as a pointer and must outlive the dialog, as the table entries and
  // literals do. The control name is copied at once, so a temporary string will do for it.
  const auto line = [this](QWidget* page, const char* key, const char* control) {
    auto* e = new QLineEdit(page);
    e->setObjectName(control);
    fields_[key] = e;
    // textEdited fires for typing but not for setText, which is why SetFieldText has to call
    // Changed itself. Page 1 holds the rates.
    connect(e, &QLineEdit::textEdited, this, [this, key] { Changed(PageControl->currentIndex() == 1 || ParamField(key).variant); });
    return e;
  };

  auto* basic = new QWidget;
  basic->setObjectName("TabZakladni");
  auto* page = new QVBoxLayout(basic);
  // Who keeps the payroll, as the logged-in user's record says.
  auto* head = new QFormLayout;
  const auto user_item = [](const char* key) {
    // Without a logged-in user both labels stay empty.
    params::Type_Uziv_obj* user = params::LoggedInUser();
    return QString::fromStdString(user ? core::TrimSpaces(user->ItemText(key)) : std::string());
  };
  auto* accountant = new QLabel(user_item("Ucetni"), basic);
  accountant->setObjectName("L_Ucetni");
  auto* phone = new QLabel(user_item("Phone"), basic);
  phone->setObjectName("L_Telefon");
  head->addRow(QString::fromUtf8("Mzdová účetní / uživatel  :"), accountant);
  head->addRow(QString::fromUtf8("Telefon :"), phone);
  page->addLayout(head);
  auto* company = new QGroupBox(QString::fromUtf8("Mzdové a firemní údaje"), basic);
  company->setObjectName("gb_MzdoveFiremni");
  page->addWidget(company);
  auto* form = new QFormLayout(company);
  for (const TField& f : BasicFields()) {
    QWidget* w = nullptr;
    if (f.kind == TKind::List) {
      auto* c = new QComboBox(basic);
      c->setObjectName(f.control);
      for (const char* item : f.items) c->addItem(QString::fromUtf8(item));
      // The district list is made of the codes from 1 to 999 that have an office name, after a 0
      // for a blank entry.
      if (std::string(f.key) == "P059") {
        c->addItem(QString::fromUtf8("0...Nevyplněno"));
        for (int code = 1; code <= 999; ++code)
          if (const std::string name = params::SocialSecurityOfficeName(code); !name.empty())
            c->addItem(QString::fromStdString(std::to_string(code) + "..." + name));
      }
      // Connected after the items are added, because the first item added changes the current
      // index and would count as an edit.
      connect(c, &QComboBox::currentIndexChanged, this, [this] { Changed(false); });
      fields_[f.key] = c;
      w = c;
    } else if (f.kind == TKind::YesNo) {
      auto* b = new QCheckBox(basic);
      b->setObjectName(f.control);
      connect(b, &QCheckBox::toggled, this, [this] { Changed(false); });
      fields_[f.key] = b;
      w = b;
    } else {
      w = line(basic, f.key, f.control);
    }
    form->addRow(QString::fromUtf8(f.caption), w);
    if (std::string(f.key) == "P040") {
      // The holiday pay of a monthly wage is kept month by month: this
      // form edits the processed month's.
      const int month = params::CompanyParams().GetMonth();
      // With the month outside 1 to 12 there is no item to edit, so the box is left out.
      if (month >= 1 && month <= 12) {
        auto* b = new QCheckBox(basic);
        b->setObjectName("yn_NahrSvatekMesMzda");
        connect(b, &QCheckBox::toggled, this, [this] { Changed(false); });
        // Month 3 gives the key "PNS03".
        fields_[QString::asprintf("PNS%02d", month).toStdString()] = b;
        form->addRow(QString::fromUtf8("Náhrada za svátek u měsíční mzdy"), b);
      }
    }
  }
  // The backup targets: a folder, a diskette drive, another medium and the
  // network drive; an unchecked box closes its drive list or folder.
  auto* archive = new QGroupBox(QStringLiteral("Archivace - zálohy"), basic);
  archive->setObjectName("gb_Archivace");
  auto* targets = new QFormLayout(archive);
  targets->addRow(QStringLiteral("Disk (adresář)"), line(archive, "P923", "de_KopieDisk"));
  const auto box = [this, archive](const char* key, const char* control, const char* caption) {
    auto* b = new QCheckBox(QString::fromUtf8(caption), archive);
    b->setObjectName(control);
    fields_[key] = b;
    connect(b, &QCheckBox::toggled, this, [this] { Changed(false); });
    return b;
  };
  const auto list = [this, archive](const char* key, const char* control, const std::vector<std::string>& items) {
    auto* c = new QComboBox(archive);
    c->setObjectName(control);
    for (const std::string& item : items) c->addItem(QString::fromStdString(item));
    fields_[key] = c;
    connect(c, &QComboBox::currentIndexChanged, this, [this] { Changed(false); });
    return c;
  };
  std::vector<std::string> diskettes;
  // Letters whose drive type is 1 or less are left out. The list may end up empty, and Load then
  // closes the diskette box.
  for (char letter : {'A', 'B'})
    if (core::DriveTypeOf(letter) > 1) diskettes.emplace_back(1, letter);
  auto* diskette = box("P081", "chb_Disketa", "Disketa");
  auto* diskette_drive = list("P036", "cb_KopieZJednotky", diskettes);
  auto* medium = box("P082", "chb_Medium", "Jiné médium");
  auto* medium_folder = line(archive, "P083", "de_KopieMedium");
  // The blank entry comes first so that no network drive can be chosen. The letters are offered
  // without asking whether such a drive exists.
  std::vector<std::string> network{" -- "};
  for (char letter = 'A'; letter <= 'Z'; ++letter) network.emplace_back(1, letter);
  auto* network_drive = list("P045", "cb_SitovyDisk", network);
  targets->addRow(diskette, diskette_drive);
  targets->addRow(medium, medium_folder);
  targets->addRow(QString::fromUtf8("Síťový disk"), network_drive);
  // These connections react to a change of the box; the state at opening is set by Load, since
  // toggled does not fire when the value stays the same.
  connect(diskette, &QCheckBox::toggled, diskette_drive, &QWidget::setEnabled);
  connect(medium, &QCheckBox::toggled, medium_folder, &QWidget::setEnabled);
  page->addWidget(archive);
  PageControl->addTab(basic, QStringLiteral("Základní údaje"));

  auto* rates = new QWidget;
  rates->setObjectName("TabSazby");
  auto* rate_groups = new QVBoxLayout(rates);
  // The map just finds a group's layout again; its sorting does not affect the page, because a box
  // is added when its group is first met.
  std::map<std::string, QFormLayout*> groups;
  for (const TRate& r : Rates()) {
    // A reference to the map's entry, null on the first visit, so that setting it below files the
    // new layout for the group's later lines.
    QFormLayout*& grid = groups[r.group];
    if (grid == nullptr) {
      auto* g = new QGroupBox(QString::fromUtf8(r.group), rates);
      grid = new QFormLayout(g);
      rate_groups->addWidget(g);
    }
    auto* row = new QHBoxLayout;
    if (r.amount != nullptr) {
      row->addWidget(line(rates, r.amount, (std::string("ne_") + r.amount).c_str()));
      row->addWidget(new QLabel(QStringLiteral("Kč"), rates));
    }
    if (r.amount != nullptr && r.percent != nullptr) {
      auto* between = new QLabel(QStringLiteral("nebo"), rates);
      between->setObjectName(QString::fromStdString(std::string("lb_") + r.amount));
      pair_captions_[r.amount] = between;
      row->addWidget(between);
    }
    if (r.percent != nullptr) {
      row->addWidget(line(rates, r.percent, (std::string("ne_") + r.percent).c_str()));
      row->addWidget(new QLabel(QStringLiteral("%"), rates));
    }
    row->addWidget(new QLabel(QString::fromUtf8(r.uses), rates));
    grid->addRow(QString::fromUtf8(r.caption), row);
  }
  rate_groups->addStretch(1);
  for (const TRate& r : Rates()) {
    if (r.amount == nullptr || r.percent == nullptr) continue;
    // editingFinished comes on Enter or on leaving the field, so the caption between the pair does
    // not change with each keystroke.
    for (const char* key : {r.amount, r.percent})
      connect(qobject_cast<QLineEdit*>(fields_[key]), &QLineEdit::editingFinished, this,
              [this] { RefreshPairCaptions(); });
  }
  PageControl->addTab(rates, QStringLiteral("Sazby příplatků a náhrad"));

  auto* more = new QWidget;
  more->setObjectName("TabDalsi");
  auto* other = new QFormLayout(more);
  other->addRow(QStringLiteral("Složka (adresář) s nápovědou"), line(more, "P316", "de_CestaHelp"));
  // The two module settings share fields_ with the record's items, but ParamField marks them so
  // that Load and SaveParams handle them apart.
  other->addRow(QString::fromUtf8(kCountedKindsCaption), line(more, "Ed_DruhyProCasMzHodiny", "Ed_DruhyProCasMzHodiny"));
  other->addRow(QStringLiteral("Typ zadávání hmezd"), line(more, "ETypZadavaniDazud", "ETypZadavaniDazud"));
  PageControl->addTab(more, QStringLiteral("Další nastavení"));

  // Saves without unlocking, because the form stays open for more editing; closeEvent saves with
  // the unlock.
  connect(mUlozit, &QPushButton::clicked, this, [this] { (void)SaveParams(false); });
  connect(mZavrit, &QPushButton::clicked, this, [this] { close(); });
  connect(mtTiskForm, &QPushButton::clicked, this, [this] { ui::PrintFormWithDialog(this); });
}

void TFAktHParam::Load() {
  // While this is set, Changed ignores the signals that filling the widgets sets off.
  loading_ = true;
  params::TParam& p = params::CompanyParams();
  // Asks for the lock along with the reading; any result other than Read leaves the form for
  // viewing.
  read_only_ = p.ReadRecord(true) != base::TReadLockResult::Read;
  for (const auto& [key, w] : fields_) {
    const TParamField& field = ParamField(key);
    if (field.module_setting) continue;
    std::string raw;
    double unused = 0;
    // This call just finds out whether the record has the item. The keys collected in unknown_ are
    // also skipped by SaveParams.
    if (!p.GetItemByKey(key, raw, unused)) {
      // An item the parameter record does not hold cannot be edited here.
      w->setEnabled(false);
      unknown_.insert(key);
      continue;
    }
    const std::string text = core::TrimSpaces(p.ItemText(key));
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
      e->setText(QString::fromStdString(field.shown != nullptr ? field.shown(text) : text));
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
      // The loop runs on after a match, so the last one wins: for "110" a one-character key "1"
      // matches by its first character, and the whole code further down then replaces it. A stored
      // blank is trimmed to nothing and matches no item, which leaves the network drive list on
      // its first entry, the blank one.
      for (int i = 0; i < c->count(); ++i) {
        const std::string key = ItemKey(c->itemText(i).toStdString());
        // A code is compared whole; a one-character key by the first character.
        if (key.size() > 1 ? key == text : key == text.substr(0, 1)) c->setCurrentIndex(i);
      }
    } else if (auto* b = qobject_cast<QCheckBox*>(w)) {
      // "A" is on and "N" is off; other texts count as numbers, so "1" is on while "0" and an
      // empty text are off.
      b->setChecked(text == "A" || (text != "N" && Value(text) != 0));
    }
  }
  // Without a diskette drive there is no diskette to back up to.
  if (auto* drive = qobject_cast<QComboBox*>(Field("P036")); drive != nullptr && drive->count() == 0) {
    qobject_cast<QCheckBox*>(Field("P081"))->setChecked(false);
    Field("P081")->setEnabled(false);
  }
  // A drive list or folder opens when its box is enabled and checked and the record holds the
  // item.
  for (const auto& [check, target] : {std::pair{"P081", "P036"}, std::pair{"P082", "P083"}})
    if (auto* b = qobject_cast<QCheckBox*>(Field(check)))
      Field(target)->setEnabled(b->isEnabled() && b->isChecked() && !unknown_.count(target));
  // The settings are filled in while loading_ is still set, so they do not count as changes.
  const TWtSettings s = ReadModuleSettings(CurrentModule().Folders.Data);
  SetFieldText("Ed_DruhyProCasMzHodiny", s.CountedKinds);
  SetFieldText("ETypZadavaniDazud", s.EntryType);
  std::string status;
  if (read_only_) {
    status = "Nepodařilo se \"zamknout\"";
    // Disables the pages rather than the tabs, so the user can still leaf through the values.
    for (int i = 0; i < PageControl->count(); ++i) PageControl->widget(i)->setEnabled(false);
  } else if (p.IsVp013Set()) {
    // After the computation only the workplace group and the third page
    // may change.
    status = "Po výpočtu lze měnit pouze některé údaje";
    for (const TField& f : BasicFields())
      if (std::string(f.key) != kWorkplaceGroupItem) fields_[f.key]->setEnabled(false);
    // This box is made outside the BasicFields table, so the loop above misses it and it is found
    // by its object name.
    if (QWidget* month_holiday = findChild<QWidget*>("yn_NahrSvatekMesMzda")) month_holiday->setEnabled(false);
    PageControl->widget(1)->setEnabled(false);
  }
  // Whatever the steps above decided, an item the record does not hold stays closed.
  for (const std::string& key : unknown_) fields_[key]->setEnabled(false);
  if (!read_only_) {
    // The company's name and number are for viewing here. Being disabled, they are also passed
    // over by SaveParams.
    fields_["P001"]->setEnabled(false);
    fields_["P002"]->setEnabled(false);
  }
  status_->setText(QString::fromStdString(status));
  RefreshPairCaptions();
  rates_changed_ = variant_changed_ = false;
  // Disabled until the first change, since closeEvent takes an enabled button as a sign of unsaved
  // work.
  mUlozit->setEnabled(false);
  loading_ = false;
}

// Gives null for a key that is not in the form, where fields_[key] would insert an empty entry.
QWidget* TFAktHParam::Field(const std::string& key) const {
  const auto it = fields_.find(key);
  return it == fields_.end() ? nullptr : it->second;
}

// Sets line edits only; a key that belongs to another widget type or to none is ignored.
void TFAktHParam::SetFieldText(const std::string& key, const std::string& text) {
  if (auto* e = qobject_cast<QLineEdit*>(Field(key))) {
    e->setText(QString::fromStdString(text));
    const bool variant = ParamField(key).variant;
    if (!loading_) Changed(PageControl->widget(1)->isAncestorOf(e) || variant);
    // Set here because Changed recognises the variant by the focus, which a value set from code
    // does not have.
    if (variant && !loading_) variant_changed_ = true;
  }
}


void TFAktHParam::Changed(bool rates_page) {
  if (loading_) return;
  mUlozit->setEnabled(true);
  // Both flags lead to the same re-pricing in SaveParams, and a typed change of the variant sets
  // this one too.
  if (rates_page) rates_changed_ = true;
  if (qobject_cast<QLineEdit*>(Field("P018")) && Field("P018")->hasFocus()) variant_changed_ = true;
}

void TFAktHParam::RefreshPairCaptions() {
  for (const TRate& r : Rates()) {
    if (r.amount == nullptr || r.percent == nullptr) continue;
    // With 5 in P203 and 10 in P226 the caption reads "min."; when either is empty or zero it
    // reads "nebo".
    const bool both = NonZero(FieldText(Field(r.amount))) && NonZero(FieldText(Field(r.percent)));
    pair_captions_[r.amount]->setText(both ? QStringLiteral("min.") : QStringLiteral("nebo"));
  }
}

// The result is false in every case, so a check can return it directly. The page is brought up
// first, so that the focused field is in view. The red background stays until the next
// CheckAllPages clears it.
bool TFAktHParam::Fail(int page, const std::string& key, const std::string& message) {
  PageControl->setCurrentIndex(page);
  if (QWidget* w = Field(key)) {
    w->setFocus();
    w->setStyleSheet("background-color: rgb(255,0,0);");
  }
  core::ShowInfoBox(message, 'W');
  return false;
}

bool TFAktHParam::CheckAllPages() {
  for (auto& [key, w] : fields_) w->setStyleSheet({});
  const auto page0 = [&] {
    const double hours = Value(FieldText(Field("P017")));
    // An unreadable entry also comes out of Value as 0 and is refused here.
    if (hours == 0) return Fail(0, "P017", "Nevyplněn týdenní úvazek - opravte si (chyba 1001)");
    if (hours < 0) return Fail(0, "P017", "Týdenní úvazek nemůže být záporný - opravte si.");
    if (hours >= 46) return Fail(0, "P017", "Týdenní úvazek nemůže být větší než 45 hodin - opravte si.");
    return true;
  };
  const auto page1 = [&] {
    RefreshPairCaptions();
    const std::string both = "Alespoň jedna z hodnot musí být nulová\r\"Sazba za ztížené prostředí\" BUĎ Kč NEBO procenta";
    const double amount = Value(FieldText(Field("P224"))), percent = Value(FieldText(Field("P225")));
    if (amount != 0) {
      if (percent != 0) return Fail(1, "P224", both);
      // Compared in rounded hundredths, so that a binary fraction cannot push the limit itself
      // below: 4,81 gives 481 and passes, 4,80 gives 480 and is refused.
      if (std::round(amount * 100) < 481) return Fail(1, "P224", "Sazba za ztížené prostředí může být BUĎ nulová NEBO >= 4,81 Kč");
    }
    if (percent != 0) {
      if (amount != 0) return Fail(1, "P225", both);
      if (percent < 10) return Fail(1, "P225", "Sazba za ztížené prostředí může být buď nulová nebo >= 10 procent");
    }
    // This rate has just an upper limit, so it may stay empty or zero, unlike the two below.
    if (Value(FieldText(Field("P089"))) > 100)
      return Fail(1, "P089", "Náhrada za neschopnost nad rámec zákona\r(První 3 pracovní dny nemoci)\rnesmí přesáhnout 100%");
    for (const auto& [key, what] : {std::pair{"P090", "(První 3 pracovní dny karantény)"},
                                    std::pair{"P091", "(Pracovní neschopnost od 4. dne)"}}) {
      // 60 and 100 themselves pass. An empty field reads as 0 and is refused, so both rates have
      // to be filled in.
      const double v = Value(FieldText(Field(key)));
      const std::string head = std::string("Náhrada za neschopnost nad rámec zákona\r") + what + "\r";
      if (v < 60) return Fail(1, key, head + "nesmí být menší než 60%");
      if (v > 100) return Fail(1, key, head + "nesmí přesáhnout 100%");
    }
    return true;
  };
  const int active = PageControl->currentIndex();
  // The page in view is checked first, so that a fault there is told before one on a page the user
  // would have to be taken to. After that both pages are checked in their order.
  if (active == 1 && !page1()) return false;
  if (active == 0 && !page0()) return false;
  return page0() && page1();
}

// False means that nothing was saved to the record: the form is read-only, a check failed or the
// record could not be written. Single items or module settings that fail are told in a message,
// yet the result is still true.
bool TFAktHParam::SaveParams(bool unlock) {
  if (read_only_) return false;
  if (!CheckAllPages()) return false;
  const TWtModule module = CurrentModule();
  // What is not written must not pass for saved: each failure is told.
  std::vector<std::string> failures;
  // Written before the record and apart from it: a failure here is noted and the parameters are
  // still saved.
  if (!WriteModuleSettings(module.Folders.Data, {FieldText(Field("Ed_DruhyProCasMzHodiny")), FieldText(Field("ETypZadavaniDazud"))}))
    failures.push_back("Nastavení úlohy nelze zapsat do souboru " + JoinPath(module.Folders.Data, kModuleSettingsFileName) + ".");
  params::TParam& p = params::CompanyParams();
  for (const auto& [key, w] : fields_) {
    const TParamField& field = ParamField(key);
    // A disabled field keeps its stored value. Unchecking the medium box, for example, leaves the
    // folder in P083 as the record has it.
    if (field.module_setting || !w->isEnabled() || unknown_.count(key)) continue;
    std::string text = FieldText(w);
    // The item gets its stored form first; weekly hours of "40" go in as "4000".
    if (field.stored != nullptr) field.stored(text);
    // An empty number is 0.
    if (!p.SetItemByKey(key, text) && !(text.empty() && p.SetItemByKey(key, "0")))
      failures.push_back("Položku " + key + " nelze uložit: \"" + text + "\".");
  }
  // If the record cannot be written, the files are not relabelled and nothing is re-priced. The
  // change flags and the Save button stay as they are, so the user can try again.
  if (!p.WriteRecord(unlock)) {
    failures.push_back("Parametry úlohy nelze zapsat.");
    core::ShowInfoBox(Joined(failures), 'W');
    return false;
  }
  // Follows the writing of the record, because the labels take the plant number, year and month
  // from the parameters.
  if (core::TrimSpaces(p.GetStateLetter()) == "I") RelabelFiles();
  // Re-pricing is left out when neither the rates nor the variant changed.
  if (rates_changed_ || variant_changed_) RecomputeTimeTickets();
  rates_changed_ = variant_changed_ = false;
  mUlozit->setEnabled(false);
  if (!failures.empty()) core::ShowInfoBox(Joined(failures), 'W');
  return true;
}

// The results are ignored because RelabelModuleFile tells its own failures, and trouble with one
// file does not keep the next from its turn.
void TFAktHParam::RelabelFiles() {
  const TWtModule m = CurrentModule();
  (void)RelabelModuleFile(JoinPath(m.Folders.Data, kTimeTicketFileName), 'C');
  (void)RelabelModuleFile(JoinPath(m.Folders.Data, kPieceTicketFileName), 'U');
  // A tariff still in the older layout is converted first, so that its
  // label gets the record length of the rows behind it.
  const std::string tariff = JoinPath(m.Folders.Table, kTariffFileName);
  // A missing tariff counts as size 0 and skips the conversion; RelabelModuleFile then finds
  // nothing to do.
  const auto size = FileExists(tariff) ? std::filesystem::file_size(tariff) : 0;
  // A size that fits both record lengths is taken for the current layout and not converted. If the
  // conversion fails, the tariff is left without a new label.
  if (size != 0 && size % kTariffRecordLength != 0 && size % kOldTariffRecordLength == 0 &&
      !RestructureRateFile(m.Folders.Table))
    return;
  (void)RelabelModuleFile(tariff, 'Y');
}

// Runs when the parameters are already saved, so a failure here is told in a message and does not
// undo the save.
void TFAktHParam::RecomputeTimeTickets() {
  const TWtModule m = CurrentModule();
  try {
    TExtObjectListDazudNda employees;
    (void)employees.LoadIndexFile(JoinPath(m.Folders.Data, kEmployeeListFileName));
    // Without employees the re-pricing is skipped silently.
    if (employees.Records().empty()) return;
    (void)RecomputeWageTables(1, m.Folders, m.Label, employees, CurrentSupplements(), m.UserByte);
  } catch (const std::exception& e) {
    core::ShowInfoBox(std::string("Přepočet tabulek časové mzdy podle nových parametrů neproběhl: ") + e.what() +
                          "\rParametry jsou uloženy, přepočet spusťte znovu obnovou indexů.",
                      'W');
  }
}

// Yes saves and releases the lock, and a failed save keeps the form open. No releases the lock
// without saving, and any other answer keeps the form open.
void TFAktHParam::closeEvent(QCloseEvent* event) {
  if (mUlozit->isEnabled()) {
    const platform::Answer a = core::AskYesNoCancelInfo("Chcete uložit provedené změny?");
    if (a == platform::Answer::Yes) {
      if (!SaveParams(true)) {
        event->ignore();
        return;
      }
    } else if (a == platform::Answer::No) {
      params::CompanyParams().Unlock();
    } else {
      event->ignore();
      return;
    }
  } else if (!read_only_) {
    params::CompanyParams().Unlock();
  }
  event->accept();
}

// Kind 'Y' is the tariff; any other kind is taken for a ticket file. A missing file counts as
// success, since there is nothing to stamp. False means the file could not be read, has an
// irregular size or could not be written, and the user has been told which.
bool RelabelModuleFile(const std::string& path, char kind) {
  const std::size_t length = kind == 'Y' ? kTariffRecordLength : kTicketRecordLength;
  std::optional<Bytes> file;
  try {
    file = ReadWholeFile(path);
  } catch (const TWtFileError& e) {
    core::ShowInfoBox(e.what(), 'W');
    return false;
  }
  if (!file) return true;
  // The tariff may have either of its two record lengths. An empty file passes too, as 0 is a
  // multiple of any length.
  const bool regular = kind == 'Y' ? file->size() % kTariffRecordLength == 0 || file->size() % kOldTariffRecordLength == 0
                                   : file->size() % kTicketRecordLength == 0;
  if (!regular) {
    core::ShowInfoBox(kind == 'Y' ? "Chyba - soubor HMZ_SAZ.DTA není regulérní soubor sazeb !!!"
                                  : "Chyba - soubor " + path + " není regulérní vstupní soubor !!! ",
                      'W');
    return false;
  }
  params::TParam& p = params::CompanyParams();
  Bytes& b = *file;
  // The label takes the place of the first record, so an empty file grows to one zeroed record
  // that can hold it.
  if (b.size() < length) b.resize(length, 0);
  // The company's period stamped over the label; what the kind of file
  // keeps in the label's other bytes stays.
  const std::string state = core::TrimSpaces(p.GetStateLetter());
  // An empty state letter is stamped as 'I'; of a longer text the first character is used.
  PutLabel(b, TWtLabel{p.GetPlantNumber(), p.GetYear(), p.GetMonth(), false, state.empty() ? 'I' : state[0]}, length,
           kind);
  try {
    WriteWholeFile(path, b);
  } catch (const TWtFileError& e) {
    core::ShowInfoBox(e.what(), 'W');
    return false;
  }
  return true;
}

// Returns when the dialog is closed; its destructor then lets go of the parameters if the form was
// the one to open them.
void ShowModuleParamsForm() {
  TFAktHParam form;
  form.exec();
}

}  // namespace pel::worktickets::forms
