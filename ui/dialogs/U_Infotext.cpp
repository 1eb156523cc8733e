/*
 * Shows styled lines of text in a read-only window that can filter, search, save, print and send
 * them. lines_ holds what is on display and is the source for saving, printing and filtering,
 * while the text widget serves the search and the report. Each change of the text must therefore
 * update both, which AppendStyled, showLines and Clear do. saved_full_ keeps the unfiltered list
 * while the error filter of the menu is in use. Optional buttons are created hidden in the
 * constructor, and derived forms or callers show them when needed.
 */
#include "ui/dialogs/U_Infotext.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPagedPaintDevice>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include "core/app/client_commands.h"
#include "core/app/map_links.h"
#include "core/app/owned_message_box.h"
#include "params/startup/ClientStartParamsOfRun.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"
#include "ui/dialogs/InfoTextReports.h"

namespace ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption,
                        const char* hint = nullptr) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(QString::fromLatin1(name));
  if (hint) b->setToolTip(QString::fromUtf8(hint));
  // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
  // one of them unasked.
  b->setAutoDefault(false);
  return b;
}

// The ČSSZ e-portal's page that loads a filed form.
constexpr const char* kEPortalAddress = "https://eportal.cssz.cz/web/portal/fasBridge?formID=LoadForm.fo";

QPushButton* MakeSendButton(QWidget* parent, const char* name, const char* caption, const char* hint) {
  QPushButton* b = MakeButton(parent, name, caption, hint);
  b->setFixedHeight(20);
  b->setStyleSheet("QPushButton { font-weight: bold; color: purple; }");
  return b;
}

// Copies the string byte for byte, so line ends and encoding reach the file as the formatting
// function produced them.
bool WriteBytes(const std::string& file, const std::string& bytes) {
  return platform::write_file_atomically(file, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

}  // namespace

TInfotextForm::TInfotextForm(QWidget* owner) : QDialog(owner) {
  setObjectName("InfotextForm");
  setWindowTitle(QString::fromUtf8("Výpis :"));
  resize(924, 523);
  setMinimumSize(300, 200);
  setStyleSheet("QDialog { background-color: rgb(255, 255, 202); }");

  auto* menu = new QMenuBar(this);
  menu->setObjectName("MainMenu1");
  QAction* print = menu->addAction(QString::fromUtf8("   Tisk"));
  QAction* errors = menu->addAction(QString::fromUtf8("Zobraz chybné"));
  errors->setObjectName("ZobrazChybne");
  QAction* all = menu->addAction(QString::fromUtf8("Zobraz všechny"));
  all->setObjectName("ZobrazVsechny");
  QAction* close = menu->addAction(QString::fromUtf8("  Zavřít"));
  connect(print, &QAction::triggered, this, &TInfotextForm::onPrint);
  connect(errors, &QAction::triggered, this, &TInfotextForm::ShowErrorLinesOnly);
  connect(all, &QAction::triggered, this, &TInfotextForm::ShowAllLines);
  connect(close, &QAction::triggered, this, &TInfotextForm::onClose);
  NastaveniSftpKlienta = new QAction(QString::fromUtf8("Nastavení SFTP klienta"), this);
  NastaveniSftpKlienta->setObjectName("NastaveniSftpKlienta");
  NastaveniSftpKlienta->setVisible(false);
  // The action is made after the close action, so it is inserted before it to keep the close entry
  // last in the menu bar.
  menu->insertAction(close, NastaveniSftpKlienta);
  // Held in a replaceable member, and the start parameters are read on each call rather than once
  // when the window is built.
  StartSftp = [](const std::vector<std::string>& arguments) {
    return pel::core::StartSftpClient(pel::params::ClientStartParamsOfRun(), arguments);
  };
  connect(NastaveniSftpKlienta, &QAction::triggered, this, [this] {
    // An empty StartSftp is treated like a failed start. The empty list starts the client without
    // a file, whereas the send button passes the exported file's name.
    if (!StartSftp || !StartSftp({}))
      (void)pel::core::ShowInfoBoxOwned("SFTP klienta nelze spustit.", static_cast<QWidget*>(this), 'W');
  });

  infotext_ = new QTextEdit(this);
  infotext_->setObjectName("Infotext");
  infotext_->setReadOnly(true);
  // Long lines scroll sideways instead of wrapping, which keeps columns set in the fixed-pitch
  // font aligned.
  infotext_->setLineWrapMode(QTextEdit::NoWrap);
  QFont font("Courier New");
  font.setStyleHint(QFont::Monospace);
  font.setFixedPitch(true);
  font.setPixelSize(11);
  infotext_->setFont(font);
  // Replaces the text widget's built-in menu: a right click now only emits
  // customContextMenuRequested, which opens the popup below.
  infotext_->setContextMenuPolicy(Qt::CustomContextMenu);
  auto* popup = new QMenu(this);
  popup->setObjectName("PopupMenu1");
  QAction* find = popup->addAction(QString::fromUtf8("Hledat"));
  find->setShortcut(QKeySequence("Ctrl+F"));
  QAction* copy = popup->addAction(QString::fromUtf8("&Kopírovat"));
  copy->setShortcut(QKeySequence::Copy);
  QAction* as_report = popup->addAction(QString::fromUtf8("Otevřít jako sestavu"));
  as_report->setObjectName("OtevritJakoSestavu");
  QAction* to_viewer = popup->addAction(QString::fromUtf8("Převést do prohlížečky"));
  to_viewer->setObjectName("PrevestDoProhlizecky");
  connect(as_report, &QAction::triggered, this, [this] { onOpenAsReport(false); });
  connect(to_viewer, &QAction::triggered, this, [this] { onOpenAsReport(true); });
  // The popup belongs to no menu bar, so its shortcut would not work while it is closed; adding
  // the action to the window makes Ctrl+F work at any time. Copy needs no such step, because the
  // text widget handles its key itself.
  addAction(find);
  connect(find, &QAction::triggered, this, &TInfotextForm::onFind);
  connect(copy, &QAction::triggered, infotext_, &QTextEdit::copy);
  connect(infotext_, &QWidget::customContextMenuRequested, this, [this, popup, as_report, to_viewer](const QPoint& p) {
    // Asked at each opening, so the two entries follow whatever the program offers at that moment.
    as_report->setEnabled(HasInfoTextReport());
    to_viewer->setEnabled(HasInfoTextReport());
    popup->exec(infotext_->mapToGlobal(p));
  });

  pn_prubeh_ = new QFrame(this);
  pn_prubeh_->setObjectName("PnPrubeh");
  pn_prubeh_->setFixedHeight(26);
  gauge_ = new QProgressBar(pn_prubeh_);
  gauge_->setObjectName("GaugePr");
  gauge_->setFixedSize(426, 17);
  auto* gauge_row = new QHBoxLayout(pn_prubeh_);
  gauge_row->addWidget(gauge_);
  gauge_row->addStretch();
  pn_prubeh_->hide();

  auto* bottom = new QFrame(this);
  bottom->setObjectName("DolniPanel");
  auto* row = new QHBoxLayout(bottom);
  row->setContentsMargins(4, 2, 4, 2);
  auto* save = MakeButton(bottom, "BtSaveMemo", "U&ložit zobr.data jako", "Uložení zobrazených dat");
  auto* tisk = MakeButton(bottom, "BtTisk1", "Tisk", "Tisk");
  bt_pruvodka_ = MakeButton(bottom, "BtPruvodka", "Tisk průvodky souboru",
                            "Tisk průvodky k exportovanému souboru");
  bt_pruvodka_->hide();
  bt_oznac_ = MakeButton(bottom, "BtOznac", "Vybrat a označit chybné",
                         "Označí všechny chybové položky v seznamu");
  bt_oznac_->hide();
  extra_button_ = MakeButton(bottom, "BtExtra", "");
  extra_button_->hide();
  auto* zavrit = MakeButton(bottom, "BtZavrit", "&Zavřít");
  panel_kmen_ = new QFrame(bottom);
  panel_kmen_->setObjectName("PanelKmen");
  auto* kmen_row = new QHBoxLayout(panel_kmen_);
  kmen_row->setContentsMargins(0, 0, 0, 0);
  bit_btn_kmen_ = MakeButton(panel_kmen_, "BitBtnKmen",
                             " Přejít a zobrazit v  kmenových datech zaměstnanců 1.1 ",
                             "Přejít do kmenových dat zaměstnanců");
  kmen_row->addWidget(bit_btn_kmen_);
  panel_kmen_->hide();
  BtSftpClent = MakeSendButton(bottom, "BtSftpClent", "Odeslat na SFTP", "Odešle soubory na SFTP server");
  BtSftpClent->hide();
  // Only the starting value: the click handler reads the member, so an address set later takes
  // effect.
  EPortalAddress = kEPortalAddress;
  PnSendFile = new QFrame(bottom);
  PnSendFile->setObjectName("PnSendFile");
  auto* send_row = new QHBoxLayout(PnSendFile);
  send_row->setContentsMargins(0, 0, 0, 0);
  BtnQVX = MakeSendButton(PnSendFile, "BtnQVX", "Odeslat přes QVX", "Odešle soubor QVXlientem  na ČSSZ");
  BitBtnportal = MakeSendButton(PnSendFile, "BitBtnportal", "Odeslat přes ePortál", "Odešle soubor QVXlientem  na ČSSZ");
  send_row->addWidget(BtnQVX);
  send_row->addWidget(BitBtnportal);
  PnSendFile->hide();
  PopupMenuWeb = new QMenu(this);
  PopupMenuWeb->setObjectName("PopupMenuWeb");
  struct Browser {
    const char* caption;
    const char* letter;
  };
  const Browser browsers[] = {{"Otevřít v Edge", "e"},    {"Otevřít v Exploreru", "i"}, {"Otevřít ve Firefoxu", "f"},
                              {"Otevřít v Chrome", "c"}, {"Otevřít v Opeře", "o"},     {"Otevřít v základním", "x"}};
  // Tags run from 1 to 6 and the array from 0, so tag 1 takes browsers[0] and tag 6 browsers[5].
  // The last entry, the system's default browser, stands apart behind a separator.
  for (int tag = 1; tag <= 6; ++tag) {
    if (tag == 6) PopupMenuWeb->addSeparator();
    QAction* a = PopupMenuWeb->addAction(QString::fromUtf8(browsers[tag - 1].caption));
    a->setData(tag);
    if (tag == 6) a->setToolTip(QString::fromUtf8("Otevřít v systému přednastaveném prohlížeči"));
    // The letter is copied into the handler because the local array and the loop variable are gone
    // by the time an entry is chosen.
    connect(a, &QAction::triggered, this, [this, letter = std::string(browsers[tag - 1].letter)] {
      // The preference must be stored before the click, since the portal button's handler reads it
      // back when it opens the address. The choice thus also holds for later plain clicks.
      pel::core::SetPreferredBrowser(letter);
      BitBtnportal->click();
    });
  }
  BitBtnportal->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(BitBtnportal, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenuWeb->popup(BitBtnportal->mapToGlobal(at)); });
  connect(BtnQVX, &QPushButton::clicked, this, [this] {
    // Does nothing while the window is not visible or no handler has been set.
    if (isVisible() && OnSendToSubmission) OnSendToSubmission(this);
  });
  connect(BitBtnportal, &QPushButton::clicked, this, [this] {
    // A handler set by the owner replaces the browser altogether; the address and the preferred
    // browser are then not used.
    if (OnOpenPortal) {
      OnOpenPortal();
      return;
    }
    (void)pel::core::OpenUrlInBrowser(EPortalAddress, pel::core::GetPreferredBrowser());
  });
  connect(BtSftpClent, &QPushButton::clicked, this, [this] {
    PridejText("Export poslán na SFTP server");
    if (!StartSftp || !StartSftp({export_file_name_}))
      (void)pel::core::ShowInfoBoxOwned("SFTP klienta nelze spustit.", static_cast<QWidget*>(this), 'W');
  });
  // The order of this list is the order of the buttons from the left. The stretch added after it
  // pushes the send panel and the master data panel to the right edge.
  for (QWidget* w : {static_cast<QWidget*>(save), static_cast<QWidget*>(tisk),
                     static_cast<QWidget*>(bt_pruvodka_), static_cast<QWidget*>(bt_oznac_),
                     static_cast<QWidget*>(extra_button_), static_cast<QWidget*>(BtSftpClent),
                     static_cast<QWidget*>(zavrit)})
    row->addWidget(w);
  row->addStretch();
  row->addWidget(PnSendFile);
  row->addWidget(panel_kmen_);
  connect(save, &QPushButton::clicked, this, &TInfotextForm::onSave);
  connect(tisk, &QPushButton::clicked, this, &TInfotextForm::onPrint);
  connect(zavrit, &QPushButton::clicked, this, &TInfotextForm::onClose);
  // The click is only passed on as a signal; what it does is up to whoever connects to it, as
  // TExtInfotextForm does with its filter.
  connect(bt_oznac_, &QPushButton::clicked, this, &TInfotextForm::markErrorsClicked);
  connect(bit_btn_kmen_, &QPushButton::clicked, this, [this] {
    Clear();
    // A result of its own lets the caller of exec() tell this button from a plain close, which
    // gives 0.
    done(100);
  });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setMenuBar(menu);
  layout->addWidget(infotext_, 1);
  layout->addWidget(pn_prubeh_);
  layout->addWidget(bottom);
}

TInfotextForm::~TInfotextForm() = default;

// Writes one line at the end of the document through a cursor of its own, so the user's selection
// is not used as the insertion point. It does not add the line to lines_; the caller does that
// afterwards.
void TInfotextForm::insertLine(const pel::core::TDisplayLine& line) {
  QTextCursor cursor(infotext_->document());
  cursor.movePosition(QTextCursor::End);
  QTextCharFormat format;
  format.setFontWeight(pel::core::IsBold(line.style) ? QFont::Bold : QFont::Normal);
  const std::uint32_t rgb = pel::core::StyleColor(line.style);
  // The colour is packed as red, green, blue from the high byte down: 0xFF8000 would give 255,
  // 128, 0.
  format.setForeground(QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
  QString text = Q(line.text);
  text.replace("\r\n", "\n");
  // The break goes before a line, not after it, so the text ends without an empty paragraph.
  // lines_ is checked too because an empty first line leaves the document empty: adding "" and
  // then "B" must still put B on the second row.
  if (!infotext_->document()->isEmpty() || !lines_.empty()) text.prepend('\n');
  cursor.insertText(text, format);
}

void TInfotextForm::AppendStyled(const std::string& text, pel::core::TextStyle style) {
  pel::core::TDisplayLine line{text, style};
  // Insert first, then record: with the line already in lines_, the very first one would get a
  // leading break. Moving the cursor afterwards keeps the newest line in view.
  insertLine(line);
  lines_.push_back(std::move(line));
  infotext_->moveCursor(QTextCursor::End);
}

void TInfotextForm::PridejText(const std::string& t) { AppendStyled(t, pel::core::TextStyle::Plain); }
void TInfotextForm::PridejMainText(const std::string& t) { AppendStyled(t, pel::core::TextStyle::Main); }
void TInfotextForm::PridejErrorText(const std::string& t) { AppendStyled(t, pel::core::TextStyle::Error); }
void TInfotextForm::PridejErrorTextEnd(const std::string& t) {
  AppendStyled(t, pel::core::TextStyle::ErrorEnd);
}
void TInfotextForm::PridejInfoTextEnd(const std::string& t) {
  AppendStyled(t, pel::core::TextStyle::InfoEnd);
}
void TInfotextForm::PridejTextString(const std::vector<std::string>& lines) {
  for (const auto& l : lines) PridejText(l);
}

// Replaces the text on display but leaves saved_full_ alone, so a filtered view can be undone. The
// argument must not be lines_ itself, which is emptied before the loop reads the argument.
void TInfotextForm::showLines(const std::vector<pel::core::TDisplayLine>& lines) {
  infotext_->clear();
  lines_.clear();
  for (const auto& l : lines) {
    insertLine(l);
    lines_.push_back(l);
  }
  infotext_->moveCursor(QTextCursor::End);
}

void TInfotextForm::Clear() {
  infotext_->clear();
  lines_.clear();
  // Without this, ShowAllLines could bring back lines from before the clearing.
  saved_full_.clear();
}

// Saves what is on display, so a filtered window gives a filtered file. An exception while
// formatting or writing becomes false, which SaveAs reports to the user; the other two formats
// work alike.
bool TInfotextForm::SaveText(const std::string& file) {
  try {
    return WriteBytes(file, pel::core::LinesAsText(lines_));
  } catch (const std::exception&) {
    return false;
  }
}
bool TInfotextForm::SaveRTF(const std::string& file) {
  try {
    return WriteBytes(file, pel::core::LinesAsRtf(lines_));
  } catch (const std::exception&) {
    return false;
  }
}
bool TInfotextForm::SaveHTML(const std::string& file) {
  try {
    return WriteBytes(file, pel::core::LinesAsHtml(lines_));
  } catch (const std::exception&) {
    return false;
  }
}

// filter_index counts from 1 in the order of the file dialog's filters: text, RTF, HTML. Any other
// value writes nothing and ends in the same message as a failed write.
bool TInfotextForm::SaveAs(const std::string& file, int filter_index) {
  bool ok = false;
  switch (filter_index) {
    case 1: ok = SaveText(file); break;
    case 2: ok = SaveRTF(file); break;
    case 3: ok = SaveHTML(file); break;
    default: ok = false;
  }
  if (!ok) platform::show_message(platform::kInfoCaption, "Ukládání souboru se nezdařilo.", 'W');
  return ok;
}

void TInfotextForm::onSave() {
  QString selected;
  const QString filters = QString::fromUtf8(
      "Textový soubor (*.txt);;RTF dokument (*.rtf);;HTML dokument (*.HTML *.HTM)");
  QFileDialog dialog(this, QString(), "Info.txt", filters);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix("txt");
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  // indexOf counts from 0 and gives -1 when nothing matches, so the text filter becomes 1, HTML 3
  // and an unknown filter 0, which SaveAs refuses.
  const int index = dialog.nameFilters().indexOf(dialog.selectedNameFilter()) + 1;
  (void)SaveAs(dialog.selectedFiles().first().toStdString(), index);
}

// Prints from lines_ through a separate document with a 7 point font, so neither the screen font
// nor the selection affects the paper. Bold and colour are set again for each line as in
// insertLine.
void TInfotextForm::TiskniText(QPagedPaintDevice& device) {
  QTextDocument copy;
  QFont font("Courier New");
  font.setStyleHint(QFont::Monospace);
  font.setFixedPitch(true);
  font.setPointSize(7);
  copy.setDefaultFont(font);
  QTextCursor cursor(&copy);
  bool first = true;
  for (const auto& line : lines_) {
    QTextCharFormat format;
    format.setFont(font);
    // Has to follow setFont, which sets the weight as well and would undo the bold.
    format.setFontWeight(pel::core::IsBold(line.style) ? QFont::Bold : QFont::Normal);
    const std::uint32_t rgb = pel::core::StyleColor(line.style);
    format.setForeground(QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
    QString text = Q(line.text);
    text.replace("\r\n", "\n");
    // A flag is enough here because the document starts empty and is filled in this one loop; an
    // empty first line still counts as a line.
    if (!first) text.prepend('\n');
    first = false;
    cursor.insertText(text, format);
  }
  copy.setMetaInformation(QTextDocument::DocumentTitle, "InfoText(Tisk)");
  copy.print(&device);
}

void TInfotextForm::onPrint() {
  QPrinter printer;
  printer.setDocName("InfoText(Tisk)");
  QPrintDialog dialog(&printer, this);
  // The dialog writes the user's choices into the printer object, which is then passed on as the
  // paint device; cancelling prints nothing.
  if (dialog.exec() == QDialog::Accepted) TiskniText(printer);
}

// Adding lines leaves the view at the end, so this belongs after the window has been filled.
void TInfotextForm::NastavKurzorNaZacatek() {
  infotext_->moveCursor(QTextCursor::Start);
  infotext_->ensureCursorVisible();
}

// Lines carry only weight and colour in their format, so text already on display changes its face
// too. Printing keeps its own font, while the report receives the family set here.
void TInfotextForm::NastavFont(bool fixed) {
  QFont font = infotext_->font();
  font.setFamily(fixed ? "courier new" : "MS Sans Serif");
  font.setFixedPitch(fixed);
  infotext_->setFont(font);
}

void TInfotextForm::HideMasterDataButton() { panel_kmen_->hide(); }

void TInfotextForm::ShowMasterDataButton(const std::string& caption, const std::string& hint) {
  bit_btn_kmen_->setText(Q(caption));
  bit_btn_kmen_->setToolTip(Q(hint));
  panel_kmen_->show();
}

// Filters from the full list each time. With a plain line A and a red line B, the first call saves
// A and B and shows B; a second call restores both and filters again, so the saved copy is never
// replaced by a filtered one.
void TInfotextForm::ShowErrorLinesOnly() {
  if (!saved_full_.empty())
    lines_ = saved_full_;
  else
    saved_full_ = lines_;
  const auto kept = pel::core::FilterRedLines(lines_, true);
  showLines(kept);
}

// Does nothing until a filter has saved the full list. The copy is kept afterwards, so the user
// can switch back and forth.
void TInfotextForm::ShowAllLines() {
  if (!saved_full_.empty()) showLines(saved_full_);
}

// Searches from the cursor or selection to the end of the text in the chosen direction, without
// wrapping round. A hit becomes the new selection, so a repeated call goes on from there; a miss
// beeps and leaves the cursor where it was.
bool TInfotextForm::Find(const std::string& text, bool down, bool whole_word, bool match_case) {
  QTextDocument::FindFlags flags;
  if (!down) flags |= QTextDocument::FindBackward;
  if (whole_word) flags |= QTextDocument::FindWholeWords;
  if (match_case) flags |= QTextDocument::FindCaseSensitively;
  QTextCursor from = infotext_->textCursor();
  // Going backwards, the search starts before the current hit so that it is not found again.
  if (!down) from.setPosition(from.selectionStart());
  const QTextCursor hit = infotext_->document()->find(Q(text), from, flags);
  if (hit.isNull()) {
    QApplication::beep();
    return false;
  }
  infotext_->setTextCursor(hit);
  infotext_->setFocus();
  return true;
}

void TInfotextForm::onFind() {
  // Read before the cursor moves, because moving it drops the selection that is offered as the
  // search text. The search then runs from the top of the text, ignoring case and word limits.
  const QString selected = infotext_->textCursor().selectedText();
  infotext_->moveCursor(QTextCursor::Start);
  bool ok = false;
  const QString text = QInputDialog::getText(this, QString::fromUtf8("Hledat"), QString(),
                                             QLineEdit::Normal, selected, &ok);
  if (ok && !text.isEmpty()) (void)Find(text.toStdString(), true, false, false);
}

void TInfotextForm::onOpenAsReport(bool open_in_viewer) {
  TInfoTextReportText text;
  text.FontName = infotext_->font().family().toStdString();
  // Takes the paragraphs of the document rather than lines_: an added line with breaks inside
  // becomes several report lines, and bold and colour are not passed on. A filtered window hands
  // over only the lines it shows.
  for (QTextBlock b = infotext_->document()->begin(); b.isValid(); b = b.next())
    text.Lines.push_back(b.text().toStdString());
  (void)RunInfoTextReport(text, open_in_viewer);
}

// Sets the result to 0 before closing, so a modal caller sees a plain close; QtProtocolViewer
// turns that 0 into 2. The text survives the closing unless clear_on_close_ is set, which matters
// for a window that is shown again.
void TInfotextForm::onClose() {
  if (clear_on_close_) Clear();
  setResult(0);
  close();
}

}  // namespace ui
