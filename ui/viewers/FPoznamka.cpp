/*
 * Keeps a rich-text note in an ini file as numbered Base64 pieces and shows it in a tool window.
 * Loading joins the pieces, decodes them and rebuilds the text from RTF runs; saving walks the
 * document back into RTF and cuts it up again. The enabled state of BtSavePoznamka doubles as the
 * shared "unsaved" flag: edits set it, loads clear it, and SavePoznamka writes the text only while
 * it is set. With MultiUser on, entering the editor reloads the note and then either records the
 * user's login as holder or turns the editor read-only.
 */
#include "ui/viewers/FPoznamka.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>
#include <cfenv>
#include <cmath>

#include "core/app/current_user.h"
#include "core/files/base64.h"
#include "core/ini/ini_file.h"
#include "core/rtf/rtf.h"
#include "platform/dialogs/dialog_host.h"
#include "ui/app/form_print.h"

namespace ui {

namespace {
// Only saving cuts by this size; loading joins however many pieces the count names, whatever their
// length.
constexpr std::size_t kChunk = 2000;

// Local time as days since 30 December 1899 with the time of day as the fraction: noon on 1
// January 1900 gives 2.5.
pel::core::TDateTime now_value() {
  const QDateTime now = QDateTime::currentDateTime();
  return static_cast<double>(QDate(1899, 12, 30).daysTo(now.date())) +
         now.time().msecsSinceStartOfDay() / 86400000.0;
}
}  // namespace

TFormPoznamka::TFormPoznamka(NotesSettings settings, bool program_wide, QWidget* parent)
    : QWidget(parent, Qt::Tool), settings_(std::move(settings)), program_wide_(program_wide) {
  setObjectName(QStringLiteral("FormPoznamka"));
  setWindowTitle(QString::fromUtf8("Kovra - Poznámky"));
  setAttribute(Qt::WA_ShowWithoutActivating);
  auto* layout = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout;
  BtSavePoznamka = new QPushButton(QString::fromUtf8("Uložit"), this);
  BtSavePoznamka->setObjectName(QStringLiteral("BtSavePoznamka"));
  BtSavePoznamka->setToolTip(QString::fromUtf8("Uložit nastavení prostředí"));
  BtSavePoznamka->setEnabled(false);
  BtReload = new QPushButton(QString::fromUtf8("Přenačíst"), this);
  BtReload->setObjectName(QStringLiteral("BtReload"));
  BtReload->setToolTip(QString::fromUtf8("Přenačíst"));
  ChBStayOnTheTop = new QCheckBox(QString::fromUtf8("Vždy na vrchu"), this);
  ChBStayOnTheTop->setObjectName(QStringLiteral("ChBStayOnTheTop"));
  ChBStayOnTheTop->setChecked(true);
  bar->addWidget(BtSavePoznamka);
  bar->addWidget(BtReload);
  bar->addWidget(ChBStayOnTheTop);
  layout->addLayout(bar);
  LbEditUser = new QLabel(this);
  LbEditUser->setObjectName(QStringLiteral("LbEditUser"));
  LbEditUser->hide();
  layout->addWidget(LbEditUser);
  REPoznamka = new QTextEdit(this);
  REPoznamka->setObjectName(QStringLiteral("REPoznamka"));
  QPalette pal = REPoznamka->palette();
  pal.setColor(QPalette::Base, QColor(255, 255, 225));
  REPoznamka->setPalette(pal);
  REPoznamka->installEventFilter(this);
  // Mouse presses reach the viewport while focus and keys reach the editor itself, so eventFilter
  // has to watch both.
  REPoznamka->viewport()->installEventFilter(this);
  layout->addWidget(REPoznamka);

  // The note's popup: the editing commands, the font and the print. The
  // window that shows the note decides whether the popup opens (it adds its
  // own items after these).
  const auto add = [this](const char* name, const char* caption, const char* hint, QKeySequence keys) {
    auto* a = new QAction(QString::fromUtf8(caption), REPoznamka);
    a->setObjectName(QString::fromLatin1(name));
    if (hint != nullptr) a->setToolTip(QString::fromUtf8(hint));
    a->setShortcut(keys);
    // The shortcuts act only while the editor itself has the focus, so the same keys stay free for
    // the window's other widgets.
    a->setShortcutContext(Qt::WidgetShortcut);
    REPoznamka->addAction(a);
    return a;
  };
  connect(add("EditUndoCmd", "&Předchozí", "Předchozí stav", QKeySequence(Qt::CTRL | Qt::Key_Z)), &QAction::triggered,
          REPoznamka, &QTextEdit::undo);
  connect(add("EditCutCmd", "Vyj&mout", nullptr, QKeySequence(Qt::CTRL | Qt::Key_X)), &QAction::triggered, REPoznamka,
          &QTextEdit::cut);
  connect(add("EditCopyCmd", "&Kopírovat", nullptr, QKeySequence(Qt::CTRL | Qt::Key_C)), &QAction::triggered,
          REPoznamka, &QTextEdit::copy);
  connect(add("EditPasteCmd", "&Vložit", nullptr, QKeySequence(Qt::CTRL | Qt::Key_V)), &QAction::triggered,
          REPoznamka, &QTextEdit::paste);
  connect(add("EditFontCmd", "&Font...", "Výběr fontu", QKeySequence()), &QAction::triggered, this, [this] {
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, REPoznamka->currentFont(), this);
    if (ok) REPoznamka->setCurrentFont(f);
    REPoznamka->setFocus();
  });
  connect(add("ATisk", "Tisk", nullptr, QKeySequence()), &QAction::triggered, this,
          [this] { PoznamkaTiskniText(); });

  connect(REPoznamka, &QTextEdit::textChanged, this, [this] {
    // loading_ keeps text put in by the program from counting as an edit.
    if (!loading_ && !REPoznamka->isReadOnly()) BtSavePoznamka->setEnabled(true);
  });
  connect(BtSavePoznamka, &QPushButton::clicked, this, [this] {
    // Save before disabling: SavePoznamka skips the text when the button is already disabled.
    SavePoznamka(settings_.ini_path, 0);
    BtSavePoznamka->setEnabled(false);
  });
  connect(BtReload, &QPushButton::clicked, this, [this] {
    // On a note locked by someone else this retries taking it over; otherwise the stored text is
    // read again even if its change time is the same.
    if (MultiUser && REPoznamka->isReadOnly()) EnterEditor();
    else LoadSetPoznamka(false);
  });
  connect(ChBStayOnTheTop, &QCheckBox::clicked, this, [this] { PosunDoPredu(this, true); });
  if (program_wide_) pel::core::SetNotesWindow(this);
}

TFormPoznamka::~TFormPoznamka() {
  // Unregisters only itself; another window may have been registered since.
  if (program_wide_ && pel::core::NotesWindow() == this) pel::core::SetNotesWindow(nullptr);
}

// Company 3 gives "M3Uc_".
std::string TFormPoznamka::SectionName(int company) { return "M" + std::to_string(company) + "Uc_"; }

// Any remainder gets a piece of its own: 4500 gives 2.75 and so 3. Exact multiples land on a half
// and go to the even number: 2000 gives 1.5 and so 2, 4000 gives 2.5 and so 2. The result is never
// too small, but may be one too many, which SavePoznamka fills with an empty piece. nearbyint
// follows the thread's rounding mode, hence the switch and the restore.
int TFormPoznamka::ChunkCount(std::size_t encoded_length) {
  const int old = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double n = std::nearbyint(static_cast<double>(encoded_length) / kChunk + 0.5);
  std::fesetround(old);
  return static_cast<int>(n);
}

// Empty when no user is known; EnterEditor takes an empty holder for a free note.
std::string TFormPoznamka::currentLogin() const {
  const auto facts = pel::core::CurrentUserFacts();
  return facts ? facts->Login : std::string();
}

void TFormPoznamka::PosunDoPredu(pel::core::TFormRef, bool on_top) {
  try {
    setEnabled(true);
    const bool want = on_top && ChBStayOnTheTop->isChecked();
    // Leaves early when nothing changes, because changing a window flag hides the window; that is
    // also why visibility is remembered and restored below.
    if (want == bool(windowFlags() & Qt::WindowStaysOnTopHint)) return;
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, want);
    if (visible) show();
  } catch (...) {
  }
}

void TFormPoznamka::LoadSetPoznamka(bool only_if_newer) { LoadNastaveni(settings_.ini_path, only_if_newer); }

// Reads the holder on every call but replaces the text only when it is due. An empty or absent
// count leaves the editor's text alone, so ShowNotes clears it beforehand.
void TFormPoznamka::LoadNastaveni(const std::string& file_name, bool only_if_newer) {
  lock_holder_.clear();
  try {
    pel::core::IniFile ini;
    ini.Load(pel::core::IniFile::LocateWithFallback(file_name));
    const std::string sec = SectionName(settings_.company);
    const pel::core::TDateTime stored = settings_.pieces_only ? 0 : ini.ReadDateTime(sec, key("LastChangePoznamka"), 0);
    // Taken from the file once, so that later reloads don't undo what the user has ticked since.
    if (first_load_ && !settings_.pieces_only) {
      ChBStayOnTheTop->setChecked(ini.ReadBool(sec, key("PoznamkaStayOnTheTop"), true));
      first_load_ = false;
    }
    if (!settings_.pieces_only) lock_holder_ = ini.ReadString(sec, key("LogUser"));
    // A holder whose program is gone holds nothing.
    if (!MultiUser || !settings_.user_running || !settings_.user_running(lock_holder_)) lock_holder_.clear();
    // The test is for equality, not order: any different change time causes a reload. With
    // pieces_only both values stay 0, so such a call never rereads the text.
    if (!(only_if_newer && stored == last_change_)) {
      last_change_ = stored;
      const long count = ini.ReadInteger(sec, key("PoznamkaCount"), 0);
      if (count > 0) {
        std::string encoded;
        for (long i = 0; i < count; ++i) encoded += ini.ReadString(sec, key("PZ") + std::to_string(i));
        loadRtf(pel::core::Base64Decode(encoded));
      }
    }
  } catch (...) {
    // An unreadable file leaves the note as it is.
  }
  // Whatever is shown now counts as unmodified.
  BtSavePoznamka->setEnabled(false);
}

void TFormPoznamka::loadRtf(const std::string& rtf) {
  loading_ = true;
  REPoznamka->clear();
  QTextCursor cursor(REPoznamka->document());
  for (const pel::core::RtfRun& run : pel::core::RtfToRuns(rtf)) {
    QTextCharFormat f;
    // Bold and italic are the only formatting carried over, here and in noteAsRtf.
    f.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(run.italic);
    cursor.insertText(QString::fromStdString(run.text), f);
  }
  loading_ = false;
}

std::string TFormPoznamka::noteAsRtf() const {
  pel::core::RtfWriter w;
  bool first = true;
  for (QTextBlock b = REPoznamka->document()->begin(); b.isValid(); b = b.next()) {
    // The paragraph mark goes between blocks, so three blocks give two marks and an empty block
    // still keeps its line.
    if (!first) w.Paragraph();
    first = false;
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment frag = it.fragment();
      if (!frag.isValid()) continue;
      const QTextCharFormat f = frag.charFormat();
      // Weights heavier than Bold are stored as bold too.
      w.Bold(f.fontWeight() >= QFont::Bold).Italic(f.fontItalic()).Text(frag.text().toStdString());
    }
  }
  return w.Finish();
}

// Rereads the file, changes its own keys and writes the whole back, so values stored by others
// since the last load survive. The mode touches only the holder; the text depends on the save
// button.
bool TFormPoznamka::SavePoznamka(const std::string& file_name, int mode) {
  pel::core::IniFile ini;
  ini.Load(pel::core::IniFile::LocateWithFallback(file_name));
  const std::string sec = SectionName(settings_.company);
  if (mode == 1) ini.WriteString(sec, key("LogUser"), currentLogin());
  if (mode == 2) ini.WriteString(sec, key("LogUser"), "");
  if (BtSavePoznamka->isEnabled()) {
    if (!settings_.pieces_only) {
      ini.WriteBool(sec, key("PoznamkaStayOnTheTop"), ChBStayOnTheTop->isChecked());
      ini.WriteDateTime(sec, key("LastChangePoznamka"), now_value());
      // Saving the text releases the note, and this runs after the mode's write: a lock requested
      // while the button is enabled would be wiped here.
      ini.WriteString(sec, key("LogUser"), "");
    }
    const std::string encoded = pel::core::Base64Encode(noteAsRtf());
    const int count = ChunkCount(encoded.size());
    // Read before the new count replaces it; otherwise the surplus pieces could not be found.
    // Going from 5 pieces to 3 deletes PZ3 and PZ4.
    const long old_count = ini.ReadInteger(sec, key("PoznamkaCount"), 0);
    ini.WriteInteger(sec, key("PoznamkaCount"), count);
    for (int i = 0; i < count; ++i)
      ini.WriteString(sec, key("PZ") + std::to_string(i),
                      i * kChunk < encoded.size() ? encoded.substr(i * kChunk, kChunk) : std::string());
    for (long i = count; i < old_count; ++i) ini.DeleteKey(sec, key("PZ") + std::to_string(i));
  }
  std::string error;
  if (!ini.SaveWithFallbackChain(file_name, &error)) return false;
  // Our own save is not news for the next reload.
  if (BtSavePoznamka->isEnabled() && !settings_.pieces_only)
    last_change_ = ini.ReadDateTime(sec, key("LastChangePoznamka"), 0);
  return true;
}

void TFormPoznamka::EnterEditor() {
  // An enabled button means the user is already editing; reloading now would overwrite the unsaved
  // text.
  if (!MultiUser || BtSavePoznamka->isEnabled()) return;
  // Picks up a text saved by someone else, and the current holder, before deciding who may edit.
  LoadSetPoznamka(true);
  BtSavePoznamka->setEnabled(false);
  const std::string me = currentLogin();
  // The user's own login does not shut him out, so a lock he already holds is simply taken again.
  if (!lock_holder_.empty() && lock_holder_ != me) {
    LbEditUser->setText(QString::fromUtf8("Poznámka je nedostupná - právě ji edituje uživatel :") +
                        QString::fromStdString(lock_holder_));
    LbEditUser->show();
    REPoznamka->setReadOnly(true);
    return;
  }
  LbEditUser->hide();
  REPoznamka->setReadOnly(false);
  // Must come while the button is disabled, so that only the login is written. Enabling it
  // afterwards, even without an edit, makes the next save or close write the note and release the
  // lock.
  LockPoznamka();
  BtSavePoznamka->setEnabled(true);
}

bool TFormPoznamka::eventFilter(QObject* o, QEvent* e) {
  if (MultiUser && (o == REPoznamka || o == REPoznamka->viewport())) {
    const bool entering = e->type() == QEvent::FocusIn;
    // A read-only editor may already have the focus and get no further FocusIn, so a key or click
    // also checks whether the note has become free.
    const bool poke = (e->type() == QEvent::KeyPress || e->type() == QEvent::MouseButtonPress) &&
                      REPoznamka->isReadOnly();
    if (entering || poke) EnterEditor();
  }
  return QWidget::eventFilter(o, e);
}

void TFormPoznamka::closeEvent(QCloseEvent* e) {
  if (BtSavePoznamka->isEnabled()) {
    // As with the save button, the text is written only while the button is still enabled.
    SavePoznamka(settings_.ini_path, 0);
    BtSavePoznamka->setEnabled(false);
  }
  // The window is kept for the next showing.
  e->ignore();
  hide();
  // Called once the window is hidden; an exception must not escape into Qt's event handling.
  if (OnCloseNotify) {
    try {
      OnCloseNotify();
    } catch (...) {
    }
  }
}

void TFormPoznamka::ShowNotes(bool multi_user, std::function<void()> on_close) {
  OnCloseNotify = std::move(on_close);
  // Set before loading, because LoadNastaveni drops the holder when MultiUser is off.
  MultiUser = multi_user;
  loading_ = true;
  REPoznamka->clear();
  loading_ = false;
  LoadSetPoznamka(false);
  BtSavePoznamka->setEnabled(false);
  show();
  if (isMinimized()) showNormal();
  raise();
  // Comes after show(), so the window is visible when the flag changes and is shown again.
  PosunDoPredu(this, true);
}

// Prints the editor's current document, unsaved edits included.
void TFormPoznamka::PoznamkaTiskniText() {
  (void)PrintDocumentWithDialog(*REPoznamka->document(), QString::fromUtf8("Poznámka(Tisk)"), this);
}

}  // namespace ui
