/*
 * Shows one employment notice together with the employer header of its list in a scrolling form,
 * and lets the user edit and save both. Tables of control definitions drive the building of the
 * form, and the same item keys serve loading and saving. The form opens read-only; "Editovat" must
 * first take the list and the company parameters for writing, and they are held until a save on
 * closing or the release of the form. Controls are checked when the focus leaves them and again
 * before a save, by the same check methods. A save works on copies and updates the objects in
 * memory only after the notice has reached the file.
 */
#include "filings/cssz/registrations/forms/F_22_ONZ.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <tuple>

#include "core/app/input_validators.h"
#include "core/inform/F_Inform.h"
#include "core/inform/window_metrics.h"
#include "core/screen/screen_helpers.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "base/start/StartContext.h"
#include "params/company/TParam.h"
#include "params/company/param_services.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/registrations/OlderNotices.h"
#include "records/builtin/registration_code_tables.h"
#include "ui/recordcontrols/DFDEdit.h"
#include "ui/recordcontrols/DFDEditForms.h"
#include "ui/viewers/FileInfo.h"

namespace pel::filings {

namespace {

using payrolldata::kParSocPOOldDfd;
using payrolldata::kSocPOOldDfd;

// Str, Num, Date and Combo are bound to a record item and are loaded and stored by the shared edit
// routines. Check and File are plain Qt widgets, which LoadControls and Save have to handle by
// themselves.
enum class Kind { Str, Num, Date, Combo, Check, File };

// One line of the form. The name becomes the Qt object name and the key in controls_, and several
// checks compare it as text, so renaming a control here means renaming it there too.
struct ControlDef {
  const char* name;
  Kind kind;
  int file;         // 0: a plain control without an item
  const char* key;  // the item (plain controls: what the save stores)
  bool header;      // its change also changes the header
  const char* list; // the pick list of a combo box
};

// The controls in the order the form shows them.
constexpr ControlDef kControls[] = {
    {"de_DatumOpravy", Kind::Date, kSocPOOldDfd, "SP004", false, nullptr},
    {"cb_CisloOkresuCSSZ", Kind::Combo, kParSocPOOldDfd, "PSP01", true, "office"},
    {"de_Vstup", Kind::Date, kSocPOOldDfd, "SP026", false, nullptr},
    {"de_Vystup", Kind::Date, kSocPOOldDfd, "SP027", false, nullptr},
    {"se_Prijmeni", Kind::Str, kSocPOOldDfd, "SP006", false, nullptr},
    {"se_Krestni", Kind::Str, kSocPOOldDfd, "SP008", false, nullptr},
    {"se_Titul", Kind::Str, kSocPOOldDfd, "SP009", false, nullptr},
    {"de_Narozen", Kind::Date, kSocPOOldDfd, "SP010", false, nullptr},
    {"se_RodneCislo", Kind::Str, kSocPOOldDfd, "SP005", false, nullptr},
    {"cb_Pohlavi", Kind::Combo, kSocPOOldDfd, "SP013", false, "sex"},
    {"se_RodnePrijmeni", Kind::Str, kSocPOOldDfd, "SP011", false, nullptr},
    {"se_MistoNar", Kind::Str, kSocPOOldDfd, "SP012", false, nullptr},
    {"se_DalsiPrijmeni", Kind::Str, kSocPOOldDfd, "SP007", false, nullptr},
    {"cb_StObcanstvi", Kind::Combo, kSocPOOldDfd, "SP015", false, "country"},
    {"se_AdresaUlice", Kind::Str, kSocPOOldDfd, "SP017", false, nullptr},
    {"se_AdresaCislo", Kind::Str, kSocPOOldDfd, "SP018", false, nullptr},
    {"se_AdresaObec", Kind::Str, kSocPOOldDfd, "SP020", false, nullptr},
    {"se_AdresaPosta", Kind::Str, kSocPOOldDfd, "SP049", false, nullptr},
    {"se_AdresaPSC", Kind::Str, kSocPOOldDfd, "SP019", false, nullptr},
    {"cb_AdresaStat", Kind::Combo, kSocPOOldDfd, "SP021", false, "country"},
    {"se_KontAdresaUlice", Kind::Str, kSocPOOldDfd, "SP051", false, nullptr},
    {"se_KontAdresaCislo", Kind::Str, kSocPOOldDfd, "SP052", false, nullptr},
    {"se_KontAdresaObec", Kind::Str, kSocPOOldDfd, "SP054", false, nullptr},
    {"se_KontAdresaPosta", Kind::Str, kSocPOOldDfd, "SP056", false, nullptr},
    {"se_KontAdresaPSC", Kind::Str, kSocPOOldDfd, "SP053", false, nullptr},
    {"cb_KontAdresaStat", Kind::Combo, kSocPOOldDfd, "SP055", false, "country"},
    {"se_CR_AdresaUlice", Kind::Str, kSocPOOldDfd, "SP022", false, nullptr},
    {"se_CR_AdresaCislo", Kind::Str, kSocPOOldDfd, "SP023", false, nullptr},
    {"se_CR_AdresaObec", Kind::Str, kSocPOOldDfd, "SP025", false, nullptr},
    {"se_CR_AdresaPosta", Kind::Str, kSocPOOldDfd, "SP050", false, nullptr},
    {"se_CR_AdresaPSC", Kind::Str, kSocPOOldDfd, "SP024", false, nullptr},
    {"se_Zam_Nazev", Kind::Str, kParSocPOOldDfd, "PSP04", true, nullptr},
    {"ne_Zam_IC", Kind::Num, kParSocPOOldDfd, "PSP03", true, nullptr},
    {"se_Zam_VarSymb", Kind::Str, kParSocPOOldDfd, "PSP13", true, nullptr},
    {"cb_DruhCinnostiProCssz", Kind::Combo, kSocPOOldDfd, "SP028", false, "activity"},
    {"cb_MistoCin", Kind::Combo, kSocPOOldDfd, "SP029", false, "country"},
    {"cbox_ZamestMalyRozsahANO", Kind::Check, 0, "SP057", false, nullptr},
    {"cbox_ZamestMalyRozsahNE", Kind::Check, 0, "SP057", false, nullptr},
    {"se_Zam_ZmenVS", Kind::Str, kSocPOOldDfd, "SP062", false, nullptr},
    {"cb_DruhDuchodu", Kind::Combo, kSocPOOldDfd, "SP040", false, "pension"},
    {"de_DuchodOd", Kind::Date, kSocPOOldDfd, "SP041", false, nullptr},
    {"se_PoslCizPojNazev", Kind::Str, kSocPOOldDfd, "SP033", false, nullptr},
    {"cb_PoslCizPojNositel", Kind::Combo, kSocPOOldDfd, "SP058", true, "carrier"},
    {"se_PoslCizPojUlice", Kind::Str, kSocPOOldDfd, "SP034", false, nullptr},
    {"se_PoslCizPojCislo", Kind::Str, kSocPOOldDfd, "SP035", false, nullptr},
    {"se_PoslCizPojObec", Kind::Str, kSocPOOldDfd, "SP037", false, nullptr},
    {"se_PoslCizPojPSC", Kind::Str, kSocPOOldDfd, "SP036", false, nullptr},
    {"cb_PoslCizPojStat", Kind::Combo, kSocPOOldDfd, "SP038", false, "country"},
    {"se_CisloCizPojist", Kind::Str, kSocPOOldDfd, "SP039", false, nullptr},
    {"ne_KodZdravPoj", Kind::Num, kSocPOOldDfd, "SP059", false, nullptr},
    {"se_NazevSoucNemPoj", Kind::Str, kSocPOOldDfd, "SP060", true, nullptr},
    {"se_NazevPredNemPoj", Kind::Str, kSocPOOldDfd, "SP061", true, nullptr},
    {"cb_DuvNeposkytnuti", Kind::Combo, kSocPOOldDfd, "SP065", false, "nonprovision"},
    {"cb_DruhZam", Kind::Combo, kSocPOOldDfd, "SP066", false, "employment"},
    {"ne_PrumCistyVydelek", Kind::Num, kSocPOOldDfd, "SP073", false, nullptr},
    {"cbox_OooNaleziANO", Kind::Check, 0, "SP067", false, nullptr},
    {"cbox_OooNaleziNE", Kind::Check, 0, "SP067", false, nullptr},
    {"cbox_OooVyplacenoPlneANO", Kind::Check, 0, "SP072", false, nullptr},
    {"cbox_OooVyplacenoPlneNE", Kind::Check, 0, "SP072", false, nullptr},
    {"cb_DuvUkPracPrav", Kind::Combo, kSocPOOldDfd, "SP075", false, "ending"},
    {"ne_Odstupne1Nasobek", Kind::Num, kSocPOOldDfd, "SP070", false, nullptr},
    {"ne_Odstupne2Nasobek", Kind::Num, kSocPOOldDfd, "SP071", false, nullptr},
};

// These follow the twelve insurance periods, which BuildControls creates in a loop, hence a second
// table. LoadControls and Save also search this table for the attachment paths.
constexpr ControlDef kTailControls[] = {
    {"ne_PocetPriloh", Kind::Num, kSocPOOldDfd, "SP042", false, nullptr},
    {"de_DatumVyhotoveni", Kind::Date, kSocPOOldDfd, "SP003", false, nullptr},
    {"fe_CestaSoubor1", Kind::File, 0, "SP100", false, nullptr},
    {"fe_CestaSoubor2", Kind::File, 0, "SP101", false, nullptr},
    {"fe_CestaSoubor3", Kind::File, 0, "SP102", false, nullptr},
    {"se_Komentar1", Kind::Str, kSocPOOldDfd, "SP104", false, nullptr},
    {"se_Komentar2", Kind::Str, kSocPOOldDfd, "SP105", false, nullptr},
    {"se_Komentar3", Kind::Str, kSocPOOldDfd, "SP106", false, nullptr},
};

// Codes of the kinds in the order of the kind combo box.
constexpr std::uint8_t kKindCodes[] = {0, 1, 2, 3, 5, 6, 9, 10};

// Returns the texts of a combo box by list name. The result is a reference to a list that lives
// on, so nothing is copied. The office, country and activity lists come from the code tables and
// have to be built by BuildPickLists beforehand.
const std::vector<std::string>& PickList(const std::string& name) {
  static const std::vector<std::string> sex{"--", "M...muž", "Ž...žena", "0...nezjištěno"};
  static const std::vector<std::string> pension{"-...nepobírá",
                                                "1...starobní",
                                                "2...invalidní 3. stupně",
                                                "8...invalidní 1. nebo 2. stupně",
                                                "A...cizí charakteru starobního",
                                                "B...cizí charakteru invalidního 3. stupně",
                                                "C...cizí charakteru invalidního 1. nebo 2. stupně"};
  static const std::vector<std::string> carrier{"-", "P", "S", "N"};
  static const std::vector<std::string> nonprovision{
      "0...nevyplněno", "1...úmrtí pojištěnce", "2...starobní důchod nebo zaměstnání bez účasti na pojištění",
      "3...vybraná zaměstnání"};
  static const std::vector<std::string> employment{"0...nevyplněno", "1...pracovněprávní vztah"};
  static const std::vector<std::string> ending{
      "0...nevyplněno",
      "1...Ukončení PP cizince či osoby bez státní příslušnosti (§ 48/3)",
      "2...Dohodou se zaměstnavatelem (§ 49)",
      "3...Výpověď ze strany zaměstnance  (§ 50/3)",
      "4...Organizační důvod (§ 52/a-c)",
      "5...Zdravotní důvody (§52/d, § 52/e, § 56/1a)",
      "6...Zaměstnanec nesplňuje předpoklady nebo požadavky pro výkon sjednané práce (§52/f)",
      "7...Porušení povinností zaměstnancem zvlášť hrubým způsobem (§52/g první část věty nebo § 55/1b)",
      "8...Soustavné méně závažné porušení povinností zaměstnancem (§ 52/g druhá část věty )",
      "9...Porušení režimu dočasně práce neschopného zvlášť hrubým způsobem (§ 52/h)",
      "10...Okamžité zrušení pracovního poměru z důvodu pravomocného odsouzení pro úmyslný trestný čin  (§ 55/1a)",
      "11...Porušení podstatné povinností zaměstnavatelem (§ 56/1b)",
      "12...Doba určitá (§ 65)",
      "13...Ve zkušební době zaměstnavatelem (§66)",
      "14...Ve zkušební době zaměstnancem (§66)",
      "15...Ostatní"};
  if (name == "office") return records::SocialSecurityOfficePickList();
  if (name == "country") return records::CountryPickList();
  if (name == "activity") return records::ActivityTypePickList();
  if (name == "sex") return sex;
  if (name == "pension") return pension;
  if (name == "carrier") return carrier;
  if (name == "nonprovision") return nonprovision;
  if (name == "employment") return employment;
  // A name that matches none of the above also ends here, so a misspelt list name in kControls
  // would show the reasons for ending employment.
  return ending;
}

void BuildPickLists() {
  records::BuildSocialSecurityOfficePickList();
  records::BuildCountryPickList();
  records::BuildActivityTypePickList();
}

// The visible text of an edit or a combo box. Any other widget, and a null pointer too, gives an
// empty string, because qobject_cast then yields null.
std::string Text(QWidget* w) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text().toStdString();
  if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText().toStdString();
  return {};
}

// A text item that holds nothing: blanks or the zero bytes of an item never set.
bool IsBlankText(const std::string& text) {
  // An empty string counts as blank as well, since all_of is true when there is nothing to test.
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\0'; });
}

bool IsOneOf(std::uint8_t v, std::initializer_list<std::uint8_t> set) {
  return std::find(set.begin(), set.end(), v) != set.end();
}

std::tuple<int, int, int> Ymd(const core::TYPDATUM& d) { return {d.ROK, d.MES, d.DEN}; }
// An empty date is lower than every real date.
bool Earlier(const core::TYPDATUM& a, const core::TYPDATUM& b) { return Ymd(a) < Ymd(b); }
bool IsEmpty(const core::TYPDATUM& d) { return d.ROK == 0 && d.MES == 0 && d.DEN == 0; }

// The date edits' empty text: nothing but blanks, points and zeros.
bool IsEmptyDateText(const std::string& text) {
  // Both "00.00.0000" and "  .  .    " count as empty, and so does an empty string. "01.00.0000"
  // does not, because of the digit 1.
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '.' || c == '0'; });
}

// The controls the blank check leaves alone unless the notice is an entry.
bool EntryOnly(const std::string& name) {
  static const char* const names[] = {"se_AdresaUlice",     "se_AdresaCislo",     "se_AdresaObec",
                                      "se_AdresaPosta",     "se_AdresaPSC",       "se_MistoNar",
                                      "cb_AdresaStat",      "se_KontAdresaUlice", "se_KontAdresaCislo",
                                      "se_KontAdresaObec",  "se_KontAdresaPosta", "se_KontAdresaPSC",
                                      "cb_KontAdresaStat",  "cb_StObcanstvi",     "cb_DruhCinnostiProCssz"};
  return std::any_of(std::begin(names), std::end(names), [&](const char* n) { return name == n; });
}

}  // namespace

// Translates the kind of the list into the kind of notice the form works with. Most lists fix it,
// for example list 6 gives kind 5. Lists 7 and 8 take it from the notice itself, and an unknown
// list gives 0, not set.
std::uint8_t OnzNoticeKindAtOpening(int list_kind, std::uint8_t notice_kind) {
  switch (list_kind) {
    case 1:
    case 3:
      return 1;
    case 2:
    case 4:
      return 2;
    case 5:
      return 3;
    case 6:
      return 5;
    case 7:
    case 8:
      // Six stored values are treated as not set, so a notice holding 250 opens with kind 0.
      // Another value, such as 9, is kept.
      return IsOneOf(notice_kind, {245, 246, 250, 252, 253, 254}) ? 0 : notice_kind;
    case 9:
      return 6;
    default:
      return 0;
  }
}

// Prepares the form in an order that matters: pick lists, controls, default codes, the kind, then
// the values. The form keeps references to the notice and the list, so both must outlive it.
TF_22ONZ::TF_22ONZ(QWidget* owner, payrolldata::Type_SocPO_obj& notice, payrolldata::TExtObjectListSocPO& list,
                   int list_kind)
    : QDialog(owner), notice_(notice), list_(list), list_kind_(list_kind) {
  setObjectName("F_22ONZ");
  setWindowTitle(QString::fromUtf8("Aktualizace oznámení o nástupu do zaměstnání"));
  resize(820, 760);
  // Has to come before BuildControls, which copies the lists into the combo boxes.
  BuildPickLists();
  BuildControls();

  std::string text;
  double value = 0;
  (void)notice_.GetItemByKey("SP040", text, value);
  // Blank or "0" becomes "-", the code of the first entry in the pension list, so that the combo
  // box has something to select. Save turns the "-" back into a blank.
  if (IsBlankText(text) || core::TrimSpaces(text) == "0") (void)notice_.SetItemByKey("SP040", "-");
  (void)notice_.GetItemByKey("SP058", text, value);
  if (IsBlankText(text)) (void)notice_.SetItemByKey("SP058", "-");

  try {
    (void)params::CompanyParams();
  } catch (const std::exception&) {
    // Without the company parameters the form still shows the notice;
    // "Editovat" refuses then.
  }
  if (payrolldata::Type_ParSocPO_obj* header = list_.Parameters()) {
    (void)header->GetItemByKey("PSP01", text, value);
    // A header without an office gets number 0 before its value is loaded into the office combo
    // box.
    if (IsBlankText(text)) header->SetOfficeNumber(0);
  }

  kind_ = OnzNoticeKindAtOpening(list_kind_, notice_.Record().Kind());
  // The position in kKindCodes is the index in the combo box: kind 5 stands at position 4. A kind
  // missing from the table selects nothing, index -1, and kind_ keeps its value because the change
  // handler ignores that index.
  const auto* at = std::find(std::begin(kKindCodes), std::end(kKindCodes), kind_);
  stcb_TypAkce_->setCurrentIndex(at == std::end(kKindCodes) ? -1 : static_cast<int>(at - std::begin(kKindCodes)));

  LoadControls();
  // The flags are cleared only after loading, because setting the kind above runs the same handler
  // as a choice by the user and marks the form as changed.
  changed_ = false;
  header_changed_ = false;
  m_Ulozit->setEnabled(false);
  SetControlsEnabled(false);
}

// Gives the locks back if the form goes away while still editing. After a normal close this does
// nothing, as ReleaseEditing has already cleared editing_.
TF_22ONZ::~TF_22ONZ() { ReleaseEditing(); }

// Creates the widgets, enters them in controls_ by name and in order_ by position, and connects
// their change signals. It fills in no values. LoadControls, Control and the checks rely on the
// names registered here.
void TF_22ONZ::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  menu_ = new QMenuBar(this);
  menu_->setObjectName("MainMenu1");
  m_Editovat = menu_->addAction(QString::fromUtf8("Editovat"));
  m_Editovat->setObjectName("m_Editovat");
  m_Ulozit = menu_->addAction(QString::fromUtf8("Uložit"));
  m_Ulozit->setObjectName("m_Ulozit");
  m_Zavrit = menu_->addAction(QString::fromUtf8("Zavřít"));
  m_Zavrit->setObjectName("m_Zavrit");
  m_Verze = menu_->addAction(QString::fromUtf8("Verze"));
  m_Verze->setObjectName("m_Verze");
  layout->setMenuBar(menu_);
  connect(m_Editovat, &QAction::triggered, this, [this] { m_EditovatClick(); });
  connect(m_Ulozit, &QAction::triggered, this, [this] { (void)m_UlozitClick(); });
  connect(m_Zavrit, &QAction::triggered, this, [this] { m_ZavritClick(); });
  connect(m_Verze, &QAction::triggered, this, [this] { ui::ShowVersionDialog(this); });

  auto* row = new QHBoxLayout();
  layout->addLayout(row);
  viewport_ = new QScrollArea(this);
  viewport_->setObjectName("PnNoBorderParent");
  viewport_->setWidgetResizable(true);
  // The area's own bar is hidden but still does the scrolling. The separate ScrollBar1 with its
  // coarse steps drives it through ScrollToPosition.
  viewport_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  row->addWidget(viewport_, 1);
  scroll_ = new QScrollBar(Qt::Vertical, this);
  scroll_->setObjectName("ScrollBar1");
  scroll_->setRange(1, 20);
  row->addWidget(scroll_);
  connect(scroll_, &QScrollBar::valueChanged, this, [this](int p) { ScrollToPosition(p); });

  panel_ = new QWidget();
  panel_->setObjectName("Panel1");
  auto* form = new QFormLayout(panel_);
  picture_ = new QLabel(panel_);
  picture_->setObjectName("Image2");
  // The picture of the official form comes with the suite's data; without
  // it the controls stand alone.
  if (const base::TParamSpust_obj* start = base::StartParamsOrNull()) {
    QPixmap pixmap(QString::fromStdString(start->GetOnz22sImagePath(1)));
    // A missing or unreadable picture gives a null pixmap, and the label then stays empty.
    if (!pixmap.isNull()) picture_->setPixmap(pixmap.scaledToWidth(748));
  }
  form->addRow(picture_);
  viewport_->setWidget(panel_);

  stcb_TypAkce_ = new QComboBox(panel_);
  stcb_TypAkce_->setObjectName("stcb_TypAkce");
  // The entries must stand in the same order as kKindCodes, since only the index links the two.
  // The seventh entry, "9 ...", has index 6, and kKindCodes[6] is 9.
  for (const char* k : {"0 ...Nenastaveno", "1 ...Nástup", "2 ...Skončení", "3 ...Změna", "5 ...Oprava",
                        "6 ...Převod", "9 ...Vznik příslušnosti k českým předpisům",
                        "10...Skončení příslušnosti k českým předpisům"})
    stcb_TypAkce_->addItem(QString::fromUtf8(k));
  stcb_TypAkce_->setToolTip(QString::fromUtf8("Druh oznámení"));
  form->addRow(QString::fromUtf8("Druh oznámení"), stcb_TypAkce_);
  // currentIndexChanged also fires when the program sets the index, unlike the signals used for
  // the other controls.
  connect(stcb_TypAkce_, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (i < 0 || i >= static_cast<int>(std::size(kKindCodes))) return;
    kind_ = kKindCodes[i];
    // kind_ has to be set before this call, which decides by it whether the correction date may be
    // filled in.
    UpdateCorrectionDateState();
    MarkChanged(false);
  });
  // Entered in controls_ but not in order_, so the loop in SetControlsEnabled leaves it alone and
  // the stricter rule for the kind applies.
  controls_["stcb_TypAkce"] = stcb_TypAkce_;

  // Creates one control from its table line. bound stays null for check boxes and file paths,
  // which have no item specification to take a caption from.
  auto add = [&](const ControlDef& d) {
    QWidget* w = nullptr;
    ui::TDfdBound* bound = nullptr;
    switch (d.kind) {
      case Kind::Str: {
        auto* e = new ui::TDFDStrEdit(panel_);
        // textEdited fires only for input by the user. Loading the values with setText therefore
        // does not mark the form as changed.
        connect(e, &QLineEdit::textEdited, this, [this, h = d.header] { MarkChanged(h); });
        w = e;
        bound = e;
        break;
      }
      case Kind::Num: {
        auto* e = new ui::TDFDNumEdit(panel_);
        connect(e, &QLineEdit::textEdited, this, [this, h = d.header] { MarkChanged(h); });
        w = e;
        bound = e;
        break;
      }
      case Kind::Date: {
        auto* e = new ui::TDFDDateEdit(panel_);
        connect(e, &QLineEdit::textEdited, this, [this, h = d.header] { MarkChanged(h); });
        w = e;
        bound = e;
        break;
      }
      case Kind::Combo: {
        auto* c = new ui::TDFDCmbBxEdit(panel_);
        c->SetItemsFromArray(PickList(d.list));
        // The long texts of some lists would widen the page past the window.
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(24);
        if (std::string(d.list) == "office") c->model()->sort(0);
        // activated fires only on a choice by the user, even if the same entry is chosen again,
        // and not when the program selects one.
        connect(c, &QComboBox::activated, this, [this, h = d.header] { MarkChanged(h); });
        w = c;
        bound = c;
        break;
      }
      case Kind::Check: {
        // Nothing is connected here: the yes and no boxes exist in pairs and can be linked only
        // once both have been created.
        auto* c = new QCheckBox(panel_);
        w = c;
        break;
      }
      case Kind::File: {
        auto* e = new QLineEdit(panel_);
        connect(e, &QLineEdit::textEdited, this, [this] { MarkChanged(false); });
        w = e;
        break;
      }
    }
    w->setObjectName(d.name);
    std::string caption = d.key;
    if (bound) {
      records::Type_Udaj_spec_obj spec;
      // The specification comes first, because the caption is then read back from the tool tip.
      // The same tool tip names the control in the error messages.
      if (spec.LoadByKey(d.file, d.key)) (void)bound->SET_Udaj_spec(spec, false);
      caption = Label(w);
    } else {
      w->setToolTip(QString::fromStdString(caption));
    }
    if (d.kind == Kind::Check)
      caption += std::string(d.name).ends_with("ANO") ? " ano" : " ne";
    form->addRow(QString::fromStdString(caption), w);
    controls_[d.name] = w;
    // Keeps the controls in creation order for SetControlsEnabled.
    order_.push_back(w);
  };
  for (const ControlDef& d : kControls) add(d);
  // The twelve insurance periods: starts SP076…, ends SP088….
  for (int k = 1; k <= 12; ++k)
    for (int end = 0; end < 2; ++end) {
      const std::string name = (end ? "de_DuchPoj_Do" : "de_DuchPoj_Od") + std::to_string(k);
      // For k = 1 the keys are SP076 and SP088, for k = 12 SP087 and SP099. The numbers always
      // have two digits, so the fixed prefix "SP0" fits.
      const std::string key = "SP0" + std::to_string((end ? 87 : 75) + k);
      auto* e = new ui::TDFDDateEdit(panel_);
      connect(e, &QLineEdit::textEdited, this, [this] { MarkChanged(false); });
      e->setObjectName(QString::fromStdString(name));
      records::Type_Udaj_spec_obj spec;
      if (spec.LoadByKey(kSocPOOldDfd, key)) (void)e->SET_Udaj_spec(spec, false);
      form->addRow(QString::fromStdString(Label(e)), e);
      controls_[name] = e;
      order_.push_back(e);
    }
  for (const ControlDef& d : kTailControls) add(d);

  // The two variable symbols take only digits from the keyboard.
  Control("se_Zam_VarSymb")->installEventFilter(this);
  Control("se_Zam_ZmenVS")->installEventFilter(this);
  InstallExitChecks();
  // Each yes/no pair is exclusive.
  for (auto [yes, no] : {std::pair{"cbox_ZamestMalyRozsahANO", "cbox_ZamestMalyRozsahNE"},
                         std::pair{"cbox_OooNaleziANO", "cbox_OooNaleziNE"},
                         std::pair{"cbox_OooVyplacenoPlneANO", "cbox_OooVyplacenoPlneNE"}}) {
    auto* a = static_cast<QCheckBox*>(Control(yes));
    auto* b = static_cast<QCheckBox*>(Control(no));
    // clicked is sent only for a click by the user, so the setChecked on the partner does not call
    // back. Clicking a ticked box clears it and ticks the other, which leaves exactly one of the
    // two ticked.
    connect(a, &QCheckBox::clicked, this, [this, a, b] {
      b->setChecked(!a->isChecked());
      MarkChanged(false);
    });
    connect(b, &QCheckBox::clicked, this, [this, a, b] {
      a->setChecked(!b->isChecked());
      MarkChanged(false);
    });
  }
}

// Fills the form from the notice and the header. The bound controls are filled in one call; the
// check boxes and attachment paths follow by hand, as they carry no item.
void TF_22ONZ::LoadControls() {
  payrolldata::Type_ParSocPO_obj empty_header;
  // A list without a header shows an empty one, which lives only for the length of this method.
  payrolldata::Type_ParSocPO_obj& header = list_.Parameters() ? *list_.Parameters() : empty_header;
  ui::ShowTwoRecordsInDfdEdits(this, kSocPOOldDfd, notice_, header);
  const auto& rec = notice_.Record();
  for (auto [yes, no, offset] : {std::tuple{"cbox_ZamestMalyRozsahANO", "cbox_ZamestMalyRozsahNE", 930},
                                 std::tuple{"cbox_OooNaleziANO", "cbox_OooNaleziNE", 1269},
                                 std::tuple{"cbox_OooVyplacenoPlneANO", "cbox_OooVyplacenoPlneNE", 1278}}) {
    // The yes/no values are read straight from their bytes in the record, where anything but zero
    // means yes. A byte never set therefore shows as no.
    const bool set = rec.U8(static_cast<std::size_t>(offset)) != 0;
    static_cast<QCheckBox*>(Control(yes))->setChecked(set);
    static_cast<QCheckBox*>(Control(no))->setChecked(!set);
  }
  for (const char* name : {"fe_CestaSoubor1", "fe_CestaSoubor2", "fe_CestaSoubor3"}) {
    // The table supplies the item key for the control's name, SP100 to SP102. The three names must
    // have their lines in kTailControls, as def is used without a further test.
    const auto* def = std::find_if(std::begin(kTailControls), std::end(kTailControls),
                                   [&](const ControlDef& d) { return std::string(d.name) == name; });
    std::string text;
    double value = 0;
    (void)notice_.GetItemByKey(def->key, text, value);
    static_cast<QLineEdit*>(Control(name))->setText(QString::fromStdString(core::TrimSpaces(text)));
  }
}

// The kind can be chosen only in lists 7 and 8, where it comes from the notice. In the others the
// list decides it, and Save does not write it either.
void TF_22ONZ::SetControlsEnabled(bool enabled) {
  stcb_TypAkce_->setEnabled(enabled && (list_kind_ == 7 || list_kind_ == 8));
  for (QWidget* w : order_) w->setEnabled(enabled);
  // Must follow the loop, which has just enabled the correction date whatever the kind is.
  if (enabled) UpdateCorrectionDateState();
}

// Kinds 0, 1 and 2 have no correction date, so switching to one of them also removes a date
// already typed. The kinds 3, 5, 6, 9 and 10 open the field, but only while editing.
void TF_22ONZ::UpdateCorrectionDateState() {
  auto* d = Date("de_DatumOpravy");
  if (IsOneOf(kind_, {0, 1, 2})) {
    d->clear();
    d->setEnabled(false);
  } else if (IsOneOf(kind_, {3, 5, 6, 9, 10})) {
    d->setEnabled(!read_only_);
  }
}

// Notes a change. The header flag is kept apart, because only a changed header makes Save write
// the file header and the company parameters.
void TF_22ONZ::MarkChanged(bool header) {
  changed_ = true;
  if (header) header_changed_ = true;
  m_Ulozit->setEnabled(!read_only_);
}

// Switches from viewing to editing. It needs two things, the list in edit mode and the company
// record read for writing, and the form stays read-only if either is refused.
void TF_22ONZ::m_EditovatClick() {
  auto* stream = dynamic_cast<base::TExtFixedFileStream*>(list_.GetFileStream());
  // A stream that is already in edit mode is used as it is. BeginEdit is called only if it is not.
  if (!stream || !stream->IsInEditMode()) {
    if (!list_.BeginEdit()) {
      (void)core::InformOk("Info", "S daty se již pracuje nebo jiná chyba");
      return;
    }
  }
  params::TParam* company = params::CompanyParamsOrNull();
  // The argument true asks for the record with a lock, which ReleaseEditing or Save gives back
  // with Unlock. If the lock is refused, the edit mode of the list is ended again.
  if (!company || company->ReadRecord(true) != base::TReadLockResult::Read) {
    (void)list_.EndEdit();
    return;
  }
  editing_ = true;
  // Has to be cleared before the controls are enabled, since UpdateCorrectionDateState reads it to
  // decide about the correction date.
  read_only_ = false;
  m_Editovat->setEnabled(false);
  SetControlsEnabled(true);
}

// Gives back what m_EditovatClick took. The flag makes a second call harmless, which the close
// handler and the destructor count on.
void TF_22ONZ::ReleaseEditing() {
  if (!editing_) return;
  if (params::TParam* company = params::CompanyParamsOrNull()) company->Unlock();
  (void)list_.EndEdit();
  editing_ = false;
}

// Assigns to each control the check that runs when the focus leaves it. Controls not named here,
// such as the dates of the insurance periods, are left without a check.
void TF_22ONZ::InstallExitChecks() {
  for (const char* name : {"de_DatumOpravy", "de_Vstup", "de_Vystup", "de_Narozen", "de_DuchodOd",
                           "de_DatumVyhotoveni"})
    exit_checks_[Control(name)] = ExitCheck::Date;
  for (const char* name :
       {"se_Prijmeni", "se_Krestni", "se_AdresaCislo", "se_RodnePrijmeni", "se_AdresaObec", "se_AdresaPosta",
        "se_AdresaPSC", "se_MistoNar", "se_KontAdresaCislo", "se_KontAdresaObec", "se_KontAdresaPosta",
        "se_KontAdresaPSC", "se_Zam_Nazev", "se_Zam_VarSymb", "cb_CisloOkresuCSSZ", "cb_AdresaStat",
        "cb_StObcanstvi", "cb_KontAdresaStat", "cb_DruhCinnostiProCssz"})
    exit_checks_[Control(name)] = ExitCheck::Blank;
  exit_checks_[Control("se_Zam_ZmenVS")] = ExitCheck::Digits;
  for (const auto& [control, check] : exit_checks_) control->installEventFilter(this);
}

// The three exit methods return true when the control may be left. In a read-only form they always
// do, without checking anything.
bool TF_22ONZ::EmptyPrvekExit(QWidget* control) { return read_only_ || !IsBlankItem(control); }

bool TF_22ONZ::DatumExit(QWidget* control) {
  auto* edit = dynamic_cast<ui::TDFDDateEdit*>(control);
  return read_only_ || edit == nullptr || CheckDateItem(edit);
}

bool TF_22ONZ::ValidNumExit(QWidget* control) { return read_only_ || CheckVariableSymbolChars(control); }

// An empty text is refused only for the employer's symbol. The new symbol may stay empty here;
// whether it is needed is decided in IsBlankItem.
bool TF_22ONZ::CheckVariableSymbolChars(QWidget* control) {
  const bool blank_refused = control->objectName() == QLatin1String("se_Zam_VarSymb");
  if (core::ValidateAllowedChars(Text(control), blank_refused, false, Label(control), core::EditorCheckResult()))
    return true;
  FocusAndReveal(control);
  return false;
}

bool TF_22ONZ::eventFilter(QObject* watched, QEvent* event) {
  // in_exit_check_ keeps out the focus changes that a running check causes itself with its message
  // box and by setting the focus back.
  if (event->type() == QEvent::FocusOut && !read_only_ && !in_exit_check_) {
    // A message box or a drop-down list taking the focus is no leaving.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    const auto check = exit_checks_.find(watched);
    if (check != exit_checks_.end() && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
      // The check runs once the control has finished losing the focus, so
      // that the focus it gives back is not undone by the leaving itself.
      QPointer<QWidget> control(static_cast<QWidget*>(watched));
      const ExitCheck kind = check->second;
      QTimer::singleShot(0, this, [this, control, kind] {
        // Everything is tested again, because the state may have changed between the event and the
        // timer. If two checks were queued, the second gives way while the first still shows its
        // message.
        if (control.isNull() || read_only_ || in_exit_check_) return;
        in_exit_check_ = true;
        switch (kind) {
          case ExitCheck::Blank:
            (void)EmptyPrvekExit(control);
            break;
          case ExitCheck::Date:
            (void)DatumExit(control);
            break;
          case ExitCheck::Digits:
            (void)ValidNumExit(control);
            break;
        }
        in_exit_check_ = false;
      });
    }
  }
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const QString t = key->text();
    if (t.size() == 1 && t[0] != QChar('\b')) {
      char32_t c = t[0].unicode();
      core::RejectKeyNotInClass(c, false);
      if (c == 0) return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// Returns null for an unknown name. The callers that pass the result straight on depend on the
// names in the tables.
QWidget* TF_22ONZ::Control(const char* name) const {
  auto it = controls_.find(name);
  return it == controls_.end() ? nullptr : it->second;
}
// Null if the control does not exist or is not of this type, just as in Combo below.
ui::TDFDDateEdit* TF_22ONZ::Date(const char* name) const { return dynamic_cast<ui::TDFDDateEdit*>(Control(name)); }
ui::TDFDCmbBxEdit* TF_22ONZ::Combo(const char* name) const { return dynamic_cast<ui::TDFDCmbBxEdit*>(Control(name)); }
std::string TF_22ONZ::Label(QWidget* control) const { return control->toolTip().toStdString(); }

void TF_22ONZ::ScrollToPosition(int p) {
  QScrollBar* bar = viewport_->verticalScrollBar();
  // Maps the steps to the full scroll range: with a maximum of 1000, position 10 gives 500 and
  // position 20 the end. It multiplies before dividing, so that whole numbers do not lose the
  // fraction early.
  bar->setValue(bar->maximum() * std::clamp(p, 0, 20) / 20);
}

// Brings the user to a refused control and sets ScrollBar1 to match the new place.
void TF_22ONZ::FocusAndReveal(QWidget* control) {
  control->setFocus();
  viewport_->ensureWidgetVisible(control);
  // The part of the panel that does not fit the window, at least 1 so that the division below
  // cannot be by zero.
  const int range = std::max(1, panel_->height() - viewport_->viewport()->height());
  // A control at y = 410 with 1000 hidden pixels gives 400 * 20 / 1000 = 8. The limits keep
  // controls at either end within the steps.
  const int p = std::min(20, std::max(0, (control->y() - 10) * 20 / range));
  // Without the blocker the new value would call ScrollToPosition, which scrolls to a rounded
  // place and could push the control out of view again.
  const QSignalBlocker block(scroll_);
  scroll_->setValue(p);
}

// Always returns false, so that a check can show its message and refuse in a single return
// statement.
bool TF_22ONZ::Fail(QWidget* control, const std::string& text) {
  FocusAndReveal(control);
  (void)core::InformOk("Chyba", text);
  return false;
}

// Returns true when the control has to be refused, which is the reverse of CheckDateItem. Callers
// stop on true here and on false there.
bool TF_22ONZ::IsBlankItem(QWidget* control) {
  const std::string name = control->objectName().toStdString();
  const std::string label = Label(control);
  const bool new_symbol = name == "se_Zam_ZmenVS";
  // Wrong characters in a symbol count as a refusal like a blank, and CheckVariableSymbolChars has
  // then already reported them and moved the focus.
  if ((name == "se_Zam_VarSymb" || new_symbol) && !CheckVariableSymbolChars(control)) return true;
  if (kind_ != 1 && EntryOnly(name)) return false;
  // The new symbol is asked for only with kind 6, the transfer.
  if (new_symbol && kind_ != 6) return false;
  std::string text = Text(control);
  // These lists can hold dashes for no choice, so the dashes become a blank before the test.
  // Otherwise a text such as "--" would pass as filled in.
  if (name == "cb_AdresaStat" || name == "cb_StObcanstvi" || name == "cb_CisloOkresuCSSZ") {
    std::string blank;
    core::DashesToBlank(text, blank);
    text = blank;
  }
  // The new symbol is tested silently, because a question follows instead of an error message.
  if (!core::ReportIfBlank(text, label, new_symbol ? core::SilentCheckResult() : core::EditorCheckResult()))
    return false;
  // The answer 6 means yes, the user wants to fill it in now. Any other answer lets the symbol
  // stay empty and the check passes.
  if (new_symbol &&
      core::InformYesNo("Nový VS (převod)",
                        "Údaj \"Nový VS (převod)\" není vyplněn. Ale je možné jej vyplnit až při vytváření "
                        "sestavy-formuláře-xml\rChcete jej vyplnit raději už nyní?",
                        true) != 6)
    return false;
  FocusAndReveal(control);
  return true;
}

// Returns true when the date may stay. Whether an empty date is allowed depends on the field and
// the kind; a field not named below, such as the date of issue, must be filled in.
bool TF_22ONZ::CheckDateItem(ui::TDFDDateEdit* edit) {
  const std::string name = edit->objectName().toStdString();
  const std::string label = Label(edit);
  std::string text = edit->text().toStdString();
  bool allow_empty = false;
  if (name == "de_DatumOpravy") {
    // With the other kinds the rule is turned round: the correction date must be empty, and a date
    // in it is an error.
    if (!IsOneOf(kind_, {3, 5, 6, 9, 10})) {
      if (!IsEmptyDateText(text)) {
        core::ReportCheckError(label, "", ": nemá být vyplněno!", core::EditorCheckResult());
        return false;
      }
      allow_empty = true;
    }
  } else if (name == "de_DuchodOd") {
    allow_empty = true;
  } else if (name == "de_Vstup") {
    // The start date may be missing unless the notice is an entry, kind 1. In the same way the end
    // date below may be missing unless the kind is 2.
    allow_empty = kind_ != 1;
  } else if (name == "de_Vystup") {
    allow_empty = kind_ != 2;
  }
  if (allow_empty && IsEmptyDateText(text)) return true;
  if (core::ValidateDateText(text, allow_empty, label, core::EditorCheckResult())) {
    // The check takes the text as a variable it may rewrite, so the result goes back into the
    // edit. The all-zero date is left out and the edit keeps what it showed.
    if (text != "00.00.0000") edit->setText(QString::fromStdString(text));
    return true;
  }
  FocusAndReveal(edit);
  return false;
}

// Runs the checks in a fixed order and stops at the first refusal, so the user gets one message at
// a time with the focus on the control concerned. The comparisons between fields come last, once
// each date has passed its own check.
bool TF_22ONZ::KontrolyPredPripUlozenim() {
  if (read_only_) return true;
  auto blank = [this](const char* n) { return IsBlankItem(Control(n)); };
  auto date = [this](const char* n) { return CheckDateItem(Date(n)); };
  if (!date("de_DatumOpravy")) return false;
  if (blank("cb_CisloOkresuCSSZ")) return false;
  for (int pass = 0; pass < 2; ++pass)
    if (!date("de_Vstup") || !date("de_Vystup")) return false;
  if (blank("se_Prijmeni") || blank("se_Krestni") || !date("de_Narozen")) return false;
  if (blank("se_AdresaCislo") || blank("se_RodnePrijmeni") || blank("se_AdresaObec")) return false;
  // The post office is asked for only if cb_StObcanstvi holds CZ, and even then IsBlankItem lets
  // it stay empty unless the kind is 1.
  if (Combo("cb_StObcanstvi")->SelectedCode() == "CZ" && blank("se_AdresaPosta")) return false;
  for (const char* n : {"se_AdresaPSC", "se_MistoNar", "cb_AdresaStat", "cb_StObcanstvi", "se_Zam_Nazev",
                        "se_Zam_VarSymb", "se_Zam_ZmenVS", "cb_DruhCinnostiProCssz"})
    if (blank(n)) return false;
  // The length is counted in characters, not bytes. A code of two characters is refused while the
  // company's year is 2025 or earlier; if no company parameters are loaded, this check is left
  // out.
  if (auto* activity = Combo("cb_DruhCinnostiProCssz"); core::utf8_length(activity->SelectedCode()) >= 2) {
    params::TParam* company = params::CompanyParamsOrNull();
    if (company && company->GetYear() <= 2025) {
      core::ReportCheckError(Label(activity), "",
                             ": Dvoumístný druh činnosti pro ČSSZ lze používat až od zpracování mezd roku 2026",
                             core::EditorCheckResult());
      FocusAndReveal(activity);
      return false;
    }
  }
  if (!date("de_DuchodOd") || !date("de_DatumVyhotoveni")) return false;
  return IsValidOthers();
}

// Checks the fields against each other: the Czech address of a foreigner, the order of the dates,
// and the pension with its date. It reads the controls, so it also sees values not yet saved.
bool TF_22ONZ::IsValidOthers() {
  const std::string state = Combo("cb_AdresaStat")->SelectedCode();
  // For these five states the Czech address may stay empty. With any other code each of its five
  // parts must hold more than spaces, and the first empty one is reported.
  if (state != "CZ" && state != "DE" && state != "PL" && state != "SK" && state != "AT") {
    const std::string head = "Cizinec, který není přeshraniční musí mít vyplněnou CELOU adresu pobytu v ČR - tedy i ";
    for (auto [name, part] : {std::pair{"se_CR_AdresaUlice", "Ulici."}, std::pair{"se_CR_AdresaCislo", "Číslo domu."},
                              std::pair{"se_CR_AdresaObec", "Obec."}, std::pair{"se_CR_AdresaPSC", "PSČ."},
                              std::pair{"se_CR_AdresaPosta", "Pošta."}})
      if (core::TrimSpaces(Text(Control(name))).empty()) return Fail(Control(name), head + part);
  }
  const core::TYPDATUM issued = Date("de_DatumVyhotoveni")->AsDate();
  const core::TYPDATUM entry = Date("de_Vstup")->AsDate();
  const core::TYPDATUM exit = Date("de_Vystup")->AsDate();
  // The same day passes: issued and started on 02.03.2026 is accepted, issued on 01.03.2026 is
  // not. A missing start date never refuses, as an empty date is lower than every other.
  if (Earlier(issued, entry))
    return Fail(Control("de_DatumVyhotoveni"),
                "Datum vyhotovení nesmí být nižší nežli Datum nástupu.\rMůžete oficiálně zaslat nejdříve v den "
                "nástupu, jinak obdržíte z ČSSZ chybu.");
  if (Earlier(issued, exit))
    return Fail(Control("de_DatumVyhotoveni"),
                "Datum vyhotovení nesmí být nižší nežli Datum výstupu.\rMůžete oficiálně zaslat nejdříve v den "
                "výstupu, jinak obdržíte z ČSSZ chybu.");
  // The test for an empty end date is needed, because an empty date would count as earlier than
  // any start and refuse each notice without an end.
  if (!IsEmpty(exit) && Earlier(exit, entry))
    return Fail(Control("de_Vystup"), "Datum výstupu nesmí být nižší nežli Datum nástupu.");
  const std::string pension = Combo("cb_DruhDuchodu")->SelectedCode();
  const core::TYPDATUM since = Date("de_DuchodOd")->AsDate();
  // Three ways to say that no pension is drawn. Type and date must come together: a date without a
  // type is refused here, and a type without a date in the other branch.
  if (pension == "0" || pension == "-" || pension.empty()) {
    if (!IsEmpty(since))
      return Fail(Control("cb_DruhDuchodu"),
                  "Je-li uvedeno Datum, odkdy je pobírán důchod, tak musí být zadán i Druh důchodu.");
  } else {
    if (IsEmpty(since))
      return Fail(Control("de_DuchodOd"), "Je-li uveden Druh důchodu, tak musí být zadáno i Datum, odkdy je pobírán.");
    if (Earlier(issued, since))
      return Fail(Control("de_DatumVyhotoveni"),
                  "Datum vyhotovení nesmí být nižší než Datum odkdy je pobírán důchod.\rMůžete oficiálně zaslat "
                  "nejdříve v den odkdy je důchod pobírán, jinak obdržíte z ČSSZ chybu.");
  }
  return true;
}

// Checks, writes and only then takes over the values in memory. It returns true when everything
// needed was written. With unlock the company record and the list's edit mode are given back too;
// otherwise editing goes on.
bool TF_22ONZ::Save(bool unlock) {
  // Only what "Editovat" took for writing can be saved.
  if (read_only_ || !KontrolyPredPripUlozenim()) return false;
  // The controls go into copies: what could not be written stays in the
  // form, and the list keeps what the file holds.
  payrolldata::Type_SocPO_obj notice(notice_.Record());
  payrolldata::Type_ParSocPO_obj header;
  // The copy starts from the current header, so items without a control on the form keep their
  // values.
  if (list_.Parameters()) header.CopyRecordFrom(list_.Parameters()->Record());
  try {
    // Throws if a value does not fit its item. The first handler knows the control and can put the
    // focus on it, so it has to stand before the general one.
    ui::StoreDfdEditsInTwoRecords(this, kSocPOOldDfd, notice, header);
  } catch (const ui::TFieldValueError& e) {
    (void)core::InformOk("Chyba", e.what());
    ui::FocusRefusedControl(e);
    return false;
  } catch (const std::exception&) {
    (void)core::InformOk("Chyba", "Některý údaj formuláře nelze uložit.");
    return false;
  }
  // The yes box alone decides, as its partner is always the opposite. These boxes have no bound
  // item, so the call above did not store them.
  for (auto [yes, key] : {std::pair{"cbox_ZamestMalyRozsahANO", "SP057"}, std::pair{"cbox_OooNaleziANO", "SP067"},
                          std::pair{"cbox_OooVyplacenoPlneANO", "SP072"}})
    (void)notice.SetItemByKey(key, static_cast<QCheckBox*>(Control(yes))->isChecked() ? "1" : "0");
  std::string text;
  double value = 0;
  // Undoes the "-" the constructor put in for display, so that the file gets a blank for a missing
  // pension or carrier.
  for (const char* key : {"SP040", "SP058"}) {
    (void)notice.GetItemByKey(key, text, value);
    if (core::TrimSpaces(text) == "-") (void)notice.SetItemByKey(key, " ");
  }
  for (const ControlDef& d : kTailControls)
    if (d.kind == Kind::File) (void)notice.SetItemByKey(d.key, Text(Control(d.name)));
  // The same condition as in SetControlsEnabled: the kind is written only where the user could
  // choose it. In the other lists the record keeps the kind it had.
  if (list_kind_ == 7 || list_kind_ == 8) notice.Record().set(payrolldata::socpoold::DRUH_PRIHLASKY, kind_);

  bool written = false;
  try {
    auto* stream = dynamic_cast<payrolldata::TSocPOStream*>(list_.GetFileStream());
    // A stream of another type, or none, counts as not written, just like an exception.
    written = stream && stream->WriteOldMemoryRecord(notice.Record());
  } catch (const std::exception&) {
    written = false;
  }
  // Up to here only the copies have changed, so notice_ still matches the file and the user can
  // try again.
  if (!written) {
    (void)core::InformOk("Chyba", "Oznámení se nepodařilo uložit. Změny zůstávají ve formuláři.");
    return false;
  }
  // Only now does the caller's notice take the new values.
  notice_.CopyOldRecordFrom(notice.Record());

  params::TParam* company = params::CompanyParamsOrNull();
  if (header_changed_ && list_.Parameters()) {
    const int office = Combo("cb_CisloOkresuCSSZ")->SelectedNumber();
    // The name of the office follows from the chosen number, so both stay in step. An unknown
    // number gives an empty name.
    header.SetOfficeName(params::SocialSecurityOfficeNameByNumber(office).value_or(""));
    // WriteFileHeader takes no record, so the list's own header must hold the new values before
    // the call.
    list_.Parameters()->CopyRecordFrom(header.Record());
    bool header_written = false;
    try {
      list_.WriteFileHeader();
      // The employer's data are kept in the company parameters as well, so both places are
      // written. The flag unlock is passed on to that write; without loaded parameters the file
      // header alone is enough.
      header_written = !company || company->StoreBlockAndWrite(header.Record().Bytes(), unlock);
    } catch (const std::exception&) {
      header_written = false;
    }
    if (!header_written) {
      (void)core::InformOk("Chyba", "Oznámení je uloženo, údaje zaměstnavatele se však nepodařilo uložit.");
      // The notice is already stored at this point, but changed_ and header_changed_ stay set, so
      // the next save tries the header again.
      return false;
    }
    header_changed_ = false;
  } else if (unlock && company) {
    // Without a header to write, nothing above has released the company record, so it is done
    // here.
    company->Unlock();
  }
  if (const base::TParamSpust_obj* start = base::StartParamsOrNull())
    list_.NoteFileChanged(start->GetPrhFilePath(list_kind_));
  if (unlock) {
    (void)list_.EndEdit();
    // Cleared with the release, so that ReleaseEditing does not give back the same things a second
    // time.
    editing_ = false;
  }
  changed_ = false;
  m_Ulozit->setEnabled(false);
  return true;
}

// Asks about unsaved changes. The answer 2 is cancel and keeps the form open, 6 is yes and saves,
// and anything else drops the changes.
void TF_22ONZ::closeEvent(QCloseEvent* event) {
  if (changed_) {
    const int answer = core::InformYesNoCancel("Dotaz", "Chcete uložit provedené změny?", true);
    if (answer == 2) {
      event->ignore();
      return;
    }
    if (answer == 6) {
      // A refused or failed save keeps the form open, so that nothing typed is lost.
      if (!Save(true)) {
        event->ignore();
        return;
      }
    }
  }
  ReleaseEditing();
  event->accept();
}

void TF_22ONZ::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  core::RaiseNotesWindow(this);
}

// Runs the form as a modal dialog and returns when it is closed. The result is the address of the
// notice passed in, whether or not it was saved.
payrolldata::Type_SocPO_obj* ShowRegistrationNoticeEditor(payrolldata::TExtObjectListSocPO& list, int list_kind,
                                                          payrolldata::Type_SocPO_obj& notice) {
  TF_22ONZ form(nullptr, notice, list, list_kind);
  form.exec();
  return &notice;
}

}  // namespace pel::filings
