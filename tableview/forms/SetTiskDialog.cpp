#include "tableview/forms/SetTiskDialog.h"

#include <QCheckBox>
#include <QDateTime>
#include <QComboBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/inform/window_metrics.h"
#include "platform/dialogs/dialog_host.h"
#include "tableview/engine/GridSettings.h"
#include "tableview/forms/WLForm.h"

namespace pel::tableview {

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

template <class W>
W* Named(W* w, const char* name) {
  w->setObjectName(QString::fromLatin1(name));
  return w;
}

QComboBox* Combo(QWidget* parent, const char* name, std::initializer_list<const char*> items) {
  auto* c = Named(new QComboBox(parent), name);
  for (const char* i : items) c->addItem(U(i));
  return c;
}

QToolButton* FrameButton(QWidget* parent, const char* name, const char* text) {
  auto* b = Named(new QToolButton(parent), name);
  b->setText(U(text));
  b->setCheckable(true);
  return b;
}

QLineEdit* MarginEdit(QWidget* parent, const char* name) {
  auto* e = Named(new QLineEdit(parent), name);
  // Digits only (and erasing), at most four.
  e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), e));
  e->setMaxLength(4);
  return e;
}

void SetCombo(QComboBox* c, int index) { c->setCurrentIndex(index >= 0 && index < c->count() ? index : -1); }

}  // namespace

std::optional<QFont> TMyFontDialog(const QFont& start, QWidget* owner) {
  bool ok = false;
  const QFont f = QFontDialog::getFont(&ok, start, owner);
  if (!ok) return std::nullopt;
  return f;
}

QFont PrintFallbackFont() {
  QFont f(QStringLiteral("MS Sans Serif"));
  f.setPixelSize(11);
  return f;
}

QFont FontOfPrintText(const std::string& text, const QFont& fallback) {
  QFont f = fallback;
  const auto parsed = ParseGridFontText(text);
  if (!parsed) return f;
  if (!parsed->name.empty()) f.setFamily(QString::fromStdString(parsed->name));
  if (parsed->size && *parsed->size > 0) f.setPointSize(*parsed->size);
  if (parsed->style) {
    f.setBold(*parsed->style & 1);
    f.setItalic(*parsed->style & 2);
    f.setUnderline(*parsed->style & 4);
    f.setStrikeOut(*parsed->style & 8);
  }
  return f;
}

std::string PrintTextOfFont(const QFont& font, const std::string& old_text) {
  TGridFontText t = ParseGridFontText(old_text).value_or(TGridFontText{});
  t.name = font.family().toStdString();
  if (!t.charset) t.charset = 238;
  if (!t.colour) t.colour = 0;
  t.size = font.pointSize() > 0 ? font.pointSize() : std::max(1, font.pixelSize() * 3 / 4);
  t.style = (font.bold() ? 1 : 0) | (font.italic() ? 2 : 0) | (font.underline() ? 4 : 0) | (font.strikeOut() ? 8 : 0);
  return GridFontText(t);
}

TFSetTiskDialog::TFSetTiskDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FSetTiskDialog"));
  setWindowTitle(U("Nastavení tisku tabulky"));
  setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
  resize(516, 566);
  auto* root = new QVBoxLayout(this);

  auto* top = new QHBoxLayout;
  auto* orient = new QGroupBox(U("Orientace"), this);
  auto* ol = new QVBoxLayout(orient);
  ol->addWidget(RBNaVysku = Named(new QRadioButton(U("Na výšku"), orient), "RBNaVysku"));
  ol->addWidget(RBNaSirku = Named(new QRadioButton(U("Na šířku"), orient), "RBNaSirku"));
  top->addWidget(orient);
  auto* margins = new QGroupBox(U("Okraje (mm)"), this);
  auto* ml = new QGridLayout(margins);
  ml->addWidget(new QLabel(U("Vlevo"), margins), 0, 0);
  ml->addWidget(EdOkrajeVlevo = MarginEdit(margins, "EdOkrajeVlevo"), 0, 1);
  ml->addWidget(new QLabel(U("Vpravo"), margins), 0, 2);
  ml->addWidget(EdOkrajeVpravo = MarginEdit(margins, "EdOkrajeVpravo"), 0, 3);
  ml->addWidget(new QLabel(U("Nahoře"), margins), 1, 0);
  ml->addWidget(EdOkrajeNahore = MarginEdit(margins, "EdOkrajeNahore"), 1, 1);
  ml->addWidget(new QLabel(U("Dole"), margins), 1, 2);
  ml->addWidget(EdOkrajeDole = MarginEdit(margins, "EdOkrajeDole"), 1, 3);
  top->addWidget(margins);
  root->addLayout(top);

  auto* pages = new QGridLayout;
  const std::initializer_list<const char*> page_items = {"--",          "Číslo stránky", "Datum", "Datum a čas",
                                                        "Období mzdy", "Období mzdy a datum"};
  const std::initializer_list<const char*> align_items = {"Vlevo", "Vpravo", "Na střed"};
  pages->addWidget(new QLabel(U("Záhlaví:"), this), 0, 0);
  pages->addWidget(EdZahlavi = Combo(this, "EdZahlavi", page_items), 0, 1);
  EdZahlavi->setEditable(true);
  pages->addWidget(CBZahlaviIndex = Combo(this, "CBZahlaviIndex", align_items), 0, 2);
  pages->addWidget(new QLabel(U("Zápatí:"), this), 1, 0);
  pages->addWidget(EdZapati = Combo(this, "EdZapati", page_items), 1, 1);
  EdZapati->setEditable(true);
  pages->addWidget(CBZapatiIndex = Combo(this, "CBZapatiIndex", align_items), 1, 2);
  root->addLayout(pages);

  root->addWidget(CBZobrInfPanel = Named(new QCheckBox(U("Zobrazovat informační text"), this), "CBZobrInfPanel"));
  auto* info_choice = new QHBoxLayout;
  info_choice->addWidget(new QLabel(U("Informační text:"), this));
  info_choice->addWidget(RBInfTextStandard = Named(new QRadioButton(U("Standardní"), this), "RBInfTextStandard"));
  info_choice->addWidget(RBInfTextVlastni = Named(new QRadioButton(U("Vlastní"), this), "RBInfTextVlastni"));
  root->addLayout(info_choice);
  GBInfText = Named(new QGroupBox(this), "GBInfText");
  auto* il = new QHBoxLayout(GBInfText);
  il->addWidget(new QLabel(U("Umístění textu :"), GBInfText));
  il->addWidget(CBInfTextUmisteniIndex = Combo(GBInfText, "CBInfTextUmisteniIndex", {"Nad Tabulkou", "Pod Tabulkou"}));
  il->addWidget(BtFontInfText = Named(new QPushButton(U("Font"), GBInfText), "BtFontInfText"));
  il->addWidget(LbInformText = Named(new QLabel(U("Informační text"), GBInfText), "LbInformText"));
  root->addWidget(GBInfText);

  auto* head_choice = new QHBoxLayout;
  head_choice->addWidget(new QLabel(U("Nadpisy sloupců :"), this));
  head_choice->addWidget(RBNadpisSloupcuStandard =
                             Named(new QRadioButton(U("Standardní"), this), "RBNadpisSloupcuStandard"));
  head_choice->addWidget(RBNadpisSlupcuVlastni = Named(new QRadioButton(U("Vlastní"), this), "RBNadpisSlupcuVlastni"));
  root->addLayout(head_choice);
  GBNadpisSloupcu = Named(new QGroupBox(this), "GBNadpisSloupcu");
  auto* hl = new QGridLayout(GBNadpisSloupcu);
  hl->addWidget(new QLabel(U("Zarovnání  textu :"), GBNadpisSloupcu), 0, 0);
  hl->addWidget(CBNapisSloupcuZarovnaniTextuIndex = Combo(GBNadpisSloupcu, "CBNapisSloupcuZarovnaniTextuIndex", align_items), 0, 1);
  hl->addWidget(new QLabel(U("Pozice textu :"), GBNadpisSloupcu), 1, 0);
  hl->addWidget(CBNadpisSloucuPoziceTextuIndex =
                    Combo(GBNadpisSloupcu, "CBNadpisSloucuPoziceTextuIndex", {"Vodorovně", "Svisle"}),
                1, 1);
  hl->addWidget(new QLabel(U("Zarámování textu :"), GBNadpisSloupcu), 2, 0);
  auto* hf = new QHBoxLayout;
  hf->addWidget(SBNSL = FrameButton(GBNadpisSloupcu, "SBNSL", "L"));
  hf->addWidget(SBNST = FrameButton(GBNadpisSloupcu, "SBNST", "T"));
  hf->addWidget(SBNSR = FrameButton(GBNadpisSloupcu, "SBNSR", "R"));
  hf->addWidget(SBNSD = FrameButton(GBNadpisSloupcu, "SBNSD", "D"));
  hl->addLayout(hf, 2, 1);
  hl->addWidget(BtFontNadpisSloupcu = Named(new QPushButton(U("Font"), GBNadpisSloupcu), "BtFontNadpisSloupcu"), 0, 2);
  hl->addWidget(LbNadpisSloupcu = Named(new QLabel(U("Nadpis sloupce"), GBNadpisSloupcu), "LbNadpisSloupcu"), 1, 2);
  root->addWidget(GBNadpisSloupcu);
  root->addWidget(ChBSirkySloupcuDleTabulky = Named(new QCheckBox(U("Šířky sloupců dle zobrazení tabulky"), this),
                                                    "ChBSirkySloupcuDleTabulky"));

  auto* body_choice = new QHBoxLayout;
  body_choice->addWidget(new QLabel(U("Tělo tabulky :"), this));
  body_choice->addWidget(RBTeloTabulkyStandard = Named(new QRadioButton(U("Standardní"), this), "RBTeloTabulkyStandard"));
  body_choice->addWidget(RBTeloTabulkyVlastni = Named(new QRadioButton(U("Vlastní"), this), "RBTeloTabulkyVlastni"));
  root->addLayout(body_choice);
  GBTeloTabulky = Named(new QGroupBox(this), "GBTeloTabulky");
  auto* bl = new QGridLayout(GBTeloTabulky);
  bl->addWidget(new QLabel(U("Zarovnání  textu :"), GBTeloTabulky), 0, 0);
  bl->addWidget(CBTeloTabulkyPoziceTextuIndex = Combo(GBTeloTabulky, "CBTeloTabulkyPoziceTextuIndex",
                                                      {"Vlevo", "Vpravo", "Na střed", "Dle typu položky"}),
                0, 1);
  bl->addWidget(new QLabel(U("Zarámování textu :"), GBTeloTabulky), 1, 0);
  auto* bf = new QHBoxLayout;
  bf->addWidget(SBTTL = FrameButton(GBTeloTabulky, "SBTTL", "L"));
  bf->addWidget(SBTTT = FrameButton(GBTeloTabulky, "SBTTT", "T"));
  bf->addWidget(SBTTR = FrameButton(GBTeloTabulky, "SBTTR", "R"));
  bf->addWidget(SBTTD = FrameButton(GBTeloTabulky, "SBTTD", "D"));
  bl->addLayout(bf, 1, 1);
  bl->addWidget(BtFontTeloSestavy = Named(new QPushButton(U("Font"), GBTeloTabulky), "BtFontTeloSestavy"), 0, 2);
  bl->addWidget(LbTeloTabulky = Named(new QLabel(U("Tělo tabulky"), GBTeloTabulky), "LbTeloTabulky"), 1, 2);
  root->addWidget(GBTeloTabulky);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(OKBtn = Named(new QPushButton(U("&Uložit a zavřít"), this), "OKBtn"));
  buttons->addWidget(CancelBtn = Named(new QPushButton(U("Neukládat a zavřít"), this), "CancelBtn"));
  buttons->addWidget(HelpBtn = Named(new QPushButton(U("&Nápověda"), this), "HelpBtn"));
  root->addLayout(buttons);

  BtFontInfText->setProperty("tag", 1);
  BtFontNadpisSloupcu->setProperty("tag", 2);
  BtFontTeloSestavy->setProperty("tag", 3);

  connect(OKBtn, &QPushButton::clicked, this, [this] { (void)OKBtnClick(); });
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(HelpBtn, &QPushButton::clicked, this,
          [] { platform::show_message(platform::kInfoCaption, "Zatím není k dispozici.", 'W'); });
  for (QPushButton* b : {BtFontInfText, BtFontNadpisSloupcu, BtFontTeloSestavy})
    connect(b, &QPushButton::clicked, this, [this, b] { FontClick(b->property("tag").toInt()); });
  auto info_box = [this] { InfoChoice(CBZobrInfPanel->isChecked()); };
  connect(CBZobrInfPanel, &QCheckBox::clicked, this, info_box);
  connect(ChBSirkySloupcuDleTabulky, &QCheckBox::clicked, this, info_box);
  connect(RBInfTextStandard, &QRadioButton::clicked, this, [this] { InfoDetails(false); });
  connect(RBInfTextVlastni, &QRadioButton::clicked, this, [this] { InfoDetails(true); });
  connect(RBNadpisSloupcuStandard, &QRadioButton::clicked, this, [this] { HeadingDetails(false); });
  connect(RBNadpisSlupcuVlastni, &QRadioButton::clicked, this, [this] { HeadingDetails(true); });
  connect(RBTeloTabulkyStandard, &QRadioButton::clicked, this, [this] { BodyDetails(false); });
  connect(RBTeloTabulkyVlastni, &QRadioButton::clicked, this, [this] { BodyDetails(true); });
  connect(CBNadpisSloucuPoziceTextuIndex, &QComboBox::activated, this, [this](int) { PositionChanged(); });
}

void TFSetTiskDialog::InfoChoice(bool on) {
  RBInfTextStandard->setEnabled(on);
  RBInfTextVlastni->setEnabled(on);
  InfoDetails(on);
}

void TFSetTiskDialog::InfoDetails(bool on) {
  GBInfText->setEnabled(on);
  CBInfTextUmisteniIndex->setEnabled(on);
  BtFontInfText->setEnabled(on);
}

void TFSetTiskDialog::HeadingDetails(bool on) {
  GBNadpisSloupcu->setEnabled(on);
  CBNadpisSloucuPoziceTextuIndex->setEnabled(on);
  CBNapisSloupcuZarovnaniTextuIndex->setEnabled(on && CBNadpisSloucuPoziceTextuIndex->currentIndex() != 1);
  BtFontNadpisSloupcu->setEnabled(on);
  for (QToolButton* b : {SBNSL, SBNST, SBNSR, SBNSD}) b->setEnabled(on);
}

void TFSetTiskDialog::BodyDetails(bool on) {
  GBTeloTabulky->setEnabled(on);
  CBTeloTabulkyPoziceTextuIndex->setEnabled(on);
  BtFontTeloSestavy->setEnabled(on);
  for (QToolButton* b : {SBTTL, SBTTT, SBTTR, SBTTD}) b->setEnabled(on);
}

void TFSetTiskDialog::PositionChanged() {
  if (CBNadpisSloucuPoziceTextuIndex->currentIndex() == 1) {
    CBNapisSloupcuZarovnaniTextuIndex->setCurrentIndex(2);
    CBNapisSloupcuZarovnaniTextuIndex->setEnabled(false);
  } else {
    CBNapisSloupcuZarovnaniTextuIndex->setEnabled(true);
  }
}

void TFSetTiskDialog::FontClick(int tag) {
  const int i = tag == 1 ? 0 : tag == 2 ? 1 : 2;
  if (!fonts_[i]) fonts_[i] = PrintFallbackFont();
  if (!FontChooser) return;
  if (const auto chosen = FontChooser(*fonts_[i], this)) {
    fonts_[i] = *chosen;
    QLabel* sample = i == 0 ? LbInformText : i == 1 ? LbNadpisSloupcu : LbTeloTabulky;
    sample->setFont(*chosen);
  }
}

void TFSetTiskDialog::NastavData() {
  if (!settings_) return;
  const TGridPrintSettings& s = *settings_;
  const std::string* texts[3] = {&s.PT_InfTextFont, &s.PT_NadpisSloupcuFont, &s.PT_TeloTabulkyFont};
  QLabel* samples[3] = {LbInformText, LbNadpisSloupcu, LbTeloTabulky};
  for (int i = 0; i < 3; ++i) {
    fonts_[i] = FontOfPrintText(*texts[i], PrintFallbackFont());
    samples[i]->setFont(*fonts_[i]);
  }
  (s.PT_Orientace != 0 ? RBNaSirku : RBNaVysku)->setChecked(true);
  SetCombo(CBInfTextUmisteniIndex, s.PT_UmisteniInfText);
  SetCombo(CBTeloTabulkyPoziceTextuIndex, s.PT_ZarovnaniTextuTeloTabulky);
  SetCombo(CBNapisSloupcuZarovnaniTextuIndex, s.PT_ZarovnaniTextuNadpisSloupcu);
  SetCombo(CBNadpisSloucuPoziceTextuIndex, s.PT_PoziceTextuNadpisSloupcu);
  PositionChanged();
  InfoChoice(s.PT_ZobrazInfText);
  CBZobrInfPanel->setChecked(s.PT_ZobrazInfText);
  if (s.PT_DefaultInfoText) {
    RBInfTextStandard->setChecked(true);
    InfoDetails(false);
  } else {
    RBInfTextVlastni->setChecked(true);
    InfoDetails(true);
  }
  (s.PT_DefaultNadpisSloupcu ? RBNadpisSloupcuStandard : RBNadpisSlupcuVlastni)->setChecked(true);
  HeadingDetails(!s.PT_DefaultNadpisSloupcu);
  (s.PT_DefaultTeloTabulky ? RBTeloTabulkyStandard : RBTeloTabulkyVlastni)->setChecked(true);
  BodyDetails(!s.PT_DefaultTeloTabulky);
  QToolButton* head[4] = {SBNSL, SBNST, SBNSR, SBNSD};
  QToolButton* body[4] = {SBTTL, SBTTT, SBTTR, SBTTD};
  for (int i = 0; i < 4; ++i) {
    head[i]->setChecked(s.PT_RamNadpisSloupcu[i]);
    body[i]->setChecked(s.PT_RamTeloTabulky[i]);
  }
  SetCombo(CBZapatiIndex, s.PT_UmisteniZapatiStranek);
  SetCombo(CBZahlaviIndex, s.PT_UmisteniZahlaviStranek);
  EdZapati->setEditText(QString::fromStdString(s.PT_ZapatiStranek));
  EdZahlavi->setEditText(QString::fromStdString(s.PT_ZahlaviStranek));
  QLineEdit* margins[4] = {EdOkrajeVlevo, EdOkrajeVpravo, EdOkrajeNahore, EdOkrajeDole};
  for (int i = 0; i < 4; ++i) margins[i]->setText(QString::number(s.PT_StrankaOkraj[i] / 4));
  ChBSirkySloupcuDleTabulky->setChecked(s.PT_SirkySloupcuDleTabulky);
}

bool TFSetTiskDialog::OKBtnClick() {
  if (!settings_) {
    accept();
    return true;
  }
  // The margins are read before anything is copied, so that a margin
  // without a number leaves every setting as it was.
  QLineEdit* margins[4] = {EdOkrajeVlevo, EdOkrajeVpravo, EdOkrajeNahore, EdOkrajeDole};
  int units[4] = {};
  for (int i = 0; i < 4; ++i) {
    bool ok = false;
    const int mm = margins[i]->text().trimmed().toInt(&ok);
    if (!ok) {
      platform::show_message(platform::kInfoCaption,
                             "'" + margins[i]->text().toStdString() + "' není platné celé číslo.", 'E');
      margins[i]->setFocus();
      return false;
    }
    units[i] = std::min(static_cast<int>(mm / 0.25), 200);
  }
  TGridPrintSettings& s = *settings_;
  std::string* texts[3] = {&s.PT_InfTextFont, &s.PT_NadpisSloupcuFont, &s.PT_TeloTabulkyFont};
  for (int i = 0; i < 3; ++i)
    if (fonts_[i]) *texts[i] = PrintTextOfFont(*fonts_[i], *texts[i]);
  s.PT_Orientace = RBNaSirku->isChecked() ? 1 : 0;
  s.PT_UmisteniInfText = CBInfTextUmisteniIndex->currentIndex();
  s.PT_ZarovnaniTextuNadpisSloupcu = CBNapisSloupcuZarovnaniTextuIndex->currentIndex();
  s.PT_PoziceTextuNadpisSloupcu = CBNadpisSloucuPoziceTextuIndex->currentIndex();
  s.PT_ZarovnaniTextuTeloTabulky = CBTeloTabulkyPoziceTextuIndex->currentIndex();
  s.PT_ZobrazInfText = CBZobrInfPanel->isChecked();
  s.PT_DefaultInfoText = RBInfTextStandard->isChecked();
  s.PT_DefaultNadpisSloupcu = RBNadpisSloupcuStandard->isChecked();
  s.PT_DefaultTeloTabulky = RBTeloTabulkyStandard->isChecked();
  QToolButton* head[4] = {SBNSL, SBNST, SBNSR, SBNSD};
  QToolButton* body[4] = {SBTTL, SBTTT, SBTTR, SBTTD};
  for (int i = 0; i < 4; ++i) {
    s.PT_RamNadpisSloupcu[i] = head[i]->isChecked();
    s.PT_RamTeloTabulky[i] = body[i]->isChecked();
  }
  s.PT_UmisteniZapatiStranek = CBZapatiIndex->currentIndex();
  s.PT_UmisteniZahlaviStranek = CBZahlaviIndex->currentIndex();
  s.PT_ZapatiStranek = EdZapati->currentText().toStdString();
  s.PT_ZahlaviStranek = EdZahlavi->currentText().toStdString();
  for (int i = 0; i < 4; ++i) s.PT_StrankaOkraj[i] = units[i];
  s.PT_SirkySloupcuDleTabulky = ChBSirkySloupcuDleTabulky->isChecked();
  accept();
  return true;
}

void TFSetTiskDialog::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  core::RaiseNotesWindow(this);
}

void OpenTablePrintSettings(THrprik& form) {
  TFSetTiskDialog dialog(&form);
  dialog.SetSettings(&form.FSettings.print);
  dialog.NastavData();
  dialog.exec();
  if (!form.FKeepSettings) return;
  TGridSettingsPlace place = form.FSettingsPlace;
  place.table_id = form.FTableId;
  place.form_kind = form.FFormKind;
  const QDateTime now = QDateTime::currentDateTime();
  const core::TDateTime stamp = static_cast<double>(QDate(1899, 12, 30).daysTo(now.date())) +
                                now.time().msecsSinceStartOfDay() / 86400000.0;
  (void)SaveGridSettings(place, "MainTab.ini", form.FSettings, true, stamp);
}

}  // namespace pel::tableview
