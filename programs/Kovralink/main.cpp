// Kovralink: the e-submission client of one company, started by the payroll
// program or the launcher with the packed start code; the last argument may
// be "TT" + a file to import, or ask for the archive instance.
#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QTabWidget>
#include <QThread>
#include <string>
#include <vector>

#include "clients/kovralink/StartUp.h"
#include "clients/kovralink/joins/SettingsJoins.h"
#include "clients/kovralink/joins/forms/KovralinkClient.h"
#include "clients/security/client_options.h"
#include "clients/security/client_settings.h"
#include "clients/security/cms.h"
#include "clients/security/forms/Fnastav.h"
#include "clients/store/StoreMode.h"
#include "clients/sync/CertificateJoin.h"
#include "clients/sync/CryptoJoin.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "ui/app/window_system.h"

namespace {

namespace kovralink = pel::clients::kovralink;
namespace security = pel::clients::security;

QString Title() { return QString::fromUtf8(kovralink::kApplicationTitle); }

bool ShowBox(const std::string& text, char kind) {
  const QString body = QString::fromStdString(text);
  if (kind == 'E') return QMessageBox::critical(nullptr, Title(), body) == QMessageBox::Ok;
  if (kind == 'I') return QMessageBox::information(nullptr, Title(), body) == QMessageBox::Ok;
  return QMessageBox::warning(nullptr, Title(), body) == QMessageBox::Ok;
}

bool AskYesNo(const std::string& text) {
  return QMessageBox::question(nullptr, Title(), QString::fromStdString(text)) == QMessageBox::Yes;
}

std::optional<std::string> AskText(const std::string& caption, const std::string& prompt, const std::string& value) {
  bool ok = false;
  const QString answer = QInputDialog::getText(nullptr, QString::fromStdString(caption), QString::fromStdString(prompt),
                                               QLineEdit::Normal, QString::fromStdString(value), &ok);
  if (!ok) return std::nullopt;
  return answer.toStdString();
}

// The import's questions as the user's boxes.
class ImportBoxes : public pel::clients::submission::TImportDialogs {
 public:
  void Message(const std::string& text, char kind) override { ShowBox(text, kind); }
  bool Ask(const std::string& question) override { return AskYesNo(question); }
  std::optional<std::string> Input(const std::string& caption, const std::string& prompt,
                                   const std::string& proposal) override {
    return AskText(caption, prompt, proposal);
  }
};

kovralink::forms::BentrixSetup SetupFromStartParams(const pel::base::TParamSpust_obj& sp,
                                                    std::vector<std::string> arguments) {
  kovralink::forms::BentrixSetup setup;
  setup.company_dir = sp.GetCompanyRootDir();
  setup.program_year_dir = sp.GetProgramYearDir();
  setup.arguments = std::move(arguments);
  setup.year = sp.GetYear();
  setup.drive = sp.GetDriveLetterText().empty() ? 'C' : sp.GetDriveLetter();
  setup.company = sp.GetCompanyNumber();
  setup.state_file = (QCoreApplication::applicationDirPath() + "/Main").toStdString();
  setup.seams.show_box = [](const std::string& text, char kind, const void*) { return ShowBox(text, kind); };
  setup.seams.ask_yes_no = AskYesNo;
  setup.ask_text = AskText;
  return setup;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ui::PrepareWindowSystem(app);
  QApplication::setApplicationName(Title());
  std::vector<std::string> args(argv, argv + argc);
  if (!pel::base::InitStartUnit(args)) return 1;
  const pel::base::TParamSpust_obj& sp = pel::base::StartParams();
  // The signing worker reports through this too: its box is shown by the
  // window thread, which pumps its events while the worker signs.
  const security::MessageSink sink = [&app](char kind, const std::string& text) {
    if (QThread::currentThread() == app.thread()) {
      ShowBox(text, kind);
      return;
    }
    QMetaObject::invokeMethod(&app, [kind, text] { ShowBox(text, kind); }, Qt::BlockingQueuedConnection);
  };

  // The installation's options and the user's settings; their secrets stay
  // in memory only.
  const security::SettingsFolders folders = security::SettingsFoldersFromStart(sp);
  security::ClientOptions options;
  std::string error;
  if (!security::ReadClientOptions(folders, "kovralink", nullptr, options, &error)) ShowBox(error, 'W');
  security::SecretBox secrets = security::MakeSecretBox(options);
  security::ClientSettingsFiles settings_files(folders, options.endpoints, secrets, sp.GetUserNumber());
  security::ClientSettingsRecord record;
  if (!settings_files.ReadSettings(record, &error)) ShowBox(error, 'W');
  const security::CertificateStores stores(
      security::DefaultCertStoreFolders(sp.GetProgramYearDir() + "Kovrawire/"), sink);

  // The import signs and encrypts with the settings' certificates (the
  // labour-office filings through the outside signing program); the
  // answers are decrypted with whichever of the own certificates holds
  // the key they were encrypted for.
  pel::clients::sync::SickLeaveCrypto crypto(
      sink, pel::clients::sync::OutsideSignOf(options, (QCoreApplication::applicationDirPath() + "/").toStdString(),
                                              sink));
  pel::clients::sync::SettingsCertificates certificates(
      record, stores, folders, [&crypto](security::Certificate c) { crypto.SetSigning(std::move(c)); },
      [&crypto](security::Certificate c) { crypto.SetEncryption(std::move(c)); }, sink);
  // The outside CMS library the settings name goes first, before the own
  // certificates' keys.
  const std::unique_ptr<security::CmsDecryptLibrary> cms_library = security::MakeCmsDecryptLibrary(options.cms_library);
  security::DecryptOptions decrypt_options;
  decrypt_options.try_library_first = true;
  decrypt_options.library = cms_library.get();
  decrypt_options.error_folder = options.private_folder;
  decrypt_options.sink = sink;
  ImportBoxes import_boxes;

  kovralink::joins::ClientParts parts;
  parts.setup = SetupFromStartParams(sp, std::vector<std::string>(args.begin() + 1, args.end()));
  parts.posting_settings = [&record, &options] { return kovralink::joins::PostingSettingsOf(record, options); };
  parts.settings = &record;
  parts.write_settings = [&settings_files](security::ClientSettingsRecord& r) {
    return settings_files.WriteSettings(r, true);
  };
  parts.store_password = options.store_password;
  parts.store_key_file = options.private_folder / pel::clients::store::kSubmissionStoreKeyFile;
  parts.payroll = kovralink::posting::PayrollFoldersOf(sp);
  parts.program_root = sp.GetProgramRoot();
  parts.decrypt = pel::clients::sync::DecryptorFromSettings(record, options, stores, folders, decrypt_options);
  kovralink::joins::HandOverImport import;
  import.crypto = &crypto;
  import.certificates = &certificates;
  import.dialogs = &import_boxes;
  import.settings.variable_number = record.variable_number;
  import.settings.ico = record.ico;
  import.settings.email = record.email;
  import.pump = [] { QCoreApplication::processEvents(); };
  import.tests_dir = sp.GetTestsDir();
  parts.import = import;
  // The DZDPN query carries the answer certificate of the settings as they
  // are when it is made.
  parts.query_settings = [&] {
    pel::clients::answers::QuerySettings query;
    query.variable_symbol = record.variable_number;
    pel::clients::sync::JoinQueryCertificates(query, record, options, stores, folders, sink);
    return query;
  };
  // The settings form lives for the whole run: the posting form reads its
  // "Zobrazovat okno během komunikace" at every send.
  security::TFmNastav settings_form(security::ClientKind::Submission, settings_files, stores, sink,
                                    options.endpoints);
  settings_form.ask_yes_no = AskYesNo;
  settings_form.LoadFormState(folders.set_dir);
  parts.show_transfer_window = [&settings_form] { return settings_form.ShowCommunicationWindow(); };
  parts.setup.parts.ShowSettings = [&](int page) {
    if (!settings_form.ReadAndShow()) return;
    if (auto* pages = settings_form.findChild<QTabWidget*>()) pages->setCurrentIndex(page);
    if (settings_form.exec() == QDialog::Accepted) record = settings_form.Settings();
    (void)settings_form.SaveFormState();
  };

  kovralink::joins::KovralinkClient client(std::move(parts));
  // The instance of this company runs already: the message has been shown.
  if (!client.Start()) return 0;
  client.window().show();
  // The session ends: the ordinary close saves the list.
  QObject::connect(&app, &QGuiApplication::commitDataRequest, &client.window(),
                   [&client] { client.window().close(); });
  return QApplication::exec();
}
