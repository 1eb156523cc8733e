/*
 * Turns an item catalogue and the stored texts of a report record into a tree of nodes, decides
 * which nodes show, and carries edited values back to the record and the file. BuildJmhzItemTree
 * gets each text through a reader and puts it into display form with JmhzNodeValue; the two write
 * functions cut code-list values back to their code. Writing an item changes the record in memory
 * alone: SaveJmhzRecord or SaveJmhzHeader must follow to bring it to disk. Nodes refer to each
 * other and to the catalogue by index, so a tree belongs to the catalogue it was built from.
 */
#include "filings/jmhz/editors/JmhzItemTree.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <map>

#include "core/app/app_helpers.h"
#include "core/app/message_box.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "filings/jmhz/catalogue/CodeLists.h"
#include "filings/jmhz/catalogue/ItemCatalogue.h"
#include "filings/jmhz/writer/JmhzFilingWriter.h"
#include "filings/records/JmhzRecords.h"
#include "filings/records/JmhzReportObjects.h"
#include "filings/records/JmhzReportList.h"

namespace pel::filings::jmhz::editors {

namespace {

// Items of these kinds are stored as a bare code but shown as code and meaning, so both directions
// ask here.
bool IsCodeListKind(int kind) { return kind == 3 || kind == 4; }

// Section names are one section whatever the case of their letters.
std::string Lower(std::string_view text) { return core::utf8_lower(text); }

// The entries of the submission catalogue pass the month test alone; the
// employee's also belong to the form of the form type.
bool PassesBuildFilter(const TUdajeHlaseniMPSV& item, const TJmhzBuildOptions& o) {
  if (!o.FilterByForm) return true;
  if (!IsItemReportedInMonth(item.MonthCode, o.Month)) return false;
  if (o.Editor == TJmhzEditorKind::Submission) return true;
  char letter = 'Z';
  return IsItemAllowedInFormKind(o.FormType, item.ItemCode, letter);
}

// Gives back an index, not a reference, because a later push_back may move the nodes. The parent
// must already be in the tree; a negative one makes a root.
int AddNode(TJmhzItemTree& tree, int parent, TJmhzNodeData data) {
  const int at = static_cast<int>(tree.Nodes.size());
  tree.Nodes.push_back(TJmhzTreeNode{std::move(data), parent, {}, true});
  if (parent < 0) tree.Roots.push_back(at);
  else tree.Nodes[static_cast<std::size_t>(parent)].Children.push_back(at);
  return at;
}

TJmhzNodeData SectionData(const std::string& caption, int index) {
  TJmhzNodeData d;
  d.Caption = caption;
  d.ItemIndex = index;
  d.IsSection = 1;
  return d;
}

struct NumberRange {
  int from;
  int to;
};

bool InRanges(int number, std::initializer_list<NumberRange> ranges) {
  return std::any_of(ranges.begin(), ranges.end(), [number](const NumberRange& r) { return number >= r.from && number <= r.to; });
}

std::string RecordText(records::Type_Data_obj* record, const std::string& key) {
  return record != nullptr ? core::TrimSpaces(record->ItemText(key)) : std::string();
}

void ReopenForReading(TExtObjectListJMHZHlas26& list) {
  list.CloseFile();
  try {
    list.OpenForRead();
  } catch (const std::exception&) {
    list.CloseFile();
  }
}

// Runs `write` inside a staged rewrite and reports how it went. A false from `write`, a false from
// the commit and an exception all end as WriteFailed, and reopening for reading is tried on each
// path.
template <class Write>
TJmhzSaveResult SaveStaged(TExtObjectListJMHZHlas26& list, Write write) {
  list.CloseFile();
  try {
    list.OpenForWrite();
  } catch (const std::exception&) {
    core::ShowInfoBox(kSaveRefused, 'E');
    ReopenForReading(list);
    return TJmhzSaveResult::Refused;
  }
  TJMHZHlasStream* stream = list.GetFileStream();
  bool written = false;
  if (stream != nullptr) {
    // The change is put in place whole or not at all: a failed write must
    // not leave the report half-written.
    try {
      stream->BeginStagedRewrite();
      written = write(*stream);
      if (written) written = stream->CommitRewrite();
      else stream->DiscardRewrite();
    } catch (const std::exception&) {
      // The exception may come from BeginStagedRewrite itself, with nothing staged to discard.
      if (stream->IsRewriteStaged()) stream->DiscardRewrite();
      written = false;
    }
  }
  const std::string name = list.GetFileName();
  ReopenForReading(list);
  if (!written) {
    core::ShowInfoBox("Změny se nepodařilo zapsat do souboru " + name + ". Soubor zůstává beze změny, změny nejsou uloženy.",
                      'E');
    return TJmhzSaveResult::WriteFailed;
  }
  return TJmhzSaveResult::Saved;
}

}  // namespace

std::vector<int> TJmhzItemTree::TreeOrder() const {
  std::vector<int> order;
  order.reserve(Nodes.size());
  // A stack gives out the last entry first, so roots and children go in backwards. With roots 0
  // and 3, and 1 and 2 under 0: the stack holds 3, 0; 0 comes out and 2, 1 go in; the order is 0,
  // 1, 2, 3.
  std::vector<int> stack(Roots.rbegin(), Roots.rend());
  while (!stack.empty()) {
    const int n = stack.back();
    stack.pop_back();
    order.push_back(n);
    const auto& children = Nodes[static_cast<std::size_t>(n)].Children;
    stack.insert(stack.end(), children.rbegin(), children.rend());
  }
  return order;
}

// Other kinds come back as stored, untrimmed. A failed lookup for item 10239 adds "10239," and
// returns the error text, which then stands in the node as its value.
std::string JmhzNodeValue(const TUdajeHlaseniMPSV& item, const std::string& stored, std::string* fill_errors) {
  if (!IsCodeListKind(JmhzItemKind(item))) return stored;
  std::string text;
  if (CodeListText(item.CodeList, stored, kCisFormatCodeDotsName, text)) return core::TrimSpaces(text);
  if (fill_errors != nullptr) *fill_errors += item.ItemCode + ",";
  return kFillErrorText;
}

// Works in two passes over the catalogue. The first makes a root for each section, so roots keep
// the order in which the sections first appear; the second hangs the items and their groups under
// them.
TJmhzItemTree BuildJmhzItemTree(std::span<const TUdajeHlaseniMPSV> catalogue, const TJmhzBuildOptions& options,
                                const TJmhzItemReader& read, std::string* fill_errors) {
  TJmhzItemTree tree;
  const bool submission = options.Editor == TJmhzEditorKind::Submission;
  std::map<std::string, int> sections;  // by the name in lower case
  for (std::size_t i = 0; i < catalogue.size(); ++i) {
    const TUdajeHlaseniMPSV& item = catalogue[i];
    // The submission editor gets no section without a passing item, while the employee editor gets
    // them all.
    if (submission && !PassesBuildFilter(item, options)) continue;
    const std::string key = Lower(item.Section);
    if (!sections.contains(key)) sections[key] = AddNode(tree, -1, SectionData(item.Section, static_cast<int>(i)));
  }
  auto item_node = [&](int parent, std::size_t i) {
    const TUdajeHlaseniMPSV& item = catalogue[i];
    TJmhzNodeData d;
    d.Kind = static_cast<std::uint8_t>(JmhzItemKind(item));
    d.ItemIndex = static_cast<int>(i);
    d.Caption = item.Title + " (" + item.ItemCode + ")";
    d.Value = JmhzNodeValue(item, read ? read(item, static_cast<int>(i)) : std::string(), fill_errors);
    AddNode(tree, parent, std::move(d));
  };
  int group = -1;
  int group_number = -1;
  std::string subsection;
  for (std::size_t i = 0; i < catalogue.size(); ++i) {
    const TUdajeHlaseniMPSV& item = catalogue[i];
    const bool passes = PassesBuildFilter(item, options);
    if (submission && !passes) continue;
    const int section = sections.at(Lower(item.Section));
    // No repetition and no subsection: the item hangs directly under its section. Resetting
    // group_number to -1 makes the next entry with a repetition or subsection open a new group,
    // even one named like the group before.
    if (item.Repetition < 1 && item.Subsection.empty()) {
      if (!passes) continue;
      item_node(section, i);
      subsection.clear();
      group_number = -1;
      // An item straight under its section ends the group before it.
      group = static_cast<int>(tree.Nodes.size()) - 1;
    } else if (item.Repetition != group_number || group < 0 || (!item.Subsection.empty() && item.Subsection != subsection)) {
      const std::string caption =
          item.Repetition < 1 ? item.Subsection : std::to_string(item.Repetition) + ") " + item.Subsection;
      // The group is opened even when its first entry fails the filter, because later entries of
      // the group may pass and need a parent.
      group = AddNode(tree, section, SectionData(caption, static_cast<int>(i)));
      group_number = item.Repetition;
      subsection = item.Subsection;
      if (passes) item_node(group, i);
    } else if (passes) {
      item_node(group, i);
    }
  }
  return tree;
}

// The test uses just the number, so 10240 and 10240_1 count alike. A filter outside the three
// cases lets everything through.
bool JmhzItemPassesFilter(int filter, std::string_view item_code) {
  const int n = LeadingNumberBeforeUnderscore(item_code);
  switch (filter) {
    case kFilterRecordRows:
      return InRanges(n, {{10240, 10242}, {10245, 10245}, {10354, 10360}, {10362, 10362}, {10366, 10366},
                          {10375, 10375}, {10462, 10466}, {10468, 10469}, {10473, 10475}, {10536, 10538}});
    case kFilterSettlement:
      return InRanges(n, {{10319, 10323}, {10420, 10426}, {10430, 10430}, {10441, 10451}, {10454, 10455},
                          {10539, 10542}});
    case kFilterChildren:
      return InRanges(n, {{10435, 10440}});
    default:
      return true;
  }
}

// The first pass judges each item by its value and the switches; the second, run only with
// HideEmptyNodes, hides parents whose children are all hidden. Visible is set afresh on every
// call, so nothing carries over from earlier switches.
void ApplyJmhzVisibility(TJmhzItemTree& tree, std::span<const TUdajeHlaseniMPSV> catalogue, const TJmhzVisibility& v) {
  const std::vector<int> order = tree.TreeOrder();
  for (const int n : order) {
    TJmhzTreeNode& node = tree.Nodes[static_cast<std::size_t>(n)];
    if (node.Data.IsSection != 0) {
      node.Visible = true;
      continue;
    }
    const std::string value = core::TrimSpaces(node.Data.Value);
    const bool crossed = !value.empty() && value.front() == '#';
    const bool empty = value.empty() || value == kNotSetValue;
    // A crossed value is subject to both switches: with ShowEmpty and HideCrossed on, "#" gets
    // true here and false on the next line, while an empty one stays visible.
    bool visible = empty || crossed ? v.ShowEmpty : true;
    if (v.HideCrossed && crossed) visible = false;
    // The filter can only hide more: an item already hidden is not brought back. The index is
    // checked before it is used on the catalogue.
    if (visible && v.ItemFilter != kFilterAll && node.Data.ItemIndex >= 0 &&
        static_cast<std::size_t>(node.Data.ItemIndex) < catalogue.size()) {
      const std::string& code = catalogue[static_cast<std::size_t>(node.Data.ItemIndex)].ItemCode;
      const int number = LeadingNumberBeforeUnderscore(code);
      // These five items stay in view under every item filter, if their value let them through
      // above.
      const bool identification =
          number == 10053 || number == 10054 || number == 10056 || number == 10223 || number == 10495;
      if (!identification) visible = JmhzItemPassesFilter(v.ItemFilter, code);
    }
    node.Visible = visible;
  }
  if (!v.HideEmptyNodes) return;
  // From the last node back, so that a subsection is decided before its section.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    TJmhzTreeNode& node = tree.Nodes[static_cast<std::size_t>(*it)];
    if (node.Children.empty()) continue;
    const bool any = std::any_of(node.Children.begin(), node.Children.end(),
                                 [&tree](int c) { return tree.Nodes[static_cast<std::size_t>(c)].Visible; });
    if (!any) node.Visible = false;
  }
}

int JmhzRecordFormType(Type_JMHZHlas_obj& record) {
  return writer::PersonFormKind(RecordText(&record, JmhzItemKeyFromCode("10239")),
                        RecordText(&record, JmhzItemKeyFromCode("10502")),
                        RecordText(&record, JmhzItemKeyFromCode("10548")));
}

const char* JmhzFormTypeText(int form_type) {
  switch (form_type) {
    case 1: return " činnost KS (jenatel, společník, člen družstva... )";
    case 2: return " výkon trestu";
    case 3: return " OZP v teoretické a praktické přípravě";
    case 4: return " pěstoun (nepodporujeme)";
    case 5: return " mezinárodní pronájem pracovní síly";
    case 6: return " člen zastupitelstva neuvolněný";
    case 7: return " odložený příjem";
    default: return " bězný bez příznaku";
  }
}

namespace {

int PositionOf(const std::vector<std::string>& rows, int current) {
  const std::string text = std::to_string(current);
  const auto it = std::find(rows.begin(), rows.end(), text);
  return it == rows.end() ? -1 : static_cast<int>(it - rows.begin());
}

// The whole text must be a number: "12" gives 12, "12a" and "" give 0. `at` must lie inside the
// rows.
int NumberAt(const std::vector<std::string>& rows, int at) {
  const std::string& s = rows[static_cast<std::size_t>(at)];
  int n = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  return ec == std::errc() && end == s.data() + s.size() ? n : 0;
}

}  // namespace

// With rows 4, 2, 7 the position after 2 is 7; after 7, or for a position not in the rows, it is
// -1. The rows set the order, not the size of the numbers.
int NextPosition(const std::vector<std::string>& rows, int current) {
  if (rows.size() <= 1) return -1;
  const int at = PositionOf(rows, current);
  if (at < 0 || at + 1 >= static_cast<int>(rows.size())) return -1;
  return NumberAt(rows, at + 1);
}

int PreviousPosition(const std::vector<std::string>& rows, int current) {
  if (rows.size() <= 1) return -1;
  const int at = PositionOf(rows, current);
  if (at <= 0) return -1;
  return NumberAt(rows, at - 1);
}

bool IsFirstPosition(const std::vector<std::string>& rows, int current) {
  return !rows.empty() && rows.front() == std::to_string(current);
}

bool IsLastPosition(const std::vector<std::string>& rows, int current) {
  return !rows.empty() && rows.back() == std::to_string(current);
}

std::string JmhzEditorItemKey(std::string_view item_code) {
  return item_code == "2" ? std::string("2") : JmhzItemKeyFromCode(item_code);
}

// The "0" lets an empty code-list item be looked up as a code when JmhzNodeValue turns it into
// display text.
std::string ReadEmployeeItem(Type_JMHZHlas_obj* record, const TUdajeHlaseniMPSV& item, int index) {
  if (record == nullptr) return {};
  std::string text = RecordText(record, JmhzEditorItemKey(item.ItemCode));
  if (text.empty() && index > 0 && (item.DataType == "číselník" || item.DataType == "příznak"))
    return std::string(1, '0');
  return text;
}

namespace {

// Undoes JmhzNodeValue for code lists: "0...Nezadáno" is stored as "0".
std::string StoredValue(const TJmhzNodeData& node) {
  return IsCodeListKind(node.Kind) ? core::CutBeforeEllipsis(node.Value) : node.Value;
}

}  // namespace

// The value goes into the record first, and the GUID and its type are read back afterwards, so the
// register gets the new state. A refused value leaves register and flag alone. `history_changed`
// is only ever set, never cleared, so one flag can gather many calls.
bool WriteEmployeeItem(Type_JMHZHlas_obj* record, const TUdajeHlaseniMPSV& item, const TJmhzNodeData& node, int month,
                       const TJmhzGuidRecorder& register_guid, bool& history_changed) {
  if (record == nullptr) return false;
  if (!record->SetItemByKey(JmhzEditorItemKey(item.ItemCode), StoredValue(node))) return false;
  if (item.ItemCode == "10012" || item.ItemCode == "10016") {
    const std::string guid = RecordText(record, "2EE0");
    if (!guid.empty()) {
      if (register_guid) register_guid(record->ItemInteger("00000"), month, guid, RecordText(record, "3E80"));
      history_changed = true;
    }
  }
  return true;
}

std::string ReadSubmissionItem(Type_ParJMHZHlas_obj* header, const TUdajeHlaseniMPSV& item) {
  return RecordText(header, JmhzItemKeyFromCode(item.ItemCode));
}

bool WriteSubmissionItem(Type_ParJMHZHlas_obj* header, const TUdajeHlaseniMPSV& item, const TJmhzNodeData& node,
                         int month, const TJmhzGuidRecorder& register_guid, bool& history_changed) {
  if (header == nullptr) return false;
  if (!header->SetItemByKey(JmhzItemKeyFromCode(item.ItemCode), StoredValue(node))) return false;
  if (item.ItemCode == "10001" || item.ItemCode == "10007") {
    const std::string guid = RecordText(header, "3E8");
    if (!guid.empty()) {
      history_changed = true;
      // The recorder may be empty; the flag is set all the same.
      if (register_guid) register_guid(kSubmissionGuidOwner, month, guid, RecordText(header, "1B58"));
    }
  }
  return true;
}

TJmhzSaveResult SaveJmhzRecord(TExtObjectListJMHZHlas26& list, const Type_JMHZHlas_obj& record) {
  TJMHZHlasRec copy;
  // Copied before SaveStaged closes the file; the lambda then writes from the copy.
  record.CopyRecordTo(copy);
  return SaveStaged(list, [&copy](TJMHZHlasStream& stream) { return stream.WriteRecord(copy); });
}

TJmhzSaveResult SaveJmhzHeader(TExtObjectListJMHZHlas26& list) {
  return SaveStaged(list, [&list](TJMHZHlasStream&) {
    list.WriteFileHeader();
    return true;
  });
}

}  // namespace pel::filings::jmhz::editors
