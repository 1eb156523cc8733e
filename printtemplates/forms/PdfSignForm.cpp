#include "printtemplates/forms/PdfSignForm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/app/app_helpers.h"
#include "core/app/message_box.h"
#include "core/pdfsign/MPdfSigner.h"
#include "base/app/AppContext.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/dialogs/dialog_host.h"
#include "ui/recordcontrols/edit_colors.h"

namespace pel::printtemplates {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }
std::string s(const QLineEdit* e) { return e->text().toStdString(); }

QLineEdit* edit(QWidget* parent, const char* name, bool masked = false) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  if (masked) e->setEchoMode(QLineEdit::Password);
  return e;
}

// A file edit: the line and a button that picks the file.
QWidget* file_row(QWidget* parent, QLineEdit* line, const QString& filter) {
  auto* row = new QWidget(parent);
  auto* h = new QHBoxLayout(row);
  h->setContentsMargins(0, 0, 0, 0);
  h->addWidget(line);
  auto* pick = new QToolButton(row);
  pick->setText("...");
  QObject::connect(pick, &QToolButton::clicked, row, [row, line, filter] {
    const QString f = QFileDialog::getOpenFileName(row, QString(), line->text(), filter);
    if (!f.isEmpty()) line->setText(f);
  });
  h->addWidget(pick);
  return row;
}

QPointer<TPdfSignForm>& the_form() {
  struct TSlot {
    QPointer<TPdfSignForm> value;
  };
  return base::CurrentAppContext().LayerState<TSlot>().value;
}

}  // namespace

TPdfSignForm::TPdfSignForm(QWidget* parent) : QDialog(parent) {
  setObjectName("TPdfSignForm");
  setWindowTitle("Kovra - podepisování pdf souborů");
  LEPdfFile = edit(this, "LEPdfFile");
  LEPdfFileSave = edit(this, "LEPdfFileSave");
  LePdfPassword = edit(this, "LePdfPassword", true);
  LEPfxFile = edit(this, "LEPfxFile");
  LEPfxPass = edit(this, "LEPfxPass", true);
  LEPfxPass->setPlaceholderText("Heslo k certifikátu (pokud nezadané, tak budete dotázáni)");
  ChbShowSign = new QCheckBox("Zobrazit podpis na pdf", this);
  ChbShowSign->setObjectName("ChbShowSign");
  chkPrintPodpis = new QCheckBox("Podpis tisknou spolu s dokumentem", this);
  chkPrintPodpis->setObjectName("chkPrintPodpis");
  LeLeft = edit(this, "LeLeft");
  LeTop = edit(this, "LeTop");
  LeWidth = edit(this, "LeWidth");
  LeHeight = edit(this, "LeHeight");
  LEText1 = edit(this, "LEText1");
  LEText2 = edit(this, "LEText2");
  BtnPodepsat = new QPushButton("&Podepsat PDF", this);
  BtnPodepsat->setObjectName("BtnPodepsat");

  auto* menu = new QMenuBar(this);
  MUlozitNastaveni = new QAction("Uložit nastavení ", this);
  MUlozitNastaveni->setObjectName("MUlozitNastaveni");
  MUlozitNastaveni->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  MUlozitNastaveni->setEnabled(false);
  menu->addAction(MUlozitNastaveni);

  const QString pdf_filter = "Pdf soubory (*.pdf *.PDF)";
  auto* form = new QFormLayout;
  form->addRow("Soubor pdf", file_row(this, LEPdfFile, pdf_filter));
  form->addRow("Uložit do", file_row(this, LEPdfFileSave, pdf_filter));
  form->addRow("Heslo pdf", LePdfPassword);
  form->addRow("Soubor pfx", file_row(this, LEPfxFile, "Pfx soubory (*.pfx *.PFX)"));
  form->addRow("Heslo k certifikátu", LEPfxPass);
  auto* box = new QGridLayout;
  box->addWidget(ChbShowSign, 0, 0, 1, 2);
  box->addWidget(chkPrintPodpis, 0, 2, 1, 2);
  const std::pair<const char*, QLineEdit*> sizes[] = {
      {"Zleva", LeLeft}, {"Od vrchu", LeTop}, {"Šířka", LeWidth}, {"Výška", LeHeight}};
  int col = 0;
  for (const auto& [label, e] : sizes) {
    box->addWidget(new QLabel(label, this), 1, col);
    box->addWidget(e, 2, col++);
  }
  box->addWidget(LEText1, 3, 0, 1, 4);
  box->addWidget(LEText2, 4, 0, 1, 4);
  auto* v = new QVBoxLayout(this);
  v->setMenuBar(menu);
  v->addLayout(form);
  v->addLayout(box);
  v->addWidget(BtnPodepsat);

  for (QLineEdit* e : {LEPfxFile, LEPfxPass, LeLeft, LeTop, LeWidth, LeHeight, LEText1, LEText2})
    connect(e, &QLineEdit::textChanged, this, [this] { MarkModified(); });
  connect(chkPrintPodpis, &QCheckBox::toggled, this, [this] { MarkModified(); });
  connect(ChbShowSign, &QCheckBox::toggled, this, [this] {
    ShowSignChanged();
    MarkModified();
  });
  for (QLineEdit* e : {LeLeft, LeTop, LeWidth, LeHeight, LEText1, LEText2}) e->installEventFilter(this);
  connect(MUlozitNastaveni, &QAction::triggered, this, [this] { SaveNastaveni(settings_file_); });
  connect(BtnPodepsat, &QPushButton::clicked, this, [this] { SignClicked(); });

  loading_ = true;
  ChbShowSign->setChecked(true);
  loading_ = false;
  ShowSignChanged();
}

void TPdfSignForm::SetSettingsPlace(std::string file_name, std::string section) {
  settings_file_ = std::move(file_name);
  section_ = std::move(section);
}

reportengine::TPdfSignSettings TPdfSignForm::Settings() const {
  reportengine::TPdfSignSettings r;
  r.PfxFile = s(LEPfxFile);
  r.PfxPass = s(LEPfxPass);
  r.Text1 = s(LEText1);
  r.Text2 = s(LEText2);
  r.Left = s(LeLeft);
  r.Top = s(LeTop);
  r.Width = s(LeWidth);
  r.Height = s(LeHeight);
  r.ShowSign = ChbShowSign->isChecked();
  r.Print = chkPrintPodpis->isChecked();
  return r;
}

void TPdfSignForm::LoadNastaveni(const std::string& FileName) {
  const reportengine::TPdfSignSettings r = reportengine::LoadPdfSignSettings(FileName, section_);
  loading_ = true;
  LEPfxFile->setText(q(r.PfxFile));
  LEPfxPass->setText(q(r.PfxPass));
  LEText1->setText(q(r.Text1));
  LEText2->setText(q(r.Text2));
  LeLeft->setText(q(r.Left));
  LeTop->setText(q(r.Top));
  LeWidth->setText(q(r.Width));
  LeHeight->setText(q(r.Height));
  ChbShowSign->setChecked(r.ShowSign);
  chkPrintPodpis->setChecked(r.Print);
  loading_ = false;
  ShowSignChanged();
  modified_ = false;
  MUlozitNastaveni->setEnabled(false);
}

bool TPdfSignForm::SaveNastaveni(const std::string& FileName) {
  if (!reportengine::SavePdfSignSettings(FileName, section_, Settings())) {
    platform::show_message("Chyba", "Nastavení podpisu se nepodařilo uložit, zkuste to prosím znovu.", 'E');
    return false;
  }
  modified_ = false;
  MUlozitNastaveni->setEnabled(false);
  return true;
}

void TPdfSignForm::MarkModified() {
  if (loading_) return;
  modified_ = true;
  MUlozitNastaveni->setEnabled(true);
}

void TPdfSignForm::ShowSignChanged() {
  const bool shown = ChbShowSign->isChecked();
  for (QLineEdit* e : {LeLeft, LeTop, LeWidth, LeHeight, LEText1, LEText2}) {
    e->setReadOnly(!shown);
    Recolour(e, e->hasFocus());
  }
  chkPrintPodpis->setEnabled(shown);
}

void TPdfSignForm::Recolour(QLineEdit* e, bool focused) {
  QColor c;
  if (e->isReadOnly())
    c = focused ? ui::kFocusedReadOnly : ui::kIdleReadOnly;
  else
    c = focused ? ui::kFocusedEditable : QApplication::palette().color(QPalette::Base);
  ui::SetEditColor(e, c);
}

bool TPdfSignForm::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)
    if (auto* line = qobject_cast<QLineEdit*>(watched)) Recolour(line, e->type() == QEvent::FocusIn);
  return QDialog::eventFilter(watched, e);
}

void TPdfSignForm::closeEvent(QCloseEvent* e) {
  if (modified_) {
    const platform::Answer a = platform::ask("Upozornění", "Chcete uložit provedené změny ?", 'Q',
                                             platform::Buttons::YesNoCancel, platform::Answer::Yes);
    if (a == platform::Answer::Cancel) {
      e->ignore();
      return;
    }
    if (a == platform::Answer::Yes && !SaveNastaveni(settings_file_)) {
      e->ignore();
      return;
    }
  }
  QDialog::closeEvent(e);
}

void TPdfSignForm::PodepiSoubor(std::string& ErrorText) {
  reportengine::TPdfSignJob job;
  job.PdfFile = s(LEPdfFile);
  job.PdfFileSave = s(LEPdfFileSave);
  job.PdfPassword = s(LePdfPassword);
  job.Settings = Settings();
  job.Stream = stream_;
  reportengine::PodepisPdf(job, ErrorText);
}

void TPdfSignForm::SignClicked() {
  NilStreamPdf();
  std::string error;
  try {
    PodepiSoubor(error);
  } catch (const core::TLitePDFException& ex) {
    platform::show_message("Chyba", ex.what(), 'E');
    return;
  }
  if (!error.empty()) core::ShowInfoBox(error, 'W');
}

TPdfSignForm* PdfSignForm() { return the_form().data(); }

bool EnsurePdfSignForm(bool Show) {
  QPointer<TPdfSignForm>& form = the_form();
  if (form.isNull()) {
    form = new TPdfSignForm;
    if (base::TParamSpust_obj* sp = base::StartParamsOrNull())
      form->SetSettingsPlace(sp->GetGlobalWinDir() + "PdfSignSet.ini",
                             reportengine::PdfSignSection(sp->GetCompanyNumber(), core::CurrentUserId()));
    form->LoadNastaveni(form->SettingsFile());
  }
  if (Show && !form->isVisible()) form->exec();
  return true;
}

namespace {

bool sign_for_export(const std::string& file_name, std::vector<std::uint8_t>* stream,
                     const std::string& pdf_password) {
  EnsurePdfSignForm(false);
  TPdfSignForm* form = PdfSignForm();
  form->NilStreamPdf();
  form->findChild<QLineEdit*>("LEPdfFile")->setText(q(file_name));
  form->findChild<QLineEdit*>("LEPdfFileSave")->setText(q(file_name));
  form->findChild<QLineEdit*>("LePdfPassword")->setText(q(pdf_password));
  if (stream) form->SetStreamPdf(stream);
  std::string error;
  try {
    form->PodepiSoubor(error);
  } catch (const core::TLitePDFException&) {
    form->NilStreamPdf();
    platform::show_message("Chyba", "Nepodařilo se elektronicky podepsat.", 'E');
    return false;
  }
  form->NilStreamPdf();
  if (!error.empty()) {
    platform::show_message("Chyba", error, 'E');
    return false;
  }
  return true;
}

}  // namespace

bool SignExportedPdf(const std::string& file_name, const std::string& pdf_password) {
  return sign_for_export(file_name, nullptr, pdf_password);
}

bool SignAttachedPdf(std::vector<std::uint8_t>& stream, const std::string& pdf_password) {
  return sign_for_export("", &stream, pdf_password);
}

}  // namespace pel::printtemplates
