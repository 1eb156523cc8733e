/*
 * Builds the tabbed dialog that edits a DesignerSettings record and shows a live sample of a newly
 * inserted element. FillControls copies the record into the controls, and StoreAndClose copies
 * them back and, once LoadSettings has named an INI file, writes that file too. In between, edits
 * live in the controls, in sample_font_ and in current_unit_, the unit in which the two size
 * fields are to be read. Changes of size, alignment or font end in ImplChange, which lays the
 * sample out again. Controls must exist before they are filled, so BuildControls runs first.
 */
#include "reportdesigner/design/forms/sestepr.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/dialogs/dialog_host.h"
#include "reportdesigner/design/DesignerSettings.h"
#include "reportengine/definition/SestavaTyp.h"

namespace pel::reportdesigner::design {

namespace {

// Both directions go through UTF-8, the encoding QString uses for std::string, so Czech letters in
// names and paths survive the round trip.
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// Colour and character set have no place in the QFont built here; SetSampleFont applies the colour
// through the label's palette instead.
QFont ToQFont(const reportengine::TFontSpec& f) {
  QFont q(Q(f.name));
  // Qt rejects point sizes of zero or less, so a stored size of 0 is shown as 1. Only the QFont is
  // adjusted, not the TFontSpec.
  q.setPointSize(std::max(f.size, 1));
  q.setBold(f.style & reportengine::kStyleBold);
  q.setItalic(f.style & reportengine::kStyleItalic);
  q.setUnderline(f.style & reportengine::kStyleUnderline);
  q.setStrikeOut(f.style & reportengine::kStyleStrike);
  return q;
}

// Overwrites name, size and style only. The colour and charset already in f stay, so the caller
// must pass in the font being edited, not an empty one.
void FromQFont(const QFont& q, reportengine::TFontSpec& f) {
  f.name = S(q.family());
  // pointSize() is -1 for a font whose size was set in pixels; the previous size is kept then.
  if (q.pointSize() > 0) f.size = q.pointSize();
  f.style = (q.bold() ? reportengine::kStyleBold : 0) | (q.italic() ? reportengine::kStyleItalic : 0) |
            (q.underline() ? reportengine::kStyleUnderline : 0) | (q.strikeOut() ? reportengine::kStyleStrike : 0);
}

// The red byte is the lowest one: 0x0000FF gives pure red and 0xFF0000 pure blue.
QColor ToQColor(std::uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

// Surrounding blanks are accepted, while empty text, fractions and numbers beyond int fail. A
// failure still sets value to 0, so callers must test the result before using it.
bool WholeNumber(const QString& text, int& value) {
  bool ok = false;
  value = text.trimmed().toInt(&ok);
  return ok;
}

}  // namespace

// A null settings pointer selects the process-wide record. The dialog keeps only a pointer, so a
// record passed in must outlive it.
TSestKonfigDlg::TSestKonfigDlg(QWidget* parent, DesignerSettings* settings)
    : QDialog(parent), settings_(settings ? settings : &TheDesignerSettings()) {
  setObjectName(QStringLiteral("SestKonfigDlg"));
  setWindowTitle(QStringLiteral("Prostředí editoru sestav"));
  BuildControls();
  FillControls();
}

// Creates the controls and connects them last, so that adding the combo items, which already moves
// the current index to 0, calls no slot while later controls are still missing.
void TSestKonfigDlg::BuildControls() {
  // The helpers store the new control in the member and also return it, so one expression can
  // create it and put it in a layout. The dialog is only a first parent; the layout moves the
  // control to its group box.
  auto check = [this](QCheckBox*& box, const char* name, const char* caption) {
    box = new QCheckBox(QString::fromUtf8(caption), this);
    box->setObjectName(QString::fromLatin1(name));
    return box;
  };
  auto edit = [this](QLineEdit*& e, const char* name) {
    e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(name));
    return e;
  };
  auto caption = [this](const char* text) { return new QLabel(QString::fromUtf8(text), this); };

  pages_ = new QTabWidget(this);
  pages_->setObjectName(QStringLiteral("PageControl"));

  // "Prostředí"
  auto* env_page = new QWidget(pages_);
  env_page->setObjectName(QStringLiteral("TabProstredi"));
  auto* env_group = new QGroupBox(QStringLiteral("Prostředí editoru:"), env_page);
  env_group->setObjectName(QStringLiteral("GBProstredi"));
  auto* env = new QVBoxLayout(env_group);
  auto* undo_row = new QHBoxLayout;
  undo_row->addWidget(caption("Maximální počet kroků sledování změn:"));
  undo_row->addWidget(edit(EPocetUndo, "EPocetUndo"));
  env->addLayout(undo_row);
  env->addWidget(check(CBMazaniJedne, "CBMazaniJedne", "Potvrdit mazání jednoho prvku"));
  env->addWidget(check(CBMazaniVice, "CBMazaniVice", "Potvrdit mazání více prvků"));
  env->addWidget(check(CBPosunMimo, "CBPosunMimo", "Povolit přesun prvku mimo oddíl"));
  env->addWidget(check(CBUndoSave, "CBUndoSave", "Sledovat změny i po uložení na disk"));
  env->addWidget(check(CBShowTree, "CBShowTree", "Zobrazit strom prvků předlohy"));
  env->addWidget(check(CBPopisyPol, "CBPopisyPol", "Místo názvů položek používat popisy"));
  env->addWidget(check(CBPismaAbec, "CBPismaAbec", "Nabídku písem řadit podle abecedy"));
  (new QVBoxLayout(env_page))->addWidget(env_group);
  pages_->addTab(env_page, QStringLiteral("Prostředí"));

  // "Rastr"
  auto* raster_page = new QWidget(pages_);
  raster_page->setObjectName(QStringLiteral("TabRastr"));
  auto* raster_group = new QGroupBox(QStringLiteral("Rastr editoru předloh:"), raster_page);
  raster_group->setObjectName(QStringLiteral("GBRastr"));
  auto* raster = new QGridLayout(raster_group);
  raster->addWidget(caption("Výchozí měrné jednotky:"), 0, 0);
  CBUseUnits = new QComboBox(this);
  CBUseUnits->setObjectName(QStringLiteral("CBUseUnits"));
  // The position in the list is the unit index itself, and StoreAndClose saves currentIndex()
  // unchanged, so the order of the items must not differ from DisplayUnitNames.
  for (const auto& u : DisplayUnitNames()) CBUseUnits->addItem(Q(u));
  raster->addWidget(CBUseUnits, 0, 1);
  raster->addWidget(check(CBRastrZobrazovat, "CBRastrZobrazovat", "Zobrazovat rastr"), 1, 0, 1, 2);
  raster->addWidget(check(CBRastrZarovnavat, "CBRastrZarovnavat", "Zarovnávat do rastru"), 2, 0, 1, 2);
  raster->addWidget(caption("Rastr X:"), 3, 0);
  raster->addWidget(edit(ERastrX, "ERastrX"), 3, 1);
  raster->addWidget(caption("Rastr Y:"), 4, 0);
  raster->addWidget(edit(ERastrY, "ERastrY"), 4, 1);
  auto* rulers_group = new QGroupBox(QStringLiteral("Pravítka:"), raster_page);
  rulers_group->setObjectName(QStringLiteral("GBPravitka"));
  auto* rulers = new QVBoxLayout(rulers_group);
  rulers->addWidget(check(CBShowRulesTB, "CBShowRulesTB", "Zobrazit vodorovná pravítka vzdáleností"));
  rulers->addWidget(check(CBTrackingH, "CBTrackingH", "Překreslovat běhen vodorovného posuvu"));
  rulers->addWidget(check(CBShowRulesLR, "CBShowRulesLR", "Zobrazit svislá pravítka vzdáleností"));
  rulers->addWidget(check(CBTrackingV, "CBTrackingV", "Překreslovat během svislého posuvu"));
  auto* raster_layout = new QVBoxLayout(raster_page);
  raster_layout->addWidget(raster_group);
  raster_layout->addWidget(rulers_group);
  pages_->addTab(raster_page, QStringLiteral("Rastr"));

  // "Předvolby"
  auto* preset_page = new QWidget(pages_);
  preset_page->setObjectName(QStringLiteral("TabPredvolby"));
  auto* preset_group = new QGroupBox(QStringLiteral("Počáteční vlastnosti vkládaných položek:"), preset_page);
  preset_group->setObjectName(QStringLiteral("GBPredvolby"));
  auto* preset = new QGridLayout(preset_group);
  preset->addWidget(caption("Šířka položky:"), 0, 0);
  preset->addWidget(edit(EImplSirka, "EImplSirka"), 0, 1);
  preset->addWidget(caption("Výška položky:"), 1, 0);
  preset->addWidget(edit(EImplVyska, "EImplVyska"), 1, 1);
  auto alignments = [this](QComboBox*& box, const char* name) {
    box = new QComboBox(this);
    box->setObjectName(QString::fromLatin1(name));
    // The order matches the stored codes 0 left, 1 right and 2 centre; sorting the items would
    // change the meaning of saved settings.
    box->addItems({QStringLiteral("Vlevo"), QStringLiteral("Vpravo"), QStringLiteral("Uprostřed")});
    return box;
  };
  preset->addWidget(caption("Zarovnání textu:"), 2, 0);
  preset->addWidget(alignments(CBImplZarovnani, "CBImplZarovnani"), 2, 1);
  preset->addWidget(caption("Zarovnání čísel:"), 3, 0);
  preset->addWidget(alignments(CBImplZarovnaniCi, "CBImplZarovnaniCi"), 3, 1);
  preset->addWidget(check(CBSledPodle, "CBSledPodle", "Sledovat podle názvu"), 4, 0, 1, 2);
  BPismo = new QPushButton(QStringLiteral("Předvolené písmo ..."), this);
  BPismo->setObjectName(QStringLiteral("BPismo"));
  preset->addWidget(BPismo, 5, 0, 1, 2);
  PanelVzorek = new QWidget(this);
  PanelVzorek->setObjectName(QStringLiteral("PanelVzorek"));
  // Without this a plain child widget does not paint its own background, and the white palette
  // colour set below would not show.
  PanelVzorek->setAutoFillBackground(true);
  QPalette white = PanelVzorek->palette();
  white.setColor(QPalette::Window, Qt::white);
  PanelVzorek->setPalette(white);
  // The fixed size takes effect at once, so ImplChange can centre the sample by the panel's width
  // and height before the dialog is first shown.
  PanelVzorek->setFixedSize(320, 120);
  // The label is a child of the panel but in no layout, because ImplChange sets its geometry by
  // hand and a layout would override it.
  LVzorek = new QLabel(QStringLiteral("ÁBČDábčd"), PanelVzorek);
  LVzorek->setObjectName(QStringLiteral("LVzorek"));
  preset->addWidget(PanelVzorek, 6, 0, 1, 2);
  (new QVBoxLayout(preset_page))->addWidget(preset_group);
  pages_->addTab(preset_page, QStringLiteral("Předvolby"));

  BTiskarna = new QPushButton(QStringLiteral("&Tiskárna.."), this);
  BTiskarna->setObjectName(QStringLiteral("BTiskarna"));
  // Stays disabled until SetPrinterSetup supplies a handler.
  BTiskarna->setEnabled(false);
  BKonec = new QPushButton(QStringLiteral("&Konec"), this);
  BKonec->setObjectName(QStringLiteral("BKonec"));
  BKonec->setDefault(true);
  BStorno = new QPushButton(QStringLiteral("Storno"), this);
  BStorno->setObjectName(QStringLiteral("BStorno"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(BTiskarna);
  buttons->addStretch();
  buttons->addWidget(BKonec);
  buttons->addWidget(BStorno);
  auto* main = new QVBoxLayout(this);
  main->addWidget(pages_);
  main->addLayout(buttons);

  // Connected after all controls exist, since the slots read several of them at once: ImplChange
  // needs both size fields, the alignment box, the panel and the label.
  connect(CBUseUnits, qOverload<int>(&QComboBox::currentIndexChanged), this, &TSestKonfigDlg::UnitsChanged);
  connect(CBImplZarovnani, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { ImplChange(); });
  connect(CBImplZarovnaniCi, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { ImplChange(); });
  connect(EImplSirka, &QLineEdit::textChanged, this, [this] { ImplChange(); });
  connect(EImplVyska, &QLineEdit::textChanged, this, [this] { ImplChange(); });
  connect(BPismo, &QPushButton::clicked, this, &TSestKonfigDlg::ChooseFont);
  connect(BTiskarna, &QPushButton::clicked, this, [this] {
    if (OnPrinterSetup) OnPrinterSetup(this);
  });
  connect(BKonec, &QPushButton::clicked, this, [this] { (void)StoreAndClose(); });
  connect(BStorno, &QPushButton::clicked, this, &TSestKonfigDlg::reject);
}

void TSestKonfigDlg::SetPrinterSetup(std::function<void(QWidget*)> f) {
  OnPrinterSetup = std::move(f);
  // An empty function disables the button again, so the handler can also be withdrawn.
  BTiskarna->setEnabled(static_cast<bool>(OnPrinterSetup));
}

// Overwrites whatever was typed with the record's values. It runs on construction and again after
// LoadSettings has reread the file.
void TSestKonfigDlg::FillControls() {
  const DesignerSettings& s = *settings_;
  EPocetUndo->setText(QString::number(s.PocetUndo));
  CBMazaniJedne->setChecked(s.MazaniJedne);
  CBMazaniVice->setChecked(s.MazaniVice);
  CBPosunMimo->setChecked(s.PosunMimo);
  CBUndoSave->setChecked(s.UndoSave);
  CBShowTree->setChecked(s.ShowTree);
  CBPopisyPol->setChecked(s.PopisyPol);
  CBPismaAbec->setChecked(s.PismaAbec);
  CBRastrZobrazovat->setChecked(s.RastrZobrazovat);
  CBRastrZarovnavat->setChecked(s.RastrZarovnavat);
  ERastrX->setText(QString::number(s.RastrX));
  ERastrY->setText(QString::number(s.RastrY));
  CBShowRulesTB->setChecked(s.ShowRulesTB);
  CBTrackingH->setChecked(s.TrackingH);
  CBShowRulesLR->setChecked(s.ShowRulesLR);
  CBTrackingV->setChecked(s.TrackingV);
  CBSledPodle->setChecked(s.SledPodle);
  // The unit first, so that its change does not re-express the sizes.
  current_unit_ = (s.UseUnits >= 0 && s.UseUnits < 5) ? s.UseUnits : 0;
  {
    const QSignalBlocker block(CBUseUnits);
    CBUseUnits->setCurrentIndex(current_unit_);
  }
  // setText fires textChanged and so ImplChange, which reads the text in current_unit_; that is
  // why the unit is settled before the sizes are set.
  EImplSirka->setText(Q(LengthText(current_unit_, s.ImplSirka)));
  EImplVyska->setText(Q(LengthText(current_unit_, s.ImplVyska)));
  // An index outside the list would leave the combo with no selection, and -1 would then be
  // stored. A stored 7 is shown as 2, centre.
  CBImplZarovnani->setCurrentIndex(std::clamp(s.ImplZarovnani, 0, 2));
  CBImplZarovnaniCi->setCurrentIndex(std::clamp(s.ImplZarovnaniCi, 0, 2));
  reportengine::TFontSpec f;
  f.name = s.ImplNazevFontu;
  f.size = s.ImplVyskaFontu;
  f.colour = s.FontColourRgb();
  // Keeps the four style bits for bold, italic, underline and strike-out and drops anything else
  // the file held.
  f.style = s.ImplStylFontu & 15;
  f.charset = static_cast<std::uint8_t>(s.ImplSkriptFontu);
  SetSampleFont(f);
}

// sample_font_ is the full font that StoreAndClose saves; the label shows only what a QFont and a
// palette can carry. The closing ImplChange refreshes the sample even when no size text changed.
void TSestKonfigDlg::SetSampleFont(const reportengine::TFontSpec& font) {
  sample_font_ = font;
  LVzorek->setFont(ToQFont(font));
  QPalette p = LVzorek->palette();
  p.setColor(QPalette::WindowText, ToQColor(font.colour));
  LVzorek->setPalette(p);
  ImplChange();
}

// Reads straight into the shared record, so these values take effect at once and Storno does not
// take them back. The path is kept because StoreAndClose writes to the same file.
void TSestKonfigDlg::LoadSettings(const reportengine::TSestavaTyp& definition, const std::string& folder) {
  ini_path_ = DesignerIniPath(folder, definition.IniFileName);
  loaded_ = true;
  settings_->ReadIni(ini_path_);
  FillControls();
}

void TSestKonfigDlg::ImplChange() {
  if (!LVzorek) return;
  // The sizes in report units, shown as pixels (the panel clips a larger
  // sample; no widget is made larger than a screen could show).
  const int w = std::clamp(LengthFromText(S(EImplSirka->text()), 200, current_unit_), 1, 10000);
  const int h = std::clamp(LengthFromText(S(EImplVyska->text()), 16, current_unit_), 1, 10000);
  // Centres the sample in the 320 by 120 panel: 200 by 20 lands at (60, 50). A width of 400 gives
  // x = -40, so both ends are clipped equally.
  LVzorek->setGeometry((PanelVzorek->width() - w) / 2, (PanelVzorek->height() - h) / 2, w, h);
  const int a = CBImplZarovnani->currentIndex();
  LVzorek->setAlignment((a == 1 ? Qt::AlignRight : a == 2 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
}

void TSestKonfigDlg::UnitsChanged(int unit) {
  // Qt reports -1 when a combo loses its selection; there is no unit to convert to then.
  if (unit < 0) return;
  // Both texts are converted while current_unit_ still names the old unit: 200 in 0,01 inch
  // becomes 508 in 0,1 mm. The value passes through whole report units, so switching there and
  // back can shift it: 100 in 0,1 mm becomes 39 and returns as 99. Text that is no number becomes
  // 0.
  const QString w = Q(ConvertLengthText(S(EImplSirka->text()), current_unit_, unit));
  const QString h = Q(ConvertLengthText(S(EImplVyska->text()), current_unit_, unit));
  // Must precede the setText calls, whose signals make ImplChange read the new numbers in this
  // unit.
  current_unit_ = unit;
  EImplSirka->setText(w);
  EImplVyska->setText(h);
}

void TSestKonfigDlg::ChooseFont() {
  // Works on a copy, so a cancelled choice leaves the sample and its font untouched.
  reportengine::TFontSpec f = sample_font_;
  bool ok = false;
  if (OnChooseFont) {
    // A handler set in OnChooseFont replaces Qt's dialog and edits the whole TFontSpec, colour and
    // charset included, which Qt's dialog cannot return.
    ok = OnChooseFont(f, this);
  } else {
    const QFont chosen = QFontDialog::getFont(&ok, ToQFont(f), this);
    if (ok) FromQFont(chosen, f);
  }
  if (ok) SetSampleFont(f);
}

bool TSestKonfigDlg::StoreAndClose() {
  int undo = 0;
  // Checked before the record is touched, so a refused step count changes nothing and the dialog
  // stays open.
  if (!WholeNumber(EPocetUndo->text(), undo) || undo < 1) {
    platform::show_message("Chyba", "Maximální počet kroků sledování změn musí být celé číslo od 1.", 'E');
    // The field is on the first page, which must be showing before it can take the focus.
    pages_->setCurrentIndex(0);
    EPocetUndo->setFocus();
    return false;
  }
  DesignerSettings& s = *settings_;
  // A full copy, needed to undo the assignments below if the file cannot be written.
  DesignerSettings before = s;
  int v = 0;
  s.RastrX = WholeNumber(ERastrX->text(), v) ? v : 8;
  s.RastrY = WholeNumber(ERastrY->text(), v) ? v : 8;
  s.MazaniJedne = CBMazaniJedne->isChecked();
  s.MazaniVice = CBMazaniVice->isChecked();
  s.PosunMimo = CBPosunMimo->isChecked();
  s.UndoSave = CBUndoSave->isChecked();
  s.ShowTree = CBShowTree->isChecked();
  s.PopisyPol = CBPopisyPol->isChecked();
  s.PismaAbec = CBPismaAbec->isChecked();
  s.RastrZobrazovat = CBRastrZobrazovat->isChecked();
  s.RastrZarovnavat = CBRastrZarovnavat->isChecked();
  s.ShowRulesTB = CBShowRulesTB->isChecked();
  s.TrackingH = CBTrackingH->isChecked();
  s.ShowRulesLR = CBShowRulesLR->isChecked();
  s.TrackingV = CBTrackingV->isChecked();
  s.SledPodle = CBSledPodle->isChecked();
  s.PocetUndo = undo;
  s.UseUnits = CBUseUnits->currentIndex();
  // Stored in report units whatever unit is displayed: 508 in 0,1 mm is saved as 200. The
  // fallbacks for unreadable text equal those in ImplChange, so the sample and the stored size
  // agree on them.
  s.ImplSirka = LengthFromText(S(EImplSirka->text()), 200, current_unit_);
  s.ImplVyska = LengthFromText(S(EImplVyska->text()), 16, current_unit_);
  s.ImplZarovnani = CBImplZarovnani->currentIndex();
  s.ImplZarovnaniCi = CBImplZarovnaniCi->currentIndex();
  s.SetFontColour(sample_font_.colour);
  s.ImplVyskaFontu = sample_font_.size;
  // Write cuts the name as well; cutting it here keeps the record equal to what a later read of
  // the file returns.
  s.ImplNazevFontu = CutFontName(sample_font_.name);
  s.ImplStylFontu = sample_font_.style & 15;
  s.ImplSkriptFontu = sample_font_.charset;
  // Without an earlier LoadSettings there is no path to write to, and the changes live only in the
  // record.
  if (loaded_) {
    std::string why;
    if (!s.WriteIni(ini_path_, &why)) {
      // The record keeps what was stored, so that it matches the file.
      s = before;
      platform::show_message("Chyba", "Nastavení se nepodařilo uložit do " + ini_path_ + ": " + why, 'E');
      return false;
    }
  }
  // Reached only when the record and, if loaded, the file hold the new values, so an accepted
  // dialog means stored settings.
  accept();
  return true;
}

// Nothing has to be restored, because typed values reach the record only in StoreAndClose.
void TSestKonfigDlg::reject() { QDialog::reject(); }

}  // namespace pel::reportdesigner::design
