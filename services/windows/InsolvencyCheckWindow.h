#pragma once
// The window of the insolvency-register check: runs the check of the
// employee lines against the loaded extract, shows the styled result, the
// extract's size and issue date (with a warning once it is three days old)
// and updates the extract from the maker's portal or from a chosen archive.

#include <QDialog>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/dates/S_DATE.h"
#include "services/isir/InsolvencyCheck.h"
#include "ui/dialogs/InfoTextReports.h"

class QAction;
class QLabel;
class QPushButton;
class QTextBrowser;
class QTextDocument;

namespace pel::master {
class TExtObjectListKmen;
class Type_Kmen_obj;
}  // namespace pel::master

namespace pel::services {

class TFormIsirFind : public QDialog {
  Q_OBJECT
 public:
  // folder: the register folder; data: the loaded extract; employees: the
  // lines "birth number=name ( IdZam :id ) ".
  TFormIsirFind(std::string folder, TIsirData data, std::vector<std::string> employees, QWidget* parent = nullptr);

  void ZobrazDatum();
  void BtIsirFindDataClick();
  void ZInternetu1Click();
  void Zesouboru1Click();
  [[nodiscard]] bool ImportujData(const std::string& archive);
  [[nodiscard]] bool ExtraktData(const std::string& archive, const std::string& folder);
  void DisableAkce(bool enabled);
  [[nodiscard]] const std::vector<std::string>& EmployeeLines() const { return employees_; }
  [[nodiscard]] bool ReloadIsirData();
  // Selects the next hit after the selection, wrapping to the start once;
  // false (after a warning) when the text is nowhere.
  bool FindNext(const std::string& text, bool match_case);
  // "Tisk": the result through the print dialog under "InfoText(Tisk)".
  void TiskClick();
  // What "Tisk" prints: a copy of the result in a fixed-pitch font of 7
  // points, the lines' weight and colours kept; the box stays as it is.
  [[nodiscard]] std::unique_ptr<QTextDocument> PrintDocument() const;
  // The result as the report "Informační text": "Otevřít jako sestavu"
  // previews it in "Ariel", "Převést do prohlížečky" hands it to the viewer
  // in the box's font.
  [[nodiscard]] ::ui::TInfoTextReportText ReportBox(bool to_viewer) const;

  // The time the check and the labels go by (tests pass their own).
  std::function<core::TDateTime()> Clock = core::NowDateTime;
  // Offers a file to open or to save into; empty when cancelled.
  std::function<std::string(bool save)> ChooseFile;

  QTextBrowser* Infotext;
  QPushButton *BtIsirFindData, *BtUlozit, *BtTisk;
  QLabel *LbUpozorneniDate, *LbPocet, *LbBasedate;
  QAction *Zavrit1, *Vyhledat1, *ZInternetu1, *Zesouboru1, *Nastaveni1, *WebIsir1, *ZobrazitPocetRC1, *Kopirovat1, *Najit1, *Verze1;
  QAction *OtevritJakoSestavu1, *PrevestDoProhlizecky1;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void showLines(const std::vector<TIsirLine>& lines);
  void updated();

  std::string folder_;
  TIsirData data_;
  std::vector<std::string> employees_;
  bool count_birth_numbers_ = false;
};

// "birth number=full name ( IdZam :id ) ".
[[nodiscard]] std::string IsirEmployeeLine(master::Type_Kmen_obj& employee);

// Opens the check for the employees of the given master list, or of the
// filtered master list when none is given (cancelled records and those who
// left are not checked).
void BuildIsirEmployeeList(const std::string& form_key, int flag, master::TExtObjectListKmen* employees,
                           const std::function<void(TFormIsirFind&)>& show = {});

// Loads the extract and shows the window modally (show replaces the modal
// run in tests); the warnings of a missing or unreadable extract.
void RunIsirCheck(const std::string& form_key, const std::vector<std::string>& employees,
                  const std::function<void(TFormIsirFind&)>& show = {});

}  // namespace pel::services
