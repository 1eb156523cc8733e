#pragma once
// "Vlastní sestavy": the RTF template window. The user writes a template of
// three parts (first page, body, last page) in rich-text editors, inserts
// tags for the columns of the list screen that opened the window and for
// the date and company values from the item panel, runs the merge into the
// output editor, and prints or saves the output. Templates are RTF files
// (printtemplates/rtf/TemplateFile.h); the editors go to and from RTF
// through RtfTextDocument.h.
//
// Dialogs that leave the window (template choice, file names, printing, the
// output file) go through the hooks below, so tests answer them and the
// program plugs in its dialogs; messages and questions go through the
// dialog host.

#include <array>
#include <functional>
#include <optional>
#include <string>

#include <QDialog>
#include <QList>

#include "printtemplates/output/TemplatePrint.h"
#include "printtemplates/rtf/TemplateFile.h"
#include "printtemplates/rtf/TemplateMerge.h"

class QAction;
class QActionGroup;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QStatusBar;
class QTabWidget;
class QTextDocument;
class QToolBar;
class QToolButton;
class QCheckBox;
class QFontComboBox;
class QUrl;

namespace pel::printtemplates::output {
class TTemplatePicturePanel;
}

namespace pel::printtemplates::window {

class TTemplateEditor;
class TTemplateRuler;

using output::AppliedMargins;

// What the window needs from its surroundings.
struct TemplateWindowSetup {
  std::string preset_dir;        // preset templates (saving there is refused)
  std::string own_dir;           // own templates: where the save dialog starts
  std::string default_template;  // opened at start when it exists
  std::string settings_dir;      // the company's background picture
  std::string export_dir;        // where the output file's dialog starts
  rtf::TemplateCompanyValues company;
  std::function<rtf::TemplateClock()> clock = rtf::TemplateClockNow;
};

class TSestSablonaForm : public QDialog {
  Q_OBJECT
 public:
  // The grid: row 0 the headers, column 0 the row numbers, a row marked in
  // column 1 is selected.
  explicit TSestSablonaForm(rtf::TemplateGrid grid, TemplateWindowSetup setup, QWidget* parent = nullptr);
  ~TSestSablonaForm() override;

  // Set by the opener before the window shows: only marked rows take part.
  void SetOnlySelected(bool only) { only_selected_ = only; }
  [[nodiscard]] bool OnlySelected() const { return only_selected_; }

  // ---- hooks (empty: the program's dialogs and printing) ----
  // The template choice dialog: a path, or empty when cancelled.
  std::function<std::string(const std::string& preset_dir, const std::string& own_dir, const std::string& ext)>
      FChooseTemplate;
  // The save dialog of a template (start folder): the chosen path.
  std::function<std::optional<std::string>(const std::string& start_dir)> FAskTemplateFileName;
  // Printing a document (the output or the body) with the template's page
  // settings and the applied margins, under the job title.
  std::function<void(const QTextDocument& doc, const rtf::TemplateSettings& settings, const AppliedMargins& margins,
                     const std::string& job_title)>
      FPrintDocument;
  // "Uložit výstup jako...": writing the output as an RTF file.
  std::function<void(const QTextDocument& output, const AppliedMargins& margins)> FSaveOutput;
  // "Vložit obrázek": the picture file, or empty.
  std::function<std::string()> FAskPictureFile;
  // "Najít..." / "Nahradit...": the text to find (and the replacement),
  // starting with the selected text; nullopt when cancelled.
  std::function<std::optional<std::string>(const std::string& initial)> FAskFindText;
  std::function<std::optional<std::pair<std::string, std::string>>(const std::string& initial)> FAskReplaceText;
  // "Vložit jinak": the chosen clipboard format among those offered.
  std::function<std::optional<QString>(const QStringList& formats)> FChoosePasteFormat;

  // ---- document commands ----
  // "&Nová šablona"; false when the question about changes was cancelled.
  bool NewTemplate();
  // "&Otevřít šablonu": through the template choice.
  void OpenTemplateCommand();
  // Loads a template file into the editors and names the document.
  bool OpenTemplate(const std::string& path);
  // "&Uložit šablonu" (as_new: "Uložit šablonu &jako..."); true when written.
  bool SaveTemplate(bool as_new);
  // "Uložit změny do %s?": true to go on (saved or not), false for Cancel.
  bool AskSaveChanges();
  // Files dropped from the shell: the first one opens (after the question
  // about changes); false when there is no local file.
  bool DropFiles(const QList<QUrl>& urls);
  [[nodiscard]] const std::string& DocumentName() const { return document_name_; }
  [[nodiscard]] bool IsModified() const;
  // The editors' content as the template file holds it.
  [[nodiscard]] rtf::TemplateDocument CurrentDocument() const;

  // ---- merge and items ----
  // "Vytvořit výstup".
  void NaplVystup();
  // A tag for the item into the current editor (list 0 grid items, other
  // basic items; mask index from the mask list).
  void InsertItemTag(const std::string& item_text, int list_index, int mask_index);
  // The list box after a change of the list or mask choice.
  void CbPolozkyChange();

  // ---- page ----
  // "Nastav": reads the margin fields (10 when no number; top and bottom at
  // least 10, their fields corrected), lays out the ruler and editors.
  void ApplyMarginFields();
  [[nodiscard]] const AppliedMargins& Margins() const { return margins_; }

  // The editor formatting, editing and tag insertion act on.
  [[nodiscard]] TTemplateEditor* CurrentEditor() const { return current_; }
  [[nodiscard]] TTemplateEditor* FirstPageEditor() const { return EditorPrvni; }
  [[nodiscard]] TTemplateEditor* BodyEditor() const { return Editor; }
  [[nodiscard]] TTemplateEditor* LastPageEditor() const { return EditorPosledni; }
  [[nodiscard]] TTemplateEditor* OutputEditor() const { return RichEditVystup; }

 protected:
  void closeEvent(QCloseEvent* e) override;
  void reject() override;
  bool event(QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dropEvent(QDropEvent* e) override;

 private:
  void BuildMenus();
  void BuildToolbar();
  void BuildTemplateTab(QWidget* page);
  void BuildOutputTab(QWidget* page);
  void BuildSettingsTab(QWidget* page);
  void BuildNotePanel(QWidget* area);
  TTemplateEditor* NewEditor(const char* name);

  void SetDocumentName(const std::string& path);
  void ClearModified();
  void LoadEditor(TTemplateEditor* editor, const std::string& rtf);
  void ApplySettingsToFields(const rtf::TemplateSettings& s);
  // The settings tab's fields into the template's settings.
  [[nodiscard]] rtf::TemplateSettings SettingsOfFields() const;

  void SetCurrentEditor(TTemplateEditor* editor);
  void UpdateToolbar();
  void UpdateEditActions();
  void UpdateStatus();
  void LayoutEditors();
  void ApplyCharFormat(const std::function<void(class QTextCharFormat&)>& change);
  void ApplyFontSize(int points);
  void OnTabChanged(int index);

  void PrintOutput();
  void PrintTemplate();
  void SaveOutputAs();
  void InsertPicture();
  void FindText();
  void FindNext();
  void ReplaceText();
  void PasteSpecial();
  void ChooseFont();
  void ShowItemPanel(bool show);
  void ShowNotePanel(bool show);

 public:
  // Controls by their objectNames (tests find them the same way).
  QMenuBar* MainMenu = nullptr;
  QToolBar* ToolBar = nullptr;
  QTabWidget* PageControl = nullptr;
  TTemplateRuler* Ruler = nullptr;
  TTemplateEditor* EditorPrvni = nullptr;
  TTemplateEditor* Editor = nullptr;
  TTemplateEditor* EditorPosledni = nullptr;
  TTemplateEditor* RichEditVystup = nullptr;
  QFrame* PanelPolozky = nullptr;
  QComboBox* CbPolozky = nullptr;
  QListWidget* LbPolozky = nullptr;
  QComboBox* CbMaska = nullptr;
  QPushButton* BtVystup = nullptr;
  QFrame* PanelPoznamka = nullptr;
  QPlainTextEdit* FMemPoznamka = nullptr;
  QFontComboBox* FontName = nullptr;
  QSpinBox* FontSize = nullptr;
  QLineEdit* EdLevy = nullptr;
  QLineEdit* EdPravy = nullptr;
  QLineEdit* EdHorni = nullptr;
  QLineEdit* EdDolni = nullptr;
  QPushButton* BtNastav = nullptr;
  QComboBox* CbZahlavi = nullptr;
  QComboBox* CbZahlaviZarovnani = nullptr;
  QComboBox* CbZapati = nullptr;
  QComboBox* CbZapatiZarovnani = nullptr;
  QCheckBox* ChOkraj = nullptr;
  output::TTemplatePicturePanel* PicturePanel = nullptr;
  QStatusBar* StatusBar = nullptr;
  QLabel* StatusPosition = nullptr;
  QLabel* StatusModified = nullptr;
  QLabel* StatusThird = nullptr;

  QAction *ActBold = nullptr, *ActItalic = nullptr, *ActUnderline = nullptr;
  QAction *ActLeft = nullptr, *ActCenter = nullptr, *ActRight = nullptr, *ActJustify = nullptr;
  QAction *ActBullets = nullptr, *ActRedo = nullptr, *ActSuperscript = nullptr, *ActSubscript = nullptr;
  QAction *ActUndo = nullptr, *ActCut = nullptr, *ActCopy = nullptr, *ActPaste = nullptr;
  QAction *ActRuler = nullptr, *ActItems = nullptr, *ActNote = nullptr;

 private:
  rtf::TemplateGrid grid_;
  TemplateWindowSetup setup_;
  bool only_selected_ = false;
  std::vector<std::string> grid_items_;
  TTemplateEditor* current_ = nullptr;
  bool updating_ = false;  // toolbar being set from the selection
  std::string document_name_;
  std::string h_text_, p_text_;
  rtf::TemplateSettings settings_;
  AppliedMargins margins_;
  QActionGroup* align_group_ = nullptr;
  std::string last_find_;
};

}  // namespace pel::printtemplates::window
