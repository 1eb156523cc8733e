/*
 * Keeps one table of registered benefit cases in step with a grid and a set of edit fields, and
 * queues registration and deregistration requests to a file. Open must load the table first, since
 * the commands work on it until done saves and drops it. The index current_ names the same row in
 * the table, the grid and the fields, and ShowRow is what moves it. DataChange switches between
 * browsing and editing, so that a row cannot be left half edited. UlozData writes the fields into
 * the row, and done queues the automatic registrations after a user's change.
 */
#include "clients/registered/forms/TabFormPrihlNesch.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/codepages/code_pages.h"
#include "core/text/S_STR.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::clients::registered::forms {
namespace {

constexpr const char* kCaption = "Přihlášení/odhlášení doplňkových (ostatních) neschopenek - dávek NP";
constexpr const char* kQuestionCaption = "Upozornění";

// The table and the request files hold Windows-1250 and Qt holds Unicode, so text passes through
// UTF-8 on the way in and W does the reverse: the bytes D8 ED 68 61 are shown as "Říha". A value
// put into a widget without this would show wrong accents.
QString Q(const std::string& windows1250) {
  return QString::fromStdString(core::ToUtf8(core::CodeTable::Windows1250, windows1250));
}
std::string W(const QString& text) { return core::FromUtf8(core::CodeTable::Windows1250, text.toStdString()); }

void Error(const std::string& text) { platform::show_message(platform::kInfoCaption, text, 'E'); }
void Warning(const std::string& text) { platform::show_message(platform::kInfoCaption, text, 'W'); }

// The grid's columns: title and the table column (kRadek: the ordinal).
const struct {
  const char* title;
  // FillGrid reads the cell by this column, except that kRadek gives the grid's row number and
  // kPojDatumNar is turned round for display. The tests address cells by position in this list (2
  // is the decision number, 10 the state), so a reordering affects them.
  Column column;
} kGridColumns[] = {{"ř.", kRadek},
                    {"Druh dávky", kDruhDavky},
                    {"Číslo rozhodnutí", kCisloRozhodnuti},
                    {"Osobní číslo", kOsCis},
                    {"Příjmení zam.", kZamPrijmeni},
                    {"Jméno zam.", kZamJmeno},
                    {"Příjmení poj.", kPojPrijmeni},
                    {"Jméno poj.", kPojJmeno},
                    {"Rodné číslo poj.", kPojRc},
                    {"Dat. narození poj.", kPojDatumNar},
                    {"Stav", kStav},
                    {"Naposledy doručeno (datum)", kAge},
                    {"Datum odhlášení", kDatumZruseni}};

const struct {
  const char* text;
  // Stored as the combo box item's data and written to kDruhDavky. The entry with the empty code
  // has to stay first, because ShowRow falls back to index 0 when no code matches.
  const char* code;
} kBenefits[] = {{"Nevyplněno", ""},
                 {"DLO...Dlouhodobé ošetřovné(L)", "DLO"},
                 {"OSE...Ošetřovné(N)", "OSE"},
                 {"PPM...Peněžitá pomoc v mateřství(M)", "PPM"},
                 {"OPP...Otcovská(T)", "OPP"}};

// "yyyy-mm-dd" shown as "DD.MM.YYYY" and back; empty for anything else.
QString ShownDate(const std::string& iso) {
  int y = 0, m = 0, d = 0;
  // Anything after the day is ignored, and fewer than three numbers give an empty text.
  // "2019-04-02" comes out as "02.04.2019".
  if (std::sscanf(iso.c_str(), "%4d-%2d-%2d", &y, &m, &d) != 3) return {};
  return QString::asprintf("%02d.%02d.%04d", d % 100, m % 100, y % 10000);
}
std::string IsoDate(const QString& shown) {
  int d = 0, m = 0, y = 0;
  // Single digits are accepted and padded below, so "2.4.2019" becomes "2019-04-02". Text that is
  // not three numbers, or has the year 0, gives an empty value.
  if (std::sscanf(shown.trimmed().toStdString().c_str(), "%2d.%2d.%4d", &d, &m, &y) != 3 || y == 0) return {};
  char out[16];
  // The remainders keep each part to its width, so the ten characters and the terminator fit the
  // buffer.
  std::snprintf(out, sizeof out, "%04d-%02d-%02d", y % 10000, m % 100, d % 100);
  return out;
}

}  // namespace

TTabFormPrihlNesch::TTabFormPrihlNesch(RegistrationPaths paths, QWidget* parent)
    : QDialog(parent), paths_(std::move(paths)) {
  setObjectName("TabFormPrihlNesch");
  setWindowTitle(QString::fromUtf8(kCaption));
  auto* layout = new QVBoxLayout(this);

  auto* group = new QGroupBox(QString::fromUtf8("Údaje o registrované dávce"), this);
  auto* form = new QFormLayout(group);
  // The object names given here are what the tests use to find the controls, so they are part of
  // the form's contract.
  auto edit = [&](const char* name, const char* label) {
    auto* e = new QLineEdit(group);
    e->setObjectName(name);
    form->addRow(QString::fromUtf8(label), e);
    // Qt sends textEdited for the user's typing and not for setText, so showing a row does not
    // start an edit. The filling_ check guards the same rule from the form's side.
    connect(e, &QLineEdit::textEdited, this, [this] {
      if (!filling_) DataChange(true);
    });
    return e;
  };
  decision_ = edit("EdCisloRozhodnuti", "* Číslo rozhodnutí :");
  benefit_ = new QComboBox(group);
  benefit_->setObjectName("CbDruhDavky");
  for (const auto& b : kBenefits) benefit_->addItem(QString::fromUtf8(b.text), QString::fromUtf8(b.code));
  form->addRow(QString::fromUtf8("Druh dávky NP :"), benefit_);
  // The activated signal comes from the user's choice alone; setCurrentIndex in ShowRow does not
  // raise it, so showing a row leaves the form in browsing mode.
  connect(benefit_, &QComboBox::activated, this, [this] { DataChange(true); });
  form->addRow(new QLabel(QString::fromUtf8("Pojištěnec (osoba, na kterou bude pobíráno):"), group));
  surname_ = edit("EdPojPrijmeni", " Příjmení");
  first_name_ = edit("EdPojJmeno", "Jméno");
  birth_date_ = edit("EdPojDatumNar", "Datum narození");
  birth_number_ = edit("EdPojRc", "Rodné číslo");
  form->addRow(new QLabel(QString::fromUtf8("Zaměstnanec :"), group));
  personal_ = edit("EdOsCis", "Osobní číslo");
  personal_->setValidator(nullptr);
  employee_surname_ = edit("EdZamPrijmeni", "Příjmení");
  employee_first_name_ = edit("EdZamJmeno", "Jméno");
  age_ = new QLabel(group);
  age_->setObjectName("LbAge");
  cancelled_ = new QLabel(group);
  cancelled_->setObjectName("LbDatumZruseni");
  state_ = new QLabel(group);
  state_->setObjectName("LbStav");
  form->addRow(age_);
  form->addRow(cancelled_);
  form->addRow(state_);
  form->addRow(new QLabel(
      QString::fromUtf8("* povinné údaje ( u pojištěnce rodné číslo, nebo datum narození + příjmení)"), group));
  layout->addWidget(group);
  auto* note = new QLabel(QString::fromUtf8(
                              "Pozn. : Pokud je číslo rozhodnutí uvedeno v seznamu a je registrované,\n"
                              "pak jsou k němu dotahovány automatické doplňkové neschopenky (nemocenská se neregistruje)\n"
                              "\n"
                              "- nově přidané registrace se na ČSSZ zašlou automaticky po zavření formuláře, není nutno "
                              "posílat přes tlačítko"),
                          this);
  note->setObjectName("LbPoznamka");
  layout->addWidget(note);

  auto* menu_bar = new QMenuBar(this);
  auto menu_item = [&](const char* name, const char* text) {
    QAction* a = menu_bar->addAction(QString::fromUtf8(text));
    a->setObjectName(name);
    return a;
  };
  menu_save_ = menu_item("MnUloz", "  Uložit  ");
  menu_cancel_ = menu_item("MnZrus", " Zrušit  ");
  QAction* menu_close = menu_item("MnZavrit", "   Zavřít");
  layout->setMenuBar(menu_bar);
  connect(menu_save_, &QAction::triggered, this, [this] { (void)UlozData(true); });
  connect(menu_cancel_, &QAction::triggered, this, [this] { Cancel(); });
  // Goes through the overridden done, as closing the window does, so unsaved edits are asked about
  // on this way out too.
  connect(menu_close, &QAction::triggered, this, [this] { reject(); });

  auto* buttons = new QGridLayout;
  auto button = [&](const char* name, const char* text, int r, int c) {
    auto* b = new QPushButton(QString::fromUtf8(text), this);
    b->setObjectName(name);
    // Buttons in a dialog are auto-default unless told otherwise, and Enter in an edit field would
    // then press one of them.
    b->setAutoDefault(false);
    buttons->addWidget(b, r, c);
    return b;
  };
  add_ = button("BtNova", "Přidat novou registraci", 0, 0);
  delete_ = button("BtVymaz", "Vymazat registraci", 0, 1);
  save_ = button("BtUloz", "&Uložit", 0, 2);
  cancel_ = button("BtZrus", "&Zrušit (neukládat)", 0, 3);
  send_ = button("BtRegistrace", "Poslat registraci na ČSSZ", 1, 0);
  send_off_ = button("BtOdhlaseni", "Poslat odhlášení z registrace na ČSSZ", 1, 1);
  layout->addLayout(buttons);
  connect(add_, &QPushButton::clicked, this, [this] { AddNew(); });
  connect(delete_, &QPushButton::clicked, this, [this] { Delete(); });
  connect(save_, &QPushButton::clicked, this, [this] { (void)UlozData(true); });
  connect(cancel_, &QPushButton::clicked, this, [this] { Cancel(); });
  connect(send_, &QPushButton::clicked, this, [this] { (void)ZapisRegistraci(false); });
  connect(send_off_, &QPushButton::clicked, this, [this] { (void)ZapisRegistraci(true); });

  layout->addWidget(new QLabel(QString::fromUtf8("Seznam zadaných registrací"), this));
  grid_ = new QTableWidget(this);
  grid_->setObjectName("DBGrid1");
  grid_->setColumnCount(static_cast<int>(std::size(kGridColumns)));
  QStringList titles;
  for (const auto& c : kGridColumns) titles << QString::fromUtf8(c.title);
  grid_->setHorizontalHeaderLabels(titles);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->verticalHeader()->hide();
  layout->addWidget(grid_);
  // The grid's popup acts on the current row as the buttons do.
  popup_ = new QMenu(this);
  popup_->setObjectName("PopupMenu1");
  auto popup_item = [&](const char* name, const char* text) {
    QAction* a = popup_->addAction(QString::fromUtf8(text));
    a->setObjectName(name);
    return a;
  };
  connect(popup_item("PmVymaz", "Vymaž aktuální registraci"), &QAction::triggered, this, [this] { Delete(); });
  connect(popup_item("PmRegistrace", "Poslat registraci na ČSSZ (aktuální)"), &QAction::triggered, this,
          [this] { (void)ZapisRegistraci(false); });
  connect(popup_item("PmOdhlaseni", "Poslat odhlášení z registrace na ČSSZ (aktuální)"), &QAction::triggered, this,
          [this] { (void)ZapisRegistraci(true); });
  grid_->setContextMenuPolicy(Qt::CustomContextMenu);
  // popup returns at once, unlike exec, and the chosen item arrives later through its triggered
  // signal. The position is relative to the viewport, hence the mapping from there.
  connect(grid_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { popup_->popup(grid_->viewport()->mapToGlobal(at)); });
  connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
    // Refilling the grid and ShowRow's own setCurrentCell also raise this signal. Without the
    // filling_ check they would call ShowRow again, with a row that may be about to change.
    if (!filling_ && !editing_) ShowRow(row);
  });
  // Has to come last: it touches the buttons, the menu actions, the grid and the popup's items,
  // which must all exist by now.
  DataChange(false);
}

bool TTabFormPrihlNesch::Open() {
  table_.emplace(paths_.table);
  std::string error;
  if (!table_->Load(&error)) {
    Error(error);
    // Without a table the commands return early and done skips its save, so a file that could not
    // be read is not overwritten by an empty one.
    table_.reset();
    return false;
  }
  // Problems in single parts of the file do not stop the opening; they are shown together in one
  // message and the loaded rows are used.
  if (!table_->problems().empty()) {
    std::string text;
    for (const std::string& p : table_->problems()) text += p + "\n";
    Warning(text);
  }
  // The sent requests go in first, so the rows they create are already in the table when the
  // answers are merged.
  const bool sent = MergeSentRequests(*table_, paths_.sent_requests);
  (void)MergeAnswers(*table_, paths_.answers);
  if (sent || !index_) index_ = BuildRegistrationIndex(*table_);
  FillGrid();
  ShowRow(table_->rows().empty() ? -1 : 0);
  DataChange(false);
  return true;
}

// Rebuilds the whole grid from the table, which must be loaded. Grid row r is table row r, and
// current_ relies on that, so the grid must not be sorted by itself. It leaves the current row to
// the caller, who follows with ShowRow.
void TTabFormPrihlNesch::FillGrid() {
  filling_ = true;
  const auto& rows = table_->rows();
  grid_->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    for (int c = 0; c < grid_->columnCount(); ++c) {
      const Column column = kGridColumns[c].column;
      QString text = column == kRadek          ? QString::number(r + 1)
                     : column == kPojDatumNar ? ShownDate(rows[static_cast<std::size_t>(r)][column])
                                              : Q(rows[static_cast<std::size_t>(r)][column]);
      // The grid takes ownership of the item and deletes the one it replaces.
      grid_->setItem(r, c, new QTableWidgetItem(text));
    }
  }
  filling_ = false;
}

// Makes the row current and copies it into the fields. An index outside the table, such as -1 for
// a new or absent row, shows empty fields through the `empty` row, which has to live as long as
// the reference to it.
void TTabFormPrihlNesch::ShowRow(int row) {
  filling_ = true;
  current_ = row;
  RegisteredRow empty;
  const RegisteredRow& r =
      table_ && row >= 0 && row < static_cast<int>(table_->rows().size()) ? table_->rows()[static_cast<std::size_t>(row)]
                                                                           : empty;
  decision_->setText(Q(r[kCisloRozhodnuti]));
  int benefit = 0;
  for (int i = 0; i < benefit_->count(); ++i)
    if (benefit_->itemData(i).toString() == Q(r[kDruhDavky])) benefit = i;
  benefit_->setCurrentIndex(benefit);
  surname_->setText(Q(r[kPojPrijmeni]));
  first_name_->setText(Q(r[kPojJmeno]));
  birth_date_->setText(ShownDate(r[kPojDatumNar]));
  birth_number_->setText(Q(r[kPojRc]));
  personal_->setText(Q(r[kOsCis]));
  employee_surname_->setText(Q(r[kZamPrijmeni]));
  employee_first_name_->setText(Q(r[kZamJmeno]));
  auto labelled = [](QLabel* label, const char* caption, const std::string& value) {
    label->setText(QString::fromUtf8(caption) + " " + Q(value));
    // A label without a value is hidden, so a new case shows none of the three.
    label->setVisible(!value.empty());
  };
  labelled(age_, "Datum obdržení poslední NP :", r[kAge]);
  labelled(cancelled_, "Datum zrušení registrace :", r[kDatumZruseni]);
  labelled(state_, "Stav  :", r[kStav]);
  // Keeps the grid's selection with the fields. It stands before filling_ is cleared, because the
  // signal it raises would otherwise come back into this method.
  if (row >= 0 && grid_->currentRow() != row) grid_->setCurrentCell(row, 0);
  filling_ = false;
}

// The one place that sets editing_, together with the controls that depend on it. While editing,
// the grid and the row commands are off, so current_ cannot move away from the row that the fields
// belong to.
void TTabFormPrihlNesch::DataChange(bool editing) {
  editing_ = editing;
  save_->setEnabled(editing);
  cancel_->setEnabled(editing);
  menu_save_->setEnabled(editing);
  menu_cancel_->setEnabled(editing);
  for (QWidget* w : std::initializer_list<QWidget*>{grid_, add_, send_, send_off_, delete_}) w->setEnabled(!editing);
  for (QAction* a : popup_->actions()) a->setEnabled(!editing);
}

// Gives the fields as typed, in Windows-1250, with the birth date still in its shown form
// "DD.MM.YYYY"; both the check and the request line work from this.
CaseFields TTabFormPrihlNesch::Fields() const {
  return CaseFields{W(decision_->text()), W(first_name_->text()), W(surname_->text()), W(birth_date_->text()),
                    W(birth_number_->text())};
}

// Checks the fields, writes them into the current or a new row and returns to browsing. On a
// failed check nothing in the table changes and the form stays as it was. `by_user` is false when
// ZapisRegistraci calls it after queuing a request itself.
bool TTabFormPrihlNesch::UlozData(bool by_user) {
  if (!table_) return false;
  std::string message;
  // The row's own index goes to the check, so that a stored case does not count as a duplicate of
  // itself; -1 means that no row is its own yet.
  const int own = new_row_ ? -1 : current_;
  if (!TestJeVseVyplneno(*table_, Fields(), own, message)) {
    Error(message);
    return false;
  }
  RegisteredRow row;
  // Starting from the stored row keeps the columns that have no edit field, such as the last
  // notice, the cancellation date and the state.
  if (!new_row_ && current_ >= 0) row = table_->rows()[static_cast<std::size_t>(current_)];
  row.Set(kCisloRozhodnuti, core::TrimSpaces(W(decision_->text())));
  row.Set(kDruhDavky, W(benefit_->currentData().toString()));
  row.Set(kPojPrijmeni, W(surname_->text()));
  row.Set(kPojJmeno, W(first_name_->text()));
  row.Set(kPojDatumNar, IsoDate(birth_date_->text()));
  row.Set(kPojRc, W(birth_number_->text()));
  std::string personal = W(personal_->text().trimmed());
  long long number = 0;
  // Keeps the leading number in plain form: "0042" is stored as "42", and text that does not start
  // with a number is stored as empty.
  if (!personal.empty() && std::sscanf(personal.c_str(), "%lld", &number) == 1) personal = std::to_string(number);
  else personal.clear();
  row.Set(kOsCis, personal);
  row.Set(kZamPrijmeni, W(employee_surname_->text()));
  row.Set(kZamJmeno, W(employee_first_name_->text()));
  // Only a row without a state gets the automatic one, so the state that ZapisRegistraci has just
  // set survives this call.
  if (row[kStav].empty()) row.Set(kStav, kStateAutomatic);
  // current_ is also below 0 when the table is empty and the user types straight into the fields;
  // that case is appended like a new one.
  if (new_row_ || current_ < 0) {
    table_->rows().push_back(row);
    current_ = static_cast<int>(table_->rows().size()) - 1;
  } else {
    table_->rows()[static_cast<std::size_t>(current_)] = row;
  }
  new_row_ = false;
  table_->MarkChanged();
  // Makes done rebuild the index and queue the automatic registrations. A save that follows a sent
  // request leaves it alone, as that request is in the file already.
  if (by_user) changed_ = true;
  FillGrid();
  DataChange(false);
  // Comes after FillGrid, since an appended row can be selected only once the grid has it.
  ShowRow(current_);
  return true;
}

bool TTabFormPrihlNesch::ZapisRegistraci(bool deregistration) {
  if (!table_) return false;
  if (core::TrimSpaces(W(decision_->text())).empty()) {
    Warning("Nejdříve vyplňte údaje.");
    return false;
  }
  // The request is built from the fields, and with no edit open these equal the stored row.
  if (editing_) {
    Warning("Nejdříve prosím uložte předešlé změny.");
    return false;
  }
  // An empty kAge means that no notice has arrived for the case, so the user confirms first; No is
  // the preset answer.
  if (deregistration && current_ >= 0 && table_->rows()[static_cast<std::size_t>(current_)][kAge].empty()) {
    const platform::Answer answer =
        platform::ask(kQuestionCaption, "Opravdu chcete poslat odhlášení ? ( přihlášení - registraci tu neevidujeme)",
                      'W', platform::Buttons::YesNoCancel, platform::Answer::No);
    if (answer != platform::Answer::Yes) return false;
  }
  std::string error;
  // The file comes before the state: when the queuing fails, the row does not claim that a request
  // was sent.
  if (!AppendRegistrationLineToFile(paths_.form_requests, FormRequestLine(Fields(), deregistration), &error)) {
    Error(error);
    return false;
  }
  if (current_ >= 0)
    table_->rows()[static_cast<std::size_t>(current_)].Set(
        kStav, deregistration ? kStateDeregistrationSent : kStateRegistrationSent);
  return UlozData(false);
}

void TTabFormPrihlNesch::AddNew() {
  if (editing_) {
    Warning("Nejdříve prosím uložte předešlé změny.");
    return;
  }
  new_row_ = true;
  // Must be noted before ShowRow(-1) overwrites current_; Cancel goes back to it. The table itself
  // gets no row until UlozData succeeds.
  row_before_new_ = current_;
  ShowRow(-1);
  DataChange(true);
  decision_->setFocus();
}

void TTabFormPrihlNesch::Cancel() {
  // A new row given up shows again the row that was current before it.
  if (new_row_) current_ = row_before_new_;
  new_row_ = false;
  DataChange(false);
  // Reads the stored row again, which discards what was typed.
  ShowRow(table_ && current_ < static_cast<int>(table_->rows().size()) ? current_ : -1);
}

void TTabFormPrihlNesch::Delete() {
  if (!table_ || current_ < 0 || current_ >= static_cast<int>(table_->rows().size())) return;
  auto& rows = table_->rows();
  // A row with a blank decision number goes without a question; for others No is preset.
  if (!core::TrimSpaces(rows[static_cast<std::size_t>(current_)][kCisloRozhodnuti]).empty() &&
      !platform::ask_yes_no(kQuestionCaption, "Chcete opravdu položku vymazat ?", false))
    return;
  rows.erase(rows.begin() + current_);
  table_->MarkChanged();
  FillGrid();
  // The row that moved up takes the place of the deleted one. After deleting the last of three
  // (index 2), index 1 is shown; an emptied table gives -1.
  ShowRow(rows.empty() ? -1 : std::min(current_, static_cast<int>(rows.size()) - 1));
}

void TTabFormPrihlNesch::done(int result) {
  if (table_) {
    bool skip = false;
    if (editing_) {
      const platform::Answer answer = platform::ask(kQuestionCaption, "Chcete před odchodem uložit provedené změny ?",
                                                    'W', platform::Buttons::YesNoCancel, platform::Answer::Yes);
      // Returning without QDialog::done keeps the form open with the edits in place. The same
      // happens below when the answer is Yes but the fields fail the check.
      if (answer == platform::Answer::Cancel) return;
      if (answer == platform::Answer::Yes && !UlozData(true)) return;
      skip = answer == platform::Answer::No;
    }
    if (!skip) {
      if (changed_ || !index_) index_ = BuildRegistrationIndex(*table_);
      // Has to run before the save, because it also marks the queued rows as sent: a row saved as
      // automatic is in the file with the sent state afterwards.
      if (changed_) (void)QueueAutomaticRegistrations(*table_, paths_.form_requests);
      changed_ = false;
    }
    std::string error;
    if (!table_->Save(&error)) Error("Chyba odpojení.");
    // Open has to be called again before further use. index_ is kept, so the caller can still read
    // it after closing.
    table_.reset();
    DataChange(false);
  }
  QDialog::done(result);
}

}  // namespace pel::clients::registered::forms
