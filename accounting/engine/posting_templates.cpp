/*
 * Checks posting templates for repeated abbreviations or account pairs, and completes an imported
 * template grid with the kept templates it lacks. Both jobs compare texts through FoldedKey, so
 * outer spaces and letter case make no difference.
 */
#include "accounting/engine/posting_templates.h"

#include <algorithm>
#include <set>

#include "core/text/S_STR.h"
#include "core/text/utf8.h"

namespace pel::accounting {

namespace posting_template_detail {

std::string FoldedKey(const std::string& text) { return core::utf8_upper(core::TrimSpaces(text)); }

std::optional<PostingTemplateDuplicate> FirstDuplicate(const std::vector<std::string>& keys, const char* what) {
  std::vector<std::string> seen;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // No duplicate has been found so far, so a position in seen equals the row index. For keys A,
    // B, A the message names row 1, gives row 3 as its match, and first_row is 1. Empty keys count
    // as equal too.
    const auto at = std::find(seen.begin(), seen.end(), keys[i]);
    if (at != seen.end()) {
      const int first = static_cast<int>(at - seen.begin()) + 1;
      return PostingTemplateDuplicate{std::string(what) + std::to_string(first) + "\r\n(schoduje se řádkem " +
                                          std::to_string(i + 1) + " )",
                                      first};
    }
    seen.push_back(keys[i]);
  }
  return std::nullopt;
}

}  // namespace posting_template_detail

std::optional<PostingTemplateDuplicate> FindDuplicatePostingTemplate(const std::vector<PostingTemplateRow>& rows) {
  namespace d = posting_template_detail;
  if (rows.size() < 2) return std::nullopt;
  std::vector<std::string> abbreviations, pairs;
  for (const PostingTemplateRow& r : rows) {
    abbreviations.push_back(d::FoldedKey(r.abbreviation));
    // Each account is trimmed before joining, because FoldedKey trims only the ends of the whole
    // pair and would leave spaces around the dash.
    pairs.push_back(d::FoldedKey(core::TrimSpaces(r.debit) + "-" + core::TrimSpaces(r.credit)));
  }
  // Account pairs are looked at only when all abbreviations differ, so one message is returned at
  // a time.
  if (auto found = d::FirstDuplicate(abbreviations, "Duplicitní údaj zkratky na řádku ")) return found;
  return d::FirstDuplicate(pairs, "Duplicitní účty MD-DAL na řádku ");
}

bool MergeExistingPostingTemplates(std::vector<std::vector<std::string>>& grid,
                                   const std::vector<PostingTemplateRow>& kept, std::string& error) {
  namespace d = posting_template_detail;
  // A grid without data rows is accepted untouched, and front() below needs at least one row.
  if (grid.size() <= 1) return true;
  std::vector<std::string>& header = grid.front();
  const auto column = [&](const char* name) -> int {
    // The name passed in must be upper case, since only the header cell is folded.
    for (std::size_t c = 0; c < header.size(); ++c)
      if (d::FoldedKey(header[c]) == name) return static_cast<int>(c);
    return -1;
  };
  const int abbreviation = column("ZKRATKA"), debit = column("MD"), credit = column("DAL");
  if (abbreviation < 0 || debit < 0 || credit < 0) {
    error = "Chybný soubor předkontace, import nebude proveden";
    return false;
  }
  // Renaming waits until all three columns are found, so a refused grid keeps its header.
  header[abbreviation] = "Zkratka";
  header[debit] = "UceMD";
  header[credit] = "UcetD";
  std::set<std::string> imported;
  for (std::size_t r = 1; r < grid.size(); ++r)
    if (static_cast<std::size_t>(abbreviation) < grid[r].size()) imported.insert(d::FoldedKey(grid[r][abbreviation]));
  // The width is taken before rows are appended, since growing the grid may move its rows and
  // leave the header reference dangling.
  const std::size_t width = header.size();
  bool appended = false;
  for (const PostingTemplateRow& t : kept) {
    const std::string key = d::FoldedKey(t.abbreviation);
    // Kept templates with a blank abbreviation are dropped. The set holds imported keys only, so
    // kept templates are not compared with each other.
    if (key.empty() || imported.count(key) != 0) continue;
    std::vector<std::string> row(width);
    row[abbreviation] = core::TrimSpaces(t.abbreviation);
    row[debit] = t.debit;
    row[credit] = t.credit;
    grid.push_back(std::move(row));
    appended = true;
  }
  if (appended) grid.emplace_back(width);
  return true;
}

}  // namespace pel::accounting
