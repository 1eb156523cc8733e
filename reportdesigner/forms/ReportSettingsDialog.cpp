/*
 * A Qt dialog with five tabs edits a report's paper, raster, section and group settings. Page
 * values are held in state_ in one stored unit; the controls show them converted to the chosen
 * unit, PaperChanged reads them back and UpdatePreview redraws from them. While code fills the
 * page and group controls it sets updating_, which keeps their signals from writing half-filled
 * values back. Group edits go straight into the report definition and paper format changes are
 * saved at once, whereas page values wait in state_. Confirm checks the margins before the dialog
 * closes as accepted.
 */
#include "reportdesigner/forms/ReportSettingsDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/dialogs/dialog_host.h"
#include "reportdesigner/forms/ExpressionEditor.h"
#include "reportdesigner/forms/FunctionDialog.h"
#include "reportdesigner/forms/PaperFormatDialog.h"
#include "reportengine/definition/PageSettings.h"
#include "reportengine/definition/SestavaTyp.h"

namespace pel::reportdesigner::forms {

namespace re = pel::reportengine;

namespace {
QString Num(int v) { return QString::number(v); }
// Any index outside 0 to 4 falls back to unit 0, so 7 and -1 both give 0. SetUnits relies on this
// before it indexes UnitItems().
int UnitIndex(int unit) { return unit >= 0 && unit < 5 ? unit : 0; }
}  // namespace

// The 85 x 85 paper preview; it draws what the dialog last laid out.
class TPaperPreviewBox : public QWidget {
 public:
  // The dialog pointer is borrowed. preview_ and brush_ are read through it at paint time, so a
  // change to them shows at the next repaint.
  TPaperPreviewBox(TSestDlg* dialog, QWidget* parent) : QWidget(parent), dialog_(dialog) {
    setObjectName("PaintBoxPapir");
    setFixedSize(85, 85);
  }

 protected:
  // Painted back to front: the grey shadow, the white page over it, then the labels on the page.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const TPaperPreview& g = dialog_->preview_;
    // A TBox is treated here as having exclusive right and bottom edges, while a QRect built from
    // two points includes both, hence the - 1: left 10 and right 20 give the 10 pixels 10 to 19.
    // dx moves the box along both axes.
    auto rect = [](const TBox& b, int dx = 0) {
      return QRect(QPoint(b.left + dx, b.top + dx), QPoint(b.right + dx - 1, b.bottom + dx - 1));
    };
    p.fillRect(rect(g.page, 3), Qt::gray);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    // With a one-pixel pen drawRect covers one pixel more than the rectangle's size, so the box is
    // shrunk by one to keep the outline inside it.
    p.drawRect(rect(g.page).adjusted(0, 0, -1, -1));
    p.setPen(Qt::blue);
    p.setBrush(QBrush(dialog_->brush_));
    // Labels without width or height are skipped; shrinking them by one would give a negative
    // size.
    for (const TBox& l : g.labels)
      if (l.right > l.left && l.bottom > l.top) p.drawRect(rect(l).adjusted(0, 0, -1, -1));
  }

 private:
  TSestDlg* dialog_;
};

// definition may be null: the dialog still builds, with empty format and group lists. All pages
// are built before the starting state is set, because the closing UpdatePreview writes to the
// paper page and reads a height from the sections page.
TSestDlg::TSestDlg(re::TSestavaTyp* definition, QWidget* parent) : QDialog(parent), definition_(definition) {
  setObjectName("SestDlg");
  setWindowTitle(QString::fromUtf8("Nastavení parametrů sestavy"));
  // Checkerboard used to fill the labels in the preview: pixels (0,0) and (1,1) are cyan, (1,0)
  // and (0,1) white.
  brush_ = QImage(8, 8, QImage::Format_RGB32);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) brush_.setPixel(x, y, (x % 2 == y % 2) ? qRgb(0, 255, 255) : qRgb(255, 255, 255));

  auto* top = new QVBoxLayout(this);
  PageControl = new QTabWidget(this);
  PageControl->setObjectName("PageControl");
  // Each row holds the object name and the visible caption. The row order is also the tab index
  // that ShowPages takes.
  const char* const kTabs[5][2] = {{"TabSestava", "Sestava"}, {"TabPapir", "Papír"}, {"TabRastr", "Rastr"},
                                   {"TabOddily", "Oddíly"},    {"TabSkupiny", "Skupiny"}};
  QWidget* pages[5];
  for (int i = 0; i < 5; ++i) {
    pages[i] = new QWidget(PageControl);
    pages[i]->setObjectName(kTabs[i][0]);
    PageControl->addTab(pages[i], QString::fromUtf8(kTabs[i][1]));
  }
  BuildReportPage(pages[0]);
  BuildPaperPage(pages[1]);
  BuildRasterPage(pages[2]);
  BuildSectionsPage(pages[3]);
  BuildGroupsPage(pages[4]);
  top->addWidget(PageControl);

  auto* buttons = new QHBoxLayout;
  OKBtn = new QPushButton(QString::fromUtf8("&Konec"), this);
  OKBtn->setObjectName("OKBtn");
  CancelBtn = new QPushButton(QString::fromUtf8("Storno"), this);
  CancelBtn->setObjectName("CancelBtn");
  // Push buttons in a QDialog are auto-default unless told otherwise. It is switched off for the
  // other buttons here so that Enter presses OKBtn.
  CancelBtn->setAutoDefault(false);
  buttons->addStretch(1);
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  top->addLayout(buttons);
  // Goes through Confirm instead of accept(), so that the margin check can keep the dialog open.
  connect(OKBtn, &QPushButton::clicked, this, [this] { Confirm(); });
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

  PageControl->setCurrentIndex(1);
  PageControlOddily->setCurrentIndex(0);
  // This and the next line work through the toggled signals: the first shows the raster size box,
  // the second switches the background controls off.
  RBGraficky->setChecked(true);
  CBVychozi->setChecked(true);
  UpdateBackgroundControls();
  // Starting margin limits in the stored unit; ChooseFormat replaces them with half the paper
  // size.
  SetMarginMaxima(410, 500);
  LabelJednotky->setText("(" + QString::fromStdString(UnitItems()[0]) + ")");
  if (definition_) {
    FillFormats();
    FillGroups();
  }
  UpdatePreview();
}

TSestDlg::~TSestDlg() = default;

// Values are copied from the definition once, while the page is built, and stay blank without one.
// Of the edit boxes only EditPopis accepts typing.
void TSestDlg::BuildReportPage(QWidget* page) {
  auto* box = new QGroupBox(QString::fromUtf8("Sestava:"), page);
  auto* form = new QFormLayout(box);
  LabelSoubor = new QLabel(box);
  LabelSoubor->setObjectName("LabelSoubor");
  auto ro = [box](const char* name) {
    auto* e = new QLineEdit(box);
    e->setObjectName(name);
    e->setReadOnly(true);
    return e;
  };
  EditKopie = ro("EditKopie");
  EditOdStr = ro("EditOdStr");
  EditDoStr = ro("EditDoStr");
  EditMaxZaz = ro("EditMaxZaz");
  EditPopis = new QLineEdit(box);
  EditPopis->setObjectName("EditPopis");
  auto* pages_row = new QHBoxLayout;
  pages_row->addWidget(EditOdStr);
  pages_row->addWidget(new QLabel(QString::fromUtf8("až"), box));
  pages_row->addWidget(EditDoStr);
  form->addRow(QString::fromUtf8("Soubor:"), LabelSoubor);
  form->addRow(QString::fromUtf8("Počet tištěných kopií:"), EditKopie);
  form->addRow(QString::fromUtf8("Tištěné stránky:"), pages_row);
  form->addRow(QString::fromUtf8("Maximální počet záznamů:"), EditMaxZaz);
  form->addRow(QString::fromUtf8("Popis:"), EditPopis);
  (new QVBoxLayout(page))->addWidget(box);
  if (definition_) {
    LabelSoubor->setText(QString::fromStdString(definition_->GetTemplateFileName()));
    EditKopie->setText(Num(definition_->PrintCopies));
    EditOdStr->setText(Num(definition_->StartPage));
    EditDoStr->setText(Num(definition_->EndPage));
    EditMaxZaz->setText(Num(definition_->MaxRecords));
    EditPopis->setText(QString::fromStdString(definition_->Popis));
  }
}

// Signals are connected last, after ranges and starting values are set. PaperChanged also reads
// the background boxes made in BuildRasterPage, so a signal fired during building would reach
// controls that do not exist yet.
void TSestDlg::BuildPaperPage(QWidget* page) {
  auto* grid = new QGridLayout(page);
  auto* preview = new QVBoxLayout;
  PaintBoxPapir = new TPaperPreviewBox(this, page);
  LabelPapir = new QLabel(page);
  LabelPapir->setObjectName("LabelPapir");
  LabelTisk = new QLabel(page);
  LabelTisk->setObjectName("LabelTisk");
  LabelJednotky = new QLabel(page);
  LabelJednotky->setObjectName("LabelJednotky");
  preview->addWidget(PaintBoxPapir);
  preview->addWidget(LabelPapir);
  preview->addWidget(LabelTisk);
  preview->addWidget(LabelJednotky);
  grid->addLayout(preview, 0, 0, 2, 1);

  GBFormat = new QGroupBox(QString::fromUtf8("Formát papíru:"), page);
  GBFormat->setObjectName("GBFormat");
  auto* fl = new QVBoxLayout(GBFormat);
  CBFormat = new QComboBox(GBFormat);
  CBFormat->setObjectName("CBFormat");
  auto* fb = new QHBoxLayout;
  auto button = [](QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
  };
  BtnUkaz = button(GBFormat, "BtnUkaz", "Ukaž");
  BtnPridej = button(GBFormat, "BtnPridej", "Přidej");
  BtnVynech = button(GBFormat, "BtnVynech", "Vynech");
  // Stays off until ChooseFormat picks a format beyond the built-in ones.
  BtnVynech->setEnabled(false);
  fb->addWidget(BtnUkaz);
  fb->addWidget(BtnPridej);
  fb->addWidget(BtnVynech);
  fl->addWidget(CBFormat);
  fl->addLayout(fb);
  grid->addWidget(GBFormat, 0, 1);

  GBOrientace = new QGroupBox(QString::fromUtf8("Orientace papíru:"), page);
  GBOrientace->setObjectName("GBOrientace");
  auto* ol = new QVBoxLayout(GBOrientace);
  RBNaVysku = new QRadioButton(QString::fromUtf8("na výšku"), GBOrientace);
  RBNaVysku->setObjectName("RBNaVysku");
  RBNaSirku = new QRadioButton(QString::fromUtf8("na šířku"), GBOrientace);
  RBNaSirku->setObjectName("RBNaSirku");
  CBPovolit = new QCheckBox(QString::fromUtf8("Povolit změnu orientace"), GBOrientace);
  CBPovolit->setObjectName("CBPovolit");
  RBNaVysku->setChecked(true);
  ol->addWidget(RBNaVysku);
  ol->addWidget(RBNaSirku);
  ol->addWidget(CBPovolit);
  grid->addWidget(GBOrientace, 1, 1);

  GBOkraje = new QGroupBox(QString::fromUtf8("Okraje papíru:"), page);
  GBOkraje->setObjectName("GBOkraje");
  auto* ml = new QFormLayout(GBOkraje);
  auto spin = [](QWidget* parent, const char* name, int lo, int hi) {
    auto* s = new QSpinBox(parent);
    s->setObjectName(name);
    s->setRange(lo, hi);
    return s;
  };
  SELevy = spin(GBOkraje, "SELevy", 0, 410);
  SEPravy = spin(GBOkraje, "SEPravy", 0, 410);
  SEHorni = spin(GBOkraje, "SEHorni", 0, 500);
  SEDolni = spin(GBOkraje, "SEDolni", 0, 500);
  ml->addRow(QString::fromUtf8("Levý:"), SELevy);
  ml->addRow(QString::fromUtf8("Pravý:"), SEPravy);
  ml->addRow(QString::fromUtf8("Horní:"), SEHorni);
  ml->addRow(QString::fromUtf8("Dolní:"), SEDolni);
  grid->addWidget(GBOkraje, 2, 0);

  auto* split = new QGroupBox(QString::fromUtf8("Dělení papíru:"), page);
  split->setObjectName("GBDeleni");
  auto* sl = new QFormLayout(split);
  // The minimum of 1 agrees with the lower bound that SetPage and PaperChanged put on the column
  // count.
  SESloupce = spin(split, "SESloupce", 1, 99);
  SEMezera = spin(split, "SEMezera", 0, 999);
  LabelStitek = new QLabel(split);
  LabelStitek->setObjectName("LabelStitek");
  sl->addRow(QString::fromUtf8("Počet sloupců tisku:"), SESloupce);
  sl->addRow(QString::fromUtf8("Mezera mezi sloupci:"), SEMezera);
  sl->addRow(QString::fromUtf8("Rozměr štítku:"), LabelStitek);
  grid->addWidget(split, 2, 1);

  // activated fires only on a choice by the user, so FillFormats and ChooseFormat can move the
  // current entry without calling back here.
  connect(CBFormat, &QComboBox::activated, this, [this](int i) { ChooseFormat(i); });
  connect(BtnUkaz, &QPushButton::clicked, this, [this] { EditChosenFormat(); });
  connect(BtnPridej, &QPushButton::clicked, this, [this] { AddFormat(); });
  connect(BtnVynech, &QPushButton::clicked, this, [this] { DeleteFormat(); });
  // Switching orientation toggles both buttons, one off and one on. Acting only on the one that
  // turns on gives a single PaperChanged per switch.
  for (QRadioButton* r : {RBNaVysku, RBNaSirku})
    connect(r, &QRadioButton::toggled, this, [this](bool on) {
      if (on) PaperChanged();
    });
  connect(CBPovolit, &QCheckBox::toggled, this, [this] { PaperChanged(); });
  for (QSpinBox* s : {SELevy, SEPravy, SEHorni, SEDolni, SESloupce, SEMezera})
    connect(s, &QSpinBox::valueChanged, this, [this] { PaperChanged(); });
}

void TSestDlg::BuildRasterPage(QWidget* page) {
  auto* grid = new QGridLayout(page);
  CBVychozi = new QCheckBox(QString::fromUtf8("Výchozí nastavení"), page);
  CBVychozi->setObjectName("CBVychozi");
  grid->addWidget(CBVychozi, 0, 0);
  auto* bg = new QGroupBox(QString::fromUtf8("Pozadí:"), page);
  bg->setObjectName("GBPozadi");
  auto* bl = new QVBoxLayout(bg);
  CBTiskPozadi = new QCheckBox(QString::fromUtf8("Tisknout pozadí"), bg);
  CBTiskPozadi->setObjectName("CBTiskPozadi");
  CBPozadi = new QComboBox(bg);
  CBPozadi->setObjectName("CBPozadi");
  auto* place = new QGroupBox(QString::fromUtf8("Umístění:"), bg);
  place->setObjectName("GBUmisteni");
  auto* pl = new QFormLayout(place);
  auto spin = [place](const char* name) {
    auto* s = new QSpinBox(place);
    s->setObjectName(name);
    s->setRange(-99999, 99999);
    return s;
  };
  SEBgLevy = spin("SEBgLevy");
  SEBgHorni = spin("SEBgHorni");
  SEBgSirka = spin("SEBgSirka");
  SEBgVyska = spin("SEBgVyska");
  pl->addRow(QString::fromUtf8("Levý:"), SEBgLevy);
  pl->addRow(QString::fromUtf8("Horní:"), SEBgHorni);
  pl->addRow(QString::fromUtf8("Šířka:"), SEBgSirka);
  pl->addRow(QString::fromUtf8("Výška:"), SEBgVyska);
  CBCelyPapir = new QCheckBox(QString::fromUtf8("Celý papír"), bg);
  CBCelyPapir->setObjectName("CBCelyPapir");
  bl->addWidget(CBTiskPozadi);
  bl->addWidget(CBPozadi);
  bl->addWidget(place);
  bl->addWidget(CBCelyPapir);
  grid->addWidget(bg, 1, 0, 2, 1);

  auto* raster = new QGroupBox(QString::fromUtf8("Rastr:"), page);
  raster->setObjectName("GBRastr");
  auto* rl = new QGridLayout(raster);
  auto* kind = new QGroupBox(QString::fromUtf8("Typ rastru:"), raster);
  kind->setObjectName("RGTypRastru");
  auto* kl = new QVBoxLayout(kind);
  RBGraficky = new QRadioButton(QString::fromUtf8("Grafický"), kind);
  RBGraficky->setObjectName("RBGraficky");
  RBZnakovy = new QRadioButton(QString::fromUtf8("Znakový"), kind);
  RBZnakovy->setObjectName("RBZnakovy");
  kl->addWidget(RBGraficky);
  kl->addWidget(RBZnakovy);
  CBZobrazRastr = new QCheckBox(QString::fromUtf8("Zobrazovat rastr"), raster);
  CBZobrazRastr->setObjectName("CBZobrazRastr");
  CBZarovnat = new QCheckBox(QString::fromUtf8("Zarovnávat do rastru"), raster);
  CBZarovnat->setObjectName("CBZarovnat");
  GBVelikostRastru = new QGroupBox(QString::fromUtf8("Velikost rastru:"), raster);
  GBVelikostRastru->setObjectName("GBVelikostRastru");
  auto* vl = new QFormLayout(GBVelikostRastru);
  EditRastrX = new QLineEdit(GBVelikostRastru);
  EditRastrX->setObjectName("EditRastrX");
  EditRastrY = new QLineEdit(GBVelikostRastru);
  EditRastrY->setObjectName("EditRastrY");
  vl->addRow(QString::fromUtf8("Rastr X:"), EditRastrX);
  vl->addRow(QString::fromUtf8("Rastr Y:"), EditRastrY);
  GBRoztec = new QGroupBox(QString::fromUtf8("Rozteč znaků"), raster);
  GBRoztec->setObjectName("GBRoztec");
  auto* cl = new QVBoxLayout(GBRoztec);
  const char* const kPitch[3] = {"10 znaků/palec", "12 znaků/palec", "17 znaků/palec"};
  for (int i = 0; i < 3; ++i) {
    RBRoztec[static_cast<std::size_t>(i)] = new QRadioButton(QString::fromUtf8(kPitch[i]), GBRoztec);
    RBRoztec[static_cast<std::size_t>(i)]->setObjectName(QString("RBRoztec%1").arg(i));
    cl->addWidget(RBRoztec[static_cast<std::size_t>(i)]);
  }
  rl->addWidget(kind, 0, 0);
  rl->addWidget(CBZobrazRastr, 1, 0);
  rl->addWidget(CBZarovnat, 2, 0);
  // The character pitch takes the place of the raster size.
  rl->addWidget(GBVelikostRastru, 3, 0);
  rl->addWidget(GBRoztec, 3, 0);
  GBRoztec->hide();
  grid->addWidget(raster, 1, 1);

  auto* units = new QGroupBox(QString::fromUtf8("Měrné jednotky:"), page);
  units->setObjectName("GBJednotky");
  auto* ul = new QVBoxLayout(units);
  CBJednotky = new QComboBox(units);
  CBJednotky->setObjectName("CBJednotky");
  // The item order is the unit index that SetUnits takes and state_.unit holds.
  for (const std::string& u : UnitItems()) CBJednotky->addItem(QString::fromStdString(u));
  CBJednotky->setCurrentIndex(0);
  ul->addWidget(CBJednotky);
  grid->addWidget(units, 2, 1);

  // The two radio buttons exclude each other within their group box, so this one connection covers
  // both directions.
  connect(RBGraficky, &QRadioButton::toggled, this, [this](bool graphic) {
    GBVelikostRastru->setVisible(graphic);
    GBRoztec->setVisible(!graphic);
  });
  connect(CBVychozi, &QCheckBox::toggled, this, [this] { UpdateBackgroundControls(); });
  connect(CBCelyPapir, &QCheckBox::toggled, this, [this] { UpdateBackgroundControls(); });
  // SetUnits sets this combo box itself, and updating_ stops that change from calling it again. A
  // combo box without a current item reports -1.
  connect(CBJednotky, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (!updating_ && i >= 0) SetUnits(i);
  });
  for (QSpinBox* s : {SEBgLevy, SEBgHorni, SEBgSirka, SEBgVyska})
    connect(s, &QSpinBox::valueChanged, this, [this] { PaperChanged(); });
}

void TSestDlg::BuildSectionsPage(QWidget* page) {
  auto* box = new QGroupBox(QString::fromUtf8("Nastavení oddílů:"), page);
  auto* grid = new QGridLayout(box);
  // The index fixes what each row means elsewhere: LockPageSettings counts on 1 and 4 being the
  // page head and foot, UpdatePreview on 2 being the body. Reordering the captions means changing
  // those as well.
  const char* const kSections[5] = {"Začátek sestavy", "Hlava stránky", "Tělo sestavy", "Konec sestavy",
                                    "Pata stránky"};
  for (int i = 0; i < 5; ++i) {
    auto k = static_cast<std::size_t>(i);
    CBOddil[k] = new QCheckBox(QString::fromUtf8(kSections[i]), box);
    CBOddil[k]->setObjectName(QString("CBOddil%1").arg(i));
    EditVyska[k] = new QLineEdit(box);
    EditVyska[k]->setObjectName(QString("EditVyska%1").arg(i));
    grid->addWidget(CBOddil[k], i, 0);
    grid->addWidget(new QLabel(QString::fromUtf8("Výška:"), box), i, 1);
    grid->addWidget(EditVyska[k], i, 2);
  }
  PageControlOddily = new QTabWidget(box);
  PageControlOddily->setObjectName("PageControlOddily");
  auto* paging = new QWidget(PageControlOddily);
  paging->setObjectName("TabStrankovani");
  auto* more = new QWidget(PageControlOddily);
  more->setObjectName("TabUpresneni");
  PageControlOddily->addTab(paging, QString::fromUtf8("Stránkování"));
  PageControlOddily->addTab(more, QString::fromUtf8("Upřesnění"));
  // Adds the box to its parent's layout, so the parent needs a layout before the first call; the
  // two QVBoxLayout objects created below provide it.
  auto check = [](QWidget* parent, const char* name, const char* caption) {
    auto* c = new QCheckBox(QString::fromUtf8(caption), parent);
    c->setObjectName(name);
    parent->layout()->addWidget(c);
    return c;
  };
  new QVBoxLayout(paging);
  new QVBoxLayout(more);
  CBNoveTelo = check(paging, "CBNoveTelo", "Nové tělo na novou stránku");
  CBOdstrPoZac = check(paging, "CBOdstrPoZac", "Odstránkovat po začátku sestavy");
  CBOdstrPredKon = check(paging, "CBOdstrPredKon", "Odstránkovat před koncem sestavy");
  CBNetiskHlavuPosl = check(paging, "CBNetiskHlavuPosl", "Na poslední stránce netisknout hlavu");
  CBNetiskHlavuPrvni = check(more, "CBNetiskHlavuPrvni", "Na první stránce netisknout hlavu");
  CBNetiskPatuPosl = check(more, "CBNetiskPatuPosl", "Na poslední stránce netisknout patu");
  CBKonecKPate = check(more, "CBKonecKPate", "Konec sestavy zarovnat k patě");
  CBPatuJenPrvni = check(more, "CBPatuJenPrvni", "Patu tisknout pouze na první stránce");
  CBNetiskHlavuPosl->setEnabled(false);
  grid->addWidget(PageControlOddily, 5, 0, 1, 3);
  (new QVBoxLayout(page))->addWidget(box);

  // Leaving the head off the last page can be chosen only while the page break before the report
  // end is on. Switching the break off clears the choice too, so no tick remains in a disabled
  // box.
  connect(CBOdstrPredKon, &QCheckBox::toggled, this, [this](bool on) {
    CBNetiskHlavuPosl->setEnabled(on);
    if (!on) CBNetiskHlavuPosl->setChecked(false);
  });
  // Row 2 is the body height, the second number of the label size, so it is the one section height
  // that refreshes the preview.
  connect(EditVyska[2], &QLineEdit::textChanged, this, [this] {
    if (!updating_) UpdatePreview();
  });
}

void TSestDlg::BuildGroupsPage(QWidget* page) {
  auto* box = new QGroupBox(QString::fromUtf8("Nastavení skupin:"), page);
  auto* grid = new QGridLayout(box);
  // A row in this list is also the index into definition_->groups; ChooseGroup and DeleteGroup
  // depend on that.
  LBSkupiny = new QListWidget(box);
  LBSkupiny->setObjectName("LBSkupiny");
  BtnIns = new QPushButton("Ins", box);
  BtnIns->setObjectName("BtnIns");
  BtnIns->setAutoDefault(false);
  BtnDel = new QPushButton("Del", box);
  BtnDel->setObjectName("BtnDel");
  BtnDel->setAutoDefault(false);
  BtnDel->setEnabled(false);
  EditSkupVyraz = new QLineEdit(box);
  EditSkupVyraz->setObjectName("EditSkupVyraz");
  BtnSkupVyraz = new QPushButton("...", box);
  BtnSkupVyraz->setObjectName("BtnSkupVyraz");
  BtnSkupVyraz->setAutoDefault(false);
  CBZacatek = new QCheckBox(QString::fromUtf8("Začátek"), box);
  CBZacatek->setObjectName("CBZacatek");
  EditVyskaZac = new QLineEdit(box);
  EditVyskaZac->setObjectName("EditVyskaZac");
  CBKonec = new QCheckBox(QString::fromUtf8("Konec"), box);
  CBKonec->setObjectName("CBKonec");
  EditVyskaKon = new QLineEdit(box);
  EditVyskaKon->setObjectName("EditVyskaKon");
  CBNovaStrana = new QCheckBox(QString::fromUtf8("Novou skupinu na novou stránku"), box);
  CBNovaStrana->setObjectName("CBNovaStrana");
  CBPodleNazvu = new QCheckBox(QString::fromUtf8("Skupinová položka podle názvu"), box);
  CBPodleNazvu->setObjectName("CBPodleNazvu");
  grid->addWidget(new QLabel(QString::fromUtf8("Skupiny:"), box), 0, 0);
  grid->addWidget(LBSkupiny, 1, 0, 6, 1);
  grid->addWidget(BtnIns, 1, 1);
  grid->addWidget(BtnDel, 2, 1);
  grid->addWidget(new QLabel(QString::fromUtf8("Skupinový výraz:"), box), 0, 2);
  grid->addWidget(EditSkupVyraz, 1, 2);
  grid->addWidget(BtnSkupVyraz, 1, 3);
  grid->addWidget(CBZacatek, 2, 2);
  grid->addWidget(new QLabel(QString::fromUtf8("Výška oddílu:"), box), 2, 3);
  grid->addWidget(EditVyskaZac, 2, 4);
  grid->addWidget(CBKonec, 3, 2);
  grid->addWidget(new QLabel(QString::fromUtf8("Výška oddílu:"), box), 3, 3);
  grid->addWidget(EditVyskaKon, 3, 4);
  grid->addWidget(CBNovaStrana, 4, 2);
  grid->addWidget(CBPodleNazvu, 5, 2);
  (new QVBoxLayout(page))->addWidget(box);

  connect(BtnIns, &QPushButton::clicked, this, [this] { InsertGroup(); });
  connect(BtnDel, &QPushButton::clicked, this, [this] { DeleteGroup(); });
  connect(BtnSkupVyraz, &QPushButton::clicked, this, [this] { EditGroupExpression(); });
  // Ignored while FillGroups empties and refills the list, since the row changes then are not a
  // user's choice.
  connect(LBSkupiny, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!updating_) ChooseGroup(row);
  });
  // One slot serves all the group fields: a change in any of them stores the whole group again.
  auto write = [this] { WriteGroup(); };
  connect(EditSkupVyraz, &QLineEdit::textChanged, this, write);
  connect(EditVyskaZac, &QLineEdit::textChanged, this, write);
  connect(EditVyskaKon, &QLineEdit::textChanged, this, write);
  for (QCheckBox* c : {CBZacatek, CBKonec, CBNovaStrana, CBPodleNazvu}) connect(c, &QCheckBox::toggled, this, write);
}

// ---- filling ----

void TSestDlg::LockPageSettings(bool is_detail) {
  // Paper format, orientation, margins and the page head and foot are closed when is_detail is
  // true; passing false opens them again.
  for (QWidget* w : std::initializer_list<QWidget*>{GBFormat, GBOrientace, GBOkraje, CBOddil[1], EditVyska[1],
                                                    CBOddil[4], EditVyska[4], CBNetiskHlavuPrvni,
                                                    CBNetiskPatuPosl})
    w->setEnabled(!is_detail);
}

// An index that matches no tab shows them all, so -1 or 5 restores the full set, while 1 leaves
// only the paper tab and makes it current.
void TSestDlg::ShowPages(int tab) {
  const bool one = tab >= 0 && tab < PageControl->count();
  for (int i = 0; i < PageControl->count(); ++i) PageControl->setTabVisible(i, !one || i == tab);
  if (one) PageControl->setCurrentIndex(tab);
}

// Entries are added in list order, so a combo box index is also a format index. Refilling leaves
// the first entry current; callers that want another one call ChooseFormat afterwards.
void TSestDlg::FillFormats() {
  if (!definition_) return;
  // The earlier value is put back, not false, because such guarded helpers nest: SetUnits calls
  // SetMarginMaxima and ShowGroup, and clearing the flag there would let the rest of its changes
  // fire the slots.
  const bool was = updating_;
  updating_ = true;
  CBFormat->clear();
  for (int i = 0; i < definition_->formats.Count(); ++i)
    CBFormat->addItem(QString::fromStdString(definition_->formats.Format(i).name));
  updating_ = was;
}

// Keeps the sides as the format gives them; PaperLayout swaps them for landscape.
void TSestDlg::SetFormatSize(const re::TFormatPapiru& format) {
  state_.paper_width = format.width;
  state_.paper_height = format.height;
}

// setValue cuts the number to the box's current range, so new maxima have to be set before the
// values.
void TSestDlg::ShowInUnit(QSpinBox* spin, int value) { spin->setValue(ToDisplay(state_.unit, value)); }

// Inverse of ShowInUnit, and correct only while the box still shows the unit held in state_.unit.
int TSestDlg::SpinToUnits(const QSpinBox* spin) const { return FromDisplay(state_.unit, spin->value()); }

// The limits are remembered in the stored unit so that SetUnits can apply them again in another
// one. Lowering a maximum makes the box cut its value, and state_ takes over the cut value only
// when PaperChanged next runs.
void TSestDlg::SetMarginMaxima(int left_right, int top_bottom) {
  margin_max_lr_ = left_right;
  margin_max_tb_ = top_bottom;
  const bool was = updating_;
  updating_ = true;
  SELevy->setMaximum(ToDisplay(state_.unit, left_right));
  SEPravy->setMaximum(ToDisplay(state_.unit, left_right));
  SEHorni->setMaximum(ToDisplay(state_.unit, top_bottom));
  SEDolni->setMaximum(ToDisplay(state_.unit, top_bottom));
  updating_ = was;
}

void TSestDlg::ShowMargins() {
  const bool was = updating_;
  // Without this guard the first box to change would call PaperChanged, which would overwrite the
  // remaining state_ fields with the old contents of the other boxes.
  updating_ = true;
  ShowInUnit(SELevy, state_.left);
  ShowInUnit(SEPravy, state_.right);
  ShowInUnit(SEHorni, state_.top);
  ShowInUnit(SEDolni, state_.bottom);
  ShowInUnit(SEMezera, state_.gap);
  SESloupce->setValue(state_.columns);
  (state_.orientation == 1 ? RBNaSirku : RBNaVysku)->setChecked(true);
  CBPovolit->setChecked(state_.orientation_change_allowed);
  updating_ = was;
  UpdatePreview();
}

// Takes sizes in the stored unit. An orientation other than 1 counts as portrait and fewer than
// one column becomes 1, so orientation 2 with 0 columns is stored as 0 and 1.
void TSestDlg::SetPage(int orientation, bool allow_change, int left, int right, int top, int bottom, int columns,
                       int gap) {
  state_.orientation = orientation == 1 ? 1 : 0;
  state_.orientation_change_allowed = allow_change;
  state_.left = left;
  state_.right = right;
  state_.top = top;
  state_.bottom = bottom;
  state_.columns = columns < 1 ? 1 : columns;
  state_.gap = gap;
  ShowMargins();
}

// The preview is not refreshed, because PaperLayout carries no background fields and the drawing
// does not depend on them.
void TSestDlg::ShowBackgroundPlacement(int left, int top, int width, int height) {
  const bool was = updating_;
  updating_ = true;
  state_.bg_left = left;
  state_.bg_top = top;
  state_.bg_width = width;
  state_.bg_height = height;
  ShowInUnit(SEBgLevy, left);
  ShowInUnit(SEBgHorni, top);
  ShowInUnit(SEBgSirka, width);
  ShowInUnit(SEBgVyska, height);
  updating_ = was;
}

// The order of steps matters: the shown numbers are read with the old unit, then the unit changes,
// then the limits and finally the numbers are written in the new one.
void TSestDlg::SetUnits(int index) {
  index = UnitIndex(index);
  if (index == state_.unit) return;
  const bool was = updating_;
  updating_ = true;
  // These values are set aside because SetMarginMaxima can cut the margin boxes when the new unit
  // gives smaller limits.
  QSpinBox* const spins[] = {SEMezera, SELevy, SEPravy, SEHorni, SEDolni, SEBgLevy, SEBgHorni, SEBgSirka, SEBgVyska};
  int values[9];
  for (int i = 0; i < 9; ++i) values[i] = SpinToUnits(spins[i]);
  // Section heights are converted from the text of their edit boxes, with 0 as the fallback handed
  // to WholeNumberOr.
  int heights[5];
  for (std::size_t i = 0; i < 5; ++i)
    heights[i] = FromDisplay(state_.unit, WholeNumberOr(EditVyska[i]->text().toStdString(), 0));
  state_.unit = index;
  SetMarginMaxima(margin_max_lr_, margin_max_tb_);
  for (int i = 0; i < 9; ++i) ShowInUnit(spins[i], values[i]);
  for (std::size_t i = 0; i < 5; ++i) EditVyska[i]->setText(Num(ToDisplay(index, heights[i])));
  CBJednotky->setCurrentIndex(index);
  LabelJednotky->setText("(" + QString::fromStdString(UnitItems()[static_cast<std::size_t>(index)]) + ")");
  // The group heights are written back in the unit shown, so they follow
  // the unit as well.
  if (edited_group_) ShowGroup(edited_group_);
  updating_ = was;
  UpdatePreview();
}

void TSestDlg::FillGroups() {
  if (!definition_) return;
  const bool was = updating_;
  updating_ = true;
  LBSkupiny->clear();
  // Captions count from 1 and group numbers from 0, so number 0 appears as "Skupina 1".
  for (const auto& g : definition_->groups) LBSkupiny->addItem(QString("Skupina %1").arg(g->number + 1));
  updating_ = was;
  // The list was cleared with its row signal ignored, so ChooseGroup did not reset this pointer.
  // Left alone, it could refer to a group that has just been deleted.
  edited_group_ = nullptr;
  BtnDel->setEnabled(false);
}

// ---- paper ----

TPaperLayout TSestDlg::PaperLayout() const {
  TPaperLayout p;
  // Landscape swaps the stored sides: a 210 x 297 format becomes 297 wide and 210 high. The
  // margins are not turned with the sheet; left stays left.
  p.width = state_.orientation == 1 ? state_.paper_height : state_.paper_width;
  p.height = state_.orientation == 1 ? state_.paper_width : state_.paper_height;
  p.left = state_.left;
  p.right = state_.right;
  p.top = state_.top;
  p.bottom = state_.bottom;
  p.columns = state_.columns;
  p.gap = state_.gap;
  return p;
}

// Reads all the page controls whichever one changed, so that after an edit state_ matches them as
// a whole.
void TSestDlg::PaperChanged() {
  if (updating_) return;
  state_.orientation = RBNaSirku->isChecked() ? 1 : 0;
  state_.orientation_change_allowed = CBPovolit->isChecked();
  state_.left = SpinToUnits(SELevy);
  state_.right = SpinToUnits(SEPravy);
  state_.top = SpinToUnits(SEHorni);
  state_.bottom = SpinToUnits(SEDolni);
  state_.gap = SpinToUnits(SEMezera);
  state_.columns = SESloupce->value() < 1 ? 1 : SESloupce->value();
  state_.bg_left = SpinToUnits(SEBgLevy);
  state_.bg_top = SpinToUnits(SEBgHorni);
  state_.bg_width = SpinToUnits(SEBgSirka);
  state_.bg_height = SpinToUnits(SEBgVyska);
  UpdatePreview();
}

// Works from state_ and the body height text, so state_ has to be current first. It does not test
// updating_, so a direct call refreshes the preview even where PaperChanged would return early.
void TSestDlg::UpdatePreview() {
  const TPaperLayout p = PaperLayout();
  preview_ = PaperPreviewGeometry(p);
  const int u = state_.unit;
  auto pair = [u](int a, int b) { return Num(ToDisplay(u, a)) + " x " + Num(ToDisplay(u, b)); };
  LabelPapir->setText(pair(p.width, p.height));
  // The printable size is the sheet less its margins, subtracted in the stored unit and converted
  // once: a width of 2100 with margins of 100 and 150 leaves 1850 before conversion.
  LabelTisk->setText(pair(p.width - p.left - p.right, p.height - p.top - p.bottom));
  // The body height is typed in the unit on screen and is therefore shown without conversion.
  // Empty or negative text, or text that yields the -1 fallback, appears as "?", for example "190
  // x ?".
  const int body = WholeNumberOr(EditVyska[2]->text().toStdString(), -1);
  const QString body_text = EditVyska[2]->text().trimmed().isEmpty() || body < 0 ? "?" : Num(body);
  LabelStitek->setText(Num(ToDisplay(u, LabelWidth(p))) + " x " + body_text);
  // This only requests a repaint; paintEvent draws later from preview_, which is why preview_ is
  // set above.
  PaintBoxPapir->update();
}

// own is true while the default settings box is ticked, and then all the background controls are
// off. Otherwise the four placement boxes are on only if the background does not fill the whole
// paper.
void TSestDlg::UpdateBackgroundControls() {
  const bool own = CBVychozi->isChecked();
  CBPozadi->setEnabled(!own);
  CBTiskPozadi->setEnabled(!own);
  CBCelyPapir->setEnabled(!own);
  const bool placement = !own && !CBCelyPapir->isChecked();
  for (QSpinBox* s : {SEBgLevy, SEBgHorni, SEBgSirka, SEBgVyska}) s->setEnabled(placement);
}

// ---- paper formats ----

void TSestDlg::ChooseFormat(int index) {
  if (!definition_ || index < 0 || index >= definition_->formats.Count()) return;
  if (CBFormat->currentIndex() != index) CBFormat->setCurrentIndex(index);
  SetFormatSize(definition_->formats.Format(index));
  const TPaperLayout p = PaperLayout();
  // Each margin may take up to half the sheet: a 2100 x 2970 layout allows 1050 at left and right
  // and 1485 at top and bottom. SetFormatSize has to run first so that the new size counts.
  SetMarginMaxima(p.width / 2, p.height / 2);
  const bool user = index >= re::TListFormatu::kBuiltIn;
  BtnVynech->setEnabled(user);
  BtnUkaz->setText(user ? QString::fromUtf8("Oprav") : QString::fromUtf8("Ukaž"));
  // The new limits may have cut the margin boxes while their signals were ignored, so the margins
  // are read back into state_ here.
  PaperChanged();
  UpdatePreview();
}

// Callers have already checked definition_. A failed save is only reported; the changed list stays
// in use in memory.
void TSestDlg::SaveFormats() {
  if (!definition_->formats.Save(definition_->IniFileName))
    platform::show_message("Chyba", "Formáty papíru se nepodařilo uložit do souboru " + definition_->IniFileName + ".",
                           'E');
}

// For a built-in format the dialog's result is ignored. In either case the list is saved and
// refilled and the same entry chosen again, which also brings a changed size into state_.
void TSestDlg::EditChosenFormat() {
  const int index = CBFormat->currentIndex();
  if (!definition_ || index < 0 || index >= definition_->formats.Count()) return;
  const bool user = index >= re::TListFormatu::kBuiltIn;
  TFormatDlg dialog(definition_->formats.Format(index), user, state_.unit, this);
  if (RunModal(dialog) == QDialog::Accepted && user) definition_->formats.Replace(index, dialog.Format());
  SaveFormats();
  FillFormats();
  ChooseFormat(index);
}

void TSestDlg::AddFormat() {
  if (!definition_) return;
  // The new format starts from the current paper size with its sides unswapped, even when
  // landscape is chosen.
  re::TFormatPapiru fresh{"uživ. formát", state_.paper_width, state_.paper_height};
  TFormatDlg dialog(fresh, true, state_.unit, this);
  if (RunModal(dialog) != QDialog::Accepted) return;
  definition_->formats.Append(dialog.Format());
  SaveFormats();
  FillFormats();
  ChooseFormat(definition_->formats.Count() - 1);
}

// Only formats from kBuiltIn upwards can be removed, and any answer but Yes leaves the list alone.
// The removed size may have been in use, so format 0 is chosen afterwards.
void TSestDlg::DeleteFormat() {
  const int index = CBFormat->currentIndex();
  if (!definition_ || index < re::TListFormatu::kBuiltIn) return;
  if (platform::ask("Potvrzení", "Zrušit vybraný uživatelský formát?", 'Q', platform::Buttons::YesNo,
                    platform::Answer::No) != platform::Answer::Yes)
    return;
  definition_->formats.Remove(index);
  SaveFormats();
  FillFormats();
  ChooseFormat(0);
}

// ---- groups ----

void TSestDlg::InsertGroup() {
  if (!definition_) return;
  // Numbers count from 0 in list order, so the size is the next free one: with groups 0 and 1 the
  // new group gets 2.
  const int number = static_cast<int>(definition_->groups.size());
  // A host that supplies add_group does the adding itself. Otherwise the group goes into the
  // definition with an empty expression and 24 for both heights, the same fallback that ShowGroup
  // and WriteGroup use.
  if (hooks_.add_group)
    hooks_.add_group(number);
  else
    definition_->AddGroup(number, "", false, 24, false, 24, false);
  if (hooks_.layout_sections) hooks_.layout_sections();
  FillGroups();
  // updating_ is normally clear again here, so selecting the last row runs ChooseGroup and opens
  // the new group for editing.
  LBSkupiny->setCurrentRow(LBSkupiny->count() - 1);
}

// g must not be null, but its header and footer may be; a missing one shows as unticked with
// height 24.
void TSestDlg::ShowGroup(re::TPolSkup* g) {
  const bool was = updating_;
  // edited_group_ already points at g, so without the guard the first setText would make
  // WriteGroup copy the previous group's heights and ticks into it.
  updating_ = true;
  EditSkupVyraz->setText(QString::fromStdString(g->expression));
  CBZacatek->setChecked(g->header && g->header->visible);
  CBKonec->setChecked(g->footer && g->footer->visible);
  EditVyskaZac->setText(Num(ToDisplay(state_.unit, g->header ? g->header->height : 24)));
  EditVyskaKon->setText(Num(ToDisplay(state_.unit, g->footer ? g->footer->height : 24)));
  CBNovaStrana->setChecked(g->new_page);
  // Derived from the first character of the expression: "Name" ticks the box, "3" and an empty
  // expression leave it clear.
  CBPodleNazvu->setChecked(!g->expression.empty() && !(g->expression[0] >= '0' && g->expression[0] <= '9'));
  updating_ = was;
}

// With three groups, rows 0 to 2 open a group, while -1 or 3 leaves none open. A null
// edited_group_ makes WriteGroup do nothing.
void TSestDlg::ChooseGroup(int row) {
  const int count = definition_ ? static_cast<int>(definition_->groups.size()) : 0;
  if (row < 0 || row >= count) {
    edited_group_ = nullptr;
    BtnDel->setEnabled(false);
    return;
  }
  edited_group_ = definition_->groups[static_cast<std::size_t>(row)].get();
  ShowGroup(edited_group_);
  // Only the last group can be deleted, since numbers follow positions. Taking number 1 out of 0,
  // 1, 2 without renumbering would leave two groups, and InsertGroup would hand out 2 a second
  // time.
  BtnDel->setEnabled(row == count - 1);
}

// Runs on each edit, so the definition changes while the user types, before Confirm. CBPodleNazvu
// is not stored; ShowGroup works it out from the expression.
void TSestDlg::WriteGroup() {
  if (updating_ || !edited_group_) return;
  re::TPolSkup& g = *edited_group_;
  g.expression = EditSkupVyraz->text().toStdString();
  // Text that is not a whole number, such as a box emptied in mid-edit, counts as 24 in the stored
  // unit. Other input is converted from the unit shown.
  auto height = [this](const QLineEdit* e) {
    bool ok = false;
    const int shown = e->text().trimmed().toInt(&ok);
    return ok ? FromDisplay(state_.unit, shown) : 24;
  };
  if (g.header) {
    g.header->visible = CBZacatek->isChecked();
    g.header->height = height(EditVyskaZac);
  }
  if (g.footer) {
    g.footer->visible = CBKonec->isChecked();
    g.footer->height = height(EditVyskaKon);
  }
  g.new_page = CBNovaStrana->isChecked();
}

void TSestDlg::DeleteGroup() {
  if (!definition_ || definition_->groups.empty()) return;
  const int last = static_cast<int>(definition_->groups.size()) - 1;
  // Repeats the rule behind BtnDel, so a call with any other row selected does nothing.
  if (LBSkupiny->currentRow() != last) return;
  if (platform::ask("Potvrzení", "Opravdu smazat vybranou skupinu včetně případných vložených prvků sestavy?", 'Q',
                    platform::Buttons::YesNo, platform::Answer::No) != platform::Answer::Yes)
    return;
  // Cleared before the deletion because the group list owns the object. A field signal arriving
  // meanwhile then finds no group to write to.
  edited_group_ = nullptr;
  // delete_group receives no index, so the host has to know that the last group is meant, as in
  // the branch below.
  if (hooks_.delete_group)
    hooks_.delete_group();
  else
    definition_->DeleteGroup(last);
  FillGroups();
  BtnDel->setEnabled(false);
}

// An accepted expression is only put into EditSkupVyraz; the textChanged signal then has
// WriteGroup store it in the open group.
void TSestDlg::EditGroupExpression() {
  TSest_FnEditVyraz editor(this);
  // Passed when there is no definition. Being static, it outlives the editor that is given it.
  static const re::TListFunkci kNoFunctions;
  // A group expression is read before any function or variable of the run
  // has a value, so those lists stay closed.
  editor.Prepare(definition_, definition_ ? definition_->functions : kNoFunctions, true, fields_by_name_);
  editor.SetExpression(EditSkupVyraz->text());
  if (RunModal(editor) == QDialog::Accepted) EditSkupVyraz->setText(editor.Expression());
}

// ---- closing ----

void TSestDlg::Confirm() {
  // Margins are checked in graphic mode alone; with a character raster the dialog accepts at once.
  if (RBGraficky->isChecked()) {
    // Brings state_ into line with the boxes first, since both the check and the correction work
    // on state_.
    PaperChanged();
    // The margins go in as left, top, right, bottom, unlike SetPage, which takes left, right, top,
    // bottom. They are all ints, so swapping two of them would still compile.
    const bool fit = hooks_.margins_fit
                         ? hooks_.margins_fit(state_.orientation, state_.left, state_.top, state_.right, state_.bottom)
                         : re::MarginsFit(state_.orientation, state_.left, state_.top, state_.right, state_.bottom);
    if (!fit) {
      const platform::Answer a = platform::ask(
          "Potvrzení",
          "Nastavené okraje tisku jsou menší, než umožňuje připojená tiskárna. Upravit velikost okrajů podle "
          "možností tiskárny?",
          'Q', platform::Buttons::YesNoCancel, platform::Answer::Yes);
      // Cancel returns to the open dialog with the margins as entered, Yes corrects them before
      // accepting, and No accepts them unchanged.
      if (a == platform::Answer::Cancel) return;
      if (a == platform::Answer::Yes) {
        if (hooks_.clamp_margins)
          hooks_.clamp_margins(state_.left, state_.top, state_.right, state_.bottom);
        else
          re::ClampMargins(state_.left, state_.top, state_.right, state_.bottom);
        // The correction is made in state_; this carries it over to the boxes and the preview.
        ShowMargins();
      }
    }
  }
  accept();
}

}  // namespace pel::reportdesigner::forms
