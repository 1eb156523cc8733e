// The print dialog of the preview.

#include "reportdesigner/preview/SestPrintDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <QPageLayout>

#include <openssl/crypto.h>

#include <algorithm>
#include <cmath>

#include "platform/dialogs/dialog_host.h"
#include "reportdesigner/preview/PravelReportZoom.h"
#include "reportdesigner/settings/sest_lib.h"
#include "reportdesigner/widgets/sestavyc.h"
#include "reportengine/definition/ExportPasswords.h"
#include "reportengine/definition/PageSettings.h"
#include "reportengine/definition/Printers.h"
#include "reportengine/output/PrintPlan.h"
#include "reportengine/output/SestVystup.h"

namespace pel::reportdesigner {

// Holds the print dialog of the preview and turns its answers into job options. One settings
// object, loaded once from a file, fills the dialog's controls and takes back what the user saves.
// TPrintDialogTyp::Execute prepares the dialog from its own fields, runs it, and copies the
// choices back unless the user cancelled; JobOptions then packs those fields for PrintOutput, and
// AskOversizedPage adds the sheet layout when the page is larger than the paper. Execute therefore
// has to run before JobOptions, and the options must exist before AskOversizedPage changes them.
// Choosing a printer here also makes it the engine's current printer.
TPrintSettingObj& PrintSettings() {
  // Built on the first call and kept until the program ends; callers get the same object by
  // reference, so a saved change is seen by the next dialog without reading the file again.
  static TPrintSettingObj settings = [] {
    TPrintSettingObj s;
    s.LoadFromIni(kPrintSettingsFile);
    return s;
  }();
  return settings;
}

namespace {

// The position in this list is the preset number kept in the settings, so the order must not
// change. It runs parallel to kPresetMasks, and the limits 9 and 10 used with the preset number
// follow from its ten entries.
const char* const kPresetNames[] = {"--vlastní",
                                    "Číslo stránky",
                                    "Číslo stránky/Počet stránek",
                                    "Datum",
                                    "Datum a čas",
                                    "Období zpracování",
                                    "Období zpracování a datum",
                                    "Období zpracování a datum a čas",
                                    "Jméno a Příjmení Účetní",
                                    "Název sestavy"};
// Entry i is the mask of name i; entry 0 stays empty because the user writes that one. Page
// numbers and the title, [s], [S] and [N], are put in only when each page is drawn.
const char* const kPresetMasks[] = {"",    "[s]",         "[s]/[S]",         "[D]", "[C]",
                                    "[o]/[O]", "[o]/[O] [D]", "[o]/[O] [D] [C]", "[U]", "[N]"};

TPrintSettingObj& Settings() { return PrintSettings(); }

// An edited password's copy leaves no trace in freed memory.
void Wipe(std::string& text) { OPENSSL_cleanse(text.data(), text.size()); }

// The style is a bit set: 5, for example, is 1 + 4 and gives bold and underlined. Without a stored
// font the line is set in Arial 10.
QFont FontOf(const std::optional<TPrintFont>& f) {
  if (!f) return QFont(QStringLiteral("Arial"), 10);
  QFont font(QString::fromStdString(f->name), f->size);
  font.setBold(f->style & 1);
  font.setItalic(f->style & 2);
  font.setUnderline(f->style & 4);
  font.setStrikeOut(f->style & 8);
  return font;
}

}  // namespace

// Builds the three tabs, then loads the stored settings, and connects the change handlers last.
// Connected earlier, they would take the loading itself for a user's change and enable the save
// buttons.
TSestPrintDlg::TSestPrintDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("SestPrintDlg"));
  auto* root = new QVBoxLayout(this);
  PageControl = new QTabWidget(this);
  PageControl->setObjectName(QStringLiteral("PageControl"));
  root->addWidget(PageControl);

  auto* print_page = new QWidget;
  auto* form = new QFormLayout(print_page);
  ComboBoxPrinter = new TComboBoxPrinter(print_page);
  ComboBoxPrinter->setObjectName(QStringLiteral("ComboBoxPrinter"));
  form->addRow(QStringLiteral("Tiskárna:"), ComboBoxPrinter);
  RBVsechny = new QRadioButton(QStringLiteral("Všechny"), print_page);
  RBVsechny->setObjectName(QStringLiteral("RBVsechny"));
  RBAktualni = new QRadioButton(QStringLiteral("Jen aktuální stránku"), print_page);
  RBAktualni->setObjectName(QStringLiteral("RBAktualni"));
  RBStranky = new QRadioButton(QStringLiteral("Stránky"), print_page);
  RBStranky->setObjectName(QStringLiteral("RBStranky"));
  form->addRow(RBVsechny);
  form->addRow(RBAktualni);
  form->addRow(RBStranky);
  auto* span = new QHBoxLayout;
  SpinOd = new QSpinBox(print_page);
  SpinOd->setObjectName(QStringLiteral("SpinOd"));
  SpinDo = new QSpinBox(print_page);
  SpinDo->setObjectName(QStringLiteral("SpinDo"));
  for (QSpinBox* s : {SpinOd, SpinDo}) s->setRange(0, 999999);
  span->addWidget(SpinOd);
  span->addWidget(SpinDo);
  form->addRow(QStringLiteral("od / do"), span);
  EdRozsah = new QLineEdit(print_page);
  EdRozsah->setObjectName(QStringLiteral("EdRozsah"));
  form->addRow(QStringLiteral("Rozsah:"), EdRozsah);
  CBSudeLiche = new QComboBox(print_page);
  CBSudeLiche->setObjectName(QStringLiteral("CBSudeLiche"));
  CBSudeLiche->addItems({QStringLiteral("Všechny"), QStringLiteral("Jen sudé"), QStringLiteral("Jen liché")});
  form->addRow(CBSudeLiche);
  SpinKopie = new QSpinBox(print_page);
  SpinKopie->setObjectName(QStringLiteral("SpinKopie"));
  SpinKopie->setRange(1, 9999);
  form->addRow(QStringLiteral("&Počet kopií:"), SpinKopie);
  CBDuplex = new QCheckBox(QStringLiteral("Oboustranný tisk"), print_page);
  CBDuplex->setObjectName(QStringLiteral("CBDuplex"));
  form->addRow(CBDuplex);
  GroupBoxPredloha = new QGroupBox(QStringLiteral("Tiskový formulář"), print_page);
  GroupBoxPredloha->setObjectName(QStringLiteral("GroupBoxPredloha"));
  auto* template_row = new QHBoxLayout(GroupBoxPredloha);
  ComboBoxPredloha = new TComboBoxPredloha(GroupBoxPredloha);
  ComboBoxPredloha->setObjectName(QStringLiteral("ComboBoxPredloha"));
  template_row->addWidget(ComboBoxPredloha, 1);
  form->addRow(GroupBoxPredloha);
  PageControl->addTab(print_page, QStringLiteral("Tisk"));

  auto* lines_page = new QWidget;
  auto* lines = new QVBoxLayout(lines_page);
  // BuildLine appends to the layout of lines_page, so that layout has to exist first and the
  // stretch has to follow both calls.
  Zahlavi = BuildLine(lines_page, QStringLiteral("Zahlavi"), QStringLiteral("Tisknout záhlaví"),
                      QStringLiteral("Od horního okraje (mm) :"));
  Zapati = BuildLine(lines_page, QStringLiteral("Zapati"), QStringLiteral("Tisknout zápatí"),
                     QStringLiteral("Od spodního okraje (mm) :"));
  lines->addStretch();
  PageControl->addTab(lines_page, QStringLiteral("Záhlaví a zápatí"));

  BtnUlozitZZ = new QPushButton(QStringLiteral("Uložit"), lines_page);
  BtnUlozitZZ->setObjectName(QStringLiteral("BtnUlozitZZ"));
  lines->addWidget(BtnUlozitZZ);

  auto* pdf_page = new QWidget;
  auto* pdf = new QFormLayout(pdf_page);
  auto check = [&](const char* name, const char* text) {
    auto* c = new QCheckBox(QString::fromUtf8(text), pdf_page);
    c->setObjectName(QString::fromLatin1(name));
    pdf->addRow(c);
    return c;
  };
  CBPdfSFontem = check("CBPdfSFontem", "ukládat do pdf i font použitého písma ");
  CBPdfDotaznaHeslo = check("CBPdfDotaznaHeslo", "povolit šifrování pdf souboru při exportu");
  CBZipDotaznaHeslo = check("CBZipDotaznaHeslo", "povolit šifrování zip souboru při exportu");
  CBDotaznaPodpisPdf =
      check("CBDotaznaPodpisPdf", "povolit el. podpis pdf souboru při exportu (nastavení dle menu 8.7 )");
  auto secret = [&](const char* name, const char* label) {
    auto* e = new QLineEdit(pdf_page);
    e->setObjectName(QString::fromLatin1(name));
    e->setEchoMode(QLineEdit::Password);
    e->setMaxLength(40);
    pdf->addRow(QString::fromUtf8(label), e);
    return e;
  };
  EdPdfHeslo = secret("EdPdfHeslo", "Heslo pro pdf   :");
  EdZipHeslo = secret("EdZipHeslo", "Heslo pro zip archiv   :");
  BtnUlozitPdf = new QPushButton(QStringLiteral("Uložit"), pdf_page);
  BtnUlozitPdf->setObjectName(QStringLiteral("BtnUlozitPdf"));
  pdf->addRow(BtnUlozitPdf);
  PageControl->addTab(pdf_page, QStringLiteral("PDF"));

  auto* buttons = new QHBoxLayout;
  BtnTisk = new QPushButton(QStringLiteral("&Tisk"), this);
  BtnTisk->setObjectName(QStringLiteral("BtnTisk"));
  BtnTiskZZ = new QPushButton(QStringLiteral("&Tisk+záhlaví/zápatí"), this);
  BtnTiskZZ->setObjectName(QStringLiteral("BtnTiskZZ"));
  BtnStorno = new QPushButton(QStringLiteral("Storno"), this);
  BtnStorno->setObjectName(QStringLiteral("BtnStorno"));
  BtnNahled = new QPushButton(QStringLiteral("&Náhled"), this);
  BtnNahled->setObjectName(QStringLiteral("BtnNahled"));
  BtnUpravit = new QPushButton(QStringLiteral("&Upravit..."), this);
  BtnUpravit->setObjectName(QStringLiteral("BtnUpravit"));
  for (QPushButton* b : {BtnTisk, BtnTiskZZ, BtnNahled, BtnUpravit, BtnStorno}) buttons->addWidget(b);
  root->addLayout(buttons);
  // Each button closes with its own code, which Execute translates: 1 preview, 6 edit, 8 print,
  // 999 print with header and footer. Storno's 2 and the 0 of the Escape key both end as
  // cancelled.
  connect(BtnNahled, &QPushButton::clicked, this, [this] { done(1); });
  connect(BtnUpravit, &QPushButton::clicked, this, [this] { done(6); });
  connect(BtnTisk, &QPushButton::clicked, this, [this] { done(8); });
  connect(BtnTiskZZ, &QPushButton::clicked, this, [this] { done(999); });
  connect(BtnStorno, &QPushButton::clicked, this, [this] { done(2); });
  for (QRadioButton* r : {RBVsechny, RBAktualni, RBStranky})
    connect(r, &QRadioButton::toggled, this, [this] { ApplyPageOption(); });

  const TPrintSettingObj& s = Settings();
  struct {
    LineControls& c;
    bool print;
    int preset, align, distance;
    const std::string& mask;
    bool behind;
  } stored[] = {{Zahlavi, s.ZahlaviTisknout, s.ZahlaviIndex, s.ZahlaviZarovnani, s.ZahlaviPozice, s.ZahlaviText,
                 s.ZahlaviNaPozadi},
                {Zapati, s.ZapatiTisknout, s.ZapatiIndex, s.ZapatiZarovnani, s.ZapatiPozice, s.ZapatiText,
                 s.ZapatiNaPozadi}};
  for (auto& line : stored) {
    line.c.Tisknout->setChecked(line.print);
    // Clamped because the file may hold a number outside the list. Selecting a preset above 0
    // fires the handler from BuildLine, which fills and locks the mask; so the stored text is
    // needed for preset 0 alone.
    line.c.Predvolba->setCurrentIndex(std::clamp(line.preset, 0, 9));
    if (line.preset == 0) line.c.Maska->setText(QString::fromStdString(line.mask));
    line.c.Zarovnani->setCurrentIndex(std::clamp(line.align, 0, 2));
    line.c.Pozice->setValue(line.distance);
    line.c.NaPozadi->setChecked(line.behind);
  }
  CBPdfSFontem->setChecked(s.PdfSFontem);
  CBPdfDotaznaHeslo->setChecked(s.PdfDotaznaHeslo);
  CBZipDotaznaHeslo->setChecked(s.ZipDotaznaHeslo);
  CBDotaznaPodpisPdf->setChecked(s.DotaznaPodpisPdf);
  EdPdfHeslo->setText(QString::fromStdString(reportengine::ExportPdfPassword()));
  EdZipHeslo->setText(QString::fromStdString(reportengine::ExportZipPassword()));
  // Setting a box to the state it already has emits no signal, so with both boxes off the button
  // would stay enabled without this call.
  UpdateHeaderFooterButton();

  // Any change on the two settings pages offers "Uložit".
  BtnUlozitZZ->setEnabled(false);
  BtnUlozitPdf->setEnabled(false);
  for (QCheckBox* c : {Zahlavi.Tisknout, Zapati.Tisknout}) {
    connect(c, &QCheckBox::toggled, this, [this] {
      print_flags_clicked_ = true;
      BtnUlozitZZ->setEnabled(true);
      BtnUlozitPdf->setEnabled(true);
    });
  }
  for (QCheckBox* c : {Zahlavi.NaPozadi, Zapati.NaPozadi, CBPdfSFontem, CBPdfDotaznaHeslo, CBZipDotaznaHeslo,
                       CBDotaznaPodpisPdf})
    connect(c, &QCheckBox::toggled, this, [this] { SettingsChanged(); });
  for (QComboBox* c : {Zahlavi.Predvolba, Zapati.Predvolba, Zahlavi.Zarovnani, Zapati.Zarovnani})
    connect(c, &QComboBox::currentIndexChanged, this, [this] { SettingsChanged(); });
  for (QSpinBox* c : {Zahlavi.Pozice, Zapati.Pozice})
    connect(c, &QSpinBox::valueChanged, this, [this] { SettingsChanged(); });
  for (QLineEdit* e : {Zahlavi.Maska, Zapati.Maska})
    connect(e, &QLineEdit::textEdited, this, [this] { SettingsChanged(); });
  for (QLineEdit* e : {EdPdfHeslo, EdZipHeslo})
    connect(e, &QLineEdit::textEdited, this, [this] {
      passwords_edited_ = true;
      SettingsChanged();
    });
  connect(BtnUlozitZZ, &QPushButton::clicked, this, [this] { SaveSettings(); });
  connect(BtnUlozitPdf, &QPushButton::clicked, this, [this] { SaveSettings(); });
}

void TSestPrintDlg::SettingsChanged() {
  // Once this is set, done() no longer stores the print boxes by itself, and all changes wait for
  // the save button. Closing without it leaves the file as it was, though Execute still uses the
  // values on screen for this job.
  other_settings_changed_ = true;
  BtnUlozitZZ->setEnabled(true);
  BtnUlozitPdf->setEnabled(true);
}

void TSestPrintDlg::SaveSettings() {
  TPrintSettingObj& s = Settings();
  struct {
    const LineControls& c;
    bool& print;
    int &preset, &align, &distance;
    std::string& mask;
    bool& behind;
  } both[] = {{Zahlavi, s.ZahlaviTisknout, s.ZahlaviIndex, s.ZahlaviZarovnani, s.ZahlaviPozice, s.ZahlaviText,
               s.ZahlaviNaPozadi},
              {Zapati, s.ZapatiTisknout, s.ZapatiIndex, s.ZapatiZarovnani, s.ZapatiPozice, s.ZapatiText,
               s.ZapatiNaPozadi}};
  for (auto& b : both) {
    b.print = b.c.Tisknout->isChecked();
    b.preset = b.c.Predvolba->currentIndex();
    b.align = b.c.Zarovnani->currentIndex();
    b.distance = b.c.Pozice->value();
    b.mask = b.c.Maska->text().toStdString();
    b.behind = b.c.NaPozadi->isChecked();
  }
  s.PdfSFontem = CBPdfSFontem->isChecked();
  s.PdfDotaznaHeslo = CBPdfDotaznaHeslo->isChecked();
  s.ZipDotaznaHeslo = CBZipDotaznaHeslo->isChecked();
  s.DotaznaPodpisPdf = CBDotaznaPodpisPdf->isChecked();
  s.SaveToIni(kPrintSettingsFile, true);
  if (passwords_edited_) {
    std::string pdf = EdPdfHeslo->text().toStdString(), zip = EdZipHeslo->text().toStdString();
    // The print job that opened the preview installed the hook that writes
    // them into the company parameters.
    reportengine::SetExportPasswords(pdf, zip);
    reportengine::SaveExportPasswords();
    // The copies are cleared only after both calls above have used them.
    Wipe(pdf);
    Wipe(zip);
    passwords_edited_ = false;
  }
  BtnUlozitZZ->setEnabled(false);
  BtnUlozitPdf->setEnabled(false);
  print_flags_clicked_ = other_settings_changed_ = false;
}

// Builds the controls of one line, header or footer, at the end of the page's layout, which has to
// be a QVBoxLayout since the cast is unchecked. The prefix goes into the object names: "Zahlavi"
// gives CBZahlavi, CBZahlaviIndex, EdZahlaviMaska and SpinZahlaviPozice.
TSestPrintDlg::LineControls TSestPrintDlg::BuildLine(QWidget* page, const QString& prefix,
                                                      const QString& print_caption,
                                                      const QString& distance_caption) {
  LineControls c{};
  auto* form = new QFormLayout;
  static_cast<QVBoxLayout*>(page->layout())->addLayout(form);
  c.Tisknout = new QCheckBox(print_caption, page);
  c.Tisknout->setObjectName(QStringLiteral("CB") + prefix);
  form->addRow(c.Tisknout);
  c.Predvolba = new QComboBox(page);
  c.Predvolba->setObjectName(QStringLiteral("CB") + prefix + QStringLiteral("Index"));
  for (const char* name : kPresetNames) c.Predvolba->addItem(QString::fromUtf8(name));
  form->addRow(c.Predvolba);
  c.Maska = new QLineEdit(page);
  c.Maska->setObjectName(QStringLiteral("Ed") + prefix + QStringLiteral("Maska"));
  c.Maska->setMaxLength(40);
  form->addRow(QStringLiteral("Maska :"), c.Maska);
  c.Zarovnani = new QComboBox(page);
  c.Zarovnani->setObjectName(QStringLiteral("CB") + prefix + QStringLiteral("Zarovnani"));
  // The order matches the align values PrintLineX works with: 0 left, 1 right, 2 centred.
  c.Zarovnani->addItems({QStringLiteral("Vlevo"), QStringLiteral("Vpravo"), QStringLiteral("Na střed")});
  form->addRow(c.Zarovnani);
  c.Pozice = new QSpinBox(page);
  c.Pozice->setObjectName(QStringLiteral("Spin") + prefix + QStringLiteral("Pozice"));
  c.Pozice->setRange(0, 999);
  form->addRow(distance_caption, c.Pozice);
  c.NaPozadi = new QCheckBox(QStringLiteral("vykreslovat na pozadí (jako vodoznak)"), page);
  c.NaPozadi->setObjectName(QStringLiteral("CB") + prefix + QStringLiteral("NaPozadi"));
  form->addRow(c.NaPozadi);
  // The handler outlives this call, so it captures the two pointers and not the local c.
  QComboBox* preset = c.Predvolba;
  QLineEdit* mask = c.Maska;
  connect(preset, &QComboBox::currentIndexChanged, this, [preset, mask](int i) {
    // A preset fills the mask and locks it; "--vlastní" leaves it to the user.
    if (i > 0 && i < 10) mask->setText(QString::fromUtf8(kPresetMasks[i]));
    mask->setReadOnly(i > 0);
  });
  connect(c.Tisknout, &QCheckBox::toggled, this, [this] { UpdateHeaderFooterButton(); });
  return c;
}

void TSestPrintDlg::UpdateHeaderFooterButton() {
  BtnTiskZZ->setEnabled(Zahlavi.Tisknout->isChecked() || Zapati.Tisknout->isChecked());
}

void TSestPrintDlg::ApplyPageOption() {
  // The odd/even choice and the range text count only for "Stránky"; otherwise Execute clears
  // both, so they are locked here and the range field is tinted pale yellow.
  bool pages = RBStranky->isChecked();
  CBSudeLiche->setEnabled(pages);
  EdRozsah->setEnabled(pages);
  QPalette p = EdRozsah->palette();
  p.setColor(QPalette::Base, pages ? palette().color(QPalette::Base) : QColor(255, 255, 202));
  EdRozsah->setPalette(p);
}

void TSestPrintDlg::done(int r) {
  // Only the two print codes are held back by a bad range; returning without the base call keeps
  // the dialog open for correction. Preview, edit and cancel pass, and Execute catches an empty
  // page list itself.
  if ((r == 8 || r == 999) && RBStranky->isChecked() &&
      !reportengine::IsValidRangeText(EdRozsah->text().toStdString())) {
    platform::show_message("Kovra info :", "Chybně zadaný rozsah, opravte si.(např. 1-9,10,15..16 atd.)", 'I');
    return;
  }
  // The two print boxes are remembered on their own when nothing else was
  // changed: the rest of the file stays as it was.
  if (print_flags_clicked_ && !other_settings_changed_) {
    TPrintSettingObj& s = Settings();
    s.ZahlaviTisknout = Zahlavi.Tisknout->isChecked();
    s.ZapatiTisknout = Zapati.Tisknout->isChecked();
    s.SaveToIni(kPrintSettingsFile, false);
    print_flags_clicked_ = false;
  }
  QDialog::done(r);
}

// Returns 1 for preview, 2 for print, 3 for print with header and footer, 4 for editing the
// template and 0 for cancelled. The fields serve as input and output: ToPage, for example, first
// holds the report's last page and afterwards the user's choice.
int TPrintDialogTyp::Execute(bool settings_only) {
  TSestPrintDlg form;
  form.setWindowTitle(settings_only ? QStringLiteral("Nastaveni tisku a exportu") : QString::fromStdString(Caption));
  // Tabs are addressed by the order in which the constructor added them: 0 print, 1 header and
  // footer, 2 PDF.
  form.PageControl->setTabVisible(0, !settings_only);
  // The export options belong to the settings, not to a print.
  form.PageControl->setTabVisible(2, settings_only);
  form.ComboBoxPrinter->FillPrinters(PrinterIndex);
  // The first filling selects the template; the caller's list event only
  // serves the later refreshes.
  form.GroupBoxPredloha->setVisible(ShowForm);
  form.ComboBoxPredloha->SetReportDir(ReportDir);
  form.ComboBoxPredloha->ReportDirIgnore = ReportDirIgnore;
  if (!ReportMask.empty()) form.ComboBoxPredloha->SetReportMask(ReportMask);
  form.ComboBoxPredloha->FillAndSelect(FormName);
  form.ComboBoxPredloha->OnNactiSeznam = OnLoadFormList;
  form.BtnUpravit->setEnabled(AllowEdit);
  form.BtnNahled->setEnabled(AllowPreview);
  form.SpinOd->setValue(FromPage);
  form.SpinDo->setValue(ToPage);
  form.SpinKopie->setValue(std::max(Copies, 1));
  form.CBSudeLiche->setCurrentIndex(0);
  // A span of 1 to 12 offers all choices and starts with "1-12" and all pages; equal ends, such as
  // 3 and 3, leave only the current page and show "3".
  bool span = FromPage != ToPage;
  for (QWidget* w : std::initializer_list<QWidget*>{form.SpinOd, form.SpinDo, form.RBVsechny, form.RBStranky})
    w->setEnabled(span);
  if (span) {
    form.EdRozsah->setText(QStringLiteral("%1-%2").arg(FromPage).arg(ToPage));
    form.RBVsechny->setChecked(true);
  } else {
    form.EdRozsah->setText(QString::number(ToPage));
    form.RBAktualni->setChecked(true);
  }
  form.ApplyPageOption();
  const auto& printers = reportengine::InstalledPrinters();
  // The duplex box offers two-sided printing where the printer has it and
  // shows whether it prints that way now.
  // The chosen printer becomes the current one, which the engine's queries
  // then answer for.
  auto chosen_duplex = [&form, &printers](bool& duplex_on) {
    // Returns whether the chosen printer can print two-sided and puts its present state in
    // duplex_on. An index outside the list, as with no printer installed, counts as not capable
    // and selects nothing.
    duplex_on = false;
    const int i = form.ComboBoxPrinter->SelectedPrinterIndex();
    if (i < 0 || i >= static_cast<int>(printers.size())) return false;
    reportengine::SelectPrinter(i);
    return reportengine::PrinterDuplex(duplex_on);
  };
  auto apply_printer = [&form, chosen_duplex] {
    bool duplex_on = false;
    const bool capable = chosen_duplex(duplex_on);
    form.CBDuplex->setEnabled(capable);
    form.CBDuplex->setChecked(capable && duplex_on);
  };
  // Called once by hand because the list was filled before the signal is connected.
  apply_printer();
  QObject::connect(form.ComboBoxPrinter, &QComboBox::currentIndexChanged, &form, apply_printer);
  bool no_printer = printers.empty();
  if (no_printer) {
    for (QWidget* w : std::initializer_list<QWidget*>{form.BtnTisk, form.BtnTiskZZ, form.ComboBoxPrinter})
      w->setEnabled(false);
  }
  // Runs last, so the caller's hook meets a fully prepared dialog and may still change it.
  if (OnShow) OnShow(form);
  int modal = form.exec();
  int result = modal == 1 ? 1 : modal == 6 ? 4 : modal == 8 ? 2 : modal == 999 ? 3 : 0;
  // Cleared before the cancel check, so lines from an earlier run of this object cannot reach a
  // job; result 3 alone switches them on again.
  Header.print = Footer.print = false;
  if (result == 0) return 0;
  FormName = form.ComboBoxPredloha->SelectedTemplateFile();
  // Kept because ToPage is overwritten below while the parser needs the upper page the caller
  // passed in.
  int report_pages = ToPage;
  if (form.RBStranky->isChecked()) {
    FromPage = form.SpinOd->value();
    ToPage = form.SpinDo->value();
    OddEven = form.CBSudeLiche->currentIndex();
    PageList = reportengine::ParsePageRange(form.EdRozsah->text().toStdString(), report_pages);
    // A range without a single page ends like a cancel.
    if (PageList.empty()) return 0;
  } else {
    OddEven = 0;
    PageList.clear();
  }
  int index = form.ComboBoxPrinter->SelectedPrinterIndex();
  bool was_duplex = false;
  // Asked again so that this printer is the current one for the orientation calls below, and to
  // learn the mode it has now.
  const bool duplex_capable = chosen_duplex(was_duplex);
  // At most one flag is set, and only for a change: box on with the printer one-sided gives
  // DuplexOn, box off with it two-sided gives DuplexOff. When box and printer agree both stay
  // false and JobDuplexMode returns nothing.
  DuplexOn = duplex_capable && form.CBDuplex->isChecked() && !was_duplex;
  DuplexOff = duplex_capable && !form.CBDuplex->isChecked() && was_duplex;
  const reportengine::TPageSettings& page = reportengine::PageSettings();
  // When the page settings forbid a change, their orientation is forced on the printer first, so
  // Landscape below reads the result.
  if (!page.orientation_change_allowed) reportengine::SetPrinterOrientation(page.orientation);
  Landscape = reportengine::PrinterOrientation() == 1;
  Copies = form.SpinKopie->value();
  PrinterIndex = index;
  PrinterName = form.ComboBoxPrinter->SelectedPrinterName();
  ActualPageOnly = form.RBAktualni->isChecked();
  PdfEmbedFonts = form.CBPdfSFontem->isChecked();
  PdfAllowPassword = form.CBPdfDotaznaHeslo->isChecked();
  ZipAllowPassword = form.CBZipDotaznaHeslo->isChecked();
  PdfAllowSign = form.CBDotaznaPodpisPdf->isChecked();
  if (result == 3) {
    const TPrintSettingObj& s = Settings();
    struct {
      TPrintLine& line;
      TSestPrintDlg::LineControls& c;
      const std::optional<TPrintFont>& font;
    } both[] = {{Header, form.Zahlavi, s.ZahlaviFont}, {Footer, form.Zapati, s.ZapatiFont}};
    for (auto& b : both) {
      b.line.print = b.c.Tisknout->isChecked();
      // An unchecked line keeps its old text and font, which DrawLine never reads while print is
      // false.
      if (!b.line.print) continue;
      // Expanded once for the whole job; the page tokens remain for ExpandPageMask, which runs for
      // each printed page.
      b.line.text = reportengine::ExpandMask(b.c.Maska->text().toStdString());
      b.line.align = b.c.Zarovnani->currentIndex();
      b.line.font = FontOf(b.font);
      b.line.margin_mm = b.c.Pozice->value();
      b.line.behind = b.c.NaPozadi->isChecked();
    }
  }
  return result;
}

// current counts from 0, so with the current page chosen 4 gives a span of 5 to 5. Columns, rows,
// zoom and steps keep their defaults of one sheet at 100 percent until AskOversizedPage changes
// them.
TPrintJobOptions TPrintDialogTyp::JobOptions(int current) const {
  TPrintJobOptions o;
  o.first = ActualPageOnly ? current + 1 : FromPage;
  o.last = ActualPageOnly ? current + 1 : ToPage;
  o.copies = std::max(Copies, 1);
  o.odd_even = OddEven;
  o.page_list = PageList;
  o.header = Header;
  o.footer = Footer;
  o.duplex_on = DuplexOn;
  o.duplex_off = DuplexOff;
  return o;
}

// Returns false only when the user refuses the dialog, and options and printer are then unchanged.
// True means the job can go on, with or without a question asked.
bool AskOversizedPage(QPrinter& printer, const reportengine::TSestVystup& output, TPrintJobOptions& options,
                      const std::function<void(TFormPravelReportZoom&)>& on_show) {
  const QRectF sheet = printer.pageLayout().fullRect(QPageLayout::Inch);
  // In hundredths of an inch, the unit of the output's page size: an A4 sheet in portrait gives
  // 827 by 1169.
  const int sheet_width = static_cast<int>(std::lround(sheet.width() * 100));
  const int sheet_height = static_cast<int>(std::lround(sheet.height() * 100));
  // Both sides must fit. A page of 1169 by 827 on that upright sheet therefore opens the dialog,
  // where turning the sheet is one of the choices.
  if (output.page_width <= sheet_width && output.page_height <= sheet_height) return true;
  const bool landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
  TFormPravelReportZoom form(sheet_width, sheet_height, landscape);
  const auto& ps = reportengine::PageSettings();
  form.SetReportPage(output.page_width, output.page_height, ps.left, ps.top, ps.right, ps.bottom);
  if (on_show) on_show(form);
  if (form.exec() != QDialog::Accepted) return false;
  const reportengine::TOversizedPagePlan& plan = form.Plan();
  // Only a confirmed choice turns the sheet.
  if (plan.landscape != landscape)
    printer.setPageOrientation(plan.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  options.columns = plan.columns;
  options.rows = plan.rows;
  options.zoom = plan.zoom;
  // The step is the part of a sheet between its margins: a width of 827 with 40 on either side
  // gives 747. PrintOutput moves the page by that much for each further column, so neighbouring
  // sheets continue each other.
  options.step_x = plan.sheet_width - plan.left - plan.right;
  options.step_y = plan.sheet_height - plan.top - plan.bottom;
  return true;
}

}  // namespace pel::reportdesigner
