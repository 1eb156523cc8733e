#pragma once
// "Prostředí editoru sestav": the dialog of the designer's settings record.
// The designer creates it once, fills it with LoadSettings for the
// definition it opens and shows it; "&Konec" stores the controls into the
// record and the INI file, "Storno" changes nothing (the controls keep what
// was typed until the next LoadSettings).

#include <QDialog>
#include <functional>
#include <string>

#include "reportengine/canvas/PravelCanvas.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace pel::reportengine {
class TSestavaTyp;
}

namespace pel::reportdesigner::design {

struct DesignerSettings;

class TSestKonfigDlg : public QDialog {
  Q_OBJECT
 public:
  // settings: the record edited (the process-wide one when null).
  explicit TSestKonfigDlg(QWidget* parent = nullptr, DesignerSettings* settings = nullptr);

  // Remembers the definition's INI file (its IniFileName in folder), reads
  // the record from it and fills every control; the zoom starts at 1.00.
  void LoadSettings(const reportengine::TSestavaTyp& definition, const std::string& folder);
  // The INI file remembered; empty before LoadSettings.
  [[nodiscard]] const std::string& IniPath() const { return ini_path_; }
  [[nodiscard]] int CurrentUnit() const { return current_unit_; }

  // "Předvolené písmo ...": edits the font in place; true when confirmed.
  // The designer installs its element dialog's font page; without one the
  // platform's font dialog is used.
  std::function<bool(reportengine::TFontSpec&, QWidget*)> OnChooseFont;
  // "&Tiskárna..": the program's printer set-up (the button is disabled
  // while none is installed).
  std::function<void(QWidget*)> OnPrinterSetup;
  void SetPrinterSetup(std::function<void(QWidget*)> f);

  // The sample's font as the five font keys give it.
  [[nodiscard]] const reportengine::TFontSpec& SampleFont() const { return sample_font_; }
  void SetSampleFont(const reportengine::TFontSpec& font);

  // "&Konec": the controls into the record, then the INI file. False (the
  // dialog stays open) when "Maximální počet kroků sledování změn:" holds
  // no whole number of at least 1 or the file cannot be written.
  bool StoreAndClose();

 protected:
  void reject() override;

 private:
  void BuildControls();
  void FillControls();
  void ImplChange();
  void UnitsChanged(int unit);
  void ChooseFont();

  DesignerSettings* settings_;
  std::string ini_path_;
  bool loaded_ = false;
  int current_unit_ = 0;
  reportengine::TFontSpec sample_font_;

  QTabWidget* pages_ = nullptr;
  QLineEdit *EPocetUndo = nullptr, *ERastrX = nullptr, *ERastrY = nullptr, *EImplSirka = nullptr,
            *EImplVyska = nullptr;
  QCheckBox *CBMazaniJedne = nullptr, *CBMazaniVice = nullptr, *CBPosunMimo = nullptr, *CBUndoSave = nullptr,
            *CBShowTree = nullptr, *CBPopisyPol = nullptr, *CBPismaAbec = nullptr, *CBRastrZobrazovat = nullptr,
            *CBRastrZarovnavat = nullptr, *CBShowRulesTB = nullptr, *CBTrackingH = nullptr,
            *CBShowRulesLR = nullptr, *CBTrackingV = nullptr, *CBSledPodle = nullptr;
  QComboBox *CBUseUnits = nullptr, *CBImplZarovnani = nullptr, *CBImplZarovnaniCi = nullptr;
  QPushButton *BPismo = nullptr, *BTiskarna = nullptr, *BKonec = nullptr, *BStorno = nullptr;
  QWidget* PanelVzorek = nullptr;
  QLabel* LVzorek = nullptr;
};

}  // namespace pel::reportdesigner::design
