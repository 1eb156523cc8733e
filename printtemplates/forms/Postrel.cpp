#include "printtemplates/forms/Postrel.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <filesystem>
#include <map>

#include "core/codepages/code_pages.h"
#include "core/files/base64.h"
#include "core/ini/ini_file.h"
#include "core/ini/ini_lock.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_STR.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"
#include "printtemplates/MailAttachments.h"
#include "printtemplates/forms/FMailNastav.h"
#include "printtemplates/forms/PdfSignForm.h"
#include "services/mail/OAuth.h"
#include "ui/dialogs/VyberDial.h"
#include "ui/app/app_minimise.h"
#include "ui/viewers/FileInfo.h"

namespace pel::printtemplates {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }
constexpr int kIdRole = Qt::UserRole + 1;
constexpr int kTimeRole = Qt::UserRole + 2;

}  // namespace

TPostrelForm::TPostrelForm(TPostrelContext context, QWidget* parent) : QDialog(parent), context_(std::move(context)) {
  setObjectName(QStringLiteral("PostrelForm"));
  setWindowTitle(QStringLiteral("Postrel"));
  ::ui::MinimiseApplicationWith(this);
  auto* layout = new QVBoxLayout(this);
  auto* menu = new QMenuBar(this);
  ActNastaveni = menu->addAction(QStringLiteral("Nastavení"));
  ActNastaveni->setObjectName(QStringLiteral("ActNastaveni"));
  ActZavrit = menu->addAction(QStringLiteral("Zavřít"));
  ActZavrit->setObjectName(QStringLiteral("ActZavrit"));
  layout->setMenuBar(menu);

  auto* head = new QHBoxLayout;
  head->addWidget(new QLabel(QStringLiteral("Od"), this));
  EdOd = new QLineEdit(this);
  EdOd->setObjectName(QStringLiteral("EdOd"));
  EdOd->setReadOnly(true);
  head->addWidget(EdOd);
  head->addWidget(new QLabel(QStringLiteral("Předmět"), this));
  EdPredmet = new QLineEdit(this);
  EdPredmet->setObjectName(QStringLiteral("EdPredmet"));
  head->addWidget(EdPredmet);
  layout->addLayout(head);
  MemText = new QPlainTextEdit(this);
  MemText->setObjectName(QStringLiteral("MemText"));
  layout->addWidget(MemText);
  LbPocet = new QLabel(QStringLiteral("Počet příjemců:   0"), this);
  LbPocet->setObjectName(QStringLiteral("LbPocet"));
  layout->addWidget(LbPocet);
  Seznam = new QStandardItemModel(this);
  LvSeznam = new QListView(this);
  LvSeznam->setObjectName(QStringLiteral("LvSeznam"));
  LvSeznam->setModel(Seznam);
  layout->addWidget(LvSeznam);
  ProgressBar = new QProgressBar(this);
  ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
  ProgressBar->setVisible(false);
  layout->addWidget(ProgressBar);
  MemStatus = new QPlainTextEdit(this);
  MemStatus->setObjectName(QStringLiteral("MemStatus"));
  MemStatus->setReadOnly(true);
  layout->addWidget(MemStatus);
  auto* buttons = new QHBoxLayout;
  const auto button = [&](QPushButton*& b, const char* name, const char* caption) {
    b = new QPushButton(QString::fromUtf8(caption), this);
    b->setObjectName(QString::fromLatin1(name));
    buttons->addWidget(b);
  };
  button(BtnOdeslat, "BtnOdeslat", "Odeslat");
  button(BtnPrerusit, "BtnPrerusit", "Přerušit");
  button(BtnTiskSeznamu, "BtnTiskSeznamu", "Tisk seznamu");
  button(BtnUlozPril, "BtnUlozPril", "Uložit přílohy k odeslání do adresáře");
  BtnUlozPril->setToolTip(QStringLiteral("Uloží kopii souborů do adresáře....neodešle"));
  BtnPrerusit->setEnabled(false);
  layout->addLayout(buttons);
  ChooseListLines = [](const std::vector<std::string>& choices) {
    return ui::ShowSelectionDialog(choices, 0, "Výběr položek", "");
  };
  PrintListLines = [this](const std::vector<std::string>& lines) { return ui::PrintLinesAsText(lines, this); };

  connect(BtnOdeslat, &QPushButton::clicked, this, &TPostrelForm::Odeslat);
  connect(BtnPrerusit, &QPushButton::clicked, this, &TPostrelForm::Prerusit);
  connect(BtnUlozPril, &QPushButton::clicked, this, &TPostrelForm::UlozPrilohy);
  connect(BtnTiskSeznamu, &QPushButton::clicked, this, &TPostrelForm::TiskSeznamu);
  connect(ActZavrit, &QAction::triggered, this, &QDialog::close);
  connect(ActNastaveni, &QAction::triggered, this, [this] { settings_->exec(); });

  settings_ = std::make_unique<TFmEmailNastav>(context_.set_dir, context_.user_id, this);
  settings_->setWindowFlag(Qt::Window);
  LoadTemplate();
}

TPostrelForm::~TPostrelForm() = default;

std::string TPostrelForm::PostrelDatPath() const { return context_.set_dir + "Postrel.dat"; }

void TPostrelForm::LoadTemplate() {
  loaded_predmet_.clear();
  loaded_mempro_.clear();
  core::IniFile ini;
  if (!ini.Load(PostrelDatPath())) return;
  loaded_predmet_ = ini.ReadString("Postrel", "Predmet", "");
  loaded_mempro_ = ini.ReadString("Postrel", "MemPro", "");
  EdPredmet->setText(q(loaded_predmet_));
  const std::string text = core::Base64Decode(loaded_mempro_);
  MemText->setPlainText(q(core::ToUtf8(core::CodeTable::Windows1250, text)));
}

bool TPostrelForm::SaveTemplate() {
  const std::string predmet = core::TrimSpaces(EdPredmet->text().toStdString());
  const std::string mempro =
      core::Base64Encode(core::FromUtf8(core::CodeTable::Windows1250, MemText->toPlainText().toStdString()));
  const bool predmet_changed = predmet != loaded_predmet_;
  const bool mempro_changed = mempro != loaded_mempro_;
  if (!predmet_changed && !mempro_changed) return true;
  std::error_code ec;
  std::filesystem::create_directories(context_.set_dir, ec);
  // The company's users share the letter: what this user changed goes into
  // the file as it is now, under its lock.
  if (!core::UpdateSharedIniFile(PostrelDatPath(), [&](core::IniFile& ini) {
        if (predmet_changed) ini.WriteString("Postrel", "Predmet", predmet);
        if (mempro_changed) ini.WriteString("Postrel", "MemPro", mempro);
      }))
    return false;
  loaded_predmet_ = predmet;
  loaded_mempro_ = mempro;
  return true;
}

bool TPostrelForm::MayClose() {
  if (running_) return false;  // Escape during a run
  if (SaveTemplate()) return true;
  // The letter stays in the form unless the user gives it up.
  return platform::ask("Chyba",
                       "Text e-mailu se nepodařilo uložit (soubor Postrel.dat je právě ukládán jiným uživatelem "
                       "nebo jej nelze přečíst).\n\rZavřít okno bez uložení ?",
                       'W', platform::Buttons::YesNo, platform::Answer::No) == platform::Answer::Yes;
}

void TPostrelForm::closeEvent(QCloseEvent* event) {
  if (!MayClose()) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void TPostrelForm::reject() {
  if (MayClose()) QDialog::reject();
}

void TPostrelForm::ClearNastaveni() {
  EdOd->clear();
  // The message text starts again from the stored letter: emptied, the
  // mails of a run started right away would go out without a word.
  MemText->clear();
  LoadTemplate();
  Seznam->clear();
  keys_.clear();
  sender_address_.clear();
  LbPocet->setText(QStringLiteral("Počet příjemců:   0"));
  ProgressBar->setMaximum(100);
}

void TPostrelForm::NastavVstupniData(const std::string& sender, const std::string& subject, TPostrelSentFn sent,
                                     TPostrelExportFn export_fn) {
  if (sender_address_.empty()) {
    sender_address_ = core::TrimSpaces(sender);
    EdOd->setText(q(sender_address_));
  }
  const std::string current = EdPredmet->text().toStdString();
  if (subject.rfind("VL -", 0) != 0 || core::TrimSpaces(current).empty() || current.rfind("VL -", 0) == 0)
    EdPredmet->setText(q(subject));
  sent_ = std::move(sent);
  export_ = std::move(export_fn);
}

void TPostrelForm::NaplFEmailOdesSeznam(long employee_id, const std::string& name, const std::string& address) {
  const int number = Seznam->rowCount() + 1;
  services::mail::RecipientLine line{employee_id, name, address, false, ""};
  auto* item = new QStandardItem(q(services::mail::RecipientLineText(static_cast<std::size_t>(number), line)));
  item->setCheckable(true);
  item->setEditable(false);
  item->setData(QVariant::fromValue<qlonglong>(employee_id), kIdRole);
  item->setData(q(address), kTimeRole + 1);
  item->setData(q(name), kTimeRole + 2);
  Seznam->appendRow(item);
  keys_.push_back(employee_id);
  LbPocet->setText(QStringLiteral("Počet příjemců:%1").arg(number, 4));
}

void TPostrelForm::TiskSeznamu() {
  // A line is ticked once its mail went out.
  static const std::vector<std::string> kChoices{"Všechny", "Jen odeslané (zatržené)", "Jen neodeslané (nezazatržené)"};
  static const char* const kHeadings[] = {"Seznam příjemců e-mailů (všichni) :", "Seznam příjemců e-mailů (odeslaní) :",
                                          "Seznam příjemců e-mailů (neodeslaní) :"};
  const int choice = ChooseListLines ? ChooseListLines(kChoices) : 0;
  if (choice < 1 || choice > static_cast<int>(kChoices.size())) return;
  std::vector<std::string> lines{kHeadings[choice - 1]};
  for (int row = 0; row < Seznam->rowCount(); ++row) {
    const bool ticked = LineTicked(row);
    if ((choice == 2 && !ticked) || (choice == 3 && ticked)) continue;
    lines.push_back(LineText(row));
  }
  if (lines.size() == 1) {
    (void)core::InformOk("upozornění", "Výběru tisku neodpovídají žádné položky seznamu");
    return;
  }
  if (PrintListLines) (void)PrintListLines(lines);
}

bool TPostrelForm::LineTicked(int row) const { return Seznam->item(row)->checkState() == Qt::Checked; }
std::string TPostrelForm::LineText(int row) const { return Seznam->item(row)->text().toStdString(); }
void TPostrelForm::SetLineTicked(int row, bool ticked) {
  Seznam->item(row)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

void TPostrelForm::Status(const std::string& line) {
  // The newest line stands first.
  QTextCursor c(MemStatus->document());
  c.movePosition(QTextCursor::Start);
  c.insertText(q(line) + (MemStatus->document()->isEmpty() ? QString() : QStringLiteral("\n")));
}

void TPostrelForm::SetRunning(bool running) {
  running_ = running;
  ActZavrit->setEnabled(!running);
  BtnOdeslat->setEnabled(!running);
  LvSeznam->setEnabled(!running);
  BtnPrerusit->setEnabled(running);
  if (!running) ProgressBar->setVisible(false);
}

std::optional<TByteStream> TPostrelForm::BuildAttachment(long, const TPostrelExport& e) const {
  const services::mail::TEmailSettings& s = settings_->Record();
  MailAttachmentInfo info;
  info.password = core::TrimSpaces(e.data.password);
  info.output_name = OutputName;
  info.employee_name = e.data.name;
  info.period = e.data.period;
  info.accountant = context_.accountant;
  info.pdf_as_image = s.PdfAsImage;
  info.for_signing = s.SignAttachment;
  if (e.data.attachment_kind != 1) return BuildQjoAttachment(e.pages, info);
  std::optional<TByteStream> pdf = BuildPdfAttachment(e.pages, info);
  // A PDF that should carry a signature is never sent or saved without one:
  // the signing has told the user why, and the line counts as not built.
  if (pdf && s.SignAttachment && !SignAttachedPdf(*pdf, info.password)) return std::nullopt;
  return pdf;
}

void TPostrelForm::Odeslat() {
  ProgressBar->setValue(0);
  ProgressBar->setVisible(true);
  aborting_ = false;
  if (!sent_ || !export_ || Seznam->rowCount() == 0) return;
  const services::mail::TEmailSettings& s = settings_->Record();
  MemStatus->clear();

  services::mail::BatchOptions o;
  o.settings = s;
  o.sender_address = sender_address_;
  o.sender_name = context_.accountant_short;
  o.subject = EdPredmet->text().toStdString();
  o.body = MemText->toPlainText().toStdString();
  o.protected_domain_company = context_.protected_domain_company;
  o.allow_without_password = context_.allow_without_password;
  o.ca_file = context_.ca_file;

  // The pages of the line being sent, kept between the two callbacks.
  std::map<long, TPostrelExport> pending;
  services::mail::BatchCallbacks cb;
  cb.export_data = [&](long id, bool files_only) -> std::optional<services::mail::RecipientData> {
    std::optional<TPostrelExport> e = export_(id, files_only);
    if (!e) return std::nullopt;
    e->data.has_content = !e->pages.empty();
    services::mail::RecipientData d = e->data;
    pending[id] = std::move(*e);
    return d;
  };
  cb.build_attachment = [&](long id, const services::mail::RecipientData&) -> std::optional<std::vector<std::uint8_t>> {
    const auto it = pending.find(id);
    if (it == pending.end()) return std::nullopt;
    std::optional<TByteStream> a = BuildAttachment(id, it->second);
    pending.erase(it);
    return a;
  };
  cb.sent = [this](long id, const std::string& when) {
    if (sent_) sent_(id, when);
  };
  cb.status = [this](const std::string& l) { Status(l); };
  cb.message = [](const std::string& t, const std::string& caption) { core::InformOk(caption, t); };
  cb.progress = [this](std::size_t done, std::size_t count) {
    ProgressBar->setMaximum(static_cast<int>(count));
    ProgressBar->setValue(static_cast<int>(done));
  };
  cb.aborting = [this] {
    QApplication::processEvents();
    return aborting_;
  };
  if (s.UseSsl && s.UseOAuth) {
    const services::mail::OAuthEndpoints endpoints =
        services::mail::LoadOAuthEndpoints(context_.set_dir + "OAuth.ini", s.OAuthProvider, core::TrimSpaces(s.UserAuthority));
    services::mail::OAuthRequest r = services::mail::OAuthRequestFromSettings(s, endpoints, context_.default_google_client_id,
                                                          context_.default_google_client_secret);
    r.ca_file = context_.ca_file;
    r.open_browser = context_.open_browser;
    r.status = [this](const std::string& l) { Status(l); };
    r.detailed = TFmEmailNastav::TestMode();
    cb.oauth_token = services::mail::OAuthTokenSource(r, [this](const std::string& t) { settings_->KeepRefreshToken(t); });
  }
  if (TFmEmailNastav::TestMode()) cb.trace = [this](const std::string& l) { Status(l); };

  std::vector<services::mail::RecipientLine> lines;
  for (int row = 0; row < Seznam->rowCount(); ++row) {
    QStandardItem* item = Seznam->item(row);
    lines.push_back({static_cast<long>(item->data(kIdRole).toLongLong()), item->data(kTimeRole + 2).toString().toStdString(),
                     item->data(kTimeRole + 1).toString().toStdString(), LineTicked(row), ""});
  }
  SetRunning(true);
  services::mail::TMailBatchSender sender(o, cb);
  (void)sender.Run(lines);
  for (int row = 0; row < Seznam->rowCount(); ++row) {
    if (!lines[static_cast<std::size_t>(row)].sent_time.empty()) {
      SetLineTicked(row, true);
      Seznam->item(row)->setData(q(lines[static_cast<std::size_t>(row)].sent_time), kTimeRole);
    }
  }
  SetRunning(false);
}

void TPostrelForm::UlozPrilohy() {
  if (!sent_ || !export_ || Seznam->rowCount() == 0) return;
  const services::mail::TEmailSettings& s = settings_->Record();
  std::string folder = core::TrimSpaces(s.AttachmentFolder);
  if (folder.empty()) folder = services::mail::kDefaultAttachmentFolder;
  if (folder.back() != '/') folder += '/';
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (!std::filesystem::is_directory(folder, ec))
    core::InformOk("upozornění", "Adresář pro export příloh neexistuje, nebo nelze založit.Export přerušen.\nAdresář :" +
                                     folder);
  int errors = 0;
  ProgressBar->setMaximum(Seznam->rowCount());
  ProgressBar->setVisible(true);
  for (int row = 0; row < Seznam->rowCount(); ++row) {
    const long id = static_cast<long>(Seznam->item(row)->data(kIdRole).toLongLong());
    const std::string line = LineText(row);
    const std::optional<TPostrelExport> e = export_(id, true);
    if (!e) {
      core::InformOk("upozornění", "Nelze získat přístup k údajům uživatele IDZam " + std::to_string(id) +
                                       " - soubor nebude vytvořen.(Návaznost kmenových a personálních dat)");
      Status(line + " - Nelze získat přístup k údajům - soubor nebude vytvořen.");
      ++errors;
    } else if (!e->pages.empty()) {
      const bool pdf = e->data.attachment_kind == 1;
      if (pdf) {
        const std::string bad = core::ListDisallowedPasswordChars(core::TrimSpaces(e->data.password));
        if (!bad.empty()) {
          Status("Uživatel IDZam (" + std::to_string(id) + ") - Upozornění..Heslo pro pdf obsahuje nepovolené znaky -" + bad);
          ++errors;
        }
      }
      const std::optional<TByteStream> a = BuildAttachment(id, *e);
      const std::string name =
          services::mail::AttachmentFileName(s.AttachmentNaming, e->data.period, id, e->data.personal_number, pdf);
      if (!a || name.find('/') != std::string::npos ||
          !platform::write_file_atomically(folder + name, std::vector<std::uint8_t>(a->begin(), a->end()))) {
        Status(line + (pdf ? " - Chyba při vytváření PDF souboru" : " - Chyba při vytváření QJO souboru"));
        ++errors;
      }
    }
    SetLineTicked(row, true);
    ProgressBar->setValue(row + 1);
    QApplication::processEvents();
  }
  ProgressBar->setVisible(false);
  Status(errors == 0 ? "Export ukončen" : "Export s chybami ukončen...prohléhněte si protokol");
}

}  // namespace pel::printtemplates
