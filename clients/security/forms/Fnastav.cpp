#include "clients/security/forms/Fnastav.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "clients/security/settings_save.h"
#include "core/app/map_links.h"
#include "core/ini/ini_file.h"

namespace pel::clients::security {
namespace {

const char* const kLocations[] = {"Kořenové certifikační úřady ( Root )",
                                  "Osobní ( My )",
                                  "Ostatní uživatelé ( AddressBook )",
                                  "Z disku",
                                  "Ze zabezpečeného úložiště",
                                  "Zprostředkující certifikační úřady ( CA )"};
constexpr int kFromDisk = 3;
// The authority's form for announcing a new qualified signing certificate.
constexpr const char* kCertificateAnnouncementPage = "https://eportal.cssz.cz/web/portal/tiskopisy-usrcert";
constexpr int kSecureStorage = 4;

QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string S(const QString& text) { return text.toStdString(); }

QLineEdit* Edit(QWidget* parent, const char* name, bool read_only = false) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  e->setReadOnly(read_only);
  return e;
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(name);
  return b;
}

std::string Unquoted(std::string text) {
  if (!text.empty() && text.front() == '"') text.erase(0, 1);
  if (!text.empty() && text.back() == '"') text.pop_back();
  return text;
}

}  // namespace

TFmNastav::TFmNastav(ClientKind kind, ClientSettingsFiles& files, const CertificateStores& stores, MessageSink sink,
                     const PortalEndpoints& endpoints, QWidget* parent)
    : QDialog(parent), kind_(kind), files_(files), stores_(stores), sink_(std::move(sink)), endpoints_(endpoints) {
  ask_yes_no = [](const std::string&) { return false; };
  setObjectName("FmNastav");
  setWindowTitle(QString::fromUtf8("Nastavení"));
  Build();
  ReadAndShow();
}

TFmNastav::~TFmNastav() = default;

void TFmNastav::Say(char kind, const std::string& text) const {
  if (sink_) sink_(kind, text);
}

QPushButton* TFmNastav::SaveButton(QWidget* page, int number) {
  auto* b = Button(page, ("BtUlozit" + std::to_string(number)).c_str(), "Uložit");
  connect(b, &QPushButton::clicked, this, [this] { SaveNastav(); });
  save_buttons_.push_back(b);
  auto* close = Button(page, ("BtZavrit" + std::to_string(number)).c_str(), "Zavřít");
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(b);
  row->addWidget(close);
  static_cast<QVBoxLayout*>(page->layout())->addLayout(row);
  return b;
}

void TFmNastav::Build() {
  auto* layout = new QVBoxLayout(this);
  pages_ = new QTabWidget(this);
  pages_->setObjectName("PageControl1");
  layout->addWidget(pages_);
  pages_->addTab(BuildFolders(), QString::fromUtf8("Ad&resáře"));
  pages_->addTab(BuildCertificates(), QString::fromUtf8("&Certifikáty"));
  pages_->addTab(BuildConnection(), QString::fromUtf8("&Připojení"));
  pages_->addTab(BuildUser(), QString::fromUtf8("Uži&vatel"));
  pages_->addTab(BuildSynchronization(), QString::fromUtf8("Synchronizace"));
}

QWidget* TFmNastav::BuildFolders() {
  auto* page = new QWidget;
  page->setObjectName("TsAdresare");
  auto* v = new QVBoxLayout(page);
  auto* group = new QGroupBox(QString::fromUtf8("Nastavení cest pro vstupní a výstupní data"), page);
  auto* form = new QFormLayout(group);
  ed_archive_ = Edit(group, "EdArchiv");
  ed_cert_dir_ = Edit(group, "EdCertSave");
  ed_input_ = Edit(group, "EdOpenXml");
  ed_output_ = Edit(group, "EdSaveXml");
  form->addRow(QString::fromUtf8("Pro archivaci :"), ed_archive_);
  form->addRow(QString::fromUtf8("Úložiště certifikátů :"), ed_cert_dir_);
  form->addRow(QString::fromUtf8("Pro vstupní XML :"), ed_input_);
  form->addRow(QString::fromUtf8("Pro výstupní XML :"), ed_output_);
  const bool all = kind_ == ClientKind::Submission;
  for (QLineEdit* e : {ed_archive_, ed_input_, ed_output_}) {
    e->setVisible(all);
    if (auto* label = form->labelForField(e)) label->setVisible(all);
  }
  for (QLineEdit* e : {ed_archive_, ed_cert_dir_, ed_input_, ed_output_})
    connect(e, &QLineEdit::textEdited, this, [this] { Changed(); });
  v->addWidget(group);
  auto* reset = Button(page, "Button1", "Obnov základní nastavení adresářů");
  reset->setVisible(all);
  connect(reset, &QPushButton::clicked, this, [this] { ResetFolders(); });
  v->addWidget(reset);
  v->addWidget(new QLabel(QString::fromUtf8("Pozor společné nastavení s úlohou QVX"), page));
  v->addStretch();
  SaveButton(page, 1);
  return page;
}

QWidget* TFmNastav::BuildCertificates() {
  auto* page = new QWidget;
  page->setObjectName("TsCertifikaty");
  auto* v = new QVBoxLayout(page);

  summary_ = new QGroupBox(QString::fromUtf8("Výběr certifikátů pro el.podpis a šifrování dokumentu"), page);
  summary_->setObjectName("PnSummary");
  auto* sv = new QVBoxLayout(summary_);
  auto group_box = [&](char letter, const char* caption) {
    auto* box = new QGroupBox(QString::fromUtf8(caption), summary_);
    auto* form = new QFormLayout(box);
    GroupEdits& edits = EditsOf(letter);
    const std::string l(1, letter);
    edits.info = Edit(box, ("EdInfo" + l).c_str(), true);
    edits.location = Edit(box, ("EdLocation" + l).c_str(), true);
    edits.valid_to = Edit(box, ("EdDate" + l).c_str(), true);
    form->addRow(QString::fromUtf8("Certifikát :"), edits.info);
    form->addRow(QString::fromUtf8("Umístění :"), edits.location);
    form->addRow(QString::fromUtf8("Platnost do :"), edits.valid_to);
    sv->addWidget(box);
    return form;
  };
  QFormLayout* c_form = group_box('C', "Šifrovací :");
  c_form->insertRow(0, QString::fromUtf8("Název :"), new QLabel("CSSZ"));
  QFormLayout* s_form = group_box('S', "Podepisovací :");
  QFormLayout* k_form = group_box('K', "Komerční šifrovací  :");
  if (kind_ == ClientKind::SickLeave) {
    auto* change = Button(summary_, "BitBtn2", "&Změnit");
    connect(change, &QPushButton::clicked, this, [this] { OpenChoice('K'); });
    auto* clear = Button(summary_, "BtnVymazKomC", "&Vymazat nastavení komerčního certifikátu");
    connect(clear, &QPushButton::clicked, this, [this] { ClearCommercial(); });
    k_form->addRow(change, clear);
    k_form->addRow(new QLabel(QString::fromUtf8(
        "Není nutné vyplňit (používá se komerční certifikát programu), \r\njen pokud chcete a máte vlastní komerční.")));
    sv->addWidget(new QLabel(QString::fromUtf8(
        "Upozornění - podepisovací a šifrovací certifikát nastavujte v úloze QVX ")));
  } else {
    auto* change_c = Button(summary_, "BitBtn3", "&Změnit");
    connect(change_c, &QPushButton::clicked, this, [this] { OpenChoice('C'); });
    auto* reinstall = Button(summary_, "BtReCert", "&Reinstalace šifr. certifikátu");
    connect(reinstall, &QPushButton::clicked, this, [this] { ReinstallAuthorityCertificate(); });
    c_form->addRow(change_c, reinstall);
    auto* change_s = Button(summary_, "BitBtn4", "&Změnit");
    connect(change_s, &QPushButton::clicked, this, [this] { OpenChoice('S'); });
    auto* announce = Button(summary_, "BitBtn15", "&WWW oznámení změny");
    connect(announce, &QPushButton::clicked, this, [] {
      (void)core::OpenUrlInBrowser(kCertificateAnnouncementPage, core::GetPreferredBrowser());
    });
    s_form->addRow(change_s, announce);
    // The e-submission client keeps the commercial group it read, unshown.
    k_form->parentWidget()->setVisible(false);
  }
  v->addWidget(summary_);

  choice_ = new QGroupBox(QString::fromUtf8("Výber certifikátu"), page);
  choice_->setObjectName("PnVyber");
  auto* form = new QFormLayout(choice_);
  choice_caption_ = new QLabel(choice_);
  choice_caption_->setObjectName("LbVyber");
  form->addRow(choice_caption_);
  cb_location_ = new QComboBox(choice_);
  cb_location_->setObjectName("CbCertLocation");
  for (const char* name : kLocations) cb_location_->addItem(QString::fromUtf8(name));
  connect(cb_location_, qOverload<int>(&QComboBox::activated), this, [this](int i) { ChooseLocation(i); });
  form->addRow(QString::fromUtf8("Umístění :"), cb_location_);
  cb_info_ = new QComboBox(choice_);
  cb_info_->setObjectName("CbCertInfo");
  if (kind_ == ClientKind::Submission) cb_info_->view()->setMinimumWidth(800);
  connect(cb_info_, &QComboBox::textActivated, this, [this](const QString& t) { ChooseLine(t); });
  form->addRow(QString::fromUtf8("Certifikát :"), cb_info_);
  ed_file_ = Edit(choice_, "Adr4");
  connect(ed_file_, &QLineEdit::editingFinished, this, [this] { FileNameChanged(); });
  form->addRow(QString::fromUtf8("Soubor :"), ed_file_);
  ed_password_ = Edit(choice_, "EdHeslo");
  ed_password_->setEchoMode(QLineEdit::Password);
  form->addRow(QString::fromUtf8("Heslo :"), ed_password_);
  cb_kind_ = new QComboBox(choice_);
  cb_kind_->setObjectName("CbKind");
  cb_kind_->setEnabled(false);
  form->addRow(QString::fromUtf8("Úložiště :"), cb_kind_);
  ed_user_name_ = Edit(choice_, "EdUserName", true);
  ed_user_email_ = Edit(choice_, "EdUserEmail", true);
  ed_issuer_ = Edit(choice_, "EdIssuer", true);
  ed_serial_ = Edit(choice_, "EdSerial", true);
  ed_valid_to_ = Edit(choice_, "EdValidTo", true);
  form->addRow(QString::fromUtf8("Vlastník :"), ed_user_name_);
  form->addRow(QString::fromUtf8("E-mail :"), ed_user_email_);
  form->addRow(QString::fromUtf8("Vydavatel :"), ed_issuer_);
  form->addRow(QString::fromUtf8("Sériové číslo :"), ed_serial_);
  form->addRow(QString::fromUtf8("Platnost do :"), ed_valid_to_);
  lb_key_ = new QLabel(choice_);
  lb_key_->setObjectName("LbKlic");
  form->addRow(lb_key_);
  bt_reload_ = Button(choice_, "BtFileRenload", "Načíst");
  connect(bt_reload_, &QPushButton::clicked, this, [this] { FileNameChanged(); });
  bt_export_ = Button(choice_, "BtExport", "Export do zabezpečeného úložiště");
  connect(bt_export_, &QPushButton::clicked, this, [this] { ExportToStorage(); });
  form->addRow(bt_reload_, bt_export_);
  bt_take_ = Button(choice_, "BtSaveCert", "Vy&brat");
  connect(bt_take_, &QPushButton::clicked, this, [this] { TakeChoice(); });
  auto* cancel = Button(choice_, "BitBtn8", "&Storno");
  connect(cancel, &QPushButton::clicked, this, [this] { CancelChoice(); });
  form->addRow(bt_take_, cancel);
  choice_->setVisible(false);
  v->addWidget(choice_);
  v->addStretch();
  SaveButton(page, 2);
  return page;
}

QWidget* TFmNastav::BuildConnection() {
  auto* page = new QWidget;
  page->setObjectName("TsPripojeni");
  auto* v = new QVBoxLayout(page);
  auto* form = new QFormLayout;
  cb_url_ = new QComboBox(page);
  cb_url_->setObjectName("cbURL");
  cb_url_->setEditable(true);
  for (const std::string& url : {endpoints_.production, endpoints_.production, endpoints_.test}) cb_url_->addItem(Q(url));
  connect(cb_url_, &QComboBox::currentTextChanged, this, [this] { Changed(); });
  form->addRow(QString::fromUtf8("Adresa portálu :"), cb_url_);
  rb_main_ = new QRadioButton(QString::fromUtf8("Hlavní"), page);
  rb_main_->setObjectName("RBVREP");
  rb_test_ = new QRadioButton(QString::fromUtf8("Testovací"), page);
  rb_test_->setObjectName("RBTEST");
  connect(rb_main_, &QRadioButton::clicked, this, [this] {
    if (cb_url_->currentIndex() != 1) cb_url_->setCurrentIndex(0);
    Changed();
  });
  connect(rb_test_, &QRadioButton::clicked, this, [this] {
    cb_url_->setCurrentIndex(2);
    Changed();
  });
  auto* radios = new QHBoxLayout;
  radios->addWidget(rb_main_);
  radios->addWidget(rb_test_);
  form->addRow(radios);
  ed_proxy_user_ = Edit(page, "EdNetUserName");
  ed_proxy_password_ = Edit(page, "EdNetUserPass");
  ed_proxy_password_->setEchoMode(QLineEdit::Password);
  ed_proxy_server_ = Edit(page, "EdProxyServer");
  ed_proxy_port_ = Edit(page, "EdProxyPort");
  form->addRow(QString::fromUtf8("Uživatel proxy :"), ed_proxy_user_);
  form->addRow(QString::fromUtf8("Heslo proxy :"), ed_proxy_password_);
  form->addRow(QString::fromUtf8("Proxy server :"), ed_proxy_server_);
  form->addRow(QString::fromUtf8("Port :"), ed_proxy_port_);
  for (QLineEdit* e : {ed_proxy_user_, ed_proxy_password_, ed_proxy_server_, ed_proxy_port_})
    connect(e, &QLineEdit::textEdited, this, [this] { Changed(); });
  v->addLayout(form);
  v->addWidget(new QLabel(QString::fromUtf8("Pozor společné nastavení s úlohou QVX"), page));
  v->addStretch();
  SaveButton(page, 3);
  return page;
}

QWidget* TFmNastav::BuildUser() {
  auto* page = new QWidget;
  page->setObjectName("TsUzivatel");
  auto* v = new QVBoxLayout(page);
  auto* form = new QFormLayout;
  ed_variable_ = Edit(page, "EdPvsUserName");
  ed_email_ = Edit(page, "EdPvsUserEmail");
  ed_organisation_ = Edit(page, "EdPvsUserUID");
  ed_ico_ = Edit(page, "EdPVsUserIdent");
  form->addRow(QString::fromUtf8("Variabilní symbol :"), ed_variable_);
  form->addRow(QString::fromUtf8("E-mail :"), ed_email_);
  form->addRow(QString::fromUtf8("Název organizace :"), ed_organisation_);
  form->addRow(QString::fromUtf8("IČ :"), ed_ico_);
  for (QLineEdit* e : {ed_variable_, ed_email_, ed_organisation_, ed_ico_})
    connect(e, &QLineEdit::textEdited, this, [this] { Changed(); });
  chb_multi_ = new QCheckBox(QString::fromUtf8(" Nastavení e-mailu a certifikátů jednotné pro všechny multi "), page);
  chb_multi_->setObjectName("ChbMultiProfil");
  chb_common_ = new QCheckBox(
      QString::fromUtf8("Používat společný profil pro e-mail uživatele a certifikáty ( nerozeznávat uživatele )"), page);
  chb_common_->setObjectName("ChbLoadProfil");
  connect(chb_multi_, &QCheckBox::toggled, this, [this](bool on) {
    chb_common_->setVisible(on);
    Changed();
  });
  connect(chb_common_, &QCheckBox::toggled, this, [this] { Changed(); });
  form->addRow(chb_multi_);
  form->addRow(chb_common_);
  v->addLayout(form);
  v->addWidget(new QLabel(QString::fromUtf8("Pozor společné nastavení s úlohou QVX"), page));
  v->addStretch();
  SaveButton(page, 4);
  return page;
}

QWidget* TFmNastav::BuildSynchronization() {
  auto* page = new QWidget;
  page->setObjectName("TsSynchronizace");
  auto* v = new QVBoxLayout(page);
  v->addWidget(new QLabel(QString::fromUtf8("Nastavení synchronizace položek (jen pro testování)"), page));
  chb_show_comm_ = new QCheckBox(QString::fromUtf8("Zobrazovat okno během komunikace"), page);
  chb_show_comm_->setObjectName("ChbShowComm");
  chb_no_sync_ = new QCheckBox(QString::fromUtf8("Zakázat automatickou synchronizaci dat"), page);
  chb_no_sync_->setObjectName("ChbNoAutoSync");
  chb_no_sync_->setEnabled(false);
  chb_no_sync_->setVisible(kind_ == ClientKind::Submission);
  v->addWidget(chb_show_comm_);
  v->addWidget(chb_no_sync_);
  v->addStretch();
  auto* close = Button(page, "BtZavrit5", "Zavřít");
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  v->addWidget(close);
  return page;
}

void TFmNastav::LoadFormState(const std::filesystem::path& folder) {
  state_file_ = folder.empty() ? std::filesystem::path{} : folder / "Fnastav.ini";
  if (state_file_.empty()) return;
  core::IniFile ini;
  if (!ini.Load(state_file_.string())) return;
  const long page = ini.ReadInteger("TFmNacti", "ActivePage", 0);
  if (page >= 0 && page < pages_->count()) pages_->setCurrentIndex(static_cast<int>(page));
  chb_show_comm_->setChecked(ini.ReadBool("TFmNacti", "ShowComm", false));
  chb_no_sync_->setChecked(ini.ReadBool("TFmNacti", "NoAutoSync", false));
}

bool TFmNastav::SaveFormState() const {
  if (state_file_.empty()) return true;
  core::IniFile ini;
  if (!ini.LoadIntact(state_file_.string())) return false;
  ini.WriteInteger("TFmNacti", "ActivePage", pages_->currentIndex());
  ini.WriteBool("TFmNacti", "ShowComm", chb_show_comm_->isChecked());
  ini.WriteBool("TFmNacti", "NoAutoSync", chb_no_sync_->isChecked());
  return ini.SaveAtomically(state_file_.string());
}

bool TFmNastav::ShowCommunicationWindow() const { return chb_show_comm_->isChecked(); }
bool TFmNastav::AutomaticSynchronizationDisabled() const { return chb_no_sync_->isChecked(); }

TFmNastav::Pending& TFmNastav::PendingOf(char group) {
  return group == 'S' ? pending_s_ : group == 'C' ? pending_c_ : pending_k_;
}
TFmNastav::GroupEdits& TFmNastav::EditsOf(char group) {
  return group == 'S' ? edits_s_ : group == 'C' ? edits_c_ : edits_k_;
}
CertGroup& TFmNastav::GroupOf(char group) { return group == 'S' ? record_.s : group == 'C' ? record_.c : record_.k; }

void TFmNastav::Changed() {
  if (filling_) return;
  for (QPushButton* b : save_buttons_) b->setEnabled(true);
}

bool TFmNastav::ReadAndShow() {
  std::string why;
  const bool ok = files_.ReadSettings(record_, &why);
  for (const std::string& w : files_.warnings()) Say('W', w);
  if (!ok) {
    Say('E', "Chyba při načítání nastavovacích parametrů !!!");
    return false;
  }
  ShowSettings();
  return true;
}

void TFmNastav::ShowSettings() {
  filling_ = true;
  for (char g : {'C', 'S', 'K'}) {
    const CertGroup& group = GroupOf(g);
    GroupEdits& edits = EditsOf(g);
    edits.info->setText(Q(group.info));
    edits.location->setText(group.location < 6 ? QString::fromUtf8(kLocations[group.location]) : QString());
    edits.valid_to->setText(Q(group.valid_to));
    PendingOf(g) = {group.file, group.password, group.serial, group.location};
  }
  ed_archive_->setText(Q(WithTrailingSeparator(record_.archive_dir)));
  ed_cert_dir_->setText(Q(WithTrailingSeparator(record_.cert_dir)));
  ed_input_->setText(Q(WithTrailingSeparator(record_.input_xml_dir)));
  ed_output_->setText(Q(WithTrailingSeparator(record_.output_xml_dir)));
  cb_url_->setCurrentIndex(0);
  for (int i = 0; i < cb_url_->count(); ++i)
    if (S(cb_url_->itemText(i)) == record_.portal_url) cb_url_->setCurrentIndex(i);
  if (cb_url_->currentText() != Q(record_.portal_url)) cb_url_->setEditText(Q(record_.portal_url));
  (record_.test_portal ? rb_test_ : rb_main_)->setChecked(true);
  ed_proxy_user_->setText(Q(record_.proxy_user));
  ed_proxy_password_->setText(Q(record_.proxy_password));
  ed_proxy_server_->setText(Q(record_.proxy_server));
  ed_proxy_port_->setText(Q(record_.proxy_port));
  ed_variable_->setText(Q(record_.variable_number));
  ed_email_->setText(Q(record_.email));
  ed_organisation_->setText(record_.organisation == "AAA" ? QString() : Q(record_.organisation));
  ed_ico_->setText(record_.ico == "AAA" ? QString() : Q(record_.ico));
  chb_multi_->setChecked(record_.multi_profile == "A");
  chb_common_->setChecked(record_.common_profile == "A");
  chb_common_->setVisible(chb_multi_->isChecked());
  for (QPushButton* b : save_buttons_) b->setEnabled(false);
  filling_ = false;
}

bool TFmNastav::SaveNastav() {
  for (char g : {'C', 'S', 'K'}) {
    if (g == 'K' && kind_ == ClientKind::Submission) continue;  // kept as read
    CertGroup& group = GroupOf(g);
    const GroupEdits& edits = EditsOf(g);
    const Pending& pending = PendingOf(g);
    group.info = S(edits.info->text());
    group.valid_to = S(edits.valid_to->text());
    group.file = pending.file;
    group.password = pending.password;
    group.serial = pending.serial;
    group.location = pending.location;
  }
  record_.archive_dir = S(ed_archive_->text());
  record_.cert_dir = S(ed_cert_dir_->text());
  record_.input_xml_dir = S(ed_input_->text());
  record_.output_xml_dir = S(ed_output_->text());
  record_.portal_url = S(cb_url_->currentText());
  record_.proxy_server = S(ed_proxy_server_->text());
  record_.proxy_port = S(ed_proxy_port_->text());
  record_.proxy_user = S(ed_proxy_user_->text());
  record_.proxy_password = S(ed_proxy_password_->text());
  record_.email = S(ed_email_->text());
  record_.ico = S(ed_ico_->text());
  record_.organisation = S(ed_organisation_->text());
  record_.multi_profile = chb_multi_->isChecked() ? "A" : "N";
  record_.common_profile = chb_common_->isChecked() ? "A" : "N";
  record_.variable_number = S(ed_variable_->text());
  record_.test_portal = rb_test_->isChecked() ? 1 : 0;
  for (const std::string& w : PrepareSettingsForSave(record_, files_.folders())) Say('W', w);
  filling_ = true;
  ed_archive_->setText(Q(record_.archive_dir));
  ed_cert_dir_->setText(Q(record_.cert_dir));
  ed_input_->setText(Q(record_.input_xml_dir));
  ed_output_->setText(Q(record_.output_xml_dir));
  filling_ = false;
  std::string why;
  const bool ok = files_.WriteSettings(record_, false, &why);
  if (!ok) Say('E', "Chyba při ukládání nastavovacích parametrů !!!");
  for (QPushButton* b : save_buttons_) b->setEnabled(false);
  return ok;
}

void TFmNastav::OpenChoice(char group) {
  choosing_ = group;
  summary_->setVisible(false);
  choice_->setVisible(true);
  choice_caption_->setText(QString::fromUtf8(group == 'S'   ? "Výběr certifikátu pro el. podpis"
                                             : group == 'C' ? "Výběr certifikátu pro šifrování dokumentu"
                                                            : "Výběr komerčního certifikátu pro šifrování dotazu"));
  const Pending& pending = PendingOf(group);
  ed_password_->setText(Q(pending.password));
  ed_file_->setText(Q(pending.file));
  cb_kind_->clear();
  cb_kind_->addItem(QString::fromUtf8(SecureStorageKindText(files_.folders(), group).c_str()));
  cb_location_->setCurrentIndex(pending.location < 6 ? pending.location : 0);
  ChooseLocation(cb_location_->currentIndex());
}

void TFmNastav::ChooseLocation(int location) {
  if (location < 0 || location >= cb_location_->count()) return;
  cb_location_->setCurrentIndex(location);
  const bool disk = location == kFromDisk;
  const bool storage = location == kSecureStorage;
  ed_file_->setVisible(disk);
  bt_reload_->setVisible(disk);
  bt_export_->setVisible(disk);
  ed_password_->setVisible(disk || storage);
  cb_kind_->setVisible(storage);
  if (!disk && !storage) {
    const std::vector<std::string> lines = stores_.ListStoreCertificates(CertStoreNameForLocation(location));
    if (!lines.empty()) {
      QStringList items;
      for (const std::string& l : lines) items << Q(l);
      items.sort();
      cb_info_->clear();
      cb_info_->addItems(items);
      cb_info_->setCurrentIndex(-1);
    }
    ClearDetails();
    return;
  }
  cb_info_->clear();
  ClearDetails();
  if (disk) {
    FileNameChanged();
    return;
  }
  const std::filesystem::path file = SecureStorageFile(files_.folders(), choosing_);
  cb_kind_->clear();
  cb_kind_->addItem(QString::fromUtf8(SecureStorageKindText(files_.folders(), choosing_).c_str()));
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return;
  try {
    Certificate cert;
    if (LoadCertificateFromFile(file, S(ed_password_->text()), cert, sink_)) {
      cb_info_->addItem(Q(cert.SubjectName()));
      cb_info_->setCurrentIndex(0);
      ed_file_->setText(Q(file.string()));
      ShowDetails(cert);
    }
  } catch (const CertificateError& e) {
    Say('E', e.what());
  }
}

void TFmNastav::ChooseLine(const QString& line) {
  const int location = cb_location_->currentIndex();
  if (location == kFromDisk || location == kSecureStorage) return;
  Certificate cert;
  if (stores_.FindCertificateByInfo(CertStoreNameForLocation(location), S(line), cert)) {
    cb_info_->setToolTip(QString::fromUtf8("Informace o certifikátu: ") + line);
    ShowDetails(cert);
  } else {
    cb_info_->setToolTip(QString::fromUtf8("Informace o certifikátu"));
    ClearDetails();
  }
}

void TFmNastav::FileNameChanged() {
  const std::string name = Unquoted(S(ed_file_->text()));
  ed_file_->setText(Q(name));
  std::error_code ec;
  if (name.empty() || !std::filesystem::is_regular_file(name, ec)) return;
  ClearDetails();
  cb_info_->clear();
  try {
    Certificate cert;
    if (LoadCertificateFromFile(name, S(ed_password_->text()), cert, sink_)) {
      cb_info_->addItem(Q(cert.SubjectName()));
      cb_info_->setCurrentIndex(0);
      ShowDetails(cert);
    }
  } catch (const CertificateError& e) {
    Say('E', e.what());
  }
}

void TFmNastav::ShowDetails(const Certificate& cert) {
  shown_ = cert;
  ed_user_name_->setText(Q(cert.SimpleName()));
  ed_user_email_->setText(Q(cert.Email()));
  ed_issuer_->setText(Q(cert.IssuerSimpleName()));
  ed_serial_->setText(Q(cert.SerialNumber()));
  ed_valid_to_->setText(Q(cert.ValidToText()));
  bt_export_->setEnabled(true);
  bt_take_->setEnabled(true);
  lb_key_->clear();
  // A signing certificate from a file must bring its key; one from the
  // personal store brings it from the PKCS#12 file beside it.
  if (choosing_ == 'S' && !cert.HasPrivateKey() && cert.key_file().empty()) {
    lb_key_->setText(QString::fromUtf8("Pozor tento certifikát neobsahuje podpisový klíč - vyberte si prosím jiný!"));
    bt_export_->setEnabled(false);
    bt_take_->setEnabled(false);
  }
}

void TFmNastav::ClearDetails() {
  shown_.Clear();
  for (QLineEdit* e : {ed_user_name_, ed_user_email_, ed_issuer_, ed_serial_, ed_valid_to_}) e->clear();
  lb_key_->clear();
  bt_export_->setEnabled(false);
  bt_take_->setEnabled(false);
}

void TFmNastav::TakeChoice() {
  if (!choosing_ || shown_.Empty()) return;
  Pending& pending = PendingOf(choosing_);
  const int location = cb_location_->currentIndex();
  pending.location = static_cast<std::uint8_t>(location);
  pending.file = location == kFromDisk || location == kSecureStorage ? S(ed_file_->text()) : std::string{};
  pending.password = S(ed_password_->text());
  pending.serial = shown_.SerialNumber();
  GroupEdits& edits = EditsOf(choosing_);
  edits.info->setText(location == kFromDisk || location == kSecureStorage ? Q(shown_.SubjectName())
                                                                          : cb_info_->currentText());
  edits.location->setText(cb_location_->currentText());
  edits.valid_to->setText(Q(shown_.ValidToText()));
  CancelChoice();
  Changed();
}

void TFmNastav::CancelChoice() {
  choice_->setVisible(false);
  summary_->setVisible(true);
  choosing_ = 0;
}

void TFmNastav::ClearCommercial() {
  pending_k_ = Pending{};
  edits_k_.info->clear();
  edits_k_.location->clear();
  edits_k_.valid_to->clear();
  Changed();
}

void TFmNastav::ExportToStorage() {
  if (!choosing_) return;
  if (!ExportToSecureStorage(files_.folders(), choosing_, Unquoted(S(ed_file_->text())))) {
    Say('E', "Export do zabezpečeného úložiště se nezdařil");
    return;
  }
  cb_location_->setCurrentIndex(kSecureStorage);
  ChooseLocation(kSecureStorage);
}

void TFmNastav::ReinstallAuthorityCertificate() {
  const std::filesystem::path source = std::filesystem::path(files_.folders().authority_cert_dir) / "Sifrovaci.cer";
  std::error_code ec;
  if (!std::filesystem::is_regular_file(source, ec)) {
    Say('W', "Šifrovací certifikát nenalezen.");
    return;
  }
  Say('W', "Pokračujte nabídkou nainstalovat certifikát\n\r(po instalaci ho nezapomeňte nastavit).");
  const std::filesystem::path store = stores_.StoreFolder("AddressBook");
  std::filesystem::create_directories(store, ec);
  std::filesystem::copy_file(source, store / "Sifrovaci.cer", std::filesystem::copy_options::overwrite_existing, ec);
  if (ec) Say('E', "Certifikát nelze uložit do " + store.string());
}

void TFmNastav::ResetFolders() {
  if (!ask_yes_no("Opravdu chcete obnovit nastavení adresářů na základní nastavení ?")) return;
  const SettingsFolders& f = files_.folders();
  ed_archive_->setText(Q(f.default_archive));
  ed_cert_dir_->setText(Q(f.default_cert_dir));
  ed_input_->setText(Q(f.default_input));
  ed_output_->setText(Q(f.default_output));
  Changed();
}

}  // namespace pel::clients::security
