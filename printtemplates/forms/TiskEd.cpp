#include "printtemplates/forms/TiskEd.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QFontDialog>
#include <QPushButton>
#include <QStatusBar>
#include <QTextBlock>
#include <QVBoxLayout>

#include <filesystem>

#include "core/app/message_box.h"
#include "core/rtf/rtf.h"
#include "mainwindow/frames/ZnakTisk.h"
#include "platform/dialogs/dialog_host.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/files/shared_file.h"
#include "printtemplates/InfoTextReport.h"
#include "ui/app/app_minimise.h"

namespace pel::printtemplates {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

QFont EditorFont(int points, bool bold) {
  QFont font(QStringLiteral("Courier New"), points > 0 ? points : 10);
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  font.setBold(bold);
  return font;
}

// Sheets of lines drawn one line height apart from the top of each page;
// within a page there is no break of its own.
void PaintSheets(QPrinter& printer, const std::vector<std::vector<std::string>>& sheets, const QFont& font) {
  if (sheets.empty()) return;
  QPainter painter;
  if (!painter.begin(&printer)) return;
  painter.setFont(QFont(font, painter.device()));
  const int height = painter.fontMetrics().height();
  bool first = true;
  for (const auto& sheet : sheets) {
    if (!first) printer.newPage();
    first = false;
    int y = 0;
    for (const std::string& line : sheet) {
      y += height;
      painter.drawText(0, y, Q(line));
    }
  }
  painter.end();
}

}  // namespace

std::string ViewerProgramFolder() {
  return QCoreApplication::applicationDirPath().toStdString() + "/";
}

TEditForm::TEditForm(std::vector<std::string> lines, std::string program_folder, QWidget* parent)
    : QDialog(parent), lines_(std::move(lines)), program_folder_(std::move(program_folder)) {
  setObjectName(QStringLiteral("EditForm"));
  setWindowTitle(QStringLiteral("Tisk"));
  ::ui::MinimiseApplicationWith(this);
  auto* layout = new QVBoxLayout(this);
  auto* menu_bar = new QMenuBar(this);
  layout->setMenuBar(menu_bar);
  editor_ = new QPlainTextEdit(this);
  editor_->setObjectName(QStringLiteral("Editor"));
  editor_->setReadOnly(true);
  editor_->setLineWrapMode(QPlainTextEdit::NoWrap);
  editor_->setFont(EditorFont(font_size_, bold_));
  layout->addWidget(editor_);
  auto* status = new QStatusBar(this);
  status->setObjectName(QStringLiteral("StatusBar"));
  position_panel_ = new QLabel(QStringLiteral(" Pozice :"), status);
  position_panel_->setObjectName(QStringLiteral("PanelPozice"));
  page_panel_ = new QLabel(QStringLiteral(" Strana :"), status);
  page_panel_->setObjectName(QStringLiteral("PanelStrana"));
  status->addWidget(position_panel_);
  status->addWidget(page_panel_);
  layout->addWidget(status);

  auto add = [this](QMenu* menu, const char* name, const QString& text, auto slot) {
    QAction* a = menu->addAction(text);
    a->setObjectName(QString::fromLatin1(name));
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  QMenu* file = menu_bar->addMenu(QStringLiteral("&Soubor"));
  QAction* print = add(file, "MTisk", QStringLiteral("&Tisk"), [this] { PrintGraphic(); });
  print->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
  add(file, "MUlozit", QStringLiteral("Uložit jako..."), [this] { SaveAsDialog(); });
  add(file, "MNastaveni", QStringLiteral("Nastavení &tiskárny"), [this] { PrinterSetup(); });
  add(file, "MKonec", QStringLiteral("Konec"), [this] { close(); });
  QMenu* edit = menu_bar->addMenu(QStringLiteral("&Editace"));
  edit->setObjectName(QStringLiteral("MEditace"));
  add(edit, "MPismo", QStringLiteral("Písmo"), [this] {
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, editor_->font(), this);
    if (ok) editor_->setFont(font);
  });
  edit_action_ = add(edit, "MEditovat", QStringLiteral("Editovat"), [this](bool on) {
    editor_->setReadOnly(!on);
    editor_->setTabChangesFocus(!on);
  });
  edit_action_->setCheckable(true);
  copy_action_ = add(edit, "MKopirovat", QStringLiteral("&Kopírovat"), [this] { editor_->copy(); });
  copy_action_->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
  copy_action_->setEnabled(false);
  QAction* all = add(edit, "MVybratVse", QStringLiteral("Vybrat  &vše"), [this] { editor_->selectAll(); });
  all->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
  QAction* find = add(edit, "MNajit", QStringLiteral("Najít... "), [this] { AskFind(); });
  find->setShortcut(QKeySequence(QStringLiteral("Ctrl+F")));
  connect(edit, &QMenu::aboutToShow, this, [this] { copy_action_->setEnabled(editor_->textCursor().hasSelection()); });

  // The popup of the editor: its own commands and the report engine's two.
  editor_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(editor_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    QMenu popup(this);
    popup.addAction(QStringLiteral("Tisk (Grafický)"), this, [this] { PrintGraphic(); });
    QAction* copy = popup.addAction(QStringLiteral("&Kopírovat"), this, [this] { editor_->copy(); });
    copy->setEnabled(editor_->textCursor().hasSelection());
    popup.addAction(edit_action_);
    popup.addAction(QStringLiteral("Otevřít jako sestavu"), this, [this] { OpenAsReport(false); });
    popup.addAction(QStringLiteral("Převést do prohlížečky"), this, [this] { OpenAsReport(true); });
    popup.exec(editor_->mapToGlobal(at));
  });
  connect(editor_, &QPlainTextEdit::cursorPositionChanged, this, [this] { UpdateStatus(); });
  connect(editor_, &QPlainTextEdit::textChanged, this, [this] { UpdateStatus(); });

  // Every new viewer takes the program's printer from Print.cfg again.
  (void)SharedPrinterSetup().LoadFromFile(program_folder_ + "Print.cfg");
  // The character-printer choice: no printer is configured for the editor,
  // so its one entry stands for none and is the one chosen.
  auto* printers = new mainwindow::TZnakTisk(this);
  printers->NastavText(1, "nenastaveno", true);
  resize(900, 700);
}

void TEditForm::SetFontSize(int points) {
  font_size_ = points;
  editor_->setFont(EditorFont(font_size_, bold_));
}

void TEditForm::SetBold(bool bold) {
  bold_ = bold;
  editor_->setFont(EditorFont(font_size_, bold_));
}

void TEditForm::LoadLines(const std::string& file_name, int position, bool convert) {
  pages_.Clear();
  file_name_ = file_name;
  setWindowTitle(QStringLiteral("Tisk"));
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool as_stored = position == 163 || position == 164 || position == 165;
  Prekoduj(lines_, convert && !as_stored, pages_);
  paged_ = !pages_.Empty();
  QString text;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (i > 0) text += QLatin1Char('\n');
    text += Q(lines_[i]);
  }
  editor_->setPlainText(text);
  editor_->moveCursor(QTextCursor::Start);
  editor_->document()->setModified(false);
  QApplication::restoreOverrideCursor();
  UpdateStatus();
}

void TEditForm::UpdateStatus() {
  const QTextCursor c = editor_->textCursor();
  const int line = c.blockNumber();
  position_panel_->setText(QStringLiteral(" R:%1 S:%2").arg(line + 1).arg(c.positionInBlock()));
  current_page_ = pages_.PageOfLine(line - 1);
  page_panel_->setText(QStringLiteral("Strana :%1/%2").arg(current_page_).arg(pages_.Count()));
}

void TEditForm::PrintPages(QPrinter& printer, int from, int to) {
  std::vector<std::string> shown;
  for (QTextBlock b = editor_->document()->begin(); b.isValid(); b = b.next()) shown.push_back(b.text().toStdString());
  PaintSheets(printer, PrintPageLines(shown, pages_, from, to), editor_->font());
}

void TEditForm::PrintSelection(QPrinter& printer) {
  const QTextCursor c = editor_->textCursor();
  if (!c.hasSelection()) return;
  QTextCursor start(editor_->document());
  start.setPosition(c.selectionStart());
  QTextCursor end(editor_->document());
  end.setPosition(c.selectionEnd());
  std::vector<std::string> shown;
  for (QTextBlock b = editor_->document()->begin(); b.isValid(); b = b.next()) shown.push_back(b.text().toStdString());
  QPainter probe;
  int per_sheet = 60;
  if (probe.begin(&printer)) {
    probe.setFont(QFont(editor_->font(), probe.device()));
    const int h = std::max(1, probe.fontMetrics().height());
    per_sheet = std::max(1, printer.pageLayout().paintRectPixels(printer.resolution()).height() / h - 1);
    probe.end();
  }
  PaintSheets(printer,
              PrintSelectionLines(shown, {start.blockNumber(), start.positionInBlock(), end.blockNumber(),
                                          end.positionInBlock()},
                                  per_sheet),
              editor_->font());
}

bool ApplySharedPrinter(QPrinter& printer) {
  const std::string& device = SharedPrinterSetup().Device;
  if (device.empty()) return false;
  // A queue that no longer exists leaves the system's default printer.
  if (!QPrinterInfo::availablePrinterNames().contains(Q(device))) return false;
  printer.setPrinterName(Q(device));
  return true;
}

void TEditForm::PrintGraphic() {
  QPrinter printer(QPrinter::HighResolution);
  (void)ApplySharedPrinter(printer);
  QPrintDialog dialog(&printer, this);
  QAbstractPrintDialog::PrintDialogOptions options =
      QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange;
  if (editor_->textCursor().hasSelection()) options |= QAbstractPrintDialog::PrintSelection;
  dialog.setOptions(options);
  const int last = std::max(1, pages_.Count());
  dialog.setMinMax(1, last);
  dialog.setFromTo(1, last);
  if (dialog.exec() != QDialog::Accepted) return;
  if (printer.printRange() == QPrinter::Selection) {
    PrintSelection(printer);
  } else if (printer.printRange() == QPrinter::PageRange) {
    PrintPages(printer, printer.fromPage(), printer.toPage());
  } else {
    PrintPages(printer, 1, last);
  }
}

bool TEditForm::SaveAsRtf(const std::string& path) {
  const std::string rtf = core::PlainTextToRtf(editor_->toPlainText().toStdString(), "Courier New", font_size_);
  return platform::write_file_atomically(path, std::vector<std::uint8_t>(rtf.begin(), rtf.end()));
}

bool TEditForm::SaveAsChosen(const std::string& chosen) {
  const std::string name = RtfSaveName(chosen);
  std::error_code ec;
  if (std::filesystem::exists(name, ec)) {
    const platform::Answer a = platform::ask("Kovra info :", "Opravdu přepsat " + name, 'Q',
                                             platform::Buttons::YesNoCancel, platform::Answer::No);
    if (a != platform::Answer::Yes) return false;
  }
  if (SaveAsRtf(name)) return true;
  (void)core::ShowInfoBox("Soubor " + name + " nelze uložit.", 'E');
  return false;
}

void TEditForm::SaveAsDialog() {
  std::string folder;
  if (base::TParamSpust_obj* sp = base::StartParamsOrNull()) folder = sp->GetCompanyExportDir();
  const QString chosen = QFileDialog::getSaveFileName(this, QStringLiteral("Uložit jako..."), Q(folder),
                                                      QStringLiteral("Rich Text Soubory (*.rtf)"), nullptr,
                                                      QFileDialog::DontConfirmOverwrite);
  if (!chosen.isEmpty()) (void)SaveAsChosen(chosen.toStdString());
}

bool TEditForm::SavePrinterChoice(const std::string& printer_name) {
  TPrinterSetup& setup = SharedPrinterSetup();
  setup.Device = printer_name;
  setup.Driver.clear();
  setup.Port.clear();
  setup.DeviceMode.clear();
  return setup.SaveToFile(program_folder_ + "Print.cfg");
}

void TEditForm::PrinterSetup() {
  QPrinter printer(QPrinter::HighResolution);
  // The stored printer is gone: the choice starts again from the default.
  if (!ApplySharedPrinter(printer) && !SharedPrinterSetup().Device.empty()) ResetSharedPrinterSetup();
  QPrintDialog dialog(&printer, this);
  dialog.setWindowTitle(QStringLiteral("Nastavení tiskárny"));
  if (dialog.exec() == QDialog::Accepted) (void)SavePrinterChoice(printer.printerName().toStdString());
}

void TEditForm::OpenAsReport(bool open_in_viewer) {
  TInfoTextBox box;
  box.FontName = "Courier New";
  for (QTextBlock b = editor_->document()->begin(); b.isValid(); b = b.next()) box.Lines.push_back(b.text().toStdString());
  try {
    (void)ShowInfoTextReport(&box, open_in_viewer);
  } catch (const std::exception& e) {
    core::ShowReportStartError(e.what());
  }
  FreeInfoTextReport();
}

bool TEditForm::FindText(const QString& text, bool down, bool whole_word, bool match_case) {
  QTextDocument::FindFlags flags;
  if (!down) flags |= QTextDocument::FindBackward;
  if (whole_word) flags |= QTextDocument::FindWholeWords;
  if (match_case) flags |= QTextDocument::FindCaseSensitively;
  if (editor_->find(text, flags)) {
    editor_->setFocus();
    return true;
  }
  QApplication::beep();
  return false;
}

void TEditForm::AskFind() {
  const QString selected = editor_->textCursor().selectedText();
  if (!selected.isEmpty()) {
    QTextCursor c = editor_->textCursor();
    c.setPosition(c.selectionStart());
    editor_->setTextCursor(c);
  }
  bool ok = false;
  const QString text = QInputDialog::getText(this, QStringLiteral("Najít"), QStringLiteral("Najít:"),
                                             QLineEdit::Normal, selected, &ok);
  if (ok && !text.isEmpty()) (void)FindText(text, true, false, false);
}

void TEditForm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QDialog::keyPressEvent(event);
}

bool ShowTextFile(const TextFileRequest& request, QWidget* parent) {
  try {
    auto lines = ReadTextFileLines(request);
    if (!lines) return false;
    TEditForm form(std::move(*lines), ViewerProgramFolder(), parent);
    form.SetFontSize(request.font_size);
    form.SetBold(request.bold);
    form.LoadLines(request.path, request.position, request.convert);
    if (request.kind == 1 || request.kind == 2) {
      form.setWindowTitle(request.kind == 1 ? QStringLiteral("Upozornění") : QStringLiteral("Instrukce"));
      QPalette p = form.Editor()->palette();
      p.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xCA));
      form.Editor()->setPalette(p);
    }
    form.exec();
    return true;
  } catch (...) {
    return false;
  }
}

// ---- the month choice ---------------------------------------------------------------

TVybMesForm::TVybMesForm(FundArchiveChoice choice, TextReportHooks hooks, QWidget* parent)
    : QDialog(parent), choice_(std::move(choice)), hooks_(std::move(hooks)) {
  setObjectName(QStringLiteral("VybMesForm"));
  setWindowTitle(QStringLiteral("Výběr měsíce"));
  static const char* const kMonths[12] = {"Leden",  "Únor",  "Březen", "Duben",   "Květen",   "Červen",
                                          "Červenec", "Srpen", "Září",   "Říjen", "Listopad", "Prosinec"};
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(QStringLiteral("Vyberte požadovaný měsíc"), this);
  auto* grid = new QGridLayout(group);
  for (int m = 1; m <= 12; ++m) {
    QString caption = QStringLiteral("%1. %2").arg(m, 3).arg(QString::fromUtf8(kMonths[m - 1]), -11);
    if (m == 12) caption = QStringLiteral("12. Prosinec  ");
    auto* b = new QPushButton(caption, group);
    b->setObjectName(QStringLiteral("BMes%1").arg(m));
    b->setProperty("tag", m);
    b->setEnabled(choice_.MonthExists(m));
    connect(b, &QPushButton::clicked, this, [this, m] { ShowFundArchiveMonth(choice_, m, hooks_); });
    grid->addWidget(b, (m - 1) % 6, (m - 1) / 6);
  }
  layout->addWidget(group);
  auto* close_button = new QPushButton(QStringLiteral("Zavřít"), this);
  close_button->setObjectName(QStringLiteral("BZavrit"));
  connect(close_button, &QPushButton::clicked, this, &QDialog::accept);
  layout->addWidget(close_button);
}

void TVybMesForm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    choice_ = {};
    reject();
    return;
  }
  QDialog::keyPressEvent(event);
}

TextReportHooks ViewerTextReportHooks(QWidget* parent) {
  TextReportHooks hooks;
  hooks.show = [parent](const TextFileRequest& r) { return ShowTextFile(r, parent); };
  hooks.choose_month = [parent, hooks](const FundArchiveChoice& choice) {
    TVybMesForm form(choice, hooks, parent);
    form.exec();
  };
  return hooks;
}

}  // namespace pel::printtemplates
