#pragma once
// The in-place editor of a property tree's value cell: the control of the
// node's editor kind, its keys, its place in the row and the attachment
// chooser of file items.

#include <QPointer>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "filings/jmhz/forms/PropertyTree.h"

class QComboBox;
class QLineEdit;
class QToolButton;
class QWidget;

namespace pel::filings::jmhz::forms {

// Editor kinds of the node data (UserDataTypeCode of the item's data type).
enum TPropertyEditorKind : std::uint8_t {
  pekNone = 0,
  pekOther = 1,
  pekText = 2,
  pekCodeList = 3,
  pekFlag = 4,
  pekNumber = 5,
  pekNumberR = 6,
  pekFreeCombo = 7,
  pekValueCombo = 8,
  pekDate = 9,
  pekDateTime = 10,
  pekFile = 11,
};

// A row of a code list: code, name and short name.
struct CodeListRow {
  std::string Code;
  std::string Name;
  std::string ShortName;
};

// Where the editor takes the code lists from. NameAt gives the code-list
// name of the catalogue row at a node's position in the catalogue that the
// edited tree uses; Find the rows of a list by look-up name, nullopt for a
// name that is none.
struct TPropertyCodeLists {
  std::function<std::string(std::int32_t position)> NameAt;
  std::function<std::optional<std::vector<CodeListRow>>(const std::string& name)> Find;
};
void SetPropertyCodeLists(TPropertyCodeLists lists);
[[nodiscard]] const TPropertyCodeLists& PropertyCodeLists();

// Fills the drop-down with the named list, one item per row as code, "..."
// and name, and selects the row of the code (compared without regard to
// the case of A to Z), else the first. A name that is no look-up name shows
// "Číselník "%s" nenalezen." when asked and leaves the drop-down empty.
// True when a row of the code was found.
bool FillCodeListComboAndSelect(QComboBox& combo, const std::string& name, const std::string& code, bool show_missing);

// The code of a value held as code, "..." and name: the value up to its
// first "...".
[[nodiscard]] std::string ValueCode(const std::string& value);


// The file choice of the attachment chooser as the open-file dialog is
// asked: title, filter (Qt's form), proposed file name and start folder.
struct TAttachmentChoice {
  QString Title;
  QString Filter;
  QString ProposedName;
  QString StartFolder;  // empty when the proposed file's folder does not exist
};
// The dialog itself; tests install their own. Answers the chosen full file
// name, nullopt on cancel.
using AttachmentAsk = std::function<std::optional<QString>(const TAttachmentChoice& choice, QWidget* parent)>;
void SetAttachmentAsk(AttachmentAsk ask);
// The choice the chooser asks for an edit holding the text.
[[nodiscard]] TAttachmentChoice AttachmentChoiceFor(const QString& edit_text);

// A date-and-time text that cannot be read.
class EConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TPropertyEditLink : public IVTEditLink {
 public:
  TPropertyEditLink();
  ~TPropertyEditLink() override;
  TPropertyEditLink(const TPropertyEditLink&) = delete;
  TPropertyEditLink& operator=(const TPropertyEditLink&) = delete;

  bool PrepareEdit(TPropertyTree* tree, QTreeWidgetItem* node, int column) override;
  bool BeginEdit() override;
  bool EndEdit() override;
  bool CancelEdit() override;
  [[nodiscard]] QRect GetBounds() const override;
  void SetBounds(QRect r) override;
  void ProcessMessage(QEvent* event) override;

  [[nodiscard]] QWidget* Editor() const { return edit_.data(); }
  [[nodiscard]] QLineEdit* AttachmentEdit() const { return attachment_edit_.data(); }
  [[nodiscard]] QToolButton* AttachmentButton() const { return attachment_button_.data(); }

  // The key handlers every editor control gets; true when the key was consumed.
  bool KeyDown(QWidget* target, int key, Qt::KeyboardModifiers modifiers);
  bool KeyUp(int key);
  // The file choice of the button and of F4.
  void ChooseAttachment();

 private:
  void free_controls();
  void hide_controls();
  [[nodiscard]] QString editor_text() const;
  [[nodiscard]] bool list_open() const;

  QPointer<QWidget> edit_;
  QPointer<QLineEdit> attachment_edit_;
  QPointer<QToolButton> attachment_button_;
  QPointer<TPropertyTree> tree_;
  QTreeWidgetItem* node_ = nullptr;
  int column_ = -1;
  QPointer<QObject> key_filter_;
  // A drop-down opened on a value its list lacks shows its first entry
  // without that being anybody's choice: the entry shown when the edit
  // began, and whether the user took one since.
  int unlisted_shown_ = -1;
  bool entry_taken_ = false;
};

}  // namespace pel::filings::jmhz::forms
