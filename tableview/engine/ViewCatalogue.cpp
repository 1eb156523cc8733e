/*
 * Turns item definitions into numbered catalogue lines, renders each line as fixed-width text, and
 * sorts and searches on that rendered text. The widths used when rendering and the character
 * ranges cut out when sorting describe the same layout, so they must change together. Filling
 * copies own names into the entries, while rendering looks them up again by item ID. The functions
 * at the end derive a new column's starting sum flag and period mode from its file number, group
 * and ID.
 */
#include "tableview/engine/ViewCatalogue.h"

#include <algorithm>
#include <exception>

#include "core/screen/screen_helpers.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "platform/bytes/computed_items.h"

namespace pel::tableview {

namespace {

// Width is counted in characters, not bytes, so an accented letter takes one column: "Děti" padded
// to 6 gets two spaces. Longer text is cut first, which also keeps the unsigned subtraction below
// from wrapping round.
std::string Pad(std::string_view s, std::size_t width) {
  std::u32string c = core::utf8_chars(s);
  if (c.size() > width) c.resize(width);
  c.append(width - c.size(), U' ');
  return core::utf8_encode(c);
}

// Characters first..last (1-based) of a line.
std::string Cut(const std::string& line, std::size_t first, std::size_t last) {
  const std::u32string c = core::utf8_chars(line);
  // A start beyond the text gives an empty string, where substr could throw; an end beyond it is
  // simply clipped.
  if (first > c.size()) return {};
  return core::utf8_encode(c.substr(first - 1, last - first + 1));
}

// Looks at the definition's own key and name, so an own name given by the user does not affect it.
// The name is upper-cased first, so "Zruš" matches as well.
bool IsCancelled(const TSerchPolozkaObj& e) {
  const std::string key = records::DefKey(e.Definition);
  if (!key.empty() && (key[0] == 'x' || key[0] == 'X')) return true;
  const std::string name = core::utf8_upper(records::DefName(e.Definition));
  return name.find("REZERVA") != std::string::npos || name.find("ZRUŠ") != std::string::npos;
}

// The items of file 106 that start in period mode 0, as the master file's do.
constexpr auto kPeriodModeZeroItems = platform::MakeComputedItems<bool>({
    {"Pvr16", true},
    {"Pvr30", true},
    {"Pvr44", true},
});

}  // namespace

// The position in this list is the group index that FillCatalogue takes, and the last position is
// treated as the several-files group, so a new group must go before it.
const std::vector<TViewItemGroup>& ViewItemGroups() {
  static const std::vector<TViewItemGroup> k{
      {"Základní údaje (kmen)", 1, 1},
      {"Mzdové údaje (kmen)", 1, 2},
      {"Dovolená, nemocenská (kmen)", 1, 3},
      {"Průměrné výdělky (kmen)", 1, 4},
      {"Nápočty, roční zúčtování daně (kmen)", 1, 5},
      {"Srážky ze mzdy (kmen)", 1, 6},
      {"Osobní údaje (kmen)", 1, 7},
      {"Děti (kmen)", 1, 8},
      {"Cizinec (kmen)", 1, 9},
      {"JMHZ údaje (kmen)", 1, 10},
      {"Ostatní údaje (kmen)", 1, 11},
      {"M položky (mzdové)", 2, 1},
      {"S položky (srážkové)", 2, 2},
      {"H položky (hodinové)", 2, 3},
      {"KD položky (kalendářní dny)", 2, 4},
      {"PD položky (pracovní dny)", 2, 5},
      {"U položky (lze za měsíce)", 2, 6},
      {"Personální údaje", 34, 0},
      {"Personální volitelné", 69, 0},
      {"Parametry mezd", 17, 0},
      {"Příjemce dle pořadí srážky", 86, 6},
      {"Roční zůčtování (podklady)", 41, 0},
      {"Roční zůčtování (vypočtené)", 40, 0},
      {"Pomocné položky", 106, 0},
      {"Všechny položky", 0, 0},
  };
  return k;
}

// The order here decides the line numbering of the last group. File 106 is not in the list, so its
// items appear only under their own group.
const std::vector<int>& AllItemsFiles() {
  static const std::vector<int> k{1, 2, 34, 69, 17, 86, 41, 40};
  return k;
}

std::vector<TCatalogueLine> FillCatalogue(int group_index, bool show_cancelled, const TViewNameSources& names,
                                          const TOwnItemNames& own_names) {
  std::vector<TCatalogueLine> out;
  const auto& groups = ViewItemGroups();
  // An index outside the list gives an empty catalogue, not an error.
  if (group_index < 0 || group_index >= static_cast<int>(groups.size())) return out;
  const bool last = group_index == static_cast<int>(groups.size()) - 1;
  const std::vector<int> files = last ? AllItemsFiles() : std::vector<int>{groups[group_index].file};
  auto* container = records::DfdFiles();
  if (!container) return out;
  for (int file : files) {
    // The try block is per file: a failure halfway keeps the lines already added from that file
    // and goes on with the next one.
    try {
      const int count = container->Count(file);
      for (int p = 1; p <= count; ++p) {
        const records::DfdDefinition* d = container->DefinitionAt(file, p);
        if (!d) continue;
        const int group = records::DefGroup(*d);
        // The last group takes items whatever their group byte, except in files 41 and 40, where
        // only group 0 is taken. The other groups need an exact match, so an item of file 34 with
        // a group byte other than 0 shows only in the last group.
        if (last) {
          if ((file == 41 || file == 40) && group != 0) continue;
        } else if (group != groups[group_index].group) {
          continue;
        }
        TCatalogueLine line;
        line.entry = TSerchPolozkaObj::CreateFromDefinition(file, *d, names);
        if (!show_cancelled && IsCancelled(line.entry)) continue;
        own_names.Apply(line.entry);
        line.shortText = records::DefShortText(*d);
        // Numbered from the lines kept so far, so skipped items leave no gaps and the count runs
        // on across files.
        line.number = static_cast<int>(out.size()) + 1;
        out.push_back(std::move(line));
      }
    } catch (const std::exception&) {
      // This file's part ends; the next file follows.
    }
  }
  return out;
}

// The result is 107 characters: number 1-4, ID 6-10, name 12-41, short name 43-52, own report name
// 57-86 and own export name 88-107. Without own names the last two fields are blank.
std::string CatalogueLineText(const TCatalogueLine& line, const TOwnItemNames& own_names) {
  std::string own_exp;
  std::string own_rep;
  (void)own_names.Find(line.entry.IdentPol, own_exp, own_rep);
  return Pad(std::to_string(line.number), 4) + " " + Pad(line.entry.IdentPol, 5) + " " +
         Pad(line.entry.DefaultName, 30) + " " + Pad(line.shortText, 10) + "    " + Pad(own_rep, 30) + " " +
         Pad(own_exp, 20);
}

void SortCatalogue(std::vector<TCatalogueLine>& lines, int tag, bool ascending, const TOwnItemNames& own_names) {
  struct Keyed {
    std::string key;
    long number;
    TCatalogueLine line;
  };
  std::vector<Keyed> k;
  k.reserve(lines.size());
  for (auto& l : lines) {
    // The text must be taken before the line is moved into the keyed list below.
    const std::string text = CatalogueLineText(l, own_names);
    const std::string tie = Cut(text, 1, 5);
    std::string key;
    switch (tag) {
      case 2: key = Cut(text, 6, 11); break;
      case 3: key = Cut(text, 11, 40); break;
      case 4: key = Cut(text, 42, 51); break;
      case 5: key = Cut(text, 56, 85); break;
      case 6: key = Cut(text, 87, 106); break;
      default: break;
    }
    long number = 0;
    try {
      number = std::stol(core::TrimSpaces(Cut(text, 1, 4)));
    } catch (const std::exception&) {
      number = 0;
    }
    k.push_back({key + tie, number, std::move(l)});
  }
  // Descending order uses a strict "greater", not a negated "less", because the comparison must be
  // false for equal elements; those keep their previous order.
  std::stable_sort(k.begin(), k.end(), [&](const Keyed& a, const Keyed& b) {
    if (tag == 1) return ascending ? a.number < b.number : a.number > b.number;
    return ascending ? a.key < b.key : a.key > b.key;
  });
  for (std::size_t i = 0; i < k.size(); ++i) lines[i] = std::move(k[i].line);
}

int SearchCatalogue(const std::vector<TCatalogueLine>& lines, const TOwnItemNames& own_names, std::string_view text,
                    int from) {
  std::vector<std::string> texts;
  texts.reserve(lines.size());
  for (const auto& l : lines) texts.push_back(CatalogueLineText(l, own_names));
  // Starting at from + 1 lets a repeated search move on from the last hit, and -1 searches from
  // the first line. The second pass begins at the top and may return to the starting line itself.
  int found = core::FindItemContainingNoDiacritics(&texts, text, from + 1);
  if (found < 0 && from > 0) found = core::FindItemContainingNoDiacritics(&texts, text, 0);
  return found;
}

// Maps the item to a position in CBa: groups 1-7 of file 1 give 0-6 and group 8 gives 14, groups
// 1-6 of file 2 give 7-12, and files 34 and 69 share 13. For example, group 3 of file 2 reads
// position 9.
bool DefaultSumFlag(const TSerchPolozkaObj& e, const TViewGeneralSettings& g) {
  int box = -1;  // index into CBa
  if (e.DFDNameId == 1) {
    if (e.GroupByte >= 1 && e.GroupByte <= 7) box = e.GroupByte - 1;
    else if (e.GroupByte == 8) box = 14;
  } else if (e.DFDNameId == 2) {
    if (e.GroupByte >= 1 && e.GroupByte <= 6) box = 6 + e.GroupByte;
  } else if (e.DFDNameId == 34 || e.DFDNameId == 69) {
    box = 13;
  }
  // A setting of 0 turns the flag on; items without a position start with it off.
  return box >= 0 && g.CBa[static_cast<std::size_t>(box)] == 0;
}

// The modes are those PeriodModeText shows: 4 follows the setting above, 0 is the current month
// only, and -2 is the starred, fixed form of the same.
TAddedPeriod AddedItemPeriod(const TSerchPolozkaObj& e) {
  if (e.DFDNameId == 2) return {4, true};
  if (e.DFDNameId == 1) return {0, true};
  if (e.DFDNameId == 106 && kPeriodModeZeroItems.Find(e.IdentPol) != nullptr) return {0, true};
  return {-2, false};
}

}  // namespace pel::tableview
