#pragma once
// "Dokumenty zaměstnance": the documents folder of one employee with the
// description of each document in a companion file beside it (the same
// path with the extension ".LINF": who added it, when, and a note).
// Copying, moving, renaming and deleting a document do the same to its
// description; descriptions are never listed. Deleting moves both to the
// desktop's trash, which keeps where they came from, so the desktop puts
// them back. The menu bar gives the file list's commands; each item's tag
// selects its command; F3 in the list finds documents by name.

#include <QDialog>
#include <string>
#include <vector>

#include "core/dates/S_DATE.h"

class QFileSystemModel;
class QAbstractItemView;
class QLabel;
class QListView;
class QMenuBar;
class QPushButton;
class QSortFilterProxyModel;
class QTextEdit;
class QTreeView;

namespace ui {

inline constexpr const char* kCompanionExtension = ".LINF";

// The description of a document.
struct TDocDescription {
  bool exists = false;
  std::string owner;
  pel::core::TDateTime time = 0;
  std::string note;
  pel::core::TDateTime last_time = 0;
  std::string last_editor;
};

// The letters of the list's attributes column: "R" read-only (the owner
// may not write), "H" hidden (the name begins with a dot), "X" a file that
// can be run; empty for none and for a path that does not exist.
[[nodiscard]] std::string FileAttributes(const std::string& path);

// The companion path: the document's path with its extension replaced.
[[nodiscard]] std::string DescriptionPath(const std::string& document);
// Deletes any description and writes Owner, Time and an empty note afresh;
// nothing for the parent-folder entry. False when it could not be written.
bool CreateDescription(const std::string& document, const std::string& owner);
[[nodiscard]] TDocDescription ReadDescription(const std::string& document);
// Writes LastTime, LastEditor and the note (trimmed, Base64; "A===" when empty).
bool SaveDescriptionNote(const std::string& document, const std::string& editor, const std::string& note);
// The first free name "name(1).ext" ... "name(99).ext" in the folder.
[[nodiscard]] std::string ProposeFreeName(const std::string& folder, const std::string& file_name);

enum class TShellOperation { Move = 1, Copy = 2, Delete = 3, Rename = 4 };
// The file operation on the documents and, when the companion mode is on,
// on the descriptions of those that have one. Delete moves to the trash.
bool ShellFileOperationDual(TShellOperation op, const std::vector<std::string>& from,
                            const std::vector<std::string>& to, bool companion_mode);
// The files on the clipboard as the desktop's file managers read them; a
// cut marks them to be moved by the next paste.
void PutFilesOnClipboard(const std::vector<std::string>& paths, bool cut);
// Copies (after a cut: moves) the clipboard's files into the folder with
// their descriptions, under a free name when the name is taken there.
// False when the clipboard held nothing to paste.
bool PasteFilesFromClipboard(const std::string& folder);

class TFileViewFormDokumenty : public QDialog {
  Q_OBJECT
 public:
  TFileViewFormDokumenty(const std::string& folder, const std::string& root, const std::string& user_text,
                         QWidget* parent = nullptr);

  QMenuBar* Menu;
  QTreeView* List;   // "Detail"
  QListView* Icons;  // "Velké ikony", "Malé ikony" and "List" over the same items
  QFileSystemModel* Files;
  QSortFilterProxyModel* Visible;
  QLabel *LbPopis, *LbUzivatel, *LbPridano;
  QTextEdit* MemoPoznamka;
  QPushButton *BtUlozit, *BtPridejSoubory, *BtPridejAdresar;

  // The tags of the menu items.
  enum TMenuTag {
    MnOtevrit = 1, MnSmazat = 3, MnPrejmenovat = 4, MnVlastnosti = 5, MnNovyAdresar = 6,
    MnVyjmout = 11, MnKopirovat = 12, MnVlozit = 13, MnOznacitVse = 14,
    MnVelkeIkony = 21, MnMaleIkony = 22, MnSeznam = 23, MnDetail = 24, MnObnovit = 25, MnZavrit = 26
  };
  void MenuCommand(int tag);

  [[nodiscard]] std::string Folder() const { return folder_; }
  [[nodiscard]] std::vector<std::string> SelectedPaths() const;
  void ShowDescription(const std::string& path, bool keep_save_state);
  void SaveNote();
  // Copies the files into the folder, asking before a name is overwritten.
  void ImportFiles(const std::vector<std::string>& files);
  // Asks once and moves the selected documents and their descriptions to
  // the trash.
  void DeleteToRecycleBin();
  void Refresh();
  // Opens the selected document with its associated program; a folder is
  // entered instead.
  void OpenSelected();
  // The clipboard holds the selected paths; pasting copies or moves them
  // with their descriptions into the folder, under a free name when the
  // name is taken there.
  void CopySelected(bool cut);
  void Paste();
  void NewFolder();
  // Asks for a name (a part of it, or a mask with * and ?) and selects the
  // matching documents of the folder; when the folder holds none, the
  // first folder below it that does is opened and its matches selected.
  void FindFiles();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  [[nodiscard]] QAbstractItemView* ShownView() const;
  [[nodiscard]] bool EditingName() const;
  void ShowProperties();
  void AddFolder(const std::string& source);
  void SelectPaths(const std::vector<std::string>& paths, int tries = 40);
  std::string folder_, root_, user_text_, shown_path_, last_import_, last_find_;
};

// Opens the viewer modally over the folder (nothing when it does not exist).
void ShowDocumentFolder(int mode, QWidget* owner, const std::string& folder, const std::string& root,
                        const std::string& id_text, const std::string& employee_text, const std::string& user_text);
void ShowEmployeeDocuments(int mode, QWidget* owner, const std::string& folder, const std::string& user_text,
                           const std::string& employee_text, const std::string& id_text);

}  // namespace ui
