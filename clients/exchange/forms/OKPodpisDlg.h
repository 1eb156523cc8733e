#pragma once
// The approval of a signature: before a filing is signed the user sees
// exactly what will be signed (the filing's XML, its detailed listing or its
// employee list) and the signing certificate, and approves ("Podepsat",
// accepted) or refuses ("Zrušit", rejected). Showing the dialog shows the
// XML.

#include <QDateTime>
#include <QDialog>
#include <functional>
#include <string>
#include <vector>

class QAction;
class QLineEdit;
class QPlainTextEdit;

namespace pel::clients::exchange::forms {

class TOKPodpisDlg : public QDialog {
  Q_OBJECT

 public:
  enum class View { Xml, Details, List };
  // Prints the shown text; the print dialog by default, the tests give
  // their own.
  using Printer = std::function<void(QWidget* owner, const QString& text)>;

  explicit TOKPodpisDlg(QWidget* parent = nullptr);

  // The import's texts, lines in UTF-8: kept by reference, neither copied
  // nor freed; they must stay alive while the dialog shows them. A null
  // text shows empty.
  void SetTexts(const std::vector<std::string>* xml, const std::vector<std::string>* details,
                const std::vector<std::string>* employees);
  // The signing certificate's simple subject name and end of validity.
  void SetCertificate(const QString& subject, const QDateTime& valid_to);
  void SetPrinter(Printer printer) { printer_ = std::move(printer); }

  void ShowView(View view);
  [[nodiscard]] View CurrentView() const { return view_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  const std::vector<std::string>* TextOf(View view) const;

  QLineEdit* info_;
  QLineEdit* valid_to_;
  QPlainTextEdit* list_;
  QAction* xml_;
  QAction* details_;
  QAction* employees_;
  const std::vector<std::string>* xml_text_ = nullptr;
  const std::vector<std::string>* details_text_ = nullptr;
  const std::vector<std::string>* employees_text_ = nullptr;
  View view_ = View::Xml;
  Printer printer_;
};

}  // namespace pel::clients::exchange::forms
