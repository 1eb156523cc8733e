#pragma once
// The dialog "Nastavení parametrů sestavy": a report definition's page and
// layout parameters on five pages (report, paper, raster, sections,
// groups). The designer window fills it, shows it and reads the controls
// and the state back when it closes; the dialog's own reactions (paper
// preview, paper-format list, unit switching, group editing, the printer
// margin check) live here. Lengths are report units (hundredths of an
// inch) shown in the chosen display unit.

#include <QDialog>
#include <QImage>
#include <array>
#include <functional>

#include "reportdesigner/forms/PaperGeometry.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace pel::reportengine {
class TPolSkup;
class TSestavaTyp;
struct TFormatPapiru;
}  // namespace pel::reportengine

namespace pel::reportdesigner::forms {

// What the dialog asks of its owner. Left empty, groups are added to and
// removed from the definition itself and the engine checks the margins.
struct TSestDlgHooks {
  // Adds the group (number, header and footer hidden, heights 24) and
  // answers its record.
  std::function<reportengine::TPolSkup*(int number)> add_group;
  std::function<void()> layout_sections;
  // Removes the last group with its sections and their elements.
  std::function<void()> delete_group;
  // Whether the connected printer prints these margins (report units).
  std::function<bool(int orientation, int left, int top, int right, int bottom)> margins_fit;
  // Raises each margin to the printer's minimum.
  std::function<void(int& left, int& top, int& right, int& bottom)> clamp_margins;
};

// The state the dialog holds besides its controls.
struct TSestDlgState {
  int unit = 0;
  int paper_width = 826, paper_height = 1169;  // of the chosen format
  int orientation = 0;                         // 1 landscape
  bool orientation_change_allowed = false;
  int left = 0, right = 0, top = 0, bottom = 0;
  int columns = 1, gap = 0;
  int bg_left = 0, bg_top = 0, bg_width = 0, bg_height = 0;
};

class TPaperPreviewBox;

class TSestDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TSestDlg(reportengine::TSestavaTyp* definition, QWidget* parent = nullptr);
  ~TSestDlg() override;

  void SetHooks(TSestDlgHooks hooks) { hooks_ = std::move(hooks); }
  // The designer's setting "by name" handed to the expression editor.
  void SetFieldsByName(bool by_name) { fields_by_name_ = by_name; }

  // ---- filling, used by the designer window ----
  void LockPageSettings(bool is_detail);
  // -1 shows every page; 0 to 4 only "Sestava", "Papír", "Rastr", "Oddíly"
  // or "Skupiny" (the new-report wizard asks for the paper alone).
  void ShowPages(int tab);
  void FillFormats();
  void SetFormatSize(const reportengine::TFormatPapiru& format);
  // The state's margins, gap, columns and orientation into the controls.
  void ShowMargins();
  void ShowBackgroundPlacement(int left, int top, int width, int height);
  void SetUnits(int index);
  // The groups of the definition into "Skupiny:".
  void FillGroups();
  // Sets the state's page values (report units) and shows them.
  void SetPage(int orientation, bool allow_change, int left, int right, int top, int bottom, int columns,
               int gap);

  [[nodiscard]] TSestDlgState& State() { return state_; }
  [[nodiscard]] const TSestDlgState& State() const { return state_; }
  [[nodiscard]] TPaperLayout PaperLayout() const;
  // The preview's rectangles as last drawn.
  [[nodiscard]] const TPaperPreview& Preview() const { return preview_; }
  [[nodiscard]] reportengine::TPolSkup* EditedGroup() const { return edited_group_; }

  // ---- reactions (public for the designer and for tests) ----
  void ChooseFormat(int index);
  void EditChosenFormat();
  void AddFormat();
  void DeleteFormat();
  void InsertGroup();
  void ChooseGroup(int row);
  void DeleteGroup();
  void EditGroupExpression();
  // "&Konec": the printer margin check, then accept unless cancelled.
  void Confirm();

 private:
  friend class TPaperPreviewBox;
  void BuildReportPage(QWidget* page);
  void BuildPaperPage(QWidget* page);
  void BuildRasterPage(QWidget* page);
  void BuildSectionsPage(QWidget* page);
  void BuildGroupsPage(QWidget* page);
  void PaperChanged();
  void UpdatePreview();
  void UpdateBackgroundControls();
  void WriteGroup();
  void ShowGroup(reportengine::TPolSkup* group);
  void SaveFormats();
  void SetMarginMaxima(int left_right, int top_bottom);
  [[nodiscard]] int SpinToUnits(const QSpinBox* spin) const;
  void ShowInUnit(QSpinBox* spin, int value);

  reportengine::TSestavaTyp* definition_ = nullptr;
  TSestDlgHooks hooks_;
  TSestDlgState state_;
  TPaperPreview preview_;
  bool updating_ = false;
  bool fields_by_name_ = false;
  int margin_max_lr_ = 410, margin_max_tb_ = 500;
  reportengine::TPolSkup* edited_group_ = nullptr;
  QImage brush_;

 public:
  // The controls, by the names they carry as objectName.
  QTabWidget* PageControl = nullptr;
  QTabWidget* PageControlOddily = nullptr;
  QLabel* LabelSoubor = nullptr;
  QLineEdit* EditKopie = nullptr;
  QLineEdit* EditOdStr = nullptr;
  QLineEdit* EditDoStr = nullptr;
  QLineEdit* EditMaxZaz = nullptr;
  QLineEdit* EditPopis = nullptr;

  QWidget* PaintBoxPapir = nullptr;  // the 85 x 85 preview
  QLabel* LabelPapir = nullptr;
  QLabel* LabelTisk = nullptr;
  QLabel* LabelJednotky = nullptr;
  QGroupBox* GBFormat = nullptr;
  QComboBox* CBFormat = nullptr;
  QPushButton* BtnUkaz = nullptr;
  QPushButton* BtnPridej = nullptr;
  QPushButton* BtnVynech = nullptr;
  QGroupBox* GBOrientace = nullptr;
  QRadioButton* RBNaVysku = nullptr;
  QRadioButton* RBNaSirku = nullptr;
  QCheckBox* CBPovolit = nullptr;
  QGroupBox* GBOkraje = nullptr;
  QSpinBox* SELevy = nullptr;
  QSpinBox* SEPravy = nullptr;
  QSpinBox* SEHorni = nullptr;
  QSpinBox* SEDolni = nullptr;
  QSpinBox* SESloupce = nullptr;
  QSpinBox* SEMezera = nullptr;
  QLabel* LabelStitek = nullptr;

  QCheckBox* CBVychozi = nullptr;
  QCheckBox* CBTiskPozadi = nullptr;
  QComboBox* CBPozadi = nullptr;
  QSpinBox* SEBgLevy = nullptr;
  QSpinBox* SEBgHorni = nullptr;
  QSpinBox* SEBgSirka = nullptr;
  QSpinBox* SEBgVyska = nullptr;
  QCheckBox* CBCelyPapir = nullptr;
  QRadioButton* RBGraficky = nullptr;
  QRadioButton* RBZnakovy = nullptr;
  QCheckBox* CBZobrazRastr = nullptr;
  QCheckBox* CBZarovnat = nullptr;
  QGroupBox* GBVelikostRastru = nullptr;
  QLineEdit* EditRastrX = nullptr;
  QLineEdit* EditRastrY = nullptr;
  QGroupBox* GBRoztec = nullptr;
  std::array<QRadioButton*, 3> RBRoztec{};
  QComboBox* CBJednotky = nullptr;

  std::array<QCheckBox*, 5> CBOddil{};
  std::array<QLineEdit*, 5> EditVyska{};
  QCheckBox* CBNoveTelo = nullptr;
  QCheckBox* CBOdstrPoZac = nullptr;
  QCheckBox* CBOdstrPredKon = nullptr;
  QCheckBox* CBNetiskHlavuPosl = nullptr;
  QCheckBox* CBNetiskHlavuPrvni = nullptr;
  QCheckBox* CBNetiskPatuPosl = nullptr;
  QCheckBox* CBKonecKPate = nullptr;
  QCheckBox* CBPatuJenPrvni = nullptr;

  QListWidget* LBSkupiny = nullptr;
  QPushButton* BtnIns = nullptr;
  QPushButton* BtnDel = nullptr;
  QLineEdit* EditSkupVyraz = nullptr;
  QPushButton* BtnSkupVyraz = nullptr;
  QCheckBox* CBZacatek = nullptr;
  QLineEdit* EditVyskaZac = nullptr;
  QCheckBox* CBKonec = nullptr;
  QLineEdit* EditVyskaKon = nullptr;
  QCheckBox* CBNovaStrana = nullptr;
  QCheckBox* CBPodleNazvu = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
};

}  // namespace pel::reportdesigner::forms
