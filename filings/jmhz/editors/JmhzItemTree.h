#pragma once
// The item tree of the JMHZ editors without the window: the nodes built
// from an item catalogue (sections, subsections, repeated groups, items),
// the value an item node shows, which nodes are visible, the form type of
// an employee's report, the moves through the list screen's rows, and the
// reading, writing and saving of items of the report records.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "filings/jmhz/catalogue/CatalogueData.h"

namespace pel::filings {
class TExtObjectListJMHZHlas26;
class Type_JMHZHlas_obj;
class Type_ParJMHZHlas_obj;
}  // namespace pel::filings

namespace pel::filings::jmhz::editors {

inline constexpr const char* kFillErrorText = "chyba plnění";
inline constexpr const char* kSaveQuestion = "Chcete uložit provedené změny ?";
inline constexpr const char* kSaveQuestionCaption = "Upozornění";
inline constexpr const char* kSaveRefused = "S daty se již pracuje nebo jiná chyba..nelze uložit";
inline constexpr const char* kNotSetValue = "0...Nezadáno";
// The owner of the submission's GUIDs in the GUID register.
inline constexpr std::int32_t kSubmissionGuidOwner = 99999;

// What every node of the tree carries.
struct TJmhzNodeData {
  std::uint8_t Kind = 0;  // editor kind of the item; 0 in section rows
  std::string Caption;
  std::string Value;
  std::uint8_t Changed = 0;
  std::int32_t ItemIndex = -1;  // catalogue entry that made the node (or opened the section)
  std::uint8_t IsSection = 0;
};

struct TJmhzTreeNode {
  TJmhzNodeData Data;
  int Parent = -1;
  std::vector<int> Children;
  bool Visible = true;
};

// The nodes; Roots are the sections in catalogue order. TreeOrder gives
// every node with its parents before it and children in their order.
struct TJmhzItemTree {
  std::vector<TJmhzTreeNode> Nodes;
  std::vector<int> Roots;
  [[nodiscard]] std::vector<int> TreeOrder() const;
};

enum class TJmhzEditorKind { Employee, Submission };

struct TJmhzBuildOptions {
  TJmhzEditorKind Editor = TJmhzEditorKind::Employee;
  bool FilterByForm = true;  // "Filtrovat podle typu formuláře (doporučeno)"
  int FormType = 0;          // employee editor only
  int Month = 1;
};

// The stored text of an item (catalogue entry and its index).
using TJmhzItemReader = std::function<std::string(const TUdajeHlaseniMPSV& item, int index)>;

// What an item node shows for its stored text: code-list items the row as
// code "..." meaning, or "chyba plnění" for a code outside the list (the
// item number and "," are then appended to the fill errors when given).
[[nodiscard]] std::string JmhzNodeValue(const TUdajeHlaseniMPSV& item, const std::string& stored,
                                        std::string* fill_errors);

// Builds the tree of the catalogue; values through `read`.
[[nodiscard]] TJmhzItemTree BuildJmhzItemTree(std::span<const TUdajeHlaseniMPSV> catalogue,
                                              const TJmhzBuildOptions& options, const TJmhzItemReader& read,
                                              std::string* fill_errors);

// The item filter of the employee editor ("Filtr položek :").
enum TJmhzItemFilter { kFilterAll = 0, kFilterRecordRows = 1, kFilterSettlement = 2, kFilterChildren = 3 };

struct TJmhzVisibility {
  bool ShowEmpty = true;
  bool HideCrossed = true;  // values beginning with "#"
  int ItemFilter = kFilterAll;
  bool HideEmptyNodes = false;
};
// Sets Visible of every node from the values and the switches.
void ApplyJmhzVisibility(TJmhzItemTree& tree, std::span<const TUdajeHlaseniMPSV> catalogue,
                         const TJmhzVisibility& visibility);
// Whether the item number (before "_") stays visible under the filter.
[[nodiscard]] bool JmhzItemPassesFilter(int filter, std::string_view item_code);

// The form type of an employee's report from items 10239, 10502, 10548,
// and the text the employee editor shows after "Typ formuláře :".
[[nodiscard]] int JmhzRecordFormType(Type_JMHZHlas_obj& record);
[[nodiscard]] const char* JmhzFormTypeText(int form_type);

// The neighbouring list position in the list screen's row order (positions
// as decimal texts); -1 when there is none.
[[nodiscard]] int NextPosition(const std::vector<std::string>& rows, int current);
[[nodiscard]] int PreviousPosition(const std::vector<std::string>& rows, int current);
[[nodiscard]] bool IsFirstPosition(const std::vector<std::string>& rows, int current);
[[nodiscard]] bool IsLastPosition(const std::vector<std::string>& rows, int current);

// Records a form's GUID and type code for an owner and month in the GUID
// register (the list screen holds the register).
using TJmhzGuidRecorder =
    std::function<void(std::int32_t owner, int month, const std::string& guid, const std::string& type_code)>;

// The record key of a catalogue item ("2" stays "2").
[[nodiscard]] std::string JmhzEditorItemKey(std::string_view item_code);

// The employee editor's reading: the record's text without spaces at both
// ends; an empty code-list or flag item reads "0" except at index 0.
[[nodiscard]] std::string ReadEmployeeItem(Type_JMHZHlas_obj* record, const TUdajeHlaseniMPSV& item, int index);
// Stores a node's value (code-list kinds their code only); true when the
// record took it. Items 10012 and 10016 with a GUID in the record go to the
// register and set `history_changed`.
bool WriteEmployeeItem(Type_JMHZHlas_obj* record, const TUdajeHlaseniMPSV& item, const TJmhzNodeData& node,
                       int month, const TJmhzGuidRecorder& register_guid, bool& history_changed);
[[nodiscard]] std::string ReadSubmissionItem(Type_ParJMHZHlas_obj* header, const TUdajeHlaseniMPSV& item);
// Items 10001 and 10007 with a GUID podání go to the register under 99999.
bool WriteSubmissionItem(Type_ParJMHZHlas_obj* header, const TUdajeHlaseniMPSV& item, const TJmhzNodeData& node,
                         int month, const TJmhzGuidRecorder& register_guid, bool& history_changed);

enum class TJmhzSaveResult { Saved, Refused, WriteFailed };
// Writes the record at its own number, or the list's header, into the
// report file in one step: the file is opened for writing (Refused when
// another user holds it), the change staged and put in place whole
// (WriteFailed keeps the old file). Tells the user of a failure, and
// leaves the file open for reading again.
TJmhzSaveResult SaveJmhzRecord(TExtObjectListJMHZHlas26& list, const Type_JMHZHlas_obj& record);
TJmhzSaveResult SaveJmhzHeader(TExtObjectListJMHZHlas26& list);

}  // namespace pel::filings::jmhz::editors
