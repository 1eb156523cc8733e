#pragma once
// The form "Kovra - podepisování pdf souborů": the signing settings of the
// company and user (PdfSignSet.ini) and the signing of a PDF file by hand or
// for the export paths. One form per program run, made on first use.

#include <QDialog>
#include <cstdint>
#include <string>
#include <vector>

#include "reportengine/pdfsign/PdfSigning.h"

class QAction;
class QCheckBox;
class QLineEdit;
class QPushButton;

namespace pel::printtemplates {

class TPdfSignForm : public QDialog {
  Q_OBJECT
 public:
  explicit TPdfSignForm(QWidget* parent = nullptr);

  // Signs what the form names (or the attached stream). ErrorText is empty
  // on success or holds the reason; failures of the PDF library or of the
  // certificate throw core::TLitePDFException.
  void PodepiSoubor(std::string& ErrorText);
  // The caller's PDF in memory; the form only refers to it.
  void SetStreamPdf(std::vector<std::uint8_t>* stream) { stream_ = stream; }
  void NilStreamPdf() { stream_ = nullptr; }

  void LoadNastaveni(const std::string& FileName);
  // False, said to the user, when the file could not be written (another
  // user's save held it too long): the form keeps its changes.
  bool SaveNastaveni(const std::string& FileName);
  // The settings file and its section ("M" + company + "Uc" + user).
  void SetSettingsPlace(std::string file_name, std::string section);
  [[nodiscard]] const std::string& SettingsFile() const { return settings_file_; }
  [[nodiscard]] bool Modified() const { return modified_; }

  // The settings as the controls hold them.
  [[nodiscard]] reportengine::TPdfSignSettings Settings() const;

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void ShowSignChanged();
  void MarkModified();
  void Recolour(QLineEdit* edit, bool focused);
  void SignClicked();

  QLineEdit* LEPdfFile;
  QLineEdit* LEPdfFileSave;
  QLineEdit* LePdfPassword;
  QLineEdit* LEPfxFile;
  QLineEdit* LEPfxPass;
  QCheckBox* ChbShowSign;
  QCheckBox* chkPrintPodpis;
  QLineEdit* LeLeft;
  QLineEdit* LeTop;
  QLineEdit* LeWidth;
  QLineEdit* LeHeight;
  QLineEdit* LEText1;
  QLineEdit* LEText2;
  QPushButton* BtnPodepsat;
  QAction* MUlozitNastaveni;

  std::vector<std::uint8_t>* stream_ = nullptr;
  std::string settings_file_;
  std::string section_;
  bool modified_ = false;
  bool loading_ = false;
};

// Makes the form on the first call (with the settings of the current
// company and user) and with Show shows it modally unless it is visible.
// Always true.
bool EnsurePdfSignForm(bool Show);
// The table form that opens the signing settings.
inline constexpr int kPdfSignSettingsForm = 202;
// The form once made (nullptr before).
[[nodiscard]] TPdfSignForm* PdfSignForm();

// The export paths: sign the exported file in place, or the attachment's
// bytes in memory, with the PDF's password. A returned text is shown with
// the caption "Chyba", a failure as "Nepodařilo se elektronicky podepsat.";
// true when the PDF was signed.
bool SignExportedPdf(const std::string& file_name, const std::string& pdf_password);
bool SignAttachedPdf(std::vector<std::uint8_t>& stream, const std::string& pdf_password);

}  // namespace pel::printtemplates
