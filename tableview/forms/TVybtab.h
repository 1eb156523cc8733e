#pragma once
// The view choice form `TVybtab` ("Výběrová tabulka"): the user picks items
// from a catalogue into a column grid, names, filters and formats the
// columns, keeps views in Vyber.dat and makes their output through the
// output builder. The view itself lives in the engine's TViewDocument; the
// form shows it through a Qt model and never keeps a widget per row.

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/app/AppContext.h"
#include "tableview/engine/ViewCatalogue.h"
#include "tableview/engine/ViewFormulas.h"
#include "tableview/engine/ViewOutput.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStringListModel;
class QTabWidget;
class QTableView;
class QVBoxLayout;

namespace pel::tableview {

class TViewGridModel;

// The dialogs the form opens that belong elsewhere (file choice, the
// computed-column dialogs of the report designer, the four-button import
// question). The default opens Qt's file dialogs and message box and has no
// computed-column dialogs.
class TVybtabDialogs {
 public:
  virtual ~TVybtabDialogs() = default;
  virtual std::optional<std::string> SaveFileName(const std::string& title, const std::string& folder);
  virtual std::optional<std::string> OpenFileName(const std::string& title, const std::string& folder);
  // "Importovaný výběr" + name + " již existuje chcete jej přepsat ?" with
  // "Ano", "Ne", "Ne všem", "Ano všem".
  virtual TImportAnswer AskOverwrite(const std::string& view_name);

  // The user's picks of a computed-column dialog: the chosen columns with
  // their marks and the trimmed formula or text; nullopt when cancelled.
  struct Picked {
    std::string text;
    bool viaFormula = false;
    std::vector<TViewVariable> picked;
  };
  virtual std::optional<Picked> EditSumOrFormula(const std::vector<const TSerchPolozkaObj*>& offered,
                                                 const std::string& formula, bool existing);
  virtual std::optional<Picked> EditComposedText(const std::vector<const TSerchPolozkaObj*>& offered,
                                                 const std::string& text, bool existing);
  // The item-condition dialog: the condition lines in, the lines the user
  // left out (an empty list changes nothing), nullopt for no condition.
  // The default asks the dialog of the form's context (the main window's,
  // AppOpeners::edit_item_conditions), and keeps the lines as they are
  // while it has none.
  virtual std::optional<std::vector<std::string>> EditConditions(const std::vector<std::string>& lines,
                                                                 bool numeric);
  // The company of the form the dialogs serve; null: the current one.
  base::AppContext* Context = nullptr;
  struct ExternalItem {
    std::string alias, name, width;
    bool numeric = false;
    int file = 1;
  };
  virtual std::optional<ExternalItem> AddExternalItem();
};

// What the form needs of the program around it.
struct TVybtabEnv {
  std::string winDir;  // the program year's Win folder
  int processingMonth = 1;
  int processingYear = 2026;
  int companyNumber = 0;
  std::string userId = "0";
  std::string captionTail;  // " - company - MM/YYYY  IN" after the year and drive
  IViewOutputBuilder* builder = nullptr;
  TVybtabDialogs* dialogs = nullptr;     // null: the defaults
  base::AppContext* context = nullptr;   // the company of the form; null: the current one
  TViewNameSources names;
};

class TVybtab : public QDialog {
  Q_OBJECT
 public:
  explicit TVybtab(TVybtabEnv env, QWidget* parent = nullptr);
  ~TVybtab() override;

  // ---- page "Výběr"
  QTabWidget* Pages;
  QListWidget* LbVybPol;
  QListView* LbPol;
  QLineEdit* EdFText;
  QPushButton* BtHledej;
  std::vector<QPushButton*> SortButtons;  // tags 1-6
  QTableView* VybGridTab;
  QPushButton* BTP1;
  QPushButton* BTM1;
  QPushButton* BitBtnVypoctovaPol;
  QPushButton* BitBtnTx;
  QAction* AddExterPol;
  QAction* DeleteVybRow;
  QAction* OdstrOznRad;                     // "Odstraň označené řádky"
  QAction* RozkopPodmOzn;                   // copies the current condition to marked rows
  QAction* UlozVlastniNazev;                // report name as own name
  QAction* UlozVlastniExpNazev;             // export name as own name
  QAction* Uloobanzvypolokydovlastnch1;     // both names as own names
  QAction* Vymavlastnnzev1;                 // clears the catalogue line's own names
  QAction* Vyberpoloku1;                    // "Vyber položku": own names while Shift is held
  QAction* Vyberpolokupouijvlastnnzvy1;     // "Vyber položku - použij vlastní názvy"
  QAction* Odstradek1;                      // "Odstraň řádek"
  QLineEdit* EdAktVybName;
  QLineEdit* EdVybFileName;
  QPushButton* BtBtnSave;
  QPushButton* BitBtn4;
  QRadioButton* RBAktMes;
  QRadioButton* RBOdDo;
  QComboBox* CBOd;
  QComboBox* CBDo;
  QCheckBox* ChBMesiceJednotlive;
  QCheckBox* ChBMesiceSoucet;
  QCheckBox* ChBAddVyberName;
  QCheckBox* ChBKmenDataInVzorecByAktMesic;
  QCheckBox* ChbJednaPodmStaci;
  QListWidget* LbPrednVybery;
  QPushButton* BitBtn2;
  QListWidget* LbSaveVybery;
  QPushButton* BitBtn5;
  QPushButton* BitBtnVymaz;
  QAction* Vymaz1;  // the own list's pop-up "Vymaž", as the button
  QPushButton* BitBtn1;
  QPushButton* CancelBtn;
  // ---- the main menu
  QAction* Vytvorvystup1;  // "Vytvoř výstup"
  QAction* Aktuln2;        // "Nastavení výběru" > "Exportovat" > "Aktuální výběr"
  QAction* Vechnyvbry1;    // ... > "Všechny výběry"
  QAction* Importovat1;    // "Nastavení výběru" > "Importovat"
  QAction* Zavrit1;        // "Zavřít" (Alt+F4)
  QAction* Aktuln1;        // "Nápověda" > "Aktuální": help on this form
  QAction* Obsah1;         // ... > "&Obsah": the help's contents
  QAction* MVerze;         // ... > "&Verze   ": the About box
  // ---- page "Obecné nastavení"
  QComboBox* RGSloupce;
  QComboBox* RBVyberDleStav;
  QLineEdit* EdStavRozsah;
  std::vector<QComboBox*> CBa;  // CBa1 ... CBa15
  QLineEdit* LNulovyNumZnak;
  QLineEdit* LNulovyTextZnak;
  QLineEdit* LNulovyDatumZnak;
  QLineEdit* LbDesOdDelovact;
  QLineEdit* LBPolOdDelovac;
  QLineEdit* LBTextOdDelovac;
  QComboBox* CBVystKodovani;
  QComboBox* CBCSVvcetneNadpisu;
  QComboBox* CBSouctovat;
  QComboBox* CBFiltrPrav;
  QComboBox* CBInfTerxt;
  QComboBox* CBOdstrRadky;
  QLineEdit* LBTextPolozkyBezPodm;
  QLineEdit* LBTextPolozkyChybnePodm;
  QComboBox* CbUplatneniPodminky;
  QComboBox* CBImportWithSetting;
  QCheckBox* ChbNulDataWarning;
  QCheckBox* ChBShowZrusenePolozky;
  QCheckBox* ChbPovolenaEditace;
  QCheckBox* ChbLoadNamesFromVyb;
  QComboBox* CBRozMes;
  QPushButton* BitBtn6;
  // ---- page "Export nastavení"
  QLineEdit* DESaveDir;
  QComboBox* CBSaveFileP1;
  QComboBox* CBSaveFileP2;
  QComboBox* CBSaveFileP3;
  QLabel* LbExportPath;
  QPushButton* BitBtn8;
  QPushButton* BitBtn3;

  // ---- operations
  void FillItemList(bool force);
  void AddSelectedItem(bool use_own_names);
  void DeleteColumnRow(int row);
  void StartNewView(bool clear);
  bool SaveOwnView(const std::string& name, bool with_columns);
  void LoadOwnView(const std::string& name, bool with_columns);
  void LoadPresetView(const std::string& name);
  void EditSumOrFormulaItem(int row);  // 0: a new column
  void EditComposedTextItem(int row);
  void AddExternalColumn();
  void EditCondition(int row);
  // Stores the current row's report and/or export name as the item's own
  // names (items of the definition files only).
  void StoreOwnNames(bool report, bool export_name);
  void ClearOwnNamesOfCatalogueLine();
  void MakeOutput();
  void ExportCurrentView();
  void ExportAllViews();
  void ImportViewsFromFile();
  // The view counts as changed while "Ulož výběr" is enabled.
  [[nodiscard]] bool Changed() const;
  [[nodiscard]] TViewDocument& Document() { return doc_; }
  [[nodiscard]] const std::vector<TCatalogueLine>& Catalogue() const { return catalogue_; }
  [[nodiscard]] std::string ViewsPath() const;
  [[nodiscard]] std::string PresetViewsPath() const;
  [[nodiscard]] std::string OwnNamesPath() const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildPageVyber(QWidget* page);
  void BuildMainMenu(QVBoxLayout* layout);
  void BuildPageSettings(QWidget* page);
  void BuildPageExport(QWidget* page);
  void SetChanged(bool changed);
  // The engine grid's current row follows the view's.
  void SyncCurrentRow();
  void ShowCatalogue();
  void SortClicked(int tag);
  void Search();
  void SettingsToControls();
  void ControlsToSettings();
  void ShowExportPath();
  void FillMonthCombo(QComboBox* box);
  void SelectMonthInCombo(QComboBox* box, int index);
  void MonthControls(bool current_only);
  void RefreshViewLists();
  void AfterViewLoaded(const std::string& name);
  bool AskDiscard(const std::string& first_line);
  bool AddCustomColumn(const std::string& key, const std::string& name, int kind, int file, bool numeric,
                       int width, const std::string& alias);
  void AddBaseColumn(int file, const std::string& key);
  void AddJmenoColumn();
  void PlaceWithNames(std::unique_ptr<TSerchPolozkaObj> e, int row, bool sum, bool period_editable,
                      bool use_own_names);
  std::vector<const TSerchPolozkaObj*> OfferedVariables(std::size_t limit) const;
  TVybtabDialogs& Dialogs();

  TVybtabEnv env_;
  TVybtabDialogs default_dialogs_;
  TViewDocument doc_;
  TViewGridModel* grid_model_ = nullptr;
  QStringListModel* catalogue_model_ = nullptr;
  std::vector<TCatalogueLine> catalogue_;
  int last_group_ = -1;
  bool sort_ascending_ = true;
  bool loading_ = true;
  bool closing_ = false;
  std::string transfer_folder_ = "c:\\";
  std::vector<std::string> own_views_;
};

}  // namespace pel::tableview
