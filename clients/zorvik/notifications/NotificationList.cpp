/*
 * Turns the kept XML answers into a sorted, numbered table of notifications and carries row
 * actions back to the same XML. ListNotifications walks the element names from
 * NotificationListOrder, filters the nodes by download time and has MakeNotificationRow build the
 * column texts. Each row keeps the kind and the raw node pointer it came from, and SetReadMark,
 * RemoveNotificationFromAnswers and the print selection work on that pair. Rows are therefore
 * usable only while the answers tree still holds their nodes. The kind number decides which XML
 * elements are read, so the kind tables and switches here have to agree with each other.
 */
#include "clients/zorvik/notifications/NotificationList.h"

#include <algorithm>
#include <cstdio>

#include "core/codepages/code_pages.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "sickleave/prints/NotificationPrint.h"
#include "sickleave/records/BenefitKinds.h"
#include "xml/bindings/XmlBinding.h"

namespace pel::clients::zorvik::notifications {

using pel::xml::TXMLNode;

// Both a null parent and an XmlError from the lookup come back as nullptr, so callers can chain
// lookups and test only the final result.
TXMLNode* XmlChild(TXMLNode* node, std::string_view name) {
  if (node == nullptr) return nullptr;
  try {
    return node->FindChild(name);
  } catch (const pel::xml::XmlError&) {
    return nullptr;
  }
}

// Matches direct children by local name and keeps their document order. Unlike XmlChild it catches
// nothing, so an error while walking the children reaches the caller.
std::vector<TXMLNode*> XmlChildren(TXMLNode* node, std::string_view name) {
  std::vector<TXMLNode*> found;
  if (node == nullptr) return found;
  for (TXMLNode* child : node->ChildNodes())
    if (child->LocalName() == name) found.push_back(child);
  return found;
}

// Follows the path one child at a time and gives an empty string as soon as a step is missing. An
// absent element, an empty one and one whose text can't be read all look the same to the caller.
// An empty path reads the node itself.
std::string XmlValue(TXMLNode* node, std::initializer_list<std::string_view> path) {
  for (std::string_view name : path) {
    node = XmlChild(node, name);
    if (node == nullptr) return {};
  }
  if (node == nullptr || node->IsEmpty()) return {};
  try {
    return node->Text();
  } catch (const pel::xml::XmlError&) {
    return {};
  }
}

// The sequence matters as well as the pairs: rows with equal decision numbers stay in this order
// after the stable sort in ListNotifications. That is why 30 standing before 25 has a visible
// effect. A kind that is not in this table is neither listed nor removable.
const std::vector<NotificationListKind>& NotificationListOrder() {
  static const std::vector<NotificationListKind> order = {
      {1, "VznikDpnInfo"},  {2, "TrvaniDpnInfo"}, {3, "UkonceniDpnInfo"}, {4, "ZmenaDpnInfo"},
      {5, "StornoDpnInfo"}, {20, "PodaniPdp"},    {21, "PodaniPhdzd"},    {22, "PodaniRpop1"},
      {23, "PodaniRpop2"},  {24, "PodaniRpdp1"},  {30, "PodaniPuvz"},     {25, "PodaniRpdp2"},
      {26, "PodaniHolNp"},  {27, "PodaniPtNp"},   {28, "PripadRpop"},     {29, "PripadRpdp"},
  };
  return order;
}

// This range also picks the element names for the download time and the read mark, so the filter,
// the row and SetReadMark all address the same elements of a node.
bool IsIncapacityKind(int kind) { return kind >= 1 && kind <= 5; }
const char* DownloadTimeElement(int kind) { return IsIncapacityKind(kind) ? "CasStazeni" : "CasStazeniOdpovedi"; }
const char* ReadMarkElement(int kind) {
  return IsIncapacityKind(kind) ? "StavZpracovaniNotifikace" : "StavZpracovaniOdpovedi";
}

// The position of a caption is the index into NotificationRow::texts, so moving one here means
// moving the matching assignment in MakeNotificationRow.
const std::array<const char*, kColumnCount>& NotificationColumnCaptions() {
  static const std::array<const char*, kColumnCount> captions = {
      "Pořadí",
      "Číslo rozhodnutí",
      "Typ/Druh",
      "Příjmení a jméno zaměstnance (pojištěnec)",
      "Rodné číslo (pojištěnec)",
      "Neschopenka od",
      "Vystaveno datum",
      "Staženo",
      "Číslo notifikace/případu",
  };
  return captions;
}

const std::array<const char*, kTimeFilterCount>& TimeFilterCaptions() {
  static const std::array<const char*, kTimeFilterCount> captions = {"   Všechny  ", "Loňský rok", "Aktuální rok",
                                                                     "Aktuální měsíc", "Dnešní"};
  return captions;
}

// The result is a piece of text to search for within the download time, not a date to compare.
// With today at 5 March 2024, LastYear gives "2023", CurrentMonth "2024-03" and Today
// "2024-03-05". The zero padding is needed for a time written as 2024-03-05 to match. All gives
// "2", which still requires a download time containing that digit.
std::string TimeFilterText(TimeFilter filter, const answers::LocalTime& today) {
  char text[16];
  switch (filter) {
    case TimeFilter::All: return "2";
    case TimeFilter::LastYear: std::snprintf(text, sizeof text, "%04d", today.year - 1); break;
    case TimeFilter::CurrentYear: std::snprintf(text, sizeof text, "%04d", today.year); break;
    case TimeFilter::CurrentMonth: std::snprintf(text, sizeof text, "%04d-%02d", today.year, today.month); break;
    case TimeFilter::Today:
      std::snprintf(text, sizeof text, "%04d-%02d-%02d", today.year, today.month, today.day);
      break;
  }
  return text;
}

// Returns nullptr for kinds without such an element, among them 1 to 5 and 30, which
// MakeNotificationRow handles before it asks.
const char* DznpPersonElement(int kind) {
  switch (kind) {
    case 20: return "Pojistenka";
    case 21: return "Dite";
    case 26: return "Pojistenec";
    case 22: case 23: case 24: case 25: case 27: case 28: case 29: return "OsetrovanaOsoba";
    default: return nullptr;
  }
}

// Searches the lowercased note for word stems, so inflected and capitalised forms match too. If
// both stems occur, "karant" wins and the result is " (K)".
std::string QuarantineFlag(std::string_view note) {
  const std::string lower = core::utf8_lower(note);
  if (lower.find("karant") != std::string::npos) return " (K)";
  if (lower.find("izol") != std::string::npos) return " (I)";
  return {};
}

std::string CorrectionMarkText(std::string_view corrective) { return corrective == "A" ? " - opravné" : ""; }

std::string CaseStateSuffix(std::string_view state) {
  const std::string text = sickleave::prints::CaseStateText(state);
  return text.empty() ? std::string() : " - " + text;
}

// A negative lookup result means no registration and gives an empty text. Otherwise the form is
// "Surname First /personal/", where trimming removes the stray space if one of the names is empty
// and the slashed part appears only when there is a number.
std::string RegisteredEmployeeText(std::string_view decision_number, const registered::RegistrationIndex* index) {
  std::string first, surname, personal;
  if (registered::LookupRegistration(decision_number, index, first, surname, personal) < 0) return {};
  std::string text = core::TrimSpaces(surname + " " + first);
  if (!personal.empty()) text += " /" + personal + "/";
  return text;
}

namespace {

// The separating space is always present, so a person with neither name gives " " rather than an
// empty string.
std::string PersonName(TXMLNode* person) { return XmlValue(person, {"Prijmeni"}) + " " + XmlValue(person, {"Jmeno"}); }

const char* IncapacityKindText(int kind) {
  static const char* const texts[] = {"Vznik", "Trvání", "Ukončení", "Změna", "Storno"};
  // Valid only for kinds 1 to 5, as there is no bounds check; the caller tests IsIncapacityKind
  // first. Kind 5 reads texts[4], "Storno".
  return texts[kind - 1];
}

// Kinds 20 to 27 end with the correction mark, while 28 and 29 show the state of the case instead
// and 30 shows neither. For 26 and 27 the benefit name is worked out from the decision number.
std::string DznpKindText(int kind, TXMLNode* n) {
  const std::string mark = CorrectionMarkText(XmlValue(n, {"OpravnePodani"}));
  const std::string decision = XmlValue(n, {"CisloRozhodnuti"});
  switch (kind) {
    case 20: return "PPM (mateřská)" + mark;
    case 21: return "OPP (otcovská)" + mark;
    case 22: return "Vznik OSE (OČR)" + mark;
    case 23: return "Ukončení OSE (OČR)" + mark;
    case 24: return "Vznik DLO (dlouhodobé OČR)" + mark;
    case 25: return "Ukončení DLO (dlouhodobé OČR)" + mark;
    case 26: return "Hlášení lékaře " + sickleave::CareBenefitKindText(decision) + mark;
    case 27: return "Trvání " + sickleave::CareBenefitKindText(decision) + mark;
    case 28: return "Papir. OSE (OČR)" + CaseStateSuffix(XmlValue(n, {"StavPripadu"}));
    case 29: return "Papír. DLO (dluhodobé OČR)" + CaseStateSuffix(XmlValue(n, {"StavPripadu"}));
    case 30: return "Potvrzení (škola)";
    default: return {};
  }
}

// Column 5 of the other benefits: the birth, or the start of a care.
std::string DznpStartText(int kind, TXMLNode* n) {
  switch (kind) {
    case 20: {
      // The actual birth date takes precedence; the expected one is shown only while the actual
      // one is empty.
      std::string birth = XmlValue(n, {"DatumPorodu"});
      return birth.empty() ? XmlValue(n, {"DatumOcekavanehoPorodu"}) : birth;
    }
    case 22: case 24: case 28: case 29: return XmlValue(n, {"DatumOd"});
    default: return {};
  }
}

}  // namespace

// Fills columns 1 to 8 and the read flag. Column 0 stays empty because the row number is known
// only after ListNotifications has sorted the rows.
NotificationRow MakeNotificationRow(const TListboxXmlObject& object, const registered::RegistrationIndex* index) {
  NotificationRow row;
  row.object = object;
  TXMLNode* n = object.node;
  const int kind = object.kind;
  auto& t = row.texts;
  t[1] = XmlValue(n, {"CisloRozhodnuti"});
  t[7] = XmlValue(n, {DownloadTimeElement(kind)});
  t[8] = XmlValue(n, {"IdNotifikace"});
  row.read = XmlValue(n, {ReadMarkElement(kind)}) == "1";
  if (IsIncapacityKind(kind)) {
    t[2] = std::string(IncapacityKindText(kind)) + QuarantineFlag(XmlValue(n, {"Poznamka"}));
    if (TXMLNode* employee = XmlChild(n, "Zamestnanec")) {
      t[3] = PersonName(employee);
      t[4] = XmlValue(employee, {"RodneCislo"});
    } else {
      // A missing person is shown as a single space, not as an empty text.
      t[3] = t[4] = " ";
    }
    t[5] = kind == 5 ? std::string() : XmlValue(n, {"DatumNeschopenOd"});
    t[6] = XmlValue(n, {"DatumVznikuNotifikace"});
    return row;
  }
  t[2] = DznpKindText(kind, n);
  t[5] = DznpStartText(kind, n);
  t[6] = XmlValue(n, {kind == 28 || kind == 29 ? "DatumPapirovehoPodani" : "DatumVystaveni"});
  if (kind == 30) {
    const std::string school = XmlValue(n, {"SkolaNazev"});
    if (school.empty()) {
      t[3] = t[4] = " ";
    } else {
      // The registered employee comes first and the school follows in brackets. If the decision
      // number isn't registered, only the bracketed part remains, with its leading space. The
      // number is trimmed just for the lookup; column 1 keeps it as read.
      t[3] = RegisteredEmployeeText(core::TrimSpaces(t[1]), index) + " (" + school + ")";
      t[4] = "(" + XmlValue(n, {"SkolaIco"}) + ")";
    }
    return row;
  }
  const char* person_element = DznpPersonElement(kind);
  TXMLNode* person = person_element != nullptr ? XmlChild(n, person_element) : nullptr;
  if (person == nullptr) {
    t[3] = t[4] = " ";
  } else if (kind == 20) {
    // For kind 20 the person in the XML is shown directly; the other kinds put the registered
    // employee first and this person in brackets.
    t[3] = PersonName(person);
    t[4] = XmlValue(person, {"RodneCislo"});
  } else {
    t[3] = RegisteredEmployeeText(core::TrimSpaces(t[1]), index) + " (" + PersonName(person) + ")";
    t[4] = "(" + XmlValue(person, {"RodneCislo"}) + ")";
  }
  return row;
}

NotificationListing ListNotifications(answers::KeptAnswers& kept, std::string_view filter_text,
                                      const registered::RegistrationIndex* index) {
  NotificationListing listing;
  try {
    TXMLNode* root = kept.Root();
    TXMLNode* notifications = XmlChild(root, "Notifikace");
    if (notifications != nullptr) {
      listing.has_notifications = true;
      listing.last_download = root->GetAttribute("LastUpdate");
      for (const NotificationListKind& list : NotificationListOrder())
        for (TXMLNode* node : XmlChildren(notifications, list.element)) {
          const TListboxXmlObject object{list.kind, node};
          // A match anywhere in the download time is enough: "2024-03" accepts "2024-03-05". A
          // node without a download time is dropped by any non-empty filter, while an empty filter
          // would let every node through.
          if (XmlValue(node, {DownloadTimeElement(list.kind)}).find(filter_text) == std::string::npos) continue;
          listing.rows.push_back(MakeNotificationRow(object, index));
        }
    }
  } catch (const std::exception&) {
    // A damaged kept answer shows what was read up to it; the decode that
    // saves the file tells the user about the file itself.
  }
  // Runs after the catch, so a partly read answer is sorted and numbered too. Decision numbers are
  // compared as text, which puts "10" before "9".
  std::stable_sort(listing.rows.begin(), listing.rows.end(),
                   [](const NotificationRow& a, const NotificationRow& b) { return a.texts[1] < b.texts[1]; });
  // Numbering has to follow the sort so that column 0 runs 1, 2, 3 in display order.
  for (std::size_t i = 0; i < listing.rows.size(); ++i) listing.rows[i].texts[0] = std::to_string(i + 1);
  return listing;
}

// Changes only the XML and the changed flag; NotificationRow::read in a listing already built
// keeps its old value.
void SetReadMark(answers::KeptAnswers& kept, const TListboxXmlObject& object, bool read) {
  if (object.node == nullptr) return;
  object.node->SetText(ReadMarkElement(object.kind), read ? "1" : "0");
  kept.read_marks_changed = true;
}

// Returns true only once the node has left the tree and its key has been removed. The element name
// must fit the kind, which stops a mismatched pair from removing something else.
bool RemoveNotificationFromAnswers(answers::KeptAnswers& kept, const TListboxXmlObject& object) {
  if (object.kind == 0 || object.node == nullptr) return false;
  try {
    TXMLNode* notifications = XmlChild(kept.Root(), "Notifikace");
    if (notifications == nullptr) return false;
    const auto& order = NotificationListOrder();
    const auto list = std::find_if(order.begin(), order.end(),
                                   [&](const NotificationListKind& k) { return k.kind == object.kind; });
    if (list == order.end() || object.node->LocalName() != list->element) return false;
    const std::vector<TXMLNode*> kept_list = XmlChildren(notifications, list->element);
    // Compares pointers, not contents, so a node with equal data elsewhere doesn't count as a
    // member of this list.
    if (std::find(kept_list.begin(), kept_list.end(), object.node) == kept_list.end()) return false;
    // The key is read from the node's own children, so it has to be built before RemoveChild takes
    // the node out.
    const std::string key = answers::NotificationKey(XmlValue(object.node, {"IdNotifikace"}),
                                                     XmlValue(object.node, {"CisloRozhodnuti"}));
    if (!notifications->RemoveChild(*object.node)) return false;
    kept.RemoveKey(key);
  } catch (const std::exception&) {
    return false;
  }
  kept.read_marks_changed = true;
  return true;
}

// Cells are joined with ';' and each row ends in CRLF, so the cells "1" and "A" become "1;A\r\n".
// The conversion to Windows-1250 is done once, on the finished UTF-8 text.
std::string NotificationTableText(const std::vector<std::vector<std::string>>& rows) {
  std::string text;
  for (const std::vector<std::string>& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (i > 0) text += ';';
      text += row[i];
    }
    text += "\r\n";
  }
  return core::FromUtf8(core::CodeTable::Windows1250, text);
}

// Selected, All and Unread return objects from the bottom row up, so callers get the reverse of
// the display order. Row indexes are zero-based, and those out of range are skipped.
std::vector<TListboxXmlObject> CollectForPrint(const std::vector<NotificationRow>& rows, PrintSelection selection,
                                               int current_row, const std::vector<int>& selected_rows) {
  std::vector<TListboxXmlObject> chosen;
  const int count = static_cast<int>(rows.size());
  switch (selection) {
    case PrintSelection::Current:
      if (current_row >= 0 && current_row < count) chosen.push_back(rows[current_row].object);
      break;
    case PrintSelection::Selected: {
      std::vector<int> sorted = selected_rows;
      // Sorting through reverse iterators gives descending order: 0, 2, 1 becomes 2, 1, 0.
      // Repeated indexes are kept.
      std::sort(sorted.rbegin(), sorted.rend());
      for (int row : sorted)
        if (row >= 0 && row < count) chosen.push_back(rows[row].object);
      break;
    }
    case PrintSelection::All:
      for (int row = count - 1; row >= 0; --row) chosen.push_back(rows[row].object);
      break;
    case PrintSelection::Unread:
      // An empty selection gives an empty result; otherwise all unread rows are taken, whichever
      // rows are selected.
      if (selected_rows.empty()) break;
      for (int row = count - 1; row >= 0; --row)
        if (!rows[row].read) chosen.push_back(rows[row].object);
      break;
  }
  return chosen;
}

}  // namespace pel::clients::zorvik::notifications
