#pragma once
// The table print settings dialog `TFSetTiskDialog` ("Nastavení tisku
// tabulky"): orientation, margins, page header and footer, the information
// block and the look of the column headings and of the table body of one
// grid form. It edits the form's print settings in place on "Uložit a
// zavřít"; the opener saves the form's settings afterwards either way.

#include <QDialog>
#include <QFont>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace pel::tableview {

struct TGridPrintSettings;

// The font dialog of the three "Font" buttons: opens owned by `owner`, so
// that it stays above the stay-on-top settings dialog. Nothing when the
// user cancelled.
using TFontChooser = std::function<std::optional<QFont>(const QFont& start, QWidget* owner)>;
[[nodiscard]] std::optional<QFont> TMyFontDialog(const QFont& start, QWidget* owner);

// A print font text (name, character set, colour, size, style) and a font.
// The font text's character set and colour are kept from `text`.
[[nodiscard]] QFont FontOfPrintText(const std::string& text, const QFont& fallback);
[[nodiscard]] std::string PrintTextOfFont(const QFont& font, const std::string& old_text);
// MS Sans Serif, 11 pixels.
[[nodiscard]] QFont PrintFallbackFont();

class TFSetTiskDialog : public QDialog {
  Q_OBJECT
 public:
  explicit TFSetTiskDialog(QWidget* parent = nullptr);

  // The settings the dialog edits (the grid form's); NastavData loads them.
  void SetSettings(TGridPrintSettings* settings) { settings_ = settings; }
  void NastavData();
  // "&Uložit a zavřít": false, with nothing copied, when a margin holds no
  // number.
  bool OKBtnClick();

  TFontChooser FontChooser = &TMyFontDialog;

  QRadioButton* RBNaVysku;
  QRadioButton* RBNaSirku;
  QLineEdit* EdOkrajeVlevo;
  QLineEdit* EdOkrajeVpravo;
  QLineEdit* EdOkrajeNahore;
  QLineEdit* EdOkrajeDole;
  QComboBox* EdZahlavi;
  QComboBox* CBZahlaviIndex;
  QComboBox* EdZapati;
  QComboBox* CBZapatiIndex;
  QCheckBox* CBZobrInfPanel;
  QRadioButton* RBInfTextStandard;
  QRadioButton* RBInfTextVlastni;
  QGroupBox* GBInfText;
  QComboBox* CBInfTextUmisteniIndex;
  QPushButton* BtFontInfText;
  QLabel* LbInformText;
  QRadioButton* RBNadpisSloupcuStandard;
  QRadioButton* RBNadpisSlupcuVlastni;
  QGroupBox* GBNadpisSloupcu;
  QComboBox* CBNapisSloupcuZarovnaniTextuIndex;
  QComboBox* CBNadpisSloucuPoziceTextuIndex;
  QToolButton* SBNSL;
  QToolButton* SBNST;
  QToolButton* SBNSR;
  QToolButton* SBNSD;
  QPushButton* BtFontNadpisSloupcu;
  QLabel* LbNadpisSloupcu;
  QCheckBox* ChBSirkySloupcuDleTabulky;
  QRadioButton* RBTeloTabulkyStandard;
  QRadioButton* RBTeloTabulkyVlastni;
  QGroupBox* GBTeloTabulky;
  QComboBox* CBTeloTabulkyPoziceTextuIndex;
  QToolButton* SBTTL;
  QToolButton* SBTTT;
  QToolButton* SBTTR;
  QToolButton* SBTTD;
  QPushButton* BtFontTeloSestavy;
  QLabel* LbTeloTabulky;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;


 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void InfoChoice(bool on);
  void InfoDetails(bool on);
  void HeadingDetails(bool on);
  void BodyDetails(bool on);
  void PositionChanged();
  void FontClick(int tag);

  TGridPrintSettings* settings_ = nullptr;
  std::optional<QFont> fonts_[3];
};

class THrprik;

// "Nastavení tisku tabulky" of a grid form: the dialog over the form's print
// settings, shown modally; the form's settings are saved with their print
// part afterwards, after OK and after Cancel alike.
void OpenTablePrintSettings(THrprik& form);

}  // namespace pel::tableview
