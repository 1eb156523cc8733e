/*
 * Turns data-field definitions into the item lists of the column-choice frames and answers the
 * small questions around them. A caller first fills a key list with one of the two loaders and
 * hands it to ListWageItems or ListMasterItems together with a group's place in the group list.
 * Those choose the definition files and the group byte, and ListFile filters the definitions and
 * marks the editable ones. ColumnChoiceLine then makes the text that FindNextLine can search. The
 * only state is constant: the key tables and the two group lists.
 */
#include "tableview/engine/ColumnChoice.h"

#include <algorithm>
#include <exception>

#include "core/app/message_box.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "records/dfd/DFDFiles.h"

namespace pel::tableview {

namespace {

// The master-data item keys the master-data table may edit, in the order
// that gives their numbers.
constexpr const char* kMasterKeys[] = {
    "1c", "3e", "3f", "4a", "4b", "4c", "4d", "5a", "5b", "6b", "7a", "9a",
    "9b", "5c", "6a", "11a", "12a", "12b", "13c", "14c", "15c", "16c", "17c", "13b",
    "14b", "15b", "16b", "17b", "13a", "14a", "15a", "16a", "17a", "18a", "18b", "18d",
    "20a", "20b", "20c", "21a", "21b", "21c", "22c", "69a", "109b", "109f", "50c", "51b",
    "51c", "51d", "51j", "52d", "42a", "56c", "59a", "59b", "59c", "60b", "65a", "65b",
    "65c", "38c", "6c", "52e", "6e", "9e", "6f", "6i", "30a", "30b", "4f", "23b",
    "23c", "19b", "19d", "23f", "12c", "38d", "50a", "1b", "PE002", "PE003", "PE004", "PE005",
    "PE032", "PE034", "PE008", "PE009", "PE010", "PE011", "PE012", "PE013", "PE014", "PE017", "PE018", "PE020",
    "PE021", "PE022", "PE023", "PE024", "PE025", "PE026", "PE027", "PE028", "PE029", "PE030", "PE031", "_KT01",
    "_KT02", "_KT03", "_KT04", "_KT05", "_KT06", "_KT07", "_KT08", "_KT09", "_KT10", "_KU01", "_KU02", "_KU03",
    "_KU04", "_KU05", "_KU06", "_KU07", "_KU08", "_KU09", "_KU10", "_KP01", "_KP02", "_KP03", "_KP04", "_KP05",
    "_KP06", "_KP07", "_KP08", "_KP09", "_KP10", "_JJ1", "_JJ2", "_JJ3", "_JJ4", "_JJ5", "_JS1", "_JS2",
    "_JS3", "_JS4", "_JS5", "_R1", "_R2", "_R3", "_R4", "_R5", "PE019", "51h", "1f", "66a",
    "66b", "66c", "66d", "109a", "109d", "109e", "104d", "105", "106", "107", "108", "51k",
    "6m", "6n", "6k", "41-1", "41-2", "41-3", "41-4", "41-5", "41-6", "41-7", "41-8", "41-9",
    "41-10", "41-11", "41-12", "43-1", "43-2", "43-3", "43-4", "43-5", "43-6", "43-7", "43-8", "43-9",
    "43-10", "43-11", "43-12", "PE033", "51o", "PE042", "PE043", "51p", "51r", "40a", "3h", "6d",
    "6p", "59d", "51s", "PE020", "_id01", "_id02", "_id03", "_id04", "_id05", "_id06", "_id07", "_id08",
    "_id09", "_id10", "_id11", "_id12", "_id13", "_id14", "_id15", "_id16", "_id17", "_id18", "_id19", "_id20",
    "_st01", "_st02", "_st03", "_st04", "_st05", "_st06", "_st07", "_st08", "_st09", "_st10", "_st11", "_st12",
    "_st13", "_st14", "_st15", "_st16", "_st17", "_st18", "_st19", "_st20", "_lt01", "_lt02", "_lt03", "_lt04",
    "_lt05", "_lt06", "_lt07", "_lt08", "_lt09", "_lt10", "_lt11", "_lt12", "_lt13", "_lt14", "_lt15", "_lt16",
    "_lt17", "_lt18", "_lt19", "_lt20", "_d101", "_d102", "_d103", "_d104", "_d105", "_d106", "_d107", "_d108",
    "_d109", "_d110", "_d111", "_d112", "_d113", "_d114", "_d115", "_d116", "_d117", "_d118", "_d119", "_d120",
    "_d201", "_d202", "_d203", "_d204", "_d205", "_d206", "_d207", "_d208", "_d209", "_d210", "_d211", "_d212",
    "_d213", "_d214", "_d215", "_d216", "_d217", "_d218", "_d219", "_d220", "901b", "902b", "903b", "904b",
    "905b", "906b", "907b", "908b", "909b", "910b", "911b", "912b", "913b", "914b", "915b", "916b",
    "917b", "918b", "919b", "920b", "921b", "922b", "923b", "924b", "925b", "926b", "927b", "928b",
    "929b", "930b", "931b", "932b", "933b", "934b", "935b", "936b", "937b", "938b", "939b", "940b",
    "941b", "942b", "943b", "944b", "945b", "946b", "947b", "948b", "949b", "901c", "902c", "903c",
    "904c", "905c", "906c", "907c", "908c", "909c", "910c", "911c", "912c", "913c", "914c", "915c",
    "916c", "917c", "918c", "919c", "920c", "921c", "922c", "923c", "924c", "925c", "926c", "927c",
    "928c", "929c", "930c", "931c", "932c", "933c", "934c", "935c", "936c", "937c", "938c", "939c",
    "940c", "941c", "942c", "943c", "944c", "945c", "946c", "947c", "948c", "949c", "901d", "902d",
    "903d", "904d", "905d", "906d", "907d", "908d", "909d", "910d", "911d", "912d", "913d", "914d",
    "915d", "916d", "917d", "918d", "919d", "920d", "921d", "922d", "923d", "924d", "925d", "926d",
    "927d", "928d", "929d", "930d", "931d", "932d", "933d", "934d", "935d", "936d", "937d", "938d",
    "939d", "940d", "941d", "942d", "943d", "944d", "945d", "946d", "947d", "948d", "949d", "900d",
    "900b", "900c", "700a", "701a", "702a", "703a", "704a", "705a", "706a", "707a", "708a", "709a",
    "710a", "711a", "712a", "713a", "714a", "715a", "716a", "717a", "718a", "719a", "720a", "721a",
    "722a", "723a", "724a", "725a", "726a", "727a", "728a", "729a", "730a", "731a", "732a", "733a",
    "734a", "735a", "736a", "737a", "738a", "739a", "740a", "741a", "742a", "743a", "744a", "745a",
    "746a", "747a", "748a", "749a", "51m", "27a", "51e", "51v", "51w", "4c1", "12a1", "4b1",
    "4a1", "6c1", "104a", "104b", "104c", "61b", "98a01", "98a02", "98a03", "98a04", "98a05", "98a06",
    "98a07", "98a08", "98a09", "98a10", "98a11", "98a12", "95601", "95602", "95603", "95604", "95605", "95606",
    "95607", "95608", "95609", "95610", "95611", "95612", "62m", "64L1", "64L2", "64L3", "64L4", "64L5",
    "64L6", "64L7", "64L8", "64L9", "64L10", "64L11", "64L12", "64P1", "64P2", "64P3", "64P4", "64P5",
    "64P6", "64P7", "64P8", "64P9", "64P10", "64P11", "64P12", "64_1", "64_2", "64_3", "64_4", "64_5",
    "64_6", "64_7", "64_8", "64_9", "64_10", "64_11", "64_12", "30z", "6l", "6q", "2v", "3o",
    "61a", "61c", "61f", "2h", "3n", "2z", "2w", "40b", "113a", "112a",
};

constexpr const char* kEditableWageKeys[] = {"P 28", "H 36", "H 24", "P 09", "K 02",
                                             "H 10", "H 14", "K 14", "K 23", "P 40"};

// The width is counted with utf8_length and not in bytes, so accented names keep the columns
// straight: "Říha" has 4 characters in 6 bytes and gets two blanks when padded to 6. A text that
// fills its width gets no blank after it.
std::string PadRight(const std::string& text, std::size_t width) {
  const std::size_t n = core::utf8_length(text);
  return n >= width ? text : text + std::string(width - n, ' ');
}

// An empty part is found at position 0 of whatever text it is looked for in, so a blank search
// matches each line.
bool ContainsIgnoringCase(const std::string& text, const std::string& part) {
  return core::utf8_upper(text).find(core::utf8_upper(part)) != std::string::npos;
}

bool Skipped(const std::string& key, const std::string& name) {
  // The key arrives trimmed from ListFile, so a leading blank cannot hide the "x". The test for an
  // empty key must come first because key[0] is read after it.
  if (!key.empty() && (key[0] == 'x' || key[0] == 'X')) return true;
  const std::string upper = core::utf8_upper(name);
  return upper.find("ZRUŠ") != std::string::npos || upper.find("REZERVA") != std::string::npos;
}

// The key is trimmed and both sides are put in upper case before they are compared. The entries
// are not trimmed here, as the loaders have done that. The search goes through the whole list and
// does not rely on its being sorted.
bool IsEditable(const std::vector<std::string>& editable_keys, const std::string& key) {
  const std::string k = core::utf8_upper(core::TrimSpaces(key));
  return std::any_of(editable_keys.begin(), editable_keys.end(),
                     [&k](const std::string& e) { return core::utf8_upper(e) == k; });
}

// Appends the definitions of one file (all, or those of one group byte).
void ListFile(records::Type_DFDFiles_Cntnr& dfd, int file, std::optional<int> group,
              const std::vector<std::string>& editable_keys, bool editable_only, std::vector<TColumnChoiceItem>& out) {
  // Definitions are numbered from 1, hence the loop up to and including the count; a number
  // without a definition is passed over.
  const int count = dfd.Count(file);
  for (int i = 1; i <= count; ++i) {
    const records::DfdDefinition* d = dfd.DefinitionAt(file, i);
    if (!d) continue;
    // No group means the whole file, while 0 is a real group byte that ListMasterItems asks for,
    // so the two must not be confused.
    if (group && records::DefGroup(*d) != *group) continue;
    TColumnChoiceItem item;
    item.file = file;
    item.key = core::TrimSpaces(records::DefKey(*d));
    item.name = records::DefName(*d);
    if (Skipped(item.key, item.name)) continue;
    item.short_name = records::DefShortText(*d);
    item.editable = IsEditable(editable_keys, item.key);
    if (editable_only && !item.editable) continue;
    // Items go straight into the caller's list. If a later definition throws, those added before
    // it are still there, which the callers that catch the exception rely on.
    out.push_back(std::move(item));
  }
}

}  // namespace

int MasterItemNumber(std::string key) {
  // Done on the function's own copy of the key. "PE_1c" becomes "1c" and answers 1, while "PE018"
  // has no underscore after "PE" and is looked up whole.
  if (key.rfind("PE_", 0) == 0) key.erase(0, 3);
  constexpr int count = static_cast<int>(std::size(kMasterKeys));
  // The first match wins, so a key that stands in the table twice, as "PE020" does, answers its
  // first place, 96.
  for (int i = 0; i < count; ++i) {
    if (key != kMasterKeys[i]) continue;
    // "PE018" has always answered the number of the item before it.
    return key == "PE018" ? 94 : i + 1;
  }
  return -1;
}

int MasterKeyCount() { return static_cast<int>(std::size(kMasterKeys)); }

// Not a full inverse of MasterItemNumber: number 95 gives "PE018", whose own number is 94, the
// same as that of "PE017".
std::string MasterItemKeyAt(int number) {
  if (number < 1 || number > MasterKeyCount()) return {};
  return kMasterKeys[number - 1];
}

// The list is emptied first, so a repeated call does not double the keys.
void LoadEditableKeys(std::vector<std::string>& list) {
  list.clear();
  for (const char* k : kEditableWageKeys) list.push_back(core::TrimSpaces(k));
  std::sort(list.begin(), list.end());
}

// Sorting gives up the table order, so a place in this list is not an item number. A key that the
// table holds twice is in the list twice as well.
void LoadEditableMasterKeys(std::vector<std::string>& list) {
  list.clear();
  for (const char* k : kMasterKeys) list.push_back(core::TrimSpaces(k));
  std::sort(list.begin(), list.end());
}

std::string EditableMark(bool editable) { return editable ? "   *Editační*" : std::string(); }

// With no text longer than its width, the name starts after 11 characters (5 + 6), the short name
// after 42 and the mark after 52. A longer text moves everything behind it to the right.
std::string ColumnChoiceLine(int line_number, const TColumnChoiceItem& item) {
  return PadRight(std::to_string(line_number), 5) + PadRight(item.key, 6) + PadRight(item.name, 31) +
         PadRight(item.short_name, 10) + EditableMark(item.editable);
}

// The place in this list is the group number that ListWageItems takes, and places 1 to 6 are
// compared with the group byte as they are. Moving an entry would therefore change which items are
// listed under it.
const std::vector<std::string>& WageItemGroups() {
  static const std::vector<std::string> groups = {
      "Všechny editovatelné položky", "M položky (mzdové)",    "S položky (srážkové)",
      "H položky (hodinové)",         "K položky (kalendářní)", "P položky (pracovní)",
      "U položky (útvarové)",         "Všechny položky"};
  return groups;
}

// ListMasterItems names the places 11, 12, 13 and 14 of this list as plain numbers, so an entry
// added or moved here needs the same change there.
const std::vector<std::string>& MasterItemGroups() {
  static const std::vector<std::string> groups = {"Všechny editovatelné položky",
                                                  "Základní údaje",
                                                  "Mzdové údaje",
                                                  "Dovolená, nemocenská",
                                                  "Průměrné výdělky",
                                                  "Nápočty, roční zúčtování daně",
                                                  "Srážky ze mzdy",
                                                  "Osobní údaje",
                                                  "Děti",
                                                  "Cizinec",
                                                  "JMHZ údaje",
                                                  "Ostatní údaje",
                                                  "Personální údaje",
                                                  "Personální volitelné",
                                                  "Všechny položky"};
  return groups;
}

std::vector<TColumnChoiceItem> ListWageItems(records::Type_DFDFiles_Cntnr& dfd, int group,
                                             const std::vector<std::string>& editable_keys) {
  std::vector<TColumnChoiceItem> out;
  // Taken from the length of the group list: 8 entries make 7 the group that lists the whole file.
  const int last = static_cast<int>(WageItemGroups().size()) - 1;
  if (group == 0 || group == last) {
    try {
      ListFile(dfd, 2, std::nullopt, editable_keys, group == 0, out);
    } catch (const std::exception&) {
      core::ShowInfoBox("1", 'W');
    }
  } else if (group > 0 && group < last) {
    // No exception is caught on this path, so a failure while a single group is listed reaches the
    // caller. A group number outside the list gives an empty result.
    ListFile(dfd, 2, group, editable_keys, false, out);
  }
  return out;
}

std::vector<TColumnChoiceItem> ListMasterItems(records::Type_DFDFiles_Cntnr& dfd, int group,
                                               const std::vector<std::string>& editable_keys) {
  std::vector<TColumnChoiceItem> out;
  if (group == 0 || group == 14) {
    // The order of the files is the order of the items in the result. Catching inside the loop
    // lets the next file be listed after one has failed.
    const int files[3] = {1, 34, 69};
    for (int place = 0; place < 3; ++place) {
      try {
        ListFile(dfd, files[place], std::nullopt, editable_keys, group == 0, out);
      } catch (const std::exception&) {
        core::ShowInfoBox(std::to_string(place), 'W');
      }
    }
  } else if (group >= 1 && group <= 11) {
    ListFile(dfd, 1, group, editable_keys, false, out);
  } else if (group == 12) {
    // Group byte 0 of file 34, and of file 69 in the next branch; items with another group byte in
    // these files appear in the whole-file groups alone.
    ListFile(dfd, 34, 0, editable_keys, false, out);
  } else if (group == 13) {
    ListFile(dfd, 69, 0, editable_keys, false, out);
  }
  return out;
}

// For month 4 of 2026 the entries are "01/2026", "02/2026" and "03/2026". For month 1 the list is
// empty.
std::vector<std::string> PeriodList(int month, int year) {
  std::vector<std::string> list;
  for (int m = 1; m < month; ++m)
    list.push_back((m < 10 ? "0" : "") + std::to_string(m) + "/" + std::to_string(year));
  return list;
}

// Reads back what PeriodList writes: "10/2026" gives 1 * 10 + 0 = 10. The two digits are taken as
// they stand, with no check against 1 to 12.
int PeriodMonth(const std::string& entry) {
  if (entry.size() < 2 || entry[0] < '0' || entry[0] > '9' || entry[1] < '0' || entry[1] > '9') return 1;
  return (entry[0] - '0') * 10 + (entry[1] - '0');
}

int FindNextLine(const std::vector<std::string>& lines, int selected, const std::string& text) {
  const std::string wanted = core::TrimSpaces(text);
  const int n = static_cast<int>(lines.size());
  // The search starts after the selected line, so repeating it walks from hit to hit. With -1 for
  // no selection it starts at the first line.
  for (int i = selected + 1; i < n; ++i)
    if (ContainsIgnoringCase(lines[static_cast<std::size_t>(i)], wanted)) return i;
  if (selected > 0) {
    for (int i = 0; i < n; ++i)
      if (ContainsIgnoringCase(lines[static_cast<std::size_t>(i)], wanted)) return i;
  }
  return selected;
}

}  // namespace pel::tableview
