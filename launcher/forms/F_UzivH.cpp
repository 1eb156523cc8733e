/*
 * Builds the user window in code and keeps its widgets in step with the user list, the rights list
 * and the companies handed in. A chosen company refills the tasks, a chosen user reloads the
 * accounts, and both paths end in RefreshTask, which reads the stored rights and then calls
 * UpdateButtons. Clicks on the rights change only the pending pair until OnSetRights passes it to
 * admin_. Adding, deactivating, restoring and deleting rebuild the user list after admin_ has
 * accepted the change. shown_ids_ and shown_accounts_ run parallel to their list rows, so each
 * must be refilled together with its model.
 */
#include "launcher/forms/F_UzivH.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/dialogs/dialog_host.h"

namespace pel::launcher {

namespace {

QPushButton* button(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(QString::fromLatin1(name));
  return b;
}

// A list of texts the user chooses from, never edits.
QListView* list_view(QWidget* parent, const char* name, QStringListModel* model) {
  auto* v = new QListView(parent);
  v->setObjectName(QString::fromLatin1(name));
  // The view gets its selection model here; the constructor connects to that object, so later
  // refills change the model's strings and never set another model.
  v->setModel(model);
  v->setEditTriggers(QAbstractItemView::NoEditTriggers);
  return v;
}

// Pads with zeros to three characters and leaves longer numbers whole: 7 gives "007", 1234 stays
// "1234".
std::string three_digits(std::int32_t id) {
  std::string t = std::to_string(id);
  return std::string(t.size() < 3 ? 3 - t.size() : 0, '0') + t;
}

// The task kinds for which RefreshTask offers the levels 63 and 127; for other kinds those two
// buttons are disabled.
bool payroll_kind(int kind) { return kind == 0 || kind == 15; }

// The text breaks its lines with \r and ends in an open sentence, because AskMissingDetails
// appends the login and the rest of the question to it.
constexpr const char* kMissingDetailsText =
    "Některé informace jste nezadali a přitom se používají\rv úloze MZDY v některých sestavách.\r"
    "Např. potvrzení o zdanitelných příjmech, podpisová listina apod.\r"
    "Tzn. pokud nevyplníte Jméno, Příjmení a Telefon,\rtak při jejich vytváření uživatelem: ";

}  // namespace

const std::vector<TRightsLevelButton>& RightsLevelButtons() {
  // The position in this table is also the button's id in level_group_ and its index in rb_Levels,
  // so the three must keep one order. Each level contains the bits of the one before it (3, 7, 15
  // and so on), and -1 has all bits set. RefreshTask relies on the full rights being the last
  // entry.
  static const std::vector<TRightsLevelButton> buttons = {
      {"rb_NoRights", "Žádná práva (ani spouštění)", 0},
      {"rb_SpustCtiSes", "Spouštění, prohlížení výstupů", 3},
      {"rb_CtiVse", "Prohlížení vstupů a výstupů", 7},
      {"rb_CtiVseTvorSes", "Prohlížení všeho a tvorba výstupů", 15},
      {"rb_EditujTvorSes", "Editace a tvorba výstupů", 31},
      {"rb_EdSesVyp", "Editace, tvorba výstupů, výpočet", 63},
      {"rb_VypZmenStav", "Editace, tvorba výstupů, výpočet, zahájení nového měsíce", 127},
      {"rb_FullRights", "Plná práva", -1},
  };
  return buttons;
}

// The user and rights lists and the dialogs are held by reference and must outlive the window. The
// actor's record is copied, so later changes to the list do not show in actor_.
TF_Uzivatele::TF_Uzivatele(int mode, params::TExtObjectListWPass& users, params::TExtObjectListWright& rights,
                           const params::TWPassRecord& actor, std::vector<TUserAdminCompany> companies,
                           params::IUserDialogs& dialogs, QWidget* parent)
    : QDialog(parent),
      mode_(mode),
      users_(users),
      rights_(rights),
      actor_(actor),
      companies_(std::move(companies)),
      dialogs_(dialogs),
      admin_(std::make_unique<params::TUserAdministration>(users, rights, actor.ID)) {
  setObjectName(QStringLiteral("F_Uzivatele"));
  setWindowTitle(QStringLiteral("Uživatelé, hesla, údaje, firmy, úlohy, práva, ..."));
  cb_FirmyJednoznacne = new QComboBox(this);
  cb_FirmyJednoznacne->setObjectName(QStringLiteral("cb_FirmyJednoznacne"));
  // Filling an empty combo box makes its first item current by itself. This happens before the
  // signals are connected, so nothing is refreshed yet.
  for (const TUserAdminCompany& c : companies_) cb_FirmyJednoznacne->addItem(QString::fromStdString(c.display_name));
  user_model_ = new QStringListModel(this);
  Lb_Uzivatele = list_view(this, "Lb_Uzivatele", user_model_);
  task_model_ = new QStringListModel(this);
  Lb_Ulohy = list_view(this, "Lb_Ulohy", task_model_);
  lb_Uzivatel = new QLabel(this);
  lb_Uzivatel->setObjectName(QStringLiteral("lb_Uzivatel"));
  lb_Firma = new QLabel(this);
  lb_Firma->setObjectName(QStringLiteral("lb_Firma"));
  lb_Id = new QLabel(this);
  lb_Id->setObjectName(QStringLiteral("lb_Id"));
  lb_Uloha = new QLabel(this);
  lb_Uloha->setObjectName(QStringLiteral("lb_Uloha"));

  gb_Prava = new QGroupBox(QStringLiteral("Práva"), this);
  gb_Prava->setObjectName(QStringLiteral("gb_Prava"));
  level_group_ = new QButtonGroup(this);
  auto* rights_layout = new QVBoxLayout(gb_Prava);
  for (std::size_t i = 0; i < RightsLevelButtons().size(); ++i) {
    const TRightsLevelButton& b = RightsLevelButtons()[i];
    auto* rb = new QRadioButton(QString::fromUtf8(b.caption), gb_Prava);
    rb->setObjectName(QString::fromLatin1(b.name));
    // The id is the table index, which the idClicked handler below turns back into a level.
    level_group_->addButton(rb, static_cast<int>(i));
    rights_layout->addWidget(rb);
    rb_Levels.push_back(rb);
  }
  cb_NoPre = new QCheckBox(QStringLiteral("Nespouštět předchozí roky"), gb_Prava);
  cb_NoPre->setObjectName(QStringLiteral("cb_NoPre"));
  rights_layout->addWidget(cb_NoPre);
  b_PravaNastavit = button(gb_Prava, "b_PravaNastavit", "Práva nastavit");
  rights_layout->addWidget(b_PravaNastavit);

  b_Pridat = button(this, "b_Pridat", "Přidat");
  b_Odebrat = button(this, "b_Odebrat", "Odebrat");
  b_Heslo = button(this, "b_Heslo", "Heslo");
  b_Udaje = button(this, "b_Udaje", "Údaje");
  b_Specialni = button(this, "b_Specialni", "Speciální");
  b_Specialni->setEnabled(false);
  b_Obnovit = button(this, "b_Obnovit", "Obnovit");
  b_Smazat = button(this, "b_Smazat", "Smazat");
  b_Ukoncit = button(this, "b_Ukoncit", "Ukončit");

  gb_Ucty = new QGroupBox(QStringLiteral("Účty počítače uživatele"), this);
  gb_Ucty->setObjectName(QStringLiteral("gb_Ucty"));
  account_model_ = new QStringListModel(this);
  Lb_Ucty = list_view(gb_Ucty, "Lb_Ucty", account_model_);
  ed_Ucet = new QLineEdit(gb_Ucty);
  ed_Ucet->setObjectName(QStringLiteral("ed_Ucet"));
  b_UcetPridat = button(gb_Ucty, "b_UcetPridat", "Přiřadit účet");
  b_UcetOdebrat = button(gb_Ucty, "b_UcetOdebrat", "Odebrat účet");
  auto* accounts_layout = new QVBoxLayout(gb_Ucty);
  accounts_layout->addWidget(Lb_Ucty);
  accounts_layout->addWidget(ed_Ucet);
  accounts_layout->addWidget(b_UcetPridat);
  accounts_layout->addWidget(b_UcetOdebrat);

  auto* left = new QVBoxLayout;
  left->addWidget(lb_Uzivatel);
  left->addWidget(Lb_Uzivatele);
  left->addWidget(gb_Ucty);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {b_Pridat, b_Odebrat, b_Heslo, b_Udaje, b_Specialni, b_Obnovit, b_Smazat, b_Ukoncit})
    buttons->addWidget(b);
  auto* middle = new QVBoxLayout;
  middle->addWidget(cb_FirmyJednoznacne);
  middle->addWidget(lb_Firma);
  middle->addWidget(lb_Id);
  middle->addWidget(Lb_Ulohy);
  middle->addWidget(lb_Uloha);
  middle->addWidget(gb_Prava);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left);
  layout->addLayout(buttons);
  layout->addLayout(middle);

  // The mode is fixed for the window's life, so visibility is set once here, while UpdateButtons
  // handles what depends on the rows. The own record keeps just the password and details buttons
  // besides the closing one; the inactive users get restore and delete in place of the password.
  gb_Ucty->setVisible(mode_ == 1);
  b_Pridat->setVisible(mode_ == 1);
  b_Odebrat->setVisible(mode_ == 1);
  b_Specialni->setVisible(mode_ == 1);
  b_Heslo->setVisible(mode_ != 2);
  b_Obnovit->setVisible(mode_ == 2);
  b_Smazat->setVisible(mode_ == 2);
  lb_Uzivatel->setText(mode_ == 0   ? QString::fromStdString("Uživatel " + actor_.Login)
                       : mode_ == 1 ? QStringLiteral("Uživatelé")
                                    : QStringLiteral("Neaktivní uživatelé"));

  // Connected after the widgets are filled, so the refresh methods never run on a half-built
  // window.
  connect(cb_FirmyJednoznacne, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { RefreshCompany(); });
  connect(Lb_Uzivatele->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { RefreshUser(); });
  connect(Lb_Ulohy->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { RefreshTask(); });
  // idClicked and clicked report the user's clicks but not setChecked, so RefreshTask can set the
  // buttons without touching the pending values through these handlers.
  connect(level_group_, &QButtonGroup::idClicked, this,
          [this](int id) { pending_level_ = RightsLevelButtons()[static_cast<std::size_t>(id)].level; });
  connect(cb_NoPre, &QCheckBox::clicked, this, [this](bool on) { pending_no_pre_ = on; });
  connect(b_PravaNastavit, &QPushButton::clicked, this, [this] { OnSetRights(); });
  connect(b_Pridat, &QPushButton::clicked, this, [this] { OnAdd(); });
  connect(b_Odebrat, &QPushButton::clicked, this, [this] { OnDeactivate(); });
  connect(b_Obnovit, &QPushButton::clicked, this, [this] { OnRestore(); });
  connect(b_Smazat, &QPushButton::clicked, this, [this] { OnDelete(); });
  connect(b_Heslo, &QPushButton::clicked, this, [this] { OnPassword(); });
  connect(b_Udaje, &QPushButton::clicked, this, [this] { OnDetails(); });
  connect(b_Ukoncit, &QPushButton::clicked, this, &QDialog::accept);
  connect(b_UcetPridat, &QPushButton::clicked, this, [this] { OnAddAccount(); });
  connect(ed_Ucet, &QLineEdit::returnPressed, this, [this] { OnAddAccount(); });
  connect(b_UcetOdebrat, &QPushButton::clicked, this, [this] { OnRemoveAccount(); });

  FillUsers();
  // The constructor cannot refuse to open the window, so it gives the message here and the caller
  // learns the result from HasUsers.
  if (shown_ids_.empty() && mode_ == 2)
    platform::show_message("Info", "Žádný uživatel není odložen jako neaktivní", 'I');
  // The first company is already current in the combo box, so no signal comes and SelectCompany
  // refreshes directly. The rights read at this point have no user yet; SelectUser then loads them
  // again for the first one.
  SelectCompany(companies_.empty() ? -1 : 0);
  SelectUser(shown_ids_.empty() ? -1 : 0);
  UpdateButtons();
}

TF_Uzivatele::~TF_Uzivatele() = default;

// Rebuilds shown_ids_ and the list's rows from users_. The view loses its current row in the
// process, so callers choose one again with SelectUser.
void TF_Uzivatele::FillUsers() {
  std::vector<const params::TWPassRecord*> shown;
  for (int i = 0; i < users_.Count(); ++i) {
    const auto* r = dynamic_cast<const params::Type_WPass_obj*>(users_.Items(i));
    if (r == nullptr) continue;
    const params::TWPassRecord& rec = r->Record();
    // The own record is found by ID and is left out if its slot is marked free. The other two
    // modes go by the user type alone, so a record of any type but active or inactive appears in
    // neither.
    const bool wanted = mode_ == 0   ? rec.ID == actor_.ID && rec.UTyp != params::kUserFree
                        : mode_ == 1 ? rec.UTyp == params::kUserActive
                                     : rec.UTyp == params::kUserInactive;
    if (wanted) shown.push_back(&rec);
  }
  // Logins are compared byte by byte, so "Nova" comes before "adam". Equal logins keep their order
  // in users_.
  std::stable_sort(shown.begin(), shown.end(), [](const auto* a, const auto* b) { return a->Login < b->Login; });
  shown_ids_.clear();
  QStringList logins;
  for (const params::TWPassRecord* r : shown) {
    shown_ids_.push_back(r->ID);
    logins << QString::fromStdString(r->Login);
  }
  user_model_->setStringList(logins);
}

// A row outside the list leaves the current one as it is. RefreshUser is still called directly,
// because choosing the row that is already current gives no signal and an empty list must clear
// the labels and accounts.
void TF_Uzivatele::SelectUser(int row) {
  if (row >= 0 && row < user_model_->rowCount())
    Lb_Uzivatele->setCurrentIndex(user_model_->index(row));
  RefreshUser();
}

// The combo box signals only a real change of index, so an unchanged or invalid index needs the
// direct refresh.
void TF_Uzivatele::SelectCompany(int index) {
  if (index >= 0 && index < cb_FirmyJednoznacne->count() && index != cb_FirmyJednoznacne->currentIndex())
    cb_FirmyJednoznacne->setCurrentIndex(index);  // refreshes through the signal
  else
    RefreshCompany();
}

// Gives 0 when no row is chosen; the handlers that change a user treat 0 and below as "no user"
// and return.
std::int32_t TF_Uzivatele::CurrentUserId() const {
  const int row = Lb_Uzivatele->currentIndex().row();
  return row >= 0 && row < static_cast<int>(shown_ids_.size()) ? shown_ids_[static_cast<std::size_t>(row)] : 0;
}

// The pointer leads into companies_, which is not changed after construction, so it stays valid
// while the window lives.
const TUserAdminCompany* TF_Uzivatele::CurrentCompany() const {
  const int i = cb_FirmyJednoznacne->currentIndex();
  return i >= 0 && i < static_cast<int>(companies_.size()) ? &companies_[static_cast<std::size_t>(i)] : nullptr;
}

// The rows of Lb_Ulohy follow the order of the company's tasks, so the row serves as the index.
// Gives null without a company or a chosen row.
const TUserAdminTask* TF_Uzivatele::CurrentTask() const {
  const TUserAdminCompany* c = CurrentCompany();
  const int row = Lb_Ulohy->currentIndex().row();
  if (c == nullptr || row < 0 || row >= static_cast<int>(c->tasks.size())) return nullptr;
  return &c->tasks[static_cast<std::size_t>(row)];
}

void TF_Uzivatele::RefreshCompany() {
  const TUserAdminCompany* c = CurrentCompany();
  lb_Firma->setText(c != nullptr ? QString::fromStdString(c->display_name) : QString());
  QStringList names;
  if (c != nullptr)
    for (const TUserAdminTask& t : c->tasks) names << QString::fromStdString(t.name);
  // New strings reset the list and drop its current row without a currentChanged signal. The first
  // task is therefore chosen explicitly, and RefreshTask is called below so that a company without
  // tasks also clears the old rights.
  task_model_->setStringList(names);
  if (!names.isEmpty()) Lb_Ulohy->setCurrentIndex(task_model_->index(0));
  RefreshTask();
}

// Reads the user again from users_ rather than from a kept pointer, so it also serves after a
// change of the details. The accounts and the rights depend on the user and are reloaded too.
void TF_Uzivatele::RefreshUser() {
  const params::Type_WPass_obj* u = users_.FindById(CurrentUserId());
  if (u == nullptr) {
    lb_Id->clear();
  } else {
    const params::TWPassRecord& r = u->Record();
    lb_Id->setText(QString::fromStdString("ID: " + three_digits(r.ID) + "   " + r.First + " " + r.Last));
  }
  RefreshAccounts();
  RefreshTask();
}

// Keeps the account numbers beside the displayed names, since OnRemoveAccount finds the number by
// its row. Without a user both become empty.
void TF_Uzivatele::RefreshAccounts() {
  const params::Type_WPass_obj* u = users_.FindById(CurrentUserId());
  shown_accounts_ = u != nullptr ? u->Record().OsAccounts : std::vector<std::uint32_t>{};
  QStringList names;
  for (const std::uint32_t a : shown_accounts_) names << QString::fromStdString(params::OsAccountName(a));
  account_model_->setStringList(names);
}

void TF_Uzivatele::OnAddAccount() {
  const std::int32_t user = CurrentUserId();
  const std::string name = ed_Ucet->text().trimmed().toStdString();
  if (user <= 0 || name.empty()) return;
  // The name is turned into its number first; a name that cannot be resolved ends here and stays
  // in the field for correction.
  const std::optional<std::uint32_t> account = params::OsAccountNamed(name);
  if (!account) {
    platform::show_message("Chyba", "Účet počítače " + name + " neexistuje", 'E');
    return;
  }
  // SetOsAccounts takes the whole list, so the new one is built in a copy. If the change is
  // refused, shown_accounts_ still matches the rows.
  std::vector<std::uint32_t> accounts = shown_accounts_;
  accounts.push_back(*account);
  if (!admin_->SetOsAccounts(user, accounts)) return;
  ed_Ucet->clear();
  RefreshAccounts();
}

void TF_Uzivatele::OnRemoveAccount() {
  const std::int32_t user = CurrentUserId();
  const int row = Lb_Ucty->currentIndex().row();
  if (user <= 0 || row < 0 || row >= static_cast<int>(shown_accounts_.size())) return;
  std::vector<std::uint32_t> accounts = shown_accounts_;
  // The row is the index into shown_accounts_; removing from the copy keeps the shown list intact
  // until the change is accepted.
  accounts.erase(accounts.begin() + row);
  if (!admin_->SetOsAccounts(user, accounts)) return;
  RefreshAccounts();
}

// Loads the rights of the chosen user, company and task into the stored and pending pairs and
// shows them. It runs after each change of any of the three choices, so a level clicked but not
// confirmed is dropped when the choice changes.
void TF_Uzivatele::RefreshTask() {
  const TUserAdminCompany* c = CurrentCompany();
  const TUserAdminTask* t = CurrentTask();
  const std::int32_t user = CurrentUserId();
  lb_Uloha->setText(t != nullptr ? QString::fromStdString(t->name) : QString());
  // These values stand when no rights record is found: the window then shows full rights without
  // the restriction on previous years.
  stored_level_ = -1;
  stored_no_pre_ = false;
  if (c != nullptr && t != nullptr && user > 0) {
    if (const params::Type_Wright_obj* r = rights_.FindRights(user, c->company_id, c->company_number, t->kind)) {
      stored_level_ = r->StoredPrava();
      stored_no_pre_ = r->NoPre();
    }
  }
  // Equal pairs mean "nothing to save", which is what OnSetRights tests.
  pending_level_ = stored_level_;
  pending_no_pre_ = stored_no_pre_;
  const bool payroll = t != nullptr && payroll_kind(t->kind);
  std::size_t shown = RightsLevelButtons().size() - 1;  // "Plná práva" for any other level
  for (std::size_t i = 0; i < RightsLevelButtons().size(); ++i) {
    const std::int16_t level = RightsLevelButtons()[i].level;
    // A stored 15 selects the button at index 3. A stored 63 on a task of kind 2 matches no
    // offered button and falls to the last one, yet stored_level_ and pending_level_ remain 63
    // until the user clicks another level.
    if (level == stored_level_ && (payroll || (level != 63 && level != 127))) shown = i;
  }
  rb_Levels[shown]->setChecked(true);
  cb_NoPre->setChecked(stored_no_pre_);
  for (std::size_t i = 0; i < rb_Levels.size(); ++i) {
    const std::int16_t level = RightsLevelButtons()[i].level;
    rb_Levels[i]->setEnabled(payroll || (level != 63 && level != 127));
  }
  UpdateButtons();
}

// Sets what depends on the rows, the mode and the user limit. RefreshTask ends with it, so it
// follows each change of user, company or task.
void TF_Uzivatele::UpdateButtons() {
  const bool any = !shown_ids_.empty();
  // An administrator looking at his own record sees no rights box.
  const bool administrator_own = mode_ == 0 && actor_.UTyp == params::kUserAdministrator;
  gb_Prava->setVisible(any && !administrator_own);
  // Only the administration changes rights; its own record and the inactive
  // users' rights are shown read-only.
  const bool editable = mode_ == 1;
  // The radio buttons let mouse clicks through instead of being disabled, so in the own record the
  // chosen level keeps its normal look.
  for (QRadioButton* rb : rb_Levels) rb->setAttribute(Qt::WA_TransparentForMouseEvents, !editable);
  cb_NoPre->setEnabled(editable);
  b_PravaNastavit->setEnabled(editable && any);
  gb_Prava->setEnabled(mode_ != 2);
  b_Odebrat->setEnabled(any);
  b_Heslo->setEnabled(any);
  b_Udaje->setEnabled(any);
  b_Obnovit->setEnabled(any);
  b_Smazat->setEnabled(any);
  // CanAddUser is asked again each time, because adding or removing a user can change the answer.
  b_Pridat->setEnabled(mode_ == 1 && admin_->CanAddUser());
  b_UcetPridat->setEnabled(any);
  b_UcetOdebrat->setEnabled(any);
}

void TF_Uzivatele::OnSetRights() {
  const TUserAdminCompany* c = CurrentCompany();
  const TUserAdminTask* t = CurrentTask();
  const std::int32_t user = CurrentUserId();
  if (c == nullptr || t == nullptr || user <= 0) return;
  // Unchanged rights are not written. A task without a record is thus left without one until the
  // user picks something other than the defaults.
  if (pending_level_ == stored_level_ && pending_no_pre_ == stored_no_pre_) return;
  if (!admin_->SetRights(user, c->company_id, c->company_number, static_cast<std::uint8_t>(t->kind),
                         pending_level_, pending_no_pre_))
    return;
  // The pending pair becomes the stored one only after success; a refused change stays pending and
  // can be tried again.
  stored_level_ = pending_level_;
  stored_no_pre_ = pending_no_pre_;
}

// Opens the details dialog at least once and repeats it until the name, surname and phone are
// filled in or the user declines to enter them. A caller that must not bother users with complete
// records checks first, as OnPassword does.
void TF_Uzivatele::AskMissingDetails(std::int32_t id, const std::string& login) {
  while (true) {
    const params::Type_WPass_obj* u = users_.FindById(id);
    if (u == nullptr) return;
    params::TWPassRecord r = u->Record();
    if (dialogs_.ShowUserDetails(r, mode_ == 1)) (void)admin_->ChangeDetails(id, r);
    // The stored record decides, not the dialog's copy, so a cancelled dialog and a refused change
    // both lead to the question.
    const params::TWPassRecord& now = users_.FindById(id)->Record();
    if (!now.First.empty() && !now.Last.empty() && !now.Phone.empty()) return;
    if (!platform::ask_yes_no("Zadat znovu?",
                              std::string(kMissingDetailsText) + login +
                                  "\rbudou na těchto sestavách tyto údaje o mzdové(m) účetní(m) chybět\r"
                                  "Chcete tyto údaje raději zadat?",
                              false))
      return;
  }
}

// Checks the file and the limit before asking for anything, so the user does not type a login in
// vain.
void TF_Uzivatele::OnAdd() {
  if (users_.Stream() == nullptr) {
    platform::show_message("Chyba", "Soubor s uživateli neexistuje", 'E');
    return;
  }
  if (!admin_->CanAddUser()) {
    platform::show_message("Interní chyba", "Nelze přidat uživatele, počet překročil limit", 'E');
    return;
  }
  const std::optional<params::TLoginAndPassword> entered =
      dialogs_.AskLoginAndPassword("Nový uživatel - zadejte přihlašovací údaje", "", "", true, true);
  if (!entered) return;
  params::Type_WPass_obj* added = admin_->AddUser(entered->login, entered->password);
  if (added == nullptr) return;
  // The ID and login are copied out because the steps below look the user up again by ID.
  const std::int32_t id = added->Record().ID;
  const std::string login = added->Record().Login;
  FillUsers();
  // The row comes from the sorted list, since the new user need not be last. Should the ID be
  // absent, the row equals the list's size and SelectUser merely refreshes.
  const auto at = std::find(shown_ids_.begin(), shown_ids_.end(), id);
  SelectUser(static_cast<int>(at - shown_ids_.begin()));
  AskMissingDetails(id, login);
  // The details may have been filled in meanwhile, and lb_Id shows the name from them.
  RefreshUser();
}

void TF_Uzivatele::RemoveShownUser(std::int32_t id) {
  // Must be read before FillUsers, which drops the current row.
  const int row = Lb_Uzivatele->currentIndex().row();
  FillUsers();
  (void)id;
  if (shown_ids_.empty()) {
    SelectUser(-1);
  } else {
    // The same row now holds the next user, or the last one if the end was removed: with four
    // users, removing row 1 keeps row 1, while removing row 3 gives min(3, 2) = 2.
    SelectUser(std::min(row, static_cast<int>(shown_ids_.size()) - 1));
  }
  UpdateButtons();
}

void TF_Uzivatele::OnDeactivate() {
  const std::int32_t id = CurrentUserId();
  if (id <= 0) return;
  if (!platform::ask_yes_no("Přesunout do neaktivních",
                            "Chcete opravdu přesunout uživatele do neaktivních?\r"
                            "Uživatele lze poté obnovit přes položku menu Správa/Neaktivní",
                            false))
    return;
  // A refused change leaves the list and the selection as they were.
  if (admin_->Deactivate(id)) RemoveShownUser(id);
}

void TF_Uzivatele::OnRestore() {
  const std::int32_t id = CurrentUserId();
  if (id <= 0) return;
  if (!platform::ask_yes_no("Obnovit do aktivních",
                            "Chcete opravdu obnovit uživatele do aktivních?\r"
                            "Uživatel se obnoví i se všemi původními právy",
                            false))
    return;
  if (!admin_->Restore(id)) return;
  RemoveShownUser(id);
  // RemoveShownUser has rebuilt shown_ids_, so an empty list means the last inactive user is gone
  // and the window closes with nothing left to show.
  if (shown_ids_.empty()) {
    platform::show_message("Info", "Již není žádný neaktivní uživatel", 'I');
    accept();
  }
}

void TF_Uzivatele::OnDelete() {
  const std::int32_t id = CurrentUserId();
  if (id <= 0) return;
  if (!platform::ask_yes_no("Smazat uživatele",
                            "Chcete opravdu smazat neaktivního uživatele?\r"
                            "Uživatel již nepůjde obnovit a odstraní se i jeho práva",
                            false))
    return;
  // The list is rebuilt only after the deletion succeeded; then, as in OnRestore, an empty list
  // closes the window.
  if (!admin_->Delete(id)) return;
  RemoveShownUser(id);
  if (shown_ids_.empty()) {
    platform::show_message("Info", "Již není žádný neaktivní uživatel", 'I');
    accept();
  }
}

void TF_Uzivatele::OnPassword() {
  const params::Type_WPass_obj* u = users_.FindById(CurrentUserId());
  if (u == nullptr) return;
  // Copied before the dialog opens, so nothing below depends on the record pointer found above.
  const std::int32_t id = u->Record().ID;
  const std::string login = u->Record().Login;
  const std::optional<params::TLoginAndPassword> entered =
      dialogs_.AskLoginAndPassword("Změna hesla, zadejte", "", login, false, true);
  if (!entered || !admin_->ChangePassword(id, entered->password)) return;
  const params::TWPassRecord& r = users_.FindById(id)->Record();
  // AskMissingDetails opens its dialog before it checks anything, so it is called just for an
  // incomplete record.
  if (r.First.empty() || r.Last.empty() || r.Phone.empty()) AskMissingDetails(id, login);
}

void TF_Uzivatele::OnDetails() {
  const params::Type_WPass_obj* u = users_.FindById(CurrentUserId());
  if (u == nullptr) return;
  // The dialog edits a copy; cancelling it leaves the stored record untouched.
  params::TWPassRecord r = u->Record();
  if (dialogs_.ShowUserDetails(r, mode_ == 1)) (void)admin_->ChangeDetails(r.ID, r);
  // Runs even when the change was refused, so the label shows what is really stored.
  RefreshUser();
}

}  // namespace pel::launcher
