#pragma once
// The mail form "Postrel": one e-mail per employee with his report as a
// protected attachment (a container enciphered with his key, or a PDF with
// his password). The caller clears or creates the form, gives it the
// sender, the subject and two callbacks, adds the recipients and shows it;
// "Odeslat" runs the sending engine (services/mail) on this thread, the
// window processing its events between the steps so that "Přerušit" works.

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "printtemplates/StoredReports.h"
#include "services/mail/MailBatch.h"

class QLabel;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStandardItemModel;
class QAction;

namespace pel::printtemplates {

class TFmEmailNastav;

// What the export callback gives for one employee: his data and his pages
// (metafiles; none when nothing is to be attached).
struct TPostrelExport {
  services::mail::RecipientData data;
  std::vector<TByteStream> pages;
};
using TPostrelExportFn = std::function<std::optional<TPostrelExport>(long employee_id, bool files_only)>;
using TPostrelSentFn = std::function<void(long employee_id, const std::string& sent_time)>;

struct TPostrelContext {
  std::string set_dir;  // the mail module's settings folder
  long user_id = 0;
  std::string accountant_short;  // "UctJP": the sender's name
  std::string accountant;        // "Ucetni": the attachments' author
  bool protected_domain_company = false;
  bool allow_without_password = false;  // "PdfPas.off"
  std::string ca_file;
  std::string default_google_client_id;
  std::string default_google_client_secret;
  // The sign-in's browser (tests); empty: xdg-open.
  std::function<bool(const std::string& url)> open_browser;
};

class TPostrelForm : public QDialog {
  Q_OBJECT
 public:
  explicit TPostrelForm(TPostrelContext context, QWidget* parent = nullptr);
  ~TPostrelForm() override;

  void ClearNastaveni();
  void NastavVstupniData(const std::string& sender, const std::string& subject, TPostrelSentFn sent,
                         TPostrelExportFn export_fn);
  void NaplFEmailOdesSeznam(long employee_id, const std::string& name, const std::string& address);
  std::string OutputName;

  void Odeslat();
  void Prerusit() { aborting_ = true; }
  // "Uložit přílohy k odeslání do adresáře": every line's attachment into
  // the attachment folder; nothing is sent.
  void UlozPrilohy();
  // "Tisk seznamu": all lines, the sent (ticked) or the unsent ones, under
  // their heading. The choice answers 1-3 (0 cancelled); the printing asks
  // for the printer. Tests replace both.
  void TiskSeznamu();
  std::function<int(const std::vector<std::string>& choices)> ChooseListLines;
  std::function<bool(const std::vector<std::string>& lines)> PrintListLines;

  [[nodiscard]] TFmEmailNastav& Settings() const { return *settings_; }
  [[nodiscard]] std::string SenderAddress() const { return sender_address_; }
  [[nodiscard]] bool Running() const { return running_; }
  [[nodiscard]] bool LineTicked(int row) const;
  [[nodiscard]] std::string LineText(int row) const;
  void SetLineTicked(int row, bool ticked);

  QLineEdit* EdOd = nullptr;
  QLineEdit* EdPredmet = nullptr;
  QPlainTextEdit* MemText = nullptr;
  QListView* LvSeznam = nullptr;
  QStandardItemModel* Seznam = nullptr;
  QLabel* LbPocet = nullptr;
  QPlainTextEdit* MemStatus = nullptr;
  QProgressBar* ProgressBar = nullptr;
  QPushButton* BtnOdeslat = nullptr;
  QPushButton* BtnPrerusit = nullptr;
  QPushButton* BtnTiskSeznamu = nullptr;
  QPushButton* BtnUlozPril = nullptr;
  QAction* ActNastaveni = nullptr;
  QAction* ActZavrit = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void Status(const std::string& line);
  [[nodiscard]] std::string PostrelDatPath() const;
  void LoadTemplate();
  // False when the letter could not be written (another user's save held
  // the file too long, or it cannot be read whole); the file stays as it was.
  [[nodiscard]] bool SaveTemplate();
  // A close saves the letter first; when that fails the user is asked
  // whether to close without it.
  [[nodiscard]] bool MayClose();
  void SetRunning(bool running);
  [[nodiscard]] std::optional<TByteStream> BuildAttachment(long employee_id, const TPostrelExport& e) const;

  TPostrelContext context_;
  std::unique_ptr<TFmEmailNastav> settings_;
  std::string sender_address_;
  std::vector<long> keys_;
  TPostrelSentFn sent_;
  TPostrelExportFn export_;
  bool aborting_ = false;
  bool running_ = false;
  // The letter as the file held it when the form read it: a close writes
  // only what the user changed since, so that a letter another user saved
  // in the meantime is not put back to this one's older copy.
  std::string loaded_predmet_;
  std::string loaded_mempro_;
};

}  // namespace pel::printtemplates
