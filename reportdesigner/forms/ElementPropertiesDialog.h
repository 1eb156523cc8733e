#pragma once
// The dialog "Nastavení vlastností prvku": the properties of one report
// element on four pages (basic properties, font, bar code, print
// condition). The designer chooses the pages, fills the named controls from
// the element, shows the dialog and on OK reads the controls and the edited
// font back; which element property goes into which control is the
// designer's business (reportdesigner/properties), not this dialog's.

#include <QDialog>

#include "reportengine/canvas/PravelCanvas.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QWidget;

namespace pel::reportengine {
class TListFunkci;
class TSestavaTyp;
}  // namespace pel::reportengine

namespace pel::reportdesigner::forms {

// The sixteen standard colours and the character sets of "Skript:", in the
// order of their lists.
[[nodiscard]] const QStringList& StandardColourNames();
[[nodiscard]] const QStringList& ScriptNames();

class TDlgKonfPrvku : public QDialog {
  Q_OBJECT
 public:
  // Pages by index.
  enum : int { kBasicPage = 0, kFontPage = 1, kBarCodePage = 2, kConditionPage = 3 };
  // Panels of "Další vlastnosti:".
  enum : int { kTextPanel = 1, kMemoPanel = 2, kGraphicPanel = 3, kFunctionPanel = 4, kVariablePanel = 5 };

  explicit TDlgKonfPrvku(QWidget* parent = nullptr);

  // What "Funkce ..." and the condition button work on: the definition, its
  // function list, follow-by-name and the group count of the function
  // dialog's levels.
  void SetSources(reportengine::TSestavaTyp* definition, reportengine::TListFunkci* functions, bool by_name,
                  int group_count);

  // Page sets; all four pages show unless one of these is called.
  void HideBarCodePage();
  void FontPageOnly();
  void ConditionPageOnly();
  void BarCodeAndConditionPages();
  [[nodiscard]] bool PageShown(int page) const;

  // Shows a font on "Písmo prvku" and makes it the edited font.
  void ShowFont(const reportengine::TFontSpec& font);
  // The font as the page has made it.
  [[nodiscard]] const reportengine::TFontSpec& EditedFont() const { return font_; }
  // Hides the five panels and shows panel n (none for other values).
  void ShowPropertyPanel(int n);
  [[nodiscard]] int ShownPanel() const { return shown_panel_; }
  // The panel that follows the data type of the field chosen in CbIndex
  // (nothing while the function or the variable panel is shown).
  void FieldChosen();
  // Whether choosing in CbIndex switches the panel by the field's type; the
  // designer turns it off where CbIndex lists parameters, not fields.
  bool follow_field_type = true;

  // Shows the text edit in the place of the drop-down (graphic texts).
  void UseTextEdit(bool text);

  // The font of the sample "ÁBČĎábčď" (the edited font as the engine
  // prints it).
  [[nodiscard]] const reportengine::TFontSpec& SampleFont() const { return sample_; }

  // "Funkce ...", the condition button, "Zrušit podmínku".
  void EditFunction();
  void EditCondition();
  void ClearCondition();

  // ---- controls the designer fills and reads ----
  QTabWidget* PageControl = nullptr;
  // Základní vlastnosti
  QLineEdit *EditTyp = nullptr, *EditText = nullptr;
  QComboBox* CbIndex = nullptr;
  QLineEdit *EditLevy = nullptr, *EditHorni = nullptr, *EditSirka = nullptr, *EditVyska = nullptr;
  QComboBox* CBZarovnani = nullptr;
  QLineEdit *EditRozteci = nullptr, *EditSklon = nullptr;
  QGroupBox* RGSledovat = nullptr;
  QRadioButton *RBPoradi = nullptr, *RBNazev = nullptr;
  // Frame sides left, top, right, bottom.
  QToolButton *SBRamL = nullptr, *SBRamH = nullptr, *SBRamP = nullptr, *SBRamD = nullptr;
  QWidget *PanelText = nullptr, *PanelMemo = nullptr, *PanelGraf = nullptr, *PanelFunkce = nullptr,
          *PanelProm = nullptr;
  QCheckBox *CBViceRadku = nullptr, *CBPromVyska = nullptr, *CBBlok = nullptr;
  QCheckBox *CBMemoBlok = nullptr, *CBMemoPromVyska = nullptr, *CBMemoRtf = nullptr;
  QCheckBox *CBGrafOkno = nullptr, *CBGrafPomer = nullptr;
  QCheckBox *CBFnViceRadku = nullptr, *CBFnPromVyska = nullptr, *CBFnBlok = nullptr;
  QPushButton* BtnFunkce = nullptr;
  // Písmo prvku
  QComboBox *CBFont = nullptr, *CBVelikost = nullptr, *CBBarva = nullptr, *CBSkript = nullptr;
  QCheckBox *CBTucne = nullptr, *CBKurziva = nullptr, *CBPodtrzeni = nullptr, *CBPreskrtnuti = nullptr;
  QLabel* LabelUkazka = nullptr;
  // Čárový kód
  QLineEdit *EditBcLevy = nullptr, *EditBcHorni = nullptr, *EditBcSirka = nullptr, *EditBcVyska = nullptr;
  QComboBox *CBTypKodu = nullptr, *CBZvetseni = nullptr;
  QCheckBox *CBKontrolniSoucet = nullptr, *CBTiskText = nullptr, *CBTiskZnaky = nullptr;
  QLineEdit *EditVyraz = nullptr, *EditUhel = nullptr;
  // Podmíněný tisk
  QLineEdit* EditPodminka = nullptr;
  QPushButton *BtnPodminka = nullptr, *BtnZrusitPodminku = nullptr;
  QCheckBox* CBProgRizeni = nullptr;
  QLineEdit* EditIdentifikace = nullptr;
  // Bottom bar
  QLabel* LabelJednotka = nullptr;
  QPushButton *BtnOK = nullptr, *BtnStorno = nullptr;

 public slots:
  // OK: a print condition the engine's evaluator refuses keeps the dialog
  // open on it (a condition that cannot be evaluated would silently drop
  // or print the element).
  void accept() override;

 private:
  void FontChanged();
  void PageChanged();
  void SetPages(bool basic, bool font, bool barcode, bool condition);

  reportengine::TFontSpec font_;
  reportengine::TFontSpec sample_;
  reportengine::TSestavaTyp* definition_ = nullptr;
  reportengine::TListFunkci* functions_ = nullptr;
  bool by_name_ = false;
  int group_count_ = 0;
  int shown_panel_ = 0;
  bool filling_ = false;
};

// The font page alone over a font (the designer settings' default font):
// true when confirmed, the font then rewritten.
bool ChooseFontInElementDialog(reportengine::TFontSpec& font, QWidget* owner);

}  // namespace pel::reportdesigner::forms
