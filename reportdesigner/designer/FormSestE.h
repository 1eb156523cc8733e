#pragma once
// "Oprava předlohy tiskové sestavy": the report designer's main window. It
// edits one report definition at a time on the paper (sections, groups,
// elements), keeps the change history, runs the settings dialogs, the
// new-report wizard and the user-function dialog, shows the preview, prints
// and stores the definition. The decisions of editing are the design
// editor's (reportdesigner/design); this window shows them and turns mouse
// and keys into them.

#include <QDialog>

#include <functional>
#include <memory>
#include <string>

#include "reportdesigner/design/DesignEditing.h"
#include "reportdesigner/design/DesignModel.h"
#include "reportdesigner/paper/PaperHost.h"
#include "reportengine/definition/SestavaTyp.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace pel::reportengine {
struct TCalcType;
}

namespace pel::reportdesigner::paper {
class TPapir;
class TPravitko;
class TScrollBoxPravel;
class TSesPrvek;
class TOddil;
}  // namespace pel::reportdesigner::paper

namespace pel::reportdesigner::design {
class TSestKonfigDlg;
}

namespace pel::reportdesigner::properties {
class TElementPropertyBars;
struct TElementEditHost;
}  // namespace pel::reportdesigner::properties

namespace pel::reportdesigner::designer {

using design::Element;

class TFormSestE : public QDialog, public paper::TPaperHost {
  Q_OBJECT
 public:
  // settings: the designer settings record (the process-wide one when null).
  explicit TFormSestE(QWidget* parent = nullptr, design::DesignerSettings* settings = nullptr);
  ~TFormSestE() override;

  // ---- opening ----
  void DisablePrint();
  // Takes the definition (which must outlive the window) and reads its
  // template onto the paper; an empty template runs the new-report wizard.
  // False only when that wizard was cancelled.
  bool LoadReportType(reportengine::TSestavaTyp* definition, bool fixed_description);
  // The master's designer for a detail definition: saving goes through it.
  void SetOwnerDesigner(TFormSestE* owner) { owner_designer_ = owner; }
  void FocusPaper();

  // ---- what the paper asks and tells ----
  int AnswerPaperQuery(int code, paper::TSesPrvek* element) override;
  int TakePaperNotice(int code, int a, int b) override;
  // The evaluator's identifier resolver while the window is open.
  int ResolveIdentifier(int code, reportengine::TCalcType& value);

  // ---- commands ----
  void ChooseTool(int code);
  void SelectElement(Element* e);
  void AddToSelection(Element* e);
  void RemoveFromSelection(Element* e);
  void ClearSelection();
  void SetElementCommandsEnabled(bool on);
  void MoveSelection(double down, double across);
  void ResizeSelection(double down, double across);
  void DeleteSelectedElements();
  void CopySelection();
  void CutSelection();
  void PasteCommand();
  void Undo();
  void Redo();
  void RecordChange(int code);
  bool SaveTemplate();
  bool SaveTemplateAs();
  void Preview();
  void Print();
  void NewTemplate();
  // The wizard's modal result: mrOk (the layout generated), mrNo ("&Ručně":
  // designed by hand, nothing generated) or mrCancel.
  int VytvorNovouPredlohu();
  void EditReportSettings(int tab);
  // The settings of one section: "Oddíly", or "Skupiny" with its group
  // chosen for a group section.
  void EditSectionSettings(int section);
  void EditEnvironment();
  void SetUnits(int unit, bool record);
  void SetZoom(int level, bool forced);
  void LayoutSections();
  void FillGroupChooser();
  void InsertFunction();
  void EditFunction();
  void DeleteFunction();
  void StepSample(int tag);
  void RefreshSampleValues();
  // Opens the properties of an element in the window its kind and the
  // selection choose (a nested designer for a detail report).
  void EditElement(Element* e);
  void RebuildTree();

  // The file dialog of "Uložit předlohu jako..." for a report object that
  // has no chooser of its own: given the folder, the chosen full path or
  // empty when cancelled (a QFileDialog unless set).
  using TemplateFileChooser = std::function<std::string(QWidget* owner, const std::string& folder)>;
  static void SetTemplateFileChooser(TemplateFileChooser chooser);
  // How the designer's help is opened ("sestavy.hlp" at its contents).
  using HelpOpener = std::function<void(const std::string& file)>;
  static void SetHelpOpener(HelpOpener opener);

  // The host's store operation for a definition that is no report object of
  // its own (seOK when stored); left empty, the engine's is used.
  std::function<reportengine::TSestError(reportengine::TSestavaTyp&)> store_template;

  [[nodiscard]] design::TDesignModel* Model() const { return model_.get(); }
  [[nodiscard]] design::TDesignEditor* Editor() const { return editor_.get(); }
  [[nodiscard]] reportengine::TSestavaTyp* Definition() const { return definition_; }
  [[nodiscard]] paper::TPapir* Papir() const { return paper_; }
  [[nodiscard]] paper::TSesPrvek* ControlOf(const Element* e) const;
  [[nodiscard]] paper::TOddil* PaperSection(int section) const;
  [[nodiscard]] bool Modified() const;
  [[nodiscard]] QString Caption() const;
  [[nodiscard]] design::TSestKonfigDlg* KonfigDialog() const { return konfig_dlg_; }

  // ---- actions and controls, by their objectName ----
  QAction *ActionNoSelect = nullptr, *ActionDb = nullptr, *ActionLb = nullptr, *ActionPar = nullptr,
          *ActionFn = nullptr, *ActionDate = nullptr, *ActionTime = nullptr, *ActionRadek = nullptr,
          *ActionStr = nullptr, *ActionStrCelk = nullptr, *ActionRadSk = nullptr, *ActionSkCis = nullptr,
          *ActionGrText = nullptr, *ActionGrCara = nullptr, *ActionGrRect = nullptr, *ActionRoRect = nullptr,
          *ActionElip = nullptr, *ActionObr = nullptr, *ActionBarc = nullptr, *ActionPaintB = nullptr,
          *ActionDetail = nullptr;
  QAction *ActionNew = nullptr, *ActionSave = nullptr, *ActionSaveAs = nullptr, *ActionDel = nullptr,
          *ActionKonfPrv = nullptr, *ActionUndo = nullptr, *ActionRedo = nullptr, *ActionPreview = nullptr,
          *ActionPrint = nullptr, *ActionCut = nullptr, *ActionCopy = nullptr, *ActionPaste = nullptr,
          *ActionKonfSest = nullptr, *ActionKonfig = nullptr, *ActionClose = nullptr, *ActionFnInsert = nullptr,
          *ActionFnEdit = nullptr, *ActionFnDelete = nullptr, *ActionAlignAll = nullptr, *ActionAlignSel = nullptr,
          *ActionFront = nullptr, *ActionBack = nullptr, *MenuDel = nullptr, *MenuUndo = nullptr,
          *MenuRedo = nullptr;
  QToolBar* ToolBar = nullptr;
  QMenu* PopupMenu = nullptr;
  QTabWidget* PageControl = nullptr;  // the palette
  QComboBox *CBPolozky = nullptr, *CBSkupiny = nullptr, *CBFunkce = nullptr, *CBDetaily = nullptr;
  QComboBox *CBJednotky = nullptr, *CBZoom = nullptr;
  QLineEdit *EditLevy = nullptr, *EditHorni = nullptr, *EditSirka = nullptr, *EditVyska = nullptr;
  QLabel *LabelOddil = nullptr, *LabelPozice = nullptr;
  QCheckBox* CBPonechat = nullptr;
  QPushButton *BtnPrvni = nullptr, *BtnPredch = nullptr, *BtnDalsi = nullptr, *BtnPosl = nullptr;
  QTreeWidget* TreeView = nullptr;
  paper::TScrollBoxPravel* ScrollBox = nullptr;
  // The rulers: top, bottom, left, right.
  paper::TPravitko *PravitkoTop = nullptr, *PravitkoBottom = nullptr, *PravitkoLeft = nullptr,
                   *PravitkoRight = nullptr;
  // The property bar under the tool bar (made when a definition is loaded).
  properties::TElementPropertyBars* PropertyBars = nullptr;
  // What the element dialogs and the property bar borrow of the window.
  [[nodiscard]] properties::TElementEditHost EditHost();

 public:
  void done(int result) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QAction* NewAction(const char* name, const QString& text, int tag = -1);
  void BuildActions();
  void BuildControls();
  void RenewTitle();
  void RebuildPaper();
  // Back (undo) or forward (redo) one step of the change history.
  void StepHistory(bool back);
  void DropPaper();
  void AddControl(Element* e);
  void SyncSelection();
  void ShowCoordinates();
  void TakeCoordinate(int which, QLineEdit* edit);
  void UpdateUndoRedo();
  void UpdateToolStates();
  void FillItemChooser();
  void ShowItemChooser(bool on);
  void FillFunctionChooser(int choose);
  void UpdateFunctionCommands();
  void ShowPosition(int x, int y);
  bool KeyOnPaper(int key, Qt::KeyboardModifiers mods);
  [[nodiscard]] bool PaperHasFocus() const;
  [[nodiscard]] int ZoomLevelOf() const;
  void SetSampleButtons(reportengine::TStepResult r);
  void SyncGroupsFromDefinition();
  void RunReportSettings(int tab, int group);

  design::DesignerSettings* settings_;
  // A print job opened the designer instead of its preview.
  bool print_layout_editing_ = false;
  reportengine::TSestavaTyp* definition_ = nullptr;
  std::unique_ptr<design::TDesignModel> model_;
  std::unique_ptr<design::TDesignEditor> editor_;
  std::unique_ptr<reportengine::ICalcResolver> resolver_;
  design::TSestKonfigDlg* konfig_dlg_ = nullptr;
  paper::TPapir* paper_ = nullptr;
  TFormSestE* owner_designer_ = nullptr;
  bool print_disabled_ = false;
  bool paper_had_focus_ = false;
  QAction* polozky_action_ = nullptr;
  int section_under_mouse_ = -1;
  std::string clipboard_fallback_;
};

}  // namespace pel::reportdesigner::designer
