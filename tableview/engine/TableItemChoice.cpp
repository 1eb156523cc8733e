/*
 * Builds the list of master-file items a user can pick as table columns, searches it, and holds
 * the chosen columns as ordered rows. Items come from the definitions container, pass into the
 * rows as copies, and are edited there by marking, moving and removing. Save writes the rows to an
 * INI section named after the table, numbered from 1, and Read rebuilds them from it, looking up
 * ordinary items by key and basing the other kinds on a fixed item. The two must agree on the key
 * suffixes and on a stored count that is one more than the number of rows.
 */
#include "tableview/engine/TableItemChoice.h"

#include <algorithm>
#include <exception>

#include "core/ini/ini_file.h"
#include "core/ini/ini_lock.h"
#include "core/screen/screen_helpers.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"

namespace pel::tableview {

namespace {

constexpr int kMasterFile = 1;
constexpr std::string_view kDefaultSection = "*default*";

// Width is counted in characters, not bytes, so Czech letters keep the columns aligned; longer
// text is cut.
std::string Pad(std::string_view s, std::size_t width) {
  std::u32string c = core::utf8_chars(s);
  if (c.size() > width) c.resize(width);
  c.append(width - c.size(), U' ');
  return core::utf8_encode(c);
}

// Unlike Pad this never cuts: 12345 at width 4 keeps all five digits.
std::string PadLeft(std::string_view s, std::size_t width) {
  std::u32string c = core::utf8_chars(s);
  if (c.size() < width) c.insert(c.begin(), width - c.size(), U' ');
  return core::utf8_encode(c);
}

// Either sign is enough: a key beginning with x in either case, or one of the two words anywhere
// in the name, which is upper-cased first so that case does not matter.
bool IsCancelled(const records::DfdDefinition& d) {
  const std::string key = records::DefKey(d);
  if (!key.empty() && (key[0] == 'x' || key[0] == 'X')) return true;
  const std::string name = core::utf8_upper(records::DefName(d));
  return name.find("REZERVA") != std::string::npos || name.find("ZRUŠ") != std::string::npos;
}

std::string Col(int n, std::string_view suffix) { return std::to_string(n) + std::string(suffix); }

}  // namespace

// Brackets or line breaks would break up the section's header line in the INI file. An empty name
// passes here, and Save replaces it.
bool IsTableSectionName(std::string_view table) {
  return table.find_first_of("[]\r\n") == std::string_view::npos;
}

// Returns an exclusive limit for the row numbers. With VybCount 9 but "3_IdentPol" as the highest
// key, it gives min(9, 4) = 4, so Read tries rows 1 to 3 and a wrong count cannot send it through
// numbers that have no row.
long SavedItemRowLimit(const core::IniFile& ini, std::string_view section) {
  constexpr std::string_view kIdent = "_identpol";
  long highest = 0;
  for (const std::string& key : ini.ReadSection(section)) {
    if (key.size() <= kIdent.size()) continue;
    const std::size_t digits = key.size() - kIdent.size();
    if (core::utf8_lower(key.substr(digits)) != kIdent) continue;
    // At most nine digits keep std::stol in range. "12_IdentPol" has its first non-digit at 2,
    // just where the suffix starts, and passes; "1a_IdentPol" has it at 1 and is skipped.
    if (digits > 9 || key.find_first_not_of("0123456789") < digits) continue;
    highest = std::max(highest, std::stol(key.substr(0, digits)));
  }
  return std::min(ini.ReadInteger(section, "VybCount", 0), highest + 1);
}

// The order matters: an entry's index plus one is the group number in the definitions, and the
// last entry stands for all groups.
const std::vector<std::string>& TableItemGroups() {
  static const std::vector<std::string> k{
      "Základní údaje", "Mzdové údaje", "Dovolená, nemocenská", "Průměrné výdělky", "Nápočty, roční zúčtování daně",
      "Srážky ze mzdy", "Osobní údaje", "Děti",         "Ostatní údaje",    "Všechny položky"};
  return k;
}

std::vector<TSerchPolozkaObj> TableItemsOfGroup(int group_index, const TViewNameSources& names) {
  std::vector<TSerchPolozkaObj> out;
  const int groups = static_cast<int>(TableItemGroups().size());
  if (group_index < 0 || group_index >= groups) return out;
  const bool all = group_index == groups - 1;
  auto* container = records::DfdFiles();
  if (!container) return out;
  try {
    const int count = container->Count(kMasterFile);
    for (int p = 1; p <= count; ++p) {
      const records::DfdDefinition* d = container->DefinitionAt(kMasterFile, p);
      if (!d || IsCancelled(*d)) continue;
      // Index 0 selects group 1, and so on; cancelled items have been left out before this, even
      // for the last entry.
      if (!all && records::DefGroup(*d) != group_index + 1) continue;
      out.push_back(TSerchPolozkaObj::CreateFromDefinition(kMasterFile, *d, names));
    }
  } catch (const std::exception&) {
    // The items read so far stay.
  }
  return out;
}

// The fixed widths line the list up in columns: 4 for the number, a blank, 6, 30, a blank and 10,
// which makes 52 characters for numbers up to 9999. The searches below run over this same text, so
// a changed layout also changes what they find.
std::string TableItemLineText(int number, const TSerchPolozkaObj& item) {
  return PadLeft(std::to_string(number), 4) + " " + Pad(item.IdentPol, 6) + Pad(item.DefaultName, 30) + " " +
         Pad(records::DefShortText(item.Definition), 10);
}

int SearchTableItems(const std::vector<TSerchPolozkaObj>& items, std::string_view text, int from) {
  std::vector<std::string> texts;
  texts.reserve(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) texts.push_back(TableItemLineText(static_cast<int>(i) + 1, items[i]));
  // Starting behind `from` lets a repeated search move on to the next hit; a search that finds
  // nothing there starts once more from the top. Passing -1 searches from the first row.
  int found = core::FindItemContainingNoDiacritics(&texts, text, from + 1);
  if (found < 0 && from > 0) found = core::FindItemContainingNoDiacritics(&texts, text, 0);
  return found;
}

std::vector<bool> TableItemsContaining(const std::vector<TSerchPolozkaObj>& items, std::string_view text) {
  std::vector<bool> out(items.size(), false);
  // A blank search text marks no row.
  if (core::TrimSpaces(text).empty()) return out;
  std::vector<std::string> texts;
  texts.reserve(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) texts.push_back(TableItemLineText(static_cast<int>(i) + 1, items[i]));
  // Each round starts one row behind the last hit, so the loop moves forward and ends at the first
  // negative answer.
  for (int i = core::FindItemContainingNoDiacritics(&texts, text, 0); i >= 0;
       i = core::FindItemContainingNoDiacritics(&texts, text, i + 1))
    out[static_cast<std::size_t>(i)] = true;
  return out;
}

int TTableItemChoice::Add(const TSerchPolozkaObj& item, int after) {
  TTableItemRow row;
  row.item = TSerchPolozkaObj::CreateCopy(&item);
  row.sesName = item.DefaultExpName;
  // A negative `after` inserts at the front and one past the end appends: with 3 rows, 10 gives
  // position 3. The position used is returned to the caller.
  const int at = after < 0 ? 0 : std::min(after + 1, Count());
  rows_.insert(rows_.begin() + at, std::move(row));
  return at;
}

TSerchPolozkaObj ExternalTableItem(std::string_view alias, std::string_view name, int width, bool numeric, int file,
                                   const TViewNameSources& names) {
  // The "104a" item serves as a base, so any field not overwritten below keeps that item's value.
  TSerchPolozkaObj e = TSerchPolozkaObj::CreateByKey(kMasterFile, "104a", names);
  const std::string key = core::TrimSpaces(alias);
  e.DFDNameId = file;
  e.IdentPol = key;
  e.Alias = "X" + key;
  e.DefaultExpName = key;
  e.DefaultName = core::TrimSpaces(name);
  e.PolTyp = kViewSpecialKind;
  e.Podminka = std::string(kNoCondition);
  e.Format = std::string(kFormatValue);
  e.Value.clear();
  e.TextName.clear();
  e.TextWidth = 0;
  e.AbbrevName.clear();
  e.AbbrevWidth = 0;
  if (names.TextItemName) {
    int w = 0;
    e.TextName = names.TextItemName(key, w);
    // A width counts only together with a name; without one it stays 0.
    e.TextWidth = e.TextName.empty() ? 0 : w;
  }
  if (names.AbbrevItemName) {
    int w = 0;
    e.AbbrevName = names.AbbrevItemName(key, w);
  }
  e.Delka = width;
  e.IsNumerical = numeric;
  e.IsDatum = false;
  return e;
}

void TTableItemChoice::ToggleMark(int row) {
  if (row < 0 || row >= Count()) return;
  rows_[static_cast<std::size_t>(row)].marked = !rows_[static_cast<std::size_t>(row)].marked;
}

int TTableItemChoice::RemoveMarked() {
  int removed = 0;
  // Going from the last row down, an erase shifts only rows already visited.
  for (int r = Count() - 1; r >= 0; --r) {
    if (!rows_[static_cast<std::size_t>(r)].marked) continue;
    rows_.erase(rows_.begin() + r);
    ++removed;
  }
  return removed;
}

void TTableItemChoice::Remove(int row) {
  if (row < 0 || row >= Count()) return;
  rows_.erase(rows_.begin() + row);
}

// The target is the row's index after the move: moving row 0 of A, B, C by 2 erases A and inserts
// it at 2, giving B, C, A. A move past either end changes nothing and answers false.
bool TTableItemChoice::Move(int row, int delta) {
  const int to = row + delta;
  if (row < 0 || row >= Count() || to < 0 || to >= Count()) return false;
  TTableItemRow moved = std::move(rows_[static_cast<std::size_t>(row)]);
  rows_.erase(rows_.begin() + row);
  rows_.insert(rows_.begin() + to, std::move(moved));
  return true;
}

void TTableItemChoice::Read(const std::string& path, std::string_view table) {
  // The old rows go before anything can fail, so an unreadable file or an unusable table name
  // leaves the list empty.
  rows_.clear();
  core::IniFile ini;
  if (!ini.Load(path)) return;
  const std::string sec = core::TrimSpaces(std::string(table));
  if (!IsTableSectionName(sec)) return;
  // Whatever goes wrong ends the reading with the rows read so far.
  try {
    const long count = SavedItemRowLimit(ini, sec);
    // The stored count is the number of rows plus one, so three rows are saved as 4 and read as 1
    // to 3. Numbers without a key are skipped.
    for (int n = 1; n < count; ++n) {
      const std::string key = ini.ReadString(sec, Col(n, "_IdentPol"));
      if (key.empty()) continue;
      const int kind = static_cast<int>(ini.ReadInteger(sec, Col(n, "_PolTyp"), 0));
      TSerchPolozkaObj e;
      // An ordinary item is looked up again in its definition file, and only the settings below
      // come from the INI file. A row without a file number cannot be looked up and is dropped.
      if (kind == kViewItemKind) {
        const long file = ini.ReadInteger(sec, Col(n, "_DFDNameId"), -1);
        if (file == -1) continue;
        e = TSerchPolozkaObj::CreateByKey(static_cast<int>(file), key);
        // An item no definition holds any more cannot become a column.
        if (e.IdentPol.empty()) continue;
      } else if (kind == kViewSpecialKind || kind == kViewComputedKind) {
        // Both other kinds start from the same base item and take their width and key from the
        // file. The special kind derives its alias from the key, the computed kind reads the saved
        // one.
        e = TSerchPolozkaObj::CreateByKey(kMasterFile, "104a");
        e.Delka = static_cast<std::int32_t>(ini.ReadInteger(sec, Col(n, "_Delka"), 10));
        e.IdentPol = key;
        if (kind == kViewSpecialKind) {
          e.Alias = "X" + key;
          e.DFDNameId = static_cast<int>(ini.ReadInteger(sec, Col(n, "_DFDNameId"), 1));
        } else {
          e.Alias = ini.ReadString(sec, Col(n, "_Alias"));
        }
      } else {
        continue;
      }
      e.PolTyp = kind;
      e.Podminka = ini.ReadString(sec, Col(n, "_Podminka"));
      e.Format = ini.ReadString(sec, Col(n, "_Format"), kFormatValue);
      e.Value = ini.ReadString(sec, Col(n, "_Value"));
      e.IsNumerical = ini.ReadBool(sec, Col(n, "_IsNumerical"), false);
      e.IsDatum = ini.ReadBool(sec, Col(n, "_IsDatum"), false);
      e.Souctovat = ini.ReadBool(sec, Col(n, "_Souctovat"), false);
      e.Skryvat = ini.ReadBool(sec, Col(n, "_Skryvat"), false);
      // A missing name falls back to the item's default name, so this must come after the item has
      // been built.
      e.NameOnSest = ini.ReadString(sec, Col(n, "_NameOnSest"), e.DefaultName);
      e.ExpName = ini.ReadString(sec, Col(n, "_ExpName"), e.DefaultName);
      TTableItemRow row;
      // The row keeps its own copy of the heading, and Save writes that copy back; it is taken
      // before the item is moved away.
      row.sesName = e.NameOnSest;
      row.item = std::move(e);
      rows_.push_back(std::move(row));
    }
  } catch (const std::exception&) {
    // Rows read until then stay.
  }
}

bool TTableItemChoice::Save(const std::string& path, std::string_view table, const std::string& user_id,
                            core::TDateTime now) const {
  std::string sec = core::TrimSpaces(std::string(table));
  if (!IsTableSectionName(sec)) return false;
  // A table without a name is saved under the text of the given time.
  if (sec.empty()) sec = core::IniFile::DateTimeText(now);
  // Every table's columns of every user share the file: the read and the
  // write go under its lock, so a save never drops another table's section
  // that a second program saved in between.
  return core::UpdateSharedIniFile(path, [&](core::IniFile& ini) { WriteSection(ini, sec, user_id); });
}

void TTableItemChoice::WriteSection(core::IniFile& ini, const std::string& sec, const std::string& user_id) const {
  // Rows removed since the last save must not linger under their numbers.
  ini.EraseSection(sec);
  // With no rows the section stays erased, and a later Read finds nothing; the default section
  // below is written all the same.
  if (!rows_.empty()) {
    ini.WriteInteger(sec, "VybCount", Count() + 1);
    for (int n = 1; n <= Count(); ++n) {
      const TTableItemRow& r = rows_[static_cast<std::size_t>(n - 1)];
      const TSerchPolozkaObj& e = r.item;
      // A heading of blanks only is saved as the item's default name.
      const std::string shown = core::TrimSpaces(r.sesName);
      ini.WriteString(sec, Col(n, "_IdentPol"), e.IdentPol);
      ini.WriteString(sec, Col(n, "_ExpName"), e.DefaultExpName);
      ini.WriteString(sec, Col(n, "_Value"), e.Value);
      ini.WriteString(sec, Col(n, "_Alias"), e.Alias);
      ini.WriteString(sec, Col(n, "_Podminka"), e.Podminka);
      ini.WriteString(sec, Col(n, "_NameOnSest"), shown.empty() ? e.DefaultName : shown);
      ini.WriteString(sec, Col(n, "_Format"), e.Format);
      ini.WriteInteger(sec, Col(n, "_DFDNameId"), e.DFDNameId);
      ini.WriteBool(sec, Col(n, "_IsNumerical"), e.IsNumerical);
      ini.WriteBool(sec, Col(n, "_IsDatum"), e.IsDatum);
      ini.WriteBool(sec, Col(n, "_Souctovat"), e.Souctovat);
      ini.WriteBool(sec, Col(n, "_Skryvat"), e.Skryvat);
      ini.WriteInteger(sec, Col(n, "_Delka"), e.Delka);
      ini.WriteInteger(sec, Col(n, "_PolTyp"), e.PolTyp);
    }
  }
  const std::string d(kDefaultSection);
  // The version text follows the decimal separator in force, for example "16,01" with a comma.
  ini.WriteString(d, "VerzeVyber", std::string("16") + core::DecimalSeparator() + "01");
  ini.WriteString(d, "IdUcetni", user_id.empty() ? "0" : user_id);
}

}  // namespace pel::tableview
