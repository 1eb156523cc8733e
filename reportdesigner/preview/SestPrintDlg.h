#pragma once
// The print dialog of the preview: printer, page range, odd or even pages,
// copies, two-sided printing and the page header and footer lines. The
// caller reads the user's choice from TPrintDialogTyp and hands it to the
// print job as TPrintJobOptions.

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "reportdesigner/preview/SestPrint.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace pel::reportdesigner {

class TComboBoxPredloha;
class TComboBoxPrinter;
class TPrintSettingObj;

// The print and export settings of the program run, read once from
// "SestSet.ini" beside the program.
[[nodiscard]] TPrintSettingObj& PrintSettings();

class TSestPrintDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TSestPrintDlg(QWidget* parent = nullptr);

  // The header (0) or footer (1) line's controls.
  struct LineControls {
    QCheckBox* Tisknout;
    QComboBox* Predvolba;
    QLineEdit* Maska;
    QComboBox* Zarovnani;
    QSpinBox* Pozice;
    QCheckBox* NaPozadi;
  };

  QTabWidget* PageControl;
  TComboBoxPrinter* ComboBoxPrinter;
  QRadioButton *RBVsechny, *RBAktualni, *RBStranky;
  QSpinBox *SpinOd, *SpinDo, *SpinKopie;
  QLineEdit* EdRozsah;
  QComboBox* CBSudeLiche;
  QCheckBox* CBDuplex;
  LineControls Zahlavi, Zapati;
  // The print template to use or to open for editing.
  QGroupBox* GroupBoxPredloha;
  TComboBoxPredloha* ComboBoxPredloha;
  QPushButton *BtnTisk, *BtnTiskZZ, *BtnStorno, *BtnNahled, *BtnUpravit;
  // The "PDF" page: the export options and the current export passwords.
  QCheckBox *CBPdfSFontem, *CBPdfDotaznaHeslo, *CBZipDotaznaHeslo, *CBDotaznaPodpisPdf;
  QLineEdit *EdPdfHeslo, *EdZipHeslo;
  // "Uložit" of the header and footer page and of the "PDF" page, enabled
  // by any change there.
  QPushButton *BtnUlozitZZ, *BtnUlozitPdf;

  // Stores the header, footer and PDF settings in "SestSet.ini"; edited
  // passwords become the current ones and the save hook is told.
  void SaveSettings();

  // The page options enable the range controls only while "Stránky" is chosen.
  void ApplyPageOption();
  void done(int r) override;

 private:
  LineControls BuildLine(QWidget* page, const QString& prefix, const QString& print_caption,
                         const QString& distance_caption);
  void UpdateHeaderFooterButton();
  void SettingsChanged();
  bool passwords_edited_ = false;
  // Only the header or footer print box was clicked since the last save.
  bool print_flags_clicked_ = false, other_settings_changed_ = false;
};

// The dialog's settings and the user's choice.
class TPrintDialogTyp {
 public:
  std::string Caption = "Nastavení tisku";
  int FromPage = 0, ToPage = 0, Copies = 0;
  int PrinterIndex = -1;
  std::string PrinterName;
  int OddEven = 0;
  bool ActualPageOnly = false;
  bool DuplexOn = false, DuplexOff = false;
  // The sheet's orientation for the job: the report's own, unless the
  // report leaves the orientation to the printer as the user set it.
  bool Landscape = false;
  std::vector<std::string> PageList;
  // The template box: its folder, mask and the chosen template (in and
  // out); the list event is set only after the first filling.
  std::string ReportDir, ReportMask, FormName;
  bool ReportDirIgnore = true;
  std::function<void(TComboBoxPredloha&)> OnLoadFormList;
  bool AllowEdit = true, AllowPreview = true, ShowForm = true;
  TPrintLine Header, Footer;  // read back only for "&Tisk+záhlaví/zápatí"
  bool PdfEmbedFonts = true, PdfAllowPassword = true, ZipAllowPassword = true, PdfAllowSign = false;

  // Called with the form before it is shown (tests drive it from here).
  std::function<void(TSestPrintDlg&)> OnShow;

  // 0 cancelled (or a range that gives no page), 1 "&Náhled", 2 "&Tisk",
  // 3 "&Tisk+záhlaví/zápatí", 4 "&Upravit..." (edit the template). The
  // page list is cut to ToPage.
  int Execute(bool settings_only);

  // The print job of the choice; `current` is the page shown (from 0),
  // printed alone for "Jen aktuální stránku".
  [[nodiscard]] TPrintJobOptions JobOptions(int current) const;
};

class TFormPravelReportZoom;

// A page larger than the printer's sheet asks how to print it (cut, shrink
// or tiles, the sheet possibly turned) and puts the answer into the
// options; false when the user cancelled. Pages that fit ask nothing.
bool AskOversizedPage(QPrinter& printer, const reportengine::TSestVystup& output, TPrintJobOptions& options,
                      const std::function<void(TFormPravelReportZoom&)>& on_show = {});

}  // namespace pel::reportdesigner
