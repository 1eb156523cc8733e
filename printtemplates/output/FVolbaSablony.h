#pragma once
// The template choice dialog: the preset and the own templates folders in
// two lists, the note stored in the selected template, deleting a template
// and a file from any other place.

#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace pel::printtemplates::output {

class TKovraShellListView;

class TFVyberSablony : public QDialog {
  Q_OBJECT
 public:
  // Creates both folders (with their parents) and roots the lists in them;
  // a folder that cannot be made leaves its list at the file system's root.
  // `extension` (".RTF") is the one files must have to be listed.
  TFVyberSablony(const QString& preset_folder, const QString& own_folder, const QString& extension,
                 QWidget* owner = nullptr);

  // The path chosen by "Vybrat", a double-click or "Otevřít z jiíného
  // umístění ..."; empty until then.
  [[nodiscard]] QString chosenPath() const { return chosen_; }

  TKovraShellListView* presetList() const { return lists_[0]; }
  TKovraShellListView* ownList() const { return lists_[1]; }

  void choose();           // "Vybrat"
  void deleteSelected();   // "Vymazat"
  void openElsewhere();    // "Otevřít z jiíného umístění ..."

 private:
  [[nodiscard]] TKovraShellListView* activeList() const;
  void showNote(TKovraShellListView* list);
  void listFilled(int index);
  void take(const QString& path);

  QString extension_;
  QString roots_[2];
  QString chosen_;
  QTabWidget* tabs_ = nullptr;
  TKovraShellListView* lists_[2] = {nullptr, nullptr};
  QPushButton* up_panels_[2] = {nullptr, nullptr};
  QPlainTextEdit* note_ = nullptr;
};

// The open dialog of "Otevřít z jiíného umístění ...": the chosen path or
// empty. Tests install their own.
using TemplateOpenChooser = std::function<QString(QWidget* owner, const QString& filter)>;
TemplateOpenChooser SetTemplateOpenChooser(TemplateOpenChooser chooser);

// Shows the dialog modally; the path of an existing file chosen in it, or
// empty (also when either folder is empty).
[[nodiscard]] QString ChooseTemplateFile(const QString& preset_folder, const QString& own_folder,
                                         const QString& extension, QWidget* owner = nullptr);

}  // namespace pel::printtemplates::output
