/*
 * Collects search and replace options in three dialogs and hands them to std::function members
 * that the owner binds. Before a search runs, its permission flag must be true and its function
 * bound; otherwise an information message appears instead. The bool that comes back decides what
 * the dialog's red label says, and typing in the search line or closing the dialog clears that
 * label. TFDialog also tracks whether a key search can be continued, and TRDialog uses a single
 * function for both finding and replacing.
 */
#include "ui/dialogs/FindDialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/dialogs/dialog_host.h"

namespace ui {

namespace {
constexpr const char* kNotFound = "Hledaný text nenalezen.";

QPushButton* button(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(QString::fromLatin1(name));
  // Push buttons in a QDialog are auto-default unless told otherwise. Enter in a line edit would
  // then click one of them on top of the returnPressed connection, and the search could run twice.
  b->setAutoDefault(false);
  return b;
}
QCheckBox* check(QWidget* parent, const char* name, const char* caption, bool checked = false) {
  auto* c = new QCheckBox(QString::fromUtf8(caption), parent);
  c->setObjectName(QString::fromLatin1(name));
  c->setChecked(checked);
  return c;
}
QLabel* message_label(QWidget* parent, const char* name) {
  auto* l = new QLabel(parent);
  l->setObjectName(QString::fromLatin1(name));
  StyleMessageLabel(l);
  return l;
}
}  // namespace

void StyleMessageLabel(QLabel* label) {
  // Font and palette are changed as copies of the label's own, so its font family and other
  // colours stay as they were.
  QFont f = label->font();
  f.setBold(true);
  f.setPixelSize(19);
  label->setFont(f);
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, Qt::red);
  label->setPalette(p);
}

// ---- TFDialog ----------------------------------------------------------------

TFDialog::TFDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FDialog"));
  setWindowTitle(QString::fromUtf8("Hledání"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  // Opacity runs from 0 to 1, so 243 of 255 gives about 0.95, a slightly see-through window.
  setWindowOpacity(243.0 / 255.0);
  setMinimumSize(417, 288);
  auto* layout = new QVBoxLayout(this);
  Pages = new QTabWidget(this);
  Pages->setObjectName(QStringLiteral("Pages"));
  layout->addWidget(Pages);

  auto* general = new QWidget(Pages);
  auto* gl = new QVBoxLayout(general);
  Edit1 = new QLineEdit(general);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setToolTip(QString::fromUtf8("Hledaný Text"));
  BtHledat = button(general, "BtHledat", "Hledat");
  auto* row = new QHBoxLayout;
  row->addWidget(Edit1);
  row->addWidget(BtHledat);
  gl->addLayout(row);
  auto* dir = new QGroupBox(QString::fromUtf8("Směr"), general);
  auto* dl = new QHBoxLayout(dir);
  // The two buttons exclude each other because they share the parent dir. Searches read only
  // RbNahoru; RbDolu is there to switch it off.
  RbNahoru = new QRadioButton(QString::fromUtf8("Nahoru"), dir);
  RbNahoru->setObjectName(QStringLiteral("RbNahoru"));
  RbDolu = new QRadioButton(QString::fromUtf8("Dolů"), dir);
  RbDolu->setObjectName(QStringLiteral("RbDolu"));
  RbDolu->setChecked(true);
  dl->addWidget(RbNahoru);
  dl->addWidget(RbDolu);
  gl->addWidget(dir);
  ChbOznacit = check(general, "ChbOznacit", "Vyhledat všechny a označit");
  ChbCase = check(general, "ChbCase", "Rozlišovat malá a velká   ");
  gl->addWidget(ChbOznacit);
  gl->addWidget(ChbCase);
  Zprava = message_label(general, "Zprava");
  gl->addWidget(Zprava);
  Pages->addTab(general, QString::fromUtf8("Obecné"));

  auto* keys = new QWidget(Pages);
  auto* kl = new QVBoxLayout(keys);
  TabGrid = new QTableWidget(0, 2, keys);
  TabGrid->setObjectName(QStringLiteral("TabGrid"));
  TabGrid->horizontalHeader()->hide();
  TabGrid->verticalHeader()->hide();
  TabGrid->setTabKeyNavigation(true);
  kl->addWidget(TabGrid);
  ChbOznacit2 = check(keys, "ChbOznacit2", "Vyhledat všechny a označit  ");
  ChbCase2 = check(keys, "ChbCase2", "Rozlišovat malá a velká   ");
  ChbCelyZaznam = check(keys, "ChbCelyZaznam", "Pouze celý záznam");
  kl->addWidget(ChbOznacit2);
  kl->addWidget(ChbCase2);
  kl->addWidget(ChbCelyZaznam);
  auto* kb = new QHBoxLayout;
  BtHledat2 = button(keys, "BtHledat2", "Hledat");
  BtHledatDalsi = button(keys, "BtHledatDalsi", "Hledat další");
  // There is nothing to continue until a key search has found a record; SearchKeys() turns the
  // button on.
  BtHledatDalsi->setEnabled(false);
  kb->addWidget(BtHledat2);
  kb->addWidget(BtHledatDalsi);
  kl->addLayout(kb);
  Zprava2 = message_label(keys, "Zprava2");
  kl->addWidget(Zprava2);
  Pages->addTab(keys, QString::fromUtf8("Rozšířené"));

  BtZrusit = button(this, "BtZrusit", "Zrušit");
  layout->addWidget(BtZrusit);

  // The connections come after all widgets exist: adding the first tab already emits
  // currentChanged, and its handler uses Edit1 and both message labels.
  connect(BtHledat, &QPushButton::clicked, this, [this] { SearchGeneral(); });
  connect(Edit1, &QLineEdit::returnPressed, this, [this] { SearchGeneral(); });
  // textEdited fires for the user's typing only, so text set by the program leaves the message in
  // place.
  connect(Edit1, &QLineEdit::textEdited, this, [this] { clearMessages(); });
  connect(BtHledat2, &QPushButton::clicked, this, [this] { SearchKeys(false); });
  connect(BtHledatDalsi, &QPushButton::clicked, this, [this] { SearchKeys(true); });
  connect(BtZrusit, &QPushButton::clicked, this, [this] { close(); });
  connect(Pages, &QTabWidget::currentChanged, this, [this] {
    clearMessages();
    if (Pages->currentIndex() == 0) Edit1->setFocus();
    else TabGrid->setFocus();
  });
  // After a change of keys or options "Hledat další" would carry on a search that no longer
  // matches the form, so a new "Hledat" is required first.
  auto disable_next = [this] { BtHledatDalsi->setEnabled(false); };
  connect(TabGrid, &QTableWidget::cellClicked, this, disable_next);
  // setItem() emits this signal too, so refilling the table through SetKeyRows() also turns the
  // button off.
  connect(TabGrid, &QTableWidget::cellChanged, this, disable_next);
  for (QCheckBox* c : {ChbCelyZaznam, ChbOznacit2, ChbCase2}) connect(c, &QCheckBox::clicked, this, disable_next);
}

void TFDialog::clearMessages() {
  Zprava->clear();
  Zprava2->clear();
}

// Gives each header one row, with the header in column 0 and an empty key in column 1. The table
// owns the items and deletes those they replace, so keys typed earlier are lost.
void TFDialog::SetKeyRows(const std::vector<std::string>& headers) {
  TabGrid->setRowCount(static_cast<int>(headers.size()));
  for (int i = 0; i < static_cast<int>(headers.size()); ++i) {
    auto* h = new QTableWidgetItem(QString::fromStdString(headers[static_cast<std::size_t>(i)]));
    // Only the key column may be edited; the header cell is a plain caption.
    h->setFlags(h->flags() & ~Qt::ItemIsEditable);
    TabGrid->setItem(i, 0, h);
    TabGrid->setItem(i, 1, new QTableWidgetItem(QString()));
  }
}

std::vector<std::string> TFDialog::Keys() const {
  std::vector<std::string> keys;
  for (int i = 0; i < TabGrid->rowCount(); ++i) {
    const QTableWidgetItem* it = TabGrid->item(i, 1);
    // A missing cell counts as an empty key instead of being skipped, so the position in the
    // result always equals the row. With three rows and only the second filled, the result is "",
    // the key, "".
    keys.push_back(it ? it->text().toStdString() : std::string());
  }
  return keys;
}

void TFDialog::SearchGeneral() {
  clearMessages();
  if (!GeneralAllowed || !GeneralSearch) {
    // A refused search also replaces the bound function with one that finds nothing. Setting
    // GeneralAllowed afterwards is therefore not enough: the owner must bind GeneralSearch again,
    // or each search reports that the text was not found.
    GeneralSearch = [](const std::string&, bool, bool, bool) { return false; };
    platform::show_message(platform::kInfoCaption, "Neni povoleno obecné vyhledávání ", 'I');
    return;
  }
  // The text is passed on as UTF-8 and without a check for emptiness, so the bound function has to
  // cope with an empty string.
  if (!GeneralSearch(Edit1->text().toStdString(), RbNahoru->isChecked(), ChbOznacit->isChecked(),
                     ChbCase->isChecked()))
    Zprava->setText(QString::fromUtf8(kNotFound));
}

// Serves both buttons: next is false for "Hledat" and true for "Hledat další". The keys are read
// from the table on each call and nothing is remembered here, so the bound function must know
// where the last match was.
void TFDialog::SearchKeys(bool next) {
  clearMessages();
  if (!KeysAllowed || !KeySearch) {
    platform::show_message(platform::kInfoCaption,
                           next ? "Neni povoleno na rozšířené vyhledávání " : "Není povoleno na rozšířené vyhledávání ",
                           'I');
    return;
  }
  const bool found =
      KeySearch(Keys(), next, ChbOznacit2->isChecked(), ChbCelyZaznam->isChecked(), ChbCase2->isChecked());
  if (found) {
    // A hit opens the way to "Hledat další" and a miss closes it. After the last match the next
    // press reports that no further record was found, and only "Hledat" can start again.
    BtHledatDalsi->setEnabled(true);
  } else {
    Zprava2->setText(QString::fromUtf8(next ? "Další záznam  nenalezen." : "Hledaný záznam dle klíče nenalezen."));
    BtHledatDalsi->setEnabled(false);
  }
}

void TFDialog::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // A dialog that was disabled while hidden becomes usable again each time it is shown.
  setEnabled(true);
  if (Pages->currentIndex() == 0) Edit1->setFocus();
  else TabGrid->setFocus();
}

void TFDialog::closeEvent(QCloseEvent* e) {
  // The dialog can be shown again after closing, and an old answer must not greet the user then.
  clearMessages();
  QDialog::closeEvent(e);
}

// ---- TRDialog ------------------------------------------------------------------

TRDialog::TRDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("RDialog"));
  setWindowTitle(QString::fromUtf8("Nahradit"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  auto* layout = new QVBoxLayout(this);
  auto add_edit = [&](const char* name, const char* caption) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QString::fromUtf8(caption), this));
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(name));
    row->addWidget(e);
    layout->addLayout(row);
    return e;
  };
  EdHledat = add_edit("EdHledat", "Hledat :");
  EdNahradit = add_edit("EdNahradit", "Nahradit :");
  ChbCase = check(this, "ChbCase", "Rozlišovat malá a velká   ");
  ChbSloupec = check(this, "ChbSloupec", "Pouze v aktuálním sloupci", true);
  ChbCelaSlova = check(this, "ChbCelaSlova", "Pouze celá slova");
  ChbOznacene = check(this, "ChbOznacene", "Pouze vybrané (označené) řádky");
  ChbOznacene->setToolTip(QString::fromUtf8("pokud zatrženo, pak vyhledá jen v označených řádcích"));
  for (QCheckBox* c : {ChbCase, ChbSloupec, ChbCelaSlova, ChbOznacene}) layout->addWidget(c);
  auto* buttons = new QHBoxLayout;
  BtHledat = button(this, "BtHledat", "Hledat");
  BtNahradit = button(this, "BtNahradit", "Nahradit");
  BtNahraditVse = button(this, "BtNahraditVse", "Nahradit Vše");
  // The click handler below reads this property. With a value other than 2 the button would
  // replace like "Nahradit", without the replace-all flag.
  BtNahraditVse->setProperty("tag", 2);
  BtZrusit = button(this, "BtZrusit", "Zrušit");
  for (QPushButton* b : {BtHledat, BtNahradit, BtNahraditVse, BtZrusit}) buttons->addWidget(b);
  layout->addLayout(buttons);
  Zprava = message_label(this, "Zprava");
  layout->addWidget(Zprava);
  connect(BtHledat, &QPushButton::clicked, this, [this] { Search(); });
  connect(BtNahradit, &QPushButton::clicked, this, [this] { Replace(false); });
  connect(BtNahraditVse, &QPushButton::clicked, this,
          [this] { Replace(BtNahraditVse->property("tag").toInt() == 2); });
  // close() is used so that the button passes through closeEvent(), which clears the message.
  connect(BtZrusit, &QPushButton::clicked, this, [this] { close(); });
  connect(EdHledat, &QLineEdit::textEdited, this, [this] { Zprava->clear(); });
}

void TRDialog::Search() {
  Zprava->clear();
  if (!ReplaceAllowed || !ReplaceSearch) {
    platform::show_message(platform::kInfoCaption, "Neni povoleno obecné vyhledávání ", 'I');
    return;
  }
  // The two false values are "replace all" and "replace". They are what tells the bound function
  // to search only, although it receives the replacement text as well.
  if (!ReplaceSearch(EdHledat->text().toStdString(), EdNahradit->text().toStdString(), ChbOznacene->isChecked(),
                     ChbCelaSlova->isChecked(), false, false, ChbCase->isChecked(), ChbSloupec->isChecked()))
    Zprava->setText(QString::fromUtf8(kNotFound));
}

// The texts are checked before the permission, so a form filled in wrongly gets its hint even
// where replacing is not allowed. An empty replacement is refused, which means this dialog cannot
// be used to delete text.
void TRDialog::Replace(bool all) {
  Zprava->clear();
  const QString search = EdHledat->text(), repl = EdNahradit->text();
  if (search.isEmpty()) {
    Zprava->setText(QString::fromUtf8("Zadejte hledaný text."));
    return;
  }
  if (repl.isEmpty()) {
    Zprava->setText(QString::fromUtf8("Zadejte nahrazovaný text."));
    return;
  }
  // The comparison is case sensitive, so changing "abc" to "Abc" is accepted.
  if (search == repl) {
    Zprava->setText(QString::fromUtf8("Nahrazovaný a hledaný text jsou stejné."));
    return;
  }
  if (!ReplaceAllowed || !ReplaceSearch) {
    platform::show_message(platform::kInfoCaption, "Neni povoleno nahrazování ", 'I');
    return;
  }
  const bool ok = ReplaceSearch(search.toStdString(), repl.toStdString(), ChbOznacene->isChecked(),
                                ChbCelaSlova->isChecked(), all, true, ChbCase->isChecked(), ChbSloupec->isChecked());
  // With all set, a false result is not reported as a miss: Notify still runs and the label stays
  // empty. For a single replacement Notify runs only on success. Notify may be left unbound.
  if (ok || all) {
    if (Notify) Notify();
  } else {
    Zprava->setText(QString::fromUtf8(kNotFound));
  }
}

void TRDialog::closeEvent(QCloseEvent* e) {
  Zprava->clear();
  QDialog::closeEvent(e);
}

// ---- TFsynDialog ------------------------------------------------------------------

TFsynDialog::TFsynDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FsynDialog"));
  setWindowTitle(QString::fromUtf8("Vyhledej a označ položky na stránkách"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setWindowOpacity(220.0 / 255.0);
  setMinimumSize(417, 188);
  // Together with the minimum this leaves the user only 8 pixels of width and 7 of height to
  // resize.
  setMaximumSize(425, 195);
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setToolTip(QString::fromUtf8("Hledaný Text"));
  BtHledat = button(this, "BtHledat", "Hledat");
  row->addWidget(Edit1);
  row->addWidget(BtHledat);
  layout->addLayout(row);
  auto* dir = new QHBoxLayout;
  RbNahoru = new QRadioButton(QString::fromUtf8("Nahoru"), this);
  RbNahoru->setObjectName(QStringLiteral("RbNahoru"));
  RbDolu = new QRadioButton(QString::fromUtf8("Dolů"), this);
  RbDolu->setObjectName(QStringLiteral("RbDolu"));
  RbDolu->setChecked(true);
  dir->addWidget(RbNahoru);
  dir->addWidget(RbDolu);
  layout->addLayout(dir);
  ChbOpakovat = check(this, "ChbOpakovat", "Opakovat", true);
  ChbOpakovat->setToolTip(QString::fromUtf8("Bude hledání opakovat dokola"));
  ChbCase = check(this, "ChbCase", "Rozlišovat malá a velká písmena  ");
  layout->addWidget(ChbOpakovat);
  layout->addWidget(ChbCase);
  Zprava = message_label(this, "Zprava");
  layout->addWidget(Zprava);
  BtZrusit = button(this, "BtZrusit", "Zrušit");
  layout->addWidget(BtZrusit);
  connect(BtHledat, &QPushButton::clicked, this, [this] { Search(); });
  connect(Edit1, &QLineEdit::returnPressed, this, [this] { Search(); });
  connect(Edit1, &QLineEdit::textEdited, this, [this] { Zprava->clear(); });
  connect(BtZrusit, &QPushButton::clicked, this, [this] { close(); });
}

void TFsynDialog::Search() {
  // Clearing first keeps an old "not found" from standing beside a new hit, since success writes
  // nothing to the label.
  Zprava->clear();
  if (!SearchAllowed || !SynSearch) {
    platform::show_message(platform::kInfoCaption, "Neni povoleno obecné vyhledávání ", 'I');
    return;
  }
  if (!SynSearch(Edit1->text().toStdString(), RbNahoru->isChecked(), ChbOpakovat->isChecked(), 1,
                 ChbCase->isChecked()))
    Zprava->setText(QString::fromUtf8(kNotFound));
}

// Each of the three hooks runs after the QDialog handler and may be left unbound.
void TFsynDialog::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (OnSynShow) OnSynShow();
}

// Runs however the dialog disappears, so work needed at each hiding belongs in OnSynHide rather
// than in OnSynClose.
void TFsynDialog::hideEvent(QHideEvent* e) {
  QDialog::hideEvent(e);
  if (OnSynHide) OnSynHide();
}

void TFsynDialog::closeEvent(QCloseEvent* e) {
  Zprava->clear();
  // For a visible dialog the base handler calls reject(), which hides it. OnSynHide has therefore
  // already run when OnSynClose is called.
  QDialog::closeEvent(e);
  if (OnSynClose) OnSynClose();
}

}  // namespace ui
