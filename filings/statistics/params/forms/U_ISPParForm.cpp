/*
 * Shows one survey record in a modal dialog, lets the user edit it or refill it with defaults, and
 * saves it. OpenSurveyParametersForm loads the record, hands it to the form and runs it;
 * LoadControls must follow the constructor, which only builds empty controls. Edits stay in the
 * controls until SaveChanges copies them into the record through StoreSurveyValues and calls the
 * save service. The enabled state of the save action is the form's only "changed" flag: edits set
 * it, loading and a successful save clear it, and closing asks a question while it is set.
 */
#include "filings/statistics/params/forms/U_ISPParForm.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdio>
#include <filesystem>
#include <exception>

#include "core/app/map_links.h"
#include "core/inform/window_metrics.h"
#include "core/text/S_STR.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/user_rights.h"
#include "payrolldata/functions/PayrollFunctions.h"
#include "platform/dialogs/dialog_host.h"
#include "ui/app/form_print.h"
#include "ui/viewers/FileInfo.h"
#include "ui/viewers/HtmlHelp.h"

namespace pel::filings::statistics::surveyparams {

namespace {

// The statistical office's public page of the district code list.
constexpr const char* kDistrictCodeListUrl = "https://apl.czso.cz/iSMS/cisdet.jsp?kodcis=56";

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// Pads to eight digits: 1234 gives "00001234" and 0 gives "00000000".
std::string Ico8(std::int64_t v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%08lld", static_cast<long long>(v));
  return buf;
}

// A drop-down list's edit: an item of the list, or at most two typed
// characters.
class TwoCharactersOrItem : public QValidator {
 public:
  // The combo box is also the parent, so it owns the validator and combo_ needs no release here.
  explicit TwoCharactersOrItem(QComboBox* combo) : QValidator(combo), combo_(combo) {}
  // Never answers Intermediate, so a key that leads to a third character is refused at once: "34"
  // plus "5" is neither short enough nor an item. A full item such as "2...neexistuje" passes by
  // the list lookup.
  State validate(QString& input, int&) const override {
    if (input.size() <= 2 || combo_->findText(input) >= 0) return Acceptable;
    return Invalid;
  }

 private:
  QComboBox* combo_;
};

}  // namespace

// Sets only the two item readers; save and company keep the defaults of the struct. The readers
// look up the company and the user at each call, and without a logged-in user the item is an empty
// text.
SurveyFormServices DefaultSurveyFormServices() {
  SurveyFormServices s;
  s.company_item = [](const char* key) { return pel::params::CompanyParams().ItemText(key); };
  s.user_item = [](const char* key) {
    pel::params::Type_Uziv_obj* user = pel::params::LoggedInUser();
    std::string text;
    double value = 0;
    return user != nullptr && user->GetItemByKey(key, text, value) ? core::TrimSpaces(text) : std::string();
  };
  return s;
}

TIspForm::TIspForm(QWidget* parent, int mode, std::unique_ptr<worktickets::TISP> record, SurveyFormServices services)
    : QDialog(parent), mode_(mode), record_(std::move(record)), services_(std::move(services)) {
  setObjectName("IspForm");
  setWindowTitle(QString::fromUtf8(kSurveyFormCaption));
  Build();
}

TIspForm::~TIspForm() = default;

// Adds a captioned edit whose changes reach MarkChanged and whose keys and mouse clicks pass
// through eventFilter. The caption is named "Lb" plus the edit's name. A max_length of 0 or less
// leaves Qt's own limit. textChanged also fires for setText, which is why LoadControls needs
// loading_.
QLineEdit* TIspForm::AddEdit(QFormLayout* layout, const char* name, const char* label, int max_length) {
  auto* edit = new QLineEdit(this);
  edit->setObjectName(name);
  if (max_length > 0) edit->setMaxLength(max_length);
  auto* caption = new QLabel(QString::fromUtf8(label), this);
  caption->setObjectName(QString("Lb") + name);
  layout->addRow(caption, edit);
  connect(edit, &QLineEdit::textChanged, this, &TIspForm::MarkChanged);
  edit->installEventFilter(this);
  return edit;
}

void TIspForm::Build() {
  auto* bar = new QMenuBar(this);
  // Created before the edits, because MarkChanged, to which they are connected, uses save_ without
  // a null check.
  save_ = bar->addAction(QString::fromUtf8("Uložit změny"));
  save_->setObjectName("MUlozit");
  save_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  connect(save_, &QAction::triggered, this, [this] { (void)SaveChanges(); });
  QMenu* print = bar->addMenu(QString::fromUtf8("Tisk"));
  QAction* print_form = print->addAction(QString::fromUtf8("Tisk Formuláře"));
  print_form->setObjectName("MTiskFormulare");
  connect(print_form, &QAction::triggered, this, [this] { ui::PrintFormWithDialog(this); });
  QAction* close_action = bar->addAction(QString::fromUtf8("Zavřít"));
  close_action->setObjectName("MZavrit");
  connect(close_action, &QAction::triggered, this, &QWidget::close);
  QMenu* help = bar->addMenu(QString::fromUtf8("Nápověda"));
  QAction* current = help->addAction(QString::fromUtf8("Aktuální"));
  current->setObjectName("MNapovedaAktualni");
  connect(current, &QAction::triggered, this, [] { ShowSurveyHelp(0); });
  QAction* contents = help->addAction(QString::fromUtf8("Obsah"));
  contents->setObjectName("MNapovedaObsah");
  connect(contents, &QAction::triggered, this, [] { ShowSurveyHelp(50000); });
  QAction* version = help->addAction(QString::fromUtf8("Verze"));
  version->setObjectName("MVerze");
  connect(version, &QAction::triggered, this, [this] { ui::ShowVersionDialog(this); });

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(bar);
  auto* form = new QFormLayout;
  layout->addLayout(form);
  person_ = AddEdit(form, "LEJmeno", "Jméno, příjmení a titul", 40);
  email_ = AddEdit(form, "LeEmail", "E-mail ", 40);
  phone_ = AddEdit(form, "LeTelefon", "Telefon", 28);
  name_ = AddEdit(form, "LeNazev", "Název", 60);
  ico_ = AddEdit(form, "LEAA0017", "Identifikační číslo - IČ  předkladatele", 10);

  district_ = new QComboBox(this);
  district_->setObjectName("LedAA0179");
  district_->setEditable(true);
  district_->installEventFilter(this);
  auto* district_label = new QLabel(QString::fromUtf8("Kód Lau okresu (pro ISP AA0179) "), this);
  district_label->setObjectName("LbLedAA0179");
  district_label->setToolTip(QString::fromUtf8("Zadává se ve formátu CZ0nnx, kde x je alfanumerický znak. "));
  auto* code_list = new QLabel(QString::fromUtf8("<a href=\"#\">viz. číselník</a>"), this);
  code_list->setObjectName("LbCiselnik");
  // The "#" in the link is only a placeholder; the label reports the click and this handler opens
  // the real page.
  connect(code_list, &QLabel::linkActivated, this, [] { (void)core::OpenUrlInBrowser(kDistrictCodeListUrl, ""); });
  auto* district_row = new QHBoxLayout;
  district_row->addWidget(district_);
  district_row->addWidget(code_list);
  // The label belongs to the row's inner layout, not to district_ or code_list themselves. Hiding
  // code_list in the ISPV mode therefore leaves the district's label in place.
  form->addRow(district_label, district_row);
  connect(district_, &QComboBox::editTextChanged, this, &TIspForm::MarkChanged);

  aa0019_ = AddEdit(form, "LeAA0019", "AA0019 Právní forma ekonomického subjektu", 3);
  aa0019_->setValidator(new QIntValidator(0, 999, aa0019_));
  aa0116_ = AddEdit(form, "LEAA0116", "AA0116 Počet zaměstnanců rozpočtovaný", 5);
  aa0116_->setValidator(new QIntValidator(0, 65535, aa0116_));
  aa0123_ = AddEdit(form, "LEAA0123", "AA0123 Objem prostředků na platy zaměstnanců", 10);
  // Ten characters can spell numbers beyond 32 bits, so the length alone is no bound.
  // StoreSurveyValues uses the same maximum and stores 0 for a larger number.
  aa0123_->setValidator(new QIntValidator(0, 2147483647, aa0123_));
  aa0119_ = AddEdit(form, "LeAA0119", "AA0119 Mimorozpočtové zdroje na platy celkem", 10);
  aa0119_->setValidator(new QIntValidator(0, 2147483647, aa0119_));

  agreement_ = new QComboBox(this);
  agreement_->setObjectName("CbKSmlouva");
  agreement_->setEditable(true);
  agreement_->lineEdit()->setValidator(new TwoCharactersOrItem(agreement_));
  // CollectiveAgreementCode reads the digits before "..." and knows only 2, 4 and 5 besides 0; an
  // item with another code would be stored as 0 until it is added there.
  for (const char* item : {"0...nevyplněno", "2...neexistuje", "4...kolektivní smlouva vyžšího stupně",
                           "5...podniková kolektivní smlouva"})
    agreement_->addItem(QString::fromUtf8(item));
  agreement_->installEventFilter(this);
  auto* agreement_label = new QLabel(QString::fromUtf8("AA0676 Kolektivní  smlouva"), this);
  agreement_label->setObjectName("LbCbKSmlouva");
  form->addRow(agreement_label, agreement_);
  connect(agreement_, &QComboBox::editTextChanged, this, &TIspForm::MarkChanged);

  restore_ = new QPushButton(QString::fromUtf8("Obnovit základní hodnoty"), this);
  restore_->setObjectName("BtObnovit");
  // Push buttons in a QDialog are auto-default, so Enter could otherwise press this one and
  // overwrite the user's entries.
  restore_->setAutoDefault(false);
  connect(restore_, &QPushButton::clicked, this, &TIspForm::RestoreDefaults);
  layout->addWidget(restore_);

  // The controls are hidden, not left out: LoadControls and StoreControls still go through them,
  // so the ISP values survive a save made in the ISPV mode.
  if (mode_ == kSurveyModeIspv) {
    for (QWidget* w : std::initializer_list<QWidget*>{ico_, aa0019_, aa0116_, aa0119_, aa0123_, agreement_, code_list}) {
      w->setVisible(false);
      // labelForField returns null for code_list, which sits in the nested row layout.
      if (QWidget* label = form->labelForField(w)) label->setVisible(false);
    }
  }
  save_->setEnabled(false);
}

bool TIspForm::Changed() const { return save_->isEnabled(); }

// Ignores the change signals that LoadControls causes itself while it fills the controls.
void TIspForm::MarkChanged() {
  if (!loading_) save_->setEnabled(true);
}

void TIspForm::LoadControls() {
  if (!record_) return;
  loading_ = true;
  // Besides reading, this may put the company's district P097 into a record that has none.
  const SurveyFormValues v = SurveyValuesOfRecord(*record_, services_.company_item ? services_.company_item("P097") : "");
  person_->setText(Q(v.person));
  email_->setText(Q(v.email));
  phone_->setText(Q(v.phone));
  name_->setText(Q(v.name));
  ico_->setText(Q(v.ico));
  aa0019_->setText(Q(v.aa0019));
  aa0116_->setText(Q(v.aa0116));
  aa0119_->setText(Q(v.aa0119));
  aa0123_->setText(Q(v.aa0123));
  // The list is rebuilt so that a second load doesn't double it. The first item added to an empty
  // combo box becomes the current one, so the record's district has to be set after the loop.
  district_->clear();
  // The districts only: the code list's "outside the regions" entry is no
  // district an employer can lie in.
  for (const std::string& item : payrolldata::DistrictCodeList())
    if (item.rfind("CZZZZZ", 0) != 0) district_->addItem(Q(item));
  district_->setEditText(Q(v.district));
  agreement_->setEditText(Q(v.aa0676));
  loading_ = false;
  save_->setEnabled(false);
}

bool TIspForm::StoreControls() {
  // StoreSurveyValues takes the company link by reference, so a null one has to stop here.
  if (!record_ || !services_.company) return false;
  SurveyFormValues v;
  v.person = S(person_->text());
  v.email = S(email_->text());
  v.phone = S(phone_->text());
  v.name = S(name_->text());
  v.ico = S(ico_->text());
  v.aa0019 = S(aa0019_->text());
  v.aa0116 = S(aa0116_->text());
  v.aa0119 = S(aa0119_->text());
  v.aa0123 = S(aa0123_->text());
  v.district = S(district_->currentText());
  v.aa0676 = S(agreement_->currentText());
  StoreSurveyValues(v, *record_, *services_.company);
  return true;
}

bool TIspForm::SaveChanges() {
  if (!record_ || !StoreControls()) return false;
  // Only the result 1 counts as saved; a missing save service ends in the warning as well. The
  // record already holds the new values then, and the action stays enabled for another try.
  if (services_.save && services_.save(*record_) == 1) {
    save_->setEnabled(false);
    return true;
  }
  platform::show_message(platform::kInfoCaption, kSurveySaveFailed, 'W');
  return false;
}

// Fills the controls only; the record keeps its values until a save. A text that really changes
// enables the save action through MarkChanged, and a missing service gives empty texts.
void TIspForm::RestoreDefaults() {
  const auto user = [this](const char* key) {
    return services_.user_item ? core::TrimSpaces(services_.user_item(key)) : std::string();
  };
  const auto company = [this](const char* key) {
    return services_.company_item ? services_.company_item(key) : std::string();
  };
  person_->setText(Q(user("UctJP")));
  email_->setText(Q(user("Email")));
  phone_->setText(Q(user("Phone")));
  name_->setText(Q(core::TrimSpaces(company("VP009"))));
  // In the ISPV mode the edit is hidden, so the user wouldn't see it change; it keeps the loaded
  // number. A P002 that is no whole number shows as "00000000".
  if (mode_ == kSurveyModeIsp) ico_->setText(Q(Ico8(TypedNumber(company("P002"), 2147483647))));
  district_->setEditText(Q(company("P097")));
  agreement_->setEditText("0");
}

void TIspForm::closeEvent(QCloseEvent* event) {
  if (Changed()) {
    const platform::Answer a = platform::ask("Upozornění", kSurveyCloseQuestion, 'Q', platform::Buttons::YesNoCancel,
                                             platform::Answer::Yes);
    // SaveChanges runs only after the answer Yes. Cancel or a failed save keeps the dialog open,
    // while No goes on and drops the edits.
    if (a == platform::Answer::Cancel || (a == platform::Answer::Yes && !SaveChanges())) {
      event->ignore();
      return;
    }
  }
  event->accept();
  // Ends a running exec() with Rejected even after a save, so the dialog's result says nothing
  // about saving.
  QDialog::done(QDialog::Rejected);
}

void TIspForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  core::RaiseNotesWindow(this);
}

bool TIspForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      // Enter acts like Tab; returning true keeps the key from the dialog's default button
      // handling.
      focusNextChild();
      return true;
    }
    if (key->key() == Qt::Key_Escape) {
      // QDialog's own Escape handling rejects the dialog; close() goes through closeEvent and its
      // question about unsaved changes.
      close();
      return true;
    }
  } else if (event->type() == QEvent::MouseButtonRelease) {
    // A click into an edit holding a single character selects it, so that the next key replaces
    // it.
    if (auto* edit = qobject_cast<QLineEdit*>(watched); edit != nullptr && edit->text().size() == 1) edit->selectAll();
  }
  return QDialog::eventFilter(watched, event);
}

std::string SurveyHelpFile() {
  std::string folder = pel::params::CompanyParams().ItemText("VP014");
  std::error_code ec;
  // The overload with ec reports a failing check as false instead of throwing, so an unreachable
  // folder also falls back to the shared one.
  if (folder.empty() || !std::filesystem::is_directory(folder, ec)) folder = pel::base::StartParams().GetGlobalWinDir();
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder + "Kovradesk.chm";
}

void ShowSurveyHelp(int context) {
  // One help window of the company, freed when the user closes it.
  struct TSlot {
    QPointer<ui::TChmHelpWindow> value;
  };
  QPointer<ui::TChmHelpWindow>& window = pel::base::CurrentAppContext().LayerState<TSlot>().value;
  // The QPointer turns null when the closed window deletes itself, and the next call then creates
  // a new one.
  if (window.isNull()) {
    window = new ui::TChmHelpWindow();
    window->setAttribute(Qt::WA_DeleteOnClose);
  }
  // The viewer wants a shared_ptr, but the window deletes itself on close; the empty deleter keeps
  // the viewer's end from destroying it.
  ui::VIdiVidaZezuDezore viewer(std::shared_ptr<ui::IHtmlHelpControl>(window.data(), [](ui::IHtmlHelpControl*) {}));
  viewer.SetHelpFile(SurveyHelpFile());
  viewer.ShowHelpContext(context);
}

void OpenSurveyParametersForm(QWidget* parent, int mode) {
  try {
    (void)pel::params::CompanyParams();
    auto record = std::make_unique<worktickets::TISP>();
    // A file another user holds leaves the record empty; the form still opens.
    (void)LoadSurveyParameters(*record);
    // The form takes the record over, so it must be loaded before this line; `record` is null
    // afterwards.
    TIspForm form(parent, mode, std::move(record), DefaultSurveyFormServices());
    form.LoadControls();
    form.exec();
  } catch (const std::exception&) {
    platform::show_message(platform::kInfoCaption, "Chyba IspPar.", 'W');
  }
}

}  // namespace pel::filings::statistics::surveyparams
