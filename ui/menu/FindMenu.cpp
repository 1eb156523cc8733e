/*
 * Runs a dialog that searches a caller's tile menu, lists copies of the hits and remembers the
 * searched texts in a small text file. The free functions own that file: they derive its path,
 * read it, reorder it and write it back. A search refills the hit list and queues its text in
 * searched_, which reaches the file on Shift+Esc or in the destructor. Menu and the callback must
 * be set before the first search, and the result fields read while the dialog still exists.
 */
#include "ui/menu/FindMenu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <fstream>
#include <sstream>

#include "core/codepages/code_pages.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"
#include "platform/files/update_lock.h"
#include "ui/menu/TKMenu.h"

namespace ui {

// For "/opt/app/kovra" the result is "/opt/app/kHist.INI"; a path without a slash gives a name
// relative to the working directory.
std::string FindMenuHistoryPath(const std::string& program_path) {
  const auto slash = program_path.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : program_path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? program_path : program_path.substr(slash + 1);
  return folder + name.substr(0, 1) + "Hist.INI";
}

std::vector<std::string> LoadFindHistory(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(platform::resolve_path_case(path), std::ios::binary);
  if (!in) return lines;
  std::stringstream ss;
  ss << in.rdbuf();
  std::string line;
  std::istringstream text(ss.str());
  while (std::getline(text, line)) {
    // The stream is binary, so the CR of a CRLF ending survives getline and would make a stored
    // text differ from the same text typed again.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(pel::core::ToUtf8(pel::core::CodeTable::Windows1250, line));
  }
  return lines;
}

bool SaveFindHistory(const std::string& path, const std::vector<std::string>& lines) {
  std::string text;
  // Lines past the tenth are dropped here and nowhere else, so the lists in memory may grow
  // longer.
  for (std::size_t i = 0; i < lines.size() && i < static_cast<std::size_t>(kFindHistoryLines); ++i)
    text += pel::core::FromUtf8(pel::core::CodeTable::Windows1250, lines[i]) + "\r\n";
  return platform::write_file_atomically(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// With {"Faktury", "Sklad"} and "sklad", the old entry is erased and the list becomes {"sklad",
// "Faktury"}, so the latest spelling wins. If the match is already on top, its old spelling stays.
void AddToFindHistory(std::vector<std::string>& lines, const std::string& text) {
  const std::string key = pel::core::utf8_lower(pel::core::TrimSpaces(text));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (pel::core::utf8_lower(lines[i]) != key) continue;
    if (i == 0) return;
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
    break;
  }
  lines.insert(lines.begin(), text);
}

// The lock lives until the return, so reading, merging and writing form one step against others
// who take it. Searches are added oldest first, which leaves the newest on top. With nothing to
// add, neither lock nor file is touched.
bool MergeIntoFindHistory(const std::string& path, const std::vector<std::string>& searched) {
  if (searched.empty()) return true;
  const platform::UpdateLock lock(path);
  if (!lock.locked()) return false;
  std::vector<std::string> lines = LoadFindHistory(path);
  for (const std::string& text : searched) AddToFindHistory(lines, text);
  return SaveFindHistory(path, lines);
}

TFFindMenu::TFFindMenu(QWidget* owner, std::string history_path)
    : QDialog(owner), history_path_(std::move(history_path)) {
  setObjectName("FFindMenu");
  setWindowTitle(QString::fromUtf8("Hledat položku menu"));
  auto* layout = new QVBoxLayout(this);
  EdTextPol = new QComboBox(this);
  EdTextPol->setObjectName("EdTextPol");
  EdTextPol->setEditable(true);
  // The history order is kept by BtHledatClick, so the combo must not add entries by itself.
  EdTextPol->setInsertPolicy(QComboBox::NoInsert);
  EdTextPol->installEventFilter(this);
  // Keys typed in an editable combo arrive at its inner line edit, so that needs the filter as
  // well.
  if (EdTextPol->lineEdit() != nullptr) EdTextPol->lineEdit()->installEventFilter(this);
  BtHledat = new QPushButton(QString::fromUtf8("&Hledat"), this);
  BtHledat->setObjectName("BtHledat");
  BtHledat->setAutoDefault(false);
  Menucheck = new QCheckBox(QString::fromUtf8("Zahrnou i podmenu"), this);
  Menucheck->setObjectName("Menucheck");
  ChbSearchInHint = new QCheckBox(QString::fromUtf8("Hledat i v popisu popisu položek"), this);
  ChbSearchInHint->setObjectName("ChbSearchInHint");
  pouzite = new TKovraMenu(this);
  pouzite->setObjectName("pouzite");
  pouzite->setToolTip(QString::fromUtf8("Výběr položek"));
  // The layout gives the hits the dialog's room below the controls; the
  // tiles fill as many rows as that room holds and the rest scroll into
  // sight, so no hit lies below the dialog's edge.
  pouzite->AutoSize = false;
  pouzite->RowsFollowHeight = true;
  pouzite->SetCountCol(1);
  pouzite->installEventFilter(this);
  pouzite->OnMenuAction = [this](TCustomKovraMenu* sender, int action, TKovraMenuItem* item) {
    pouziteMenuAction(sender, action, item);
  };
  layout->addWidget(EdTextPol);
  layout->addWidget(BtHledat);
  layout->addWidget(Menucheck);
  layout->addWidget(ChbSearchInHint);
  layout->addWidget(pouzite, 1);
  connect(BtHledat, &QPushButton::clicked, this, [this] { BtHledatClick(); });
  for (const std::string& line : LoadFindHistory(history_path_)) EdTextPol->addItem(QString::fromStdString(line));
  // Adding the first item to an empty combo selects it; this makes the dialog open with an empty
  // search text.
  EdTextPol->setCurrentText({});
  resize(420, 300);
}

TFFindMenu::~TFFindMenu() { SaveHistoryFromCombo(); }

// Neither a new search nor closing with Esc resets these fields, so without this call a reused
// dialog could still show its previous choice.
void TFFindMenu::ClearResult() {
  ChosenMenu = nullptr;
  ChosenAction = -1;
  ChosenItem = nullptr;
}

void TFFindMenu::BtHledatClick() {
  TKovraMenuCollection& hits = pouzite->Items();
  hits.BeginUpdate();
  hits.Clear();
  const std::string typed = EdTextPol->currentText().toStdString();
  if (Menu != nullptr) {
    std::vector<TKovraMenuItem*> found;
    (void)Menu->Items().FindByText(typed, Menucheck->isChecked(), 0, found, false, ChbSearchInHint->isChecked());
    for (TKovraMenuItem* hit : found) {
      const std::string path = hit->IndexText();
      TKovraMenuItem* copy = hits.InsertItem(0, " -" + path + " " + hit->Caption(), hit->Hint(), hit->Action(), path);
      copy->SetEnabled(hit->Enabled());
      // The copy has no submenu of its own, so -2 marks a hit that has one; pouziteMenuAction
      // tests for that value.
      copy->SetImageIndex(hit->HasSubmenu() ? -2 : -1);
    }
  }
  hits.EndUpdate();
  pouzite->setItemIndex(1);
  pouzite->update();
  const std::string trimmed = pel::core::TrimSpaces(typed);
  // A blank text has already been searched for above, but it does not enter the history.
  if (trimmed.empty()) return;
  std::vector<std::string> lines;
  for (int i = 0; i < EdTextPol->count(); ++i) lines.push_back(EdTextPol->itemText(i).toStdString());
  AddToFindHistory(lines, typed);
  searched_.push_back(typed);
  EdTextPol->clear();
  for (const std::string& line : lines) EdTextPol->addItem(QString::fromStdString(line));
  // Refilling the emptied combo selects its first item, which may be spelled differently, so the
  // typed text is put back.
  EdTextPol->setCurrentText(QString::fromStdString(typed.empty() ? trimmed : typed));
}

// The item is a copy from the hit list and the sender is that list, not Menu. The next search
// empties the list, so the result has to be used before then. A submenu hit leaves the result
// fields alone and the dialog open.
void TFFindMenu::pouziteMenuAction(TCustomKovraMenu* sender, int action, TKovraMenuItem* item) {
  if (item == nullptr || !item->Enabled()) return;
  if (item->ImageIndex() == -2) {
    if (OnChosenSubmenu) OnChosenSubmenu(sender, action, item);
    return;
  }
  ChosenMenu = sender;
  ChosenAction = action;
  ChosenItem = item;
  accept();
}

void TFFindMenu::SaveHistoryFromCombo() {
  // Only this session's searches go into the file as it is now: the list
  // the dialog read at its start would put back what other users' searches
  // since then pushed out.
  if (MergeIntoFindHistory(history_path_, searched_)) {
    // Emptied only after a successful write: a save on Shift+Esc is then not repeated by the
    // destructor, while a failed one is tried again there.
    searched_.clear();
    return;
  }
  platform::show_message("Info", "Historii hledání se nepodařilo uložit.", 'I');
}

bool TFFindMenu::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // The hits' tiles take Esc for closing a submenu of their own, which
    // they never open here: from them too Esc closes the dialog.
    if (key->key() == Qt::Key_Escape) {
      keyPressEvent(key);
      return true;
    }
    // Enter on the hits passes through so that the tile menu can run the selected hit; from the
    // search field it starts a search.
    if (watched != pouzite && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
      BtHledatClick();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TFFindMenu::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    // Plain Esc writes nothing yet; those searches wait in searched_ for the destructor.
    if (event->modifiers() & Qt::ShiftModifier) SaveHistoryFromCombo();
    reject();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TFFindMenu::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Each opening starts in the search text: typing there searches, while
  // keys on the hits' tiles would run the hits their letters and Enter
  // stand for.
  EdTextPol->setFocus(Qt::OtherFocusReason);
  // With the old text selected, the first key typed replaces it.
  if (EdTextPol->lineEdit() != nullptr) EdTextPol->lineEdit()->selectAll();
}

}  // namespace ui
