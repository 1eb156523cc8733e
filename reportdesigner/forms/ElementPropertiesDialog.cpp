/*
 * Builds a four-page dialog for one report element, leaving its controls as public members that
 * the caller fills before the dialog runs and reads afterwards. The font page works through
 * private state: its controls feed FontChanged, which rebuilds the edited font and derives from it
 * the font of the sample. While code rather than the user writes those controls, filling_ keeps
 * FontChanged from acting on half-written values. A caller gives the sources and the page set
 * first, then fills the controls, runs the dialog and takes the results when it is accepted.
 * Accepting passes through a check of the print condition, which can hold the dialog open.
 */
#include "reportdesigner/forms/ElementPropertiesDialog.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/dialogs/dialog_host.h"
#include "reportdesigner/design/DesignerSettings.h"
#include "reportdesigner/forms/ExpressionEditor.h"
#include "reportdesigner/forms/FunctionDialog.h"
#include "reportengine/barcode/Barcode.h"
#include "reportengine/definition/PageSettings.h"
#include "reportengine/definition/SestavaTyp.h"
#include "reportengine/expression/SestCalc.h"

namespace pel::reportdesigner::forms {

namespace re = pel::reportengine;

namespace {

// Captions contain Czech letters outside ASCII, so their bytes are decoded explicitly as UTF-8;
// the literals must therefore reach the program in that encoding.
QString U(const char* s) { return QString::fromUtf8(s); }

QLineEdit* Edit(QWidget* parent, const char* name) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  return e;
}
QCheckBox* Check(QWidget* parent, const char* name, const char* caption) {
  auto* c = new QCheckBox(U(caption), parent);
  c->setObjectName(name);
  return c;
}
QComboBox* Combo(QWidget* parent, const char* name) {
  auto* c = new QComboBox(parent);
  c->setObjectName(name);
  return c;
}
QToolButton* Toggle(QWidget* parent, const char* name, const char* caption, const char* tip) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setText(U(caption));
  b->setToolTip(U(tip));
  b->setCheckable(true);
  return b;
}
// The layout installs itself on the widget through its constructor argument, which is why its
// pointer is not kept. AddTo depends on that layout being there.
QWidget* Panel(QWidget* parent, const char* name) {
  auto* p = new QWidget(parent);
  p->setObjectName(name);
  new QVBoxLayout(p);
  return p;
}
// Works for widgets that already have a layout, such as those made by Panel; layout() returns null
// otherwise.
void AddTo(QWidget* panel, QWidget* w) { panel->layout()->addWidget(w); }

// Label and control in one row of a grid.
void Row(QGridLayout* grid, int row, const char* caption, QWidget* w, int column = 0) {
  // The label gets no parent here; the grid gives it one, since the callers pass a grid already
  // installed on a widget. A call fills two columns, so a second pair in the same row passes
  // column 2: "Levý:" takes columns 0 and 1, "Horní:" columns 2 and 3.
  auto* l = new QLabel(U(caption));
  l->setBuddy(w);
  grid->addWidget(l, row, column);
  grid->addWidget(w, row, column + 1);
}

QStringList ToList(const std::vector<std::string>& v) {
  QStringList l;
  for (const std::string& s : v) l << QString::fromStdString(s);
  return l;
}

}  // namespace

// The position in this list is the palette index: FontChanged passes it to PaletteColour and
// ShowFont selects by the result of ColourToIndex. Reordering or inserting a name would therefore
// give elements a different colour from the one the user picked. The list is built on the first
// call and shared afterwards.
const QStringList& StandardColourNames() {
  static const QStringList names = {
      U("černá"),  U("kaštanová"),   U("zelená"), U("olivová"), U("ultramarínová"), U("purpurová"),
      U("šedozelená"), U("šedá"),    U("stříbrná"), U("červená"), U("žlutozelená"), U("žlutá"),
      U("modrá"),  U("růžová"),      U("akvamarínová"), U("bílá")};
  return names;
}

// As with the colours, the position carries the meaning: CharsetToIndex and IndexToCharset
// translate between it and the stored character set, so the order here must agree with theirs.
const QStringList& ScriptNames() {
  static const QStringList names = {U("západní"),        U("řecký"),   U("turecký"), U("pobaltský"),
                                    U("středoevropský"), U("cyrilice"), U("symboly"), U("default")};
  return names;
}

// Widgets are created page by page, and the order of the addTab calls must match the page
// constants, because tabs are addressed by index everywhere else. Signals are connected after the
// lists are filled, so the handlers do not run while controls they read are still null. Qt's
// parent ownership deletes the widgets with the dialog.
TDlgKonfPrvku::TDlgKonfPrvku(QWidget* parent) : QDialog(parent) {
  setObjectName("DlgKonfPrvku");
  setWindowTitle(U("Nastavení vlastností prvku"));
  auto* top = new QVBoxLayout(this);
  PageControl = new QTabWidget(this);
  PageControl->setObjectName("PageControl");
  top->addWidget(PageControl);

  // ---- Základní vlastnosti ----
  auto* basic = new QWidget;
  basic->setObjectName("TabZakladni");
  auto* bl = new QVBoxLayout(basic);
  auto* kind_box = new QGroupBox(U("Typ prvku:"), basic);
  auto* kl = new QHBoxLayout(kind_box);
  EditTyp = Edit(kind_box, "EditTyp");
  EditTyp->setReadOnly(true);
  EditTyp->setStyleSheet("background-color: lightgray;");
  kl->addWidget(EditTyp);
  CbIndex = Combo(kind_box, "CbIndex");
  EditText = Edit(kind_box, "EditText");
  kl->addWidget(CbIndex);
  kl->addWidget(EditText);
  // The edit shares its row with the drop-down, and UseTextEdit swaps the two; the dialog starts
  // with the drop-down.
  EditText->hide();
  bl->addWidget(kind_box);

  auto* props = new QGroupBox(U("Základní vlastnosti prvku:"), basic);
  auto* pg = new QGridLayout(props);
  EditLevy = Edit(props, "EditLevy");
  EditHorni = Edit(props, "EditHorni");
  EditSirka = Edit(props, "EditSirka");
  EditVyska = Edit(props, "EditVyska");
  CBZarovnani = Combo(props, "CBZarovnani");
  CBZarovnani->addItems({U("Vlevo"), U("Vpravo"), U("Uprostřed")});
  EditRozteci = Edit(props, "EditRozteci");
  EditSklon = Edit(props, "EditSklon");
  Row(pg, 0, "Levý:", EditLevy);
  Row(pg, 0, "Horní:", EditHorni, 2);
  Row(pg, 1, "Šířka:", EditSirka);
  Row(pg, 1, "Výška:", EditVyska, 2);
  Row(pg, 2, "Zarovnání:", CBZarovnani);
  Row(pg, 2, "Rozteč znaků:", EditRozteci, 2);
  Row(pg, 3, "Sklon textu:", EditSklon);
  bl->addWidget(props);

  auto* middle = new QHBoxLayout;
  RGSledovat = new QGroupBox(U("Sledovat podle:"), basic);
  RGSledovat->setObjectName("RGSledovat");
  auto* sl = new QVBoxLayout(RGSledovat);
  RBPoradi = new QRadioButton(U("Pořadového čísla"), RGSledovat);
  RBPoradi->setObjectName("RBPoradi");
  RBNazev = new QRadioButton(U("Názvu položky"), RGSledovat);
  RBNazev->setObjectName("RBNazev");
  // Radio buttons with the same parent exclude each other, so checking one here means there is a
  // choice from the start.
  RBPoradi->setChecked(true);
  sl->addWidget(RBPoradi);
  sl->addWidget(RBNazev);
  middle->addWidget(RGSledovat);

  auto* frame_box = new QGroupBox(U("Rámování:"), basic);
  auto* fl = new QHBoxLayout(frame_box);
  SBRamL = Toggle(frame_box, "SBRamL", "L", "Levá čára");
  SBRamH = Toggle(frame_box, "SBRamH", "H", "Horní čára");
  SBRamP = Toggle(frame_box, "SBRamP", "P", "Pravá čára");
  SBRamD = Toggle(frame_box, "SBRamD", "D", "Dolní čára");
  for (QToolButton* b : {SBRamL, SBRamH, SBRamP, SBRamD}) fl->addWidget(b);
  middle->addWidget(frame_box);
  bl->addLayout(middle);

  // The five panels share one place; at most one is visible.
  auto* further = new QGroupBox(U("Další vlastnosti:"), basic);
  auto* stack_host = new QGridLayout(further);
  PanelText = Panel(further, "PanelText");
  CBViceRadku = Check(PanelText, "CBViceRadku", "Víceřádkový text");
  CBPromVyska = Check(PanelText, "CBPromVyska", "Proměnná výška");
  CBBlok = Check(PanelText, "CBBlok", "Zarovnat do bloku");
  for (QWidget* w : {static_cast<QWidget*>(CBViceRadku), static_cast<QWidget*>(CBPromVyska),
                     static_cast<QWidget*>(CBBlok)})
    AddTo(PanelText, w);
  PanelMemo = Panel(further, "PanelMemo");
  CBMemoBlok = Check(PanelMemo, "CBMemoBlok", "Zarovnat do bloku");
  CBMemoPromVyska = Check(PanelMemo, "CBMemoPromVyska", "Proměnná výška");
  CBMemoRtf = Check(PanelMemo, "CBMemoRtf", "RTF formát textu");
  for (QWidget* w : {static_cast<QWidget*>(CBMemoBlok), static_cast<QWidget*>(CBMemoPromVyska),
                     static_cast<QWidget*>(CBMemoRtf)})
    AddTo(PanelMemo, w);
  PanelGraf = Panel(further, "PanelGraf");
  CBGrafOkno = Check(PanelGraf, "CBGrafOkno", "Velikost podle okna");
  CBGrafPomer = Check(PanelGraf, "CBGrafPomer", "Zachovat poměr stran");
  AddTo(PanelGraf, CBGrafOkno);
  AddTo(PanelGraf, CBGrafPomer);
  PanelFunkce = Panel(further, "PanelFunkce");
  CBFnViceRadku = Check(PanelFunkce, "CBFnViceRadku", "Víceřádkový text");
  CBFnPromVyska = Check(PanelFunkce, "CBFnPromVyska", "Proměnná výška");
  CBFnBlok = Check(PanelFunkce, "CBFnBlok", "Zarovnat do bloku");
  // An explicitly hidden child stays hidden when its panel is shown, so ShowPropertyPanel does not
  // bring this box back.
  CBFnBlok->hide();
  BtnFunkce = new QPushButton(U("Funkce ..."), PanelFunkce);
  BtnFunkce->setObjectName("BtnFunkce");
  // The list mixes check boxes with a push button, and a braced list in a range loop needs one
  // element type, hence the casts to the common base.
  for (QWidget* w : {static_cast<QWidget*>(CBFnViceRadku), static_cast<QWidget*>(CBFnPromVyska),
                     static_cast<QWidget*>(CBFnBlok), static_cast<QWidget*>(BtnFunkce)})
    AddTo(PanelFunkce, w);
  // No control is put into this panel here. Its number still matters, because FieldChosen leaves
  // the panels alone while it is the shown one.
  PanelProm = Panel(further, "PanelProm");
  for (QWidget* p : {PanelText, PanelMemo, PanelGraf, PanelFunkce, PanelProm}) {
    stack_host->addWidget(p, 0, 0);
    p->hide();
  }
  bl->addWidget(further);
  PageControl->addTab(basic, U("Základní vlastnosti"));

  // ---- Písmo prvku ----
  auto* fontp = new QWidget;
  fontp->setObjectName("TabPismo");
  auto* fg = new QGridLayout(fontp);
  CBFont = Combo(fontp, "CBFont");
  {
    std::vector<std::string> fonts;
    re::FillFontList(fonts);
    // The strings are compared byte by byte, so capitals sort before small letters: "Zapf" would
    // come before "arial". Reordering is harmless to the selection, since ShowFont finds a font by
    // its name and not by its position.
    if (design::TheDesignerSettings().PismaAbec) std::sort(fonts.begin(), fonts.end());
    CBFont->addItems(ToList(fonts));
  }
  CBVelikost = Combo(fontp, "CBVelikost");
  // Sizes outside the list can be typed in, so FontChanged parses the text instead of using the
  // list position.
  CBVelikost->setEditable(true);
  {
    std::vector<std::string> sizes;
    re::FillFontSizes(sizes);
    CBVelikost->addItems(ToList(sizes));
  }
  CBBarva = Combo(fontp, "CBBarva");
  CBBarva->addItems(StandardColourNames());
  CBSkript = Combo(fontp, "CBSkript");
  CBSkript->addItems(ScriptNames());
  CBSkript->setEnabled(true);
  Row(fg, 0, "Typ písma:", CBFont);
  Row(fg, 1, "Velikost:", CBVelikost);
  Row(fg, 2, "Barva:", CBBarva);
  Row(fg, 3, "Skript:", CBSkript);
  auto* styles = new QVBoxLayout;
  CBTucne = Check(fontp, "CBTucne", "Tučné");
  CBKurziva = Check(fontp, "CBKurziva", "Kurzíva");
  CBPodtrzeni = Check(fontp, "CBPodtrzeni", "Podtržení");
  CBPreskrtnuti = Check(fontp, "CBPreskrtnuti", "Přeškrtnutí");
  for (QCheckBox* c : {CBTucne, CBKurziva, CBPodtrzeni, CBPreskrtnuti}) styles->addWidget(c);
  fg->addLayout(styles, 0, 2, 4, 1);
  auto* sample_box = new QGroupBox(U("Ukázka:"), fontp);
  auto* sbl = new QVBoxLayout(sample_box);
  LabelUkazka = new QLabel(U("ÁBČĎábčď"), sample_box);
  LabelUkazka->setObjectName("LabelUkazka");
  LabelUkazka->setAlignment(Qt::AlignCenter);
  sbl->addWidget(LabelUkazka);
  fg->addWidget(sample_box, 4, 0, 1, 3);
  PageControl->addTab(fontp, U("Písmo prvku"));

  // ---- Čárový kód ----
  auto* bar = new QWidget;
  bar->setObjectName("TabCarKod");
  auto* bg = new QGridLayout(bar);
  EditBcLevy = Edit(bar, "EditBcLevy");
  EditBcHorni = Edit(bar, "EditBcHorni");
  EditBcSirka = Edit(bar, "EditBcSirka");
  EditBcVyska = Edit(bar, "EditBcVyska");
  Row(bg, 0, "Levý:", EditBcLevy);
  Row(bg, 0, "Horní:", EditBcHorni, 2);
  Row(bg, 1, "Šířka:", EditBcSirka);
  Row(bg, 1, "Výška:", EditBcVyska, 2);
  CBTypKodu = Combo(bar, "CBTypKodu");
  {
    std::vector<std::string> kinds;
    re::FillBarcodeKinds(kinds);
    CBTypKodu->addItems(ToList(kinds));
  }
  Row(bg, 2, "Typ kódu:", CBTypKodu);
  CBKontrolniSoucet = Check(bar, "CBKontrolniSoucet", "Vytvářet kontrolní součet");
  bg->addWidget(CBKontrolniSoucet, 2, 2, 1, 2);
  CBZvetseni = Combo(bar, "CBZvetseni");
  {
    std::vector<std::string> widths;
    re::FillBarWidths(widths);
    CBZvetseni->addItems(ToList(widths));
  }
  Row(bg, 3, "Zvětšení:", CBZvetseni);
  auto* content = new QGroupBox(U("Obsah:"), bar);
  auto* cg = new QGridLayout(content);
  EditVyraz = Edit(content, "EditVyraz");
  Row(cg, 0, "Funkční výraz:", EditVyraz);
  CBTiskText = Check(content, "CBTiskText", "Tisknout text");
  CBTiskZnaky = Check(content, "CBTiskZnaky", "Tisknout znaky <>");
  cg->addWidget(CBTiskText, 1, 0, 1, 2);
  cg->addWidget(CBTiskZnaky, 2, 0, 1, 2);
  bg->addWidget(content, 4, 0, 1, 4);
  auto* more = new QGroupBox(U("Další:"), bar);
  auto* mg = new QGridLayout(more);
  EditUhel = Edit(more, "EditUhel");
  Row(mg, 0, "Úhel:", EditUhel);
  bg->addWidget(more, 5, 0, 1, 4);
  PageControl->addTab(bar, U("Čárový kód"));

  // ---- Podmíněný tisk ----
  auto* cond = new QWidget;
  cond->setObjectName("TabPodminka");
  auto* cl = new QVBoxLayout(cond);
  auto* cond_label = new QLabel(U("Tisknout prvek, je-li splněna podmínka:"), cond);
  cl->addWidget(cond_label);
  auto* crow = new QHBoxLayout;
  EditPodminka = Edit(cond, "EditPodminka");
  cond_label->setBuddy(EditPodminka);
  BtnPodminka = new QPushButton(U("f(x)"), cond);
  BtnPodminka->setObjectName("BtnPodminka");
  BtnPodminka->setToolTip(U("Tvorba výrazu pro výpočet funkce"));
  crow->addWidget(EditPodminka);
  crow->addWidget(BtnPodminka);
  cl->addLayout(crow);
  BtnZrusitPodminku = new QPushButton(U("Zrušit podmínku"), cond);
  BtnZrusitPodminku->setObjectName("BtnZrusitPodminku");
  cl->addWidget(BtnZrusitPodminku);
  auto* program = new QGroupBox(U("Programová obsluha:"), cond);
  auto* prl = new QVBoxLayout(program);
  CBProgRizeni = Check(program, "CBProgRizeni", "Povolit programové řízení tisku prvku");
  prl->addWidget(CBProgRizeni);
  prl->addWidget(new QLabel(U("Identifikace prvku při programovém řízení:"), program));
  EditIdentifikace = Edit(program, "EditIdentifikace");
  prl->addWidget(EditIdentifikace);
  cl->addWidget(program);
  cl->addStretch();
  PageControl->addTab(cond, U("Podmíněný tisk"));

  // ---- bottom bar ----
  auto* bottom = new QHBoxLayout;
  LabelJednotka = new QLabel(this);
  LabelJednotka->setObjectName("LabelJednotka");
  bottom->addWidget(LabelJednotka);
  bottom->addStretch();
  BtnOK = new QPushButton(U("OK"), this);
  BtnOK->setObjectName("BtnOK");
  BtnOK->setDefault(true);
  BtnStorno = new QPushButton(U("Storno"), this);
  BtnStorno->setObjectName("BtnStorno");
  bottom->addWidget(BtnOK);
  bottom->addWidget(BtnStorno);
  top->addLayout(bottom);

  connect(BtnOK, &QPushButton::clicked, this, &TDlgKonfPrvku::accept);
  connect(BtnStorno, &QPushButton::clicked, this, &QDialog::reject);
  connect(BtnFunkce, &QPushButton::clicked, this, [this] { EditFunction(); });
  connect(BtnPodminka, &QPushButton::clicked, this, [this] { EditCondition(); });
  connect(BtnZrusitPodminku, &QPushButton::clicked, this, [this] { ClearCondition(); });
  // Qt emits this signal for changes made by code too, including the automatic selection of the
  // first item added to an empty list. For the panel to follow the type at that moment, the
  // definition must have been set before CbIndex is filled, and follow_field_type must be cleared
  // beforehand where no following is wanted.
  connect(CbIndex, &QComboBox::currentIndexChanged, this, [this] { FieldChosen(); });
  connect(PageControl, &QTabWidget::currentChanged, this, [this] { PageChanged(); });
  for (QComboBox* c : {CBFont, CBBarva, CBSkript})
    connect(c, &QComboBox::currentIndexChanged, this, [this] { FontChanged(); });
  // Listens to the text, not the index, so that a typed size updates the sample as well.
  connect(CBVelikost, &QComboBox::currentTextChanged, this, [this] { FontChanged(); });
  for (QCheckBox* c : {CBTucne, CBKurziva, CBPodtrzeni, CBPreskrtnuti})
    connect(c, &QCheckBox::toggled, this, [this] { FontChanged(); });

  // Nothing chosen yet: the edited font stays the default until ShowFont.
  filling_ = true;
  // Filling a drop-down made its first entry current. Without this reset, the first FontChanged
  // would take that entry as the chosen font although nobody picked it.
  CBFont->setCurrentIndex(-1);
  CBBarva->setCurrentIndex(-1);
  // This list gets a real selection, unlike the two above, because PageChanged copies the
  // character set back from it without looking at filling_.
  CBSkript->setCurrentIndex(re::CharsetToIndex(font_.charset));
  filling_ = false;
  PageControl->setCurrentIndex(kBasicPage);
  // The first page is already current, so the line above emits no signal, and the visibility of
  // the unit label has to be set by a direct call.
  PageChanged();
}

// Stores the two pointers without copying what they point to, so both objects must stay alive
// while the dialog uses them. With a null definition FieldChosen does nothing; with a null
// function list EditFunction does nothing and EditCondition works with an empty list.
void TDlgKonfPrvku::SetSources(re::TSestavaTyp* definition, re::TListFunkci* functions, bool by_name,
                               int group_count) {
  definition_ = definition;
  functions_ = functions;
  by_name_ = by_name;
  group_count_ = group_count;
}

// A call sets the state of all four pages, so the page sets do not add up: the last one called
// wins.
void TDlgKonfPrvku::SetPages(bool basic, bool font, bool barcode, bool condition) {
  const bool shown[4] = {basic, font, barcode, condition};
  int first = -1;
  for (int i = 0; i < 4; ++i) {
    // Tabs are hidden, not removed, so the page constants remain valid as indexes whatever set is
    // shown.
    PageControl->setTabVisible(i, shown[i]);
    if (shown[i] && first < 0) first = i;
  }
  // Moves off a page that has just been hidden. For the font page alone, shown is {false, true,
  // false, false} and first becomes 1. PageChanged is then called directly, since the current
  // index may not have changed and no signal would come.
  if (first >= 0 && !shown[PageControl->currentIndex()]) PageControl->setCurrentIndex(first);
  PageChanged();
}

void TDlgKonfPrvku::HideBarCodePage() { SetPages(true, true, false, true); }
void TDlgKonfPrvku::FontPageOnly() { SetPages(false, true, false, false); }
void TDlgKonfPrvku::ConditionPageOnly() { SetPages(false, false, false, true); }
void TDlgKonfPrvku::BarCodeAndConditionPages() { SetPages(false, false, true, true); }

// Tells whether the page belongs to the current page set, not whether it is the one in front;
// accept relies on this difference.
bool TDlgKonfPrvku::PageShown(int page) const { return PageControl->isTabVisible(page); }

// The setters below would each trigger FontChanged, which reads the whole page and would mix new
// values with old ones. They run under filling_, and a single call at the end computes the result.
void TDlgKonfPrvku::ShowFont(const re::TFontSpec& font) {
  filling_ = true;
  // The full copy comes first because FontChanged keeps the name and the colour already in font_
  // when their lists have no selection.
  font_ = font;
  // A font missing from the list gives -1, which leaves the list without a selection; its name
  // survives in font_ unless the user picks another.
  CBFont->setCurrentIndex(CBFont->findText(QString::fromStdString(font.name)));
  CBTucne->setChecked(font.style & re::kStyleBold);
  CBKurziva->setChecked(font.style & re::kStyleItalic);
  CBPodtrzeni->setChecked(font.style & re::kStyleUnderline);
  CBPreskrtnuti->setChecked(font.style & re::kStyleStrike);
  CBVelikost->setEditText(QString::number(font.size));
  const std::uint32_t colour = re::ColourToIndex(font.colour);
  // An index above 15 means the colour is not one of the sixteen, so nothing is selected and the
  // element's own colour is kept until the user chooses one.
  CBBarva->setCurrentIndex(colour <= 15 ? static_cast<int>(colour) : -1);
  CBSkript->setCurrentIndex(re::CharsetToIndex(font.charset));
  filling_ = false;
  FontChanged();
}

// Rebuilds font_ from the controls, maps it to sample_ and shows the sample with the mapped font.
// Where a list has no selection, the name or the colour stays as it was.
void TDlgKonfPrvku::FontChanged() {
  if (filling_) return;
  if (CBFont->currentIndex() >= 0) font_.name = CBFont->currentText().toStdString();
  bool ok = false;
  const int size = CBVelikost->currentText().trimmed().toInt(&ok);
  // Text that is not a whole number counts as 12: "14" gives 14, while "10.5" or an empty edit
  // gives 12.
  font_.size = ok ? size : 12;
  font_.style = (CBTucne->isChecked() ? re::kStyleBold : 0) | (CBKurziva->isChecked() ? re::kStyleItalic : 0) |
                (CBPodtrzeni->isChecked() ? re::kStyleUnderline : 0) |
                (CBPreskrtnuti->isChecked() ? re::kStyleStrike : 0);
  const int colour = CBBarva->currentIndex();
  if (colour >= 0 && colour <= 15) font_.colour = re::PaletteColour(colour);
  font_.charset = static_cast<std::uint8_t>(re::IndexToCharset(CBSkript->currentIndex()));

  sample_ = re::MapRomanFont(font_);
  // The mapping may impose its own size. That size alone is carried back to font_ and to the edit;
  // the other mapped values stay in sample_, so the edited font keeps the name the user chose.
  // Writing the edit emits its change signal, and filling_ stops that from re-entering this
  // method.
  if (sample_.size != font_.size) {
    font_.size = sample_.size;
    filling_ = true;
    CBVelikost->setEditText(QString::number(font_.size));
    filling_ = false;
  }
  // Evaluated on each pass, so that the size becomes editable again once another kind of font is
  // chosen.
  CBVelikost->setEnabled(!re::IsRomanFont(font_.name));

  QFont qf(QString::fromStdString(sample_.name));
  // Qt requires a point size greater than zero.
  qf.setPointSize(std::max(1, sample_.size));
  qf.setBold(sample_.style & re::kStyleBold);
  qf.setItalic(sample_.style & re::kStyleItalic);
  qf.setUnderline(sample_.style & re::kStyleUnderline);
  qf.setStrikeOut(sample_.style & re::kStyleStrike);
  qf.setFixedPitch(sample_.fixed_pitch);
  LabelUkazka->setFont(qf);
  // The colour keeps red in its lowest byte, then green, then blue, while the style sheet wants
  // red first. 0x00FF8000 has red 00, green 80 and blue ff, giving "#0080ff"; the padding to two
  // digits keeps small values in place.
  const std::uint32_t c = sample_.colour;
  LabelUkazka->setStyleSheet(QString("color: #%1%2%3")
                                 .arg(c & 0xFF, 2, 16, QChar('0'))
                                 .arg((c >> 8) & 0xFF, 2, 16, QChar('0'))
                                 .arg((c >> 16) & 0xFF, 2, 16, QChar('0')));
}

void TDlgKonfPrvku::PageChanged() {
  const int page = PageControl->currentIndex();
  // The unit concerns positions and sizes, which are edited on these two pages.
  LabelJednotka->setVisible(page == kBasicPage || page == kBarCodePage);
  // Updates the edited font alone; sample_ takes the character set over at the next FontChanged.
  font_.charset = static_cast<std::uint8_t>(re::IndexToCharset(CBSkript->currentIndex()));
}

void TDlgKonfPrvku::ShowPropertyPanel(int n) {
  // The order must match the panel constants, which count from 1: panel 3 is panels[2], the
  // graphic one. A number outside 1 to 5, such as 0 or 9, is stored as 0 and leaves the place
  // empty.
  QWidget* panels[] = {PanelText, PanelMemo, PanelGraf, PanelFunkce, PanelProm};
  for (QWidget* p : panels) p->hide();
  shown_panel_ = n >= 1 && n <= 5 ? n : 0;
  if (shown_panel_) panels[shown_panel_ - 1]->show();
}

// The position in CbIndex is used directly as the field index, so the list must hold the fields in
// the definition's order. Parameters would be looked up as if they were fields, which is what
// follow_field_type prevents. The function and variable panels are set by the caller and must not
// be replaced here.
void TDlgKonfPrvku::FieldChosen() {
  if (!follow_field_type || shown_panel_ == kFunctionPanel || shown_panel_ == kVariablePanel || !definition_)
    return;
  const int index = CbIndex->currentIndex();
  // A cleared list reports -1; the panel then stays as it is.
  if (index < 0) return;
  switch (definition_->GetFieldDataType(index)) {
    case re::TFieldTypeS::ftsBlob:
    case re::TFieldTypeS::ftsGraphic:
    case re::TFieldTypeS::ftsTypedBinary:
      ShowPropertyPanel(kGraphicPanel);
      break;
    case re::TFieldTypeS::ftsMemo:
    case re::TFieldTypeS::ftsFmtMemo:
      ShowPropertyPanel(kMemoPanel);
      break;
    // Types not named above share the text panel, so a new field type lands here unless it gets
    // its own case.
    default:
      ShowPropertyPanel(kTextPanel);
  }
}

void TDlgKonfPrvku::UseTextEdit(bool text) {
  // Taking the drop-down's preferred width as the minimum keeps the edit from being narrower than
  // the control it replaces.
  EditText->setMinimumWidth(CbIndex->sizeHint().width());
  CbIndex->setVisible(!text);
  CbIndex->setEnabled(!text);
  EditText->setVisible(text);
  if (text) EditText->setFocus();
}

// Here the position in CbIndex is the index into the function list, so both must have the same
// order. The range test has to come before the lookup because the result is dereferenced; with an
// empty list no index passes it.
void TDlgKonfPrvku::EditFunction() {
  const int index = CbIndex->currentIndex();
  if (!functions_ || index < 0 || index >= functions_->Count()) return;
  EditReportFunction(this, definition_, functions_, by_name_, group_count_, *functions_->Functions(index));
}

void TDlgKonfPrvku::EditCondition() {
  TSest_FnEditVyraz editor(this);
  // Stands in when no list was given, since an object is needed in the call below. Being static,
  // it outlives the editor.
  static const re::TListFunkci kNoFunctions;
  editor.Prepare(definition_, functions_ ? *functions_ : kNoFunctions, false,
                 design::TheDesignerSettings().SledPodle);
  editor.SetExpression(EditPodminka->text());
  // The edit is overwritten after confirmation only; cancelling the editor leaves the previous
  // condition untouched.
  if (RunModal(editor) == QDialog::Accepted) EditPodminka->setText(editor.Expression());
}

// An empty edit stands for no condition, and accept then closes without a check.
void TDlgKonfPrvku::ClearCondition() { EditPodminka->clear(); }

void TDlgKonfPrvku::accept() {
  const std::string condition = EditPodminka->text().trimmed().toStdString();
  // Blanks alone count as no condition. The check is also skipped when the condition page is not
  // in the page set, because the user could not correct the text there: a dialog showing just the
  // font page closes directly.
  if (!condition.empty() && PageShown(kConditionPage)) {
    const TExpressionCheck check = CheckExpression(definition_, condition);
    if (check.error != 0) {
      char buf[256];
      // Positions count from 0 in the check and from 1 in the message, so position 4 is reported
      // as 5.
      std::snprintf(buf, sizeof buf, "Chybná podmínka tisku prvku na pozici %d.", check.position + 1);
      platform::show_message("Chyba", buf, 'W');
      // OK can be pressed from another page, so the condition page is brought forward before the
      // edit gets the focus.
      PageControl->setCurrentIndex(kConditionPage);
      EditPodminka->setFocus();
      EditPodminka->setCursorPosition(check.position);
      return;
    }
  }
  QDialog::accept();
}

// The page set is chosen first and the font shown next, so the sample is ready when the dialog
// opens. The caller's font is written on confirmation only and keeps its value on cancel.
// EditedFont returns a reference into the local dialog, so its value is copied out before the
// function returns.
bool ChooseFontInElementDialog(re::TFontSpec& font, QWidget* owner) {
  TDlgKonfPrvku dialog(owner);
  dialog.FontPageOnly();
  dialog.ShowFont(font);
  if (RunModal(dialog) != QDialog::Accepted) return false;
  font = dialog.EditedFont();
  return true;
}

}  // namespace pel::reportdesigner::forms
