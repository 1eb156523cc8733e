#pragma once
// The rules of the posting templates that the POHODA and Syslík outputs
// post under (an abbreviation with a debit and a credit account): the
// duplicate check before a save and the merge of an imported template file
// with the templates kept so far.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pel::accounting {

struct PostingTemplateRow {
  std::string abbreviation;  // "Zkratka"
  std::string debit;         // "UceMD"
  std::string credit;        // "UcetD"
};

// A refused save: the message, and the row (1-based) the form moves to.
struct PostingTemplateDuplicate {
  std::string message;
  int first_row = 0;
};

// Abbreviations and MD-DAL pairs must be unique, letter case ignored; a
// single row is never checked.
[[nodiscard]] std::optional<PostingTemplateDuplicate> FindDuplicatePostingTemplate(
    const std::vector<PostingTemplateRow>& rows);

// The imported grid (row 0 the column names) made ready for the take-over:
// its columns "ZKRATKA", "MD" and "DAL" (any case) renamed to the screen's,
// and every kept template whose abbreviation the file lacks appended (then
// one empty row). False, with the error text, when a column is missing.
bool MergeExistingPostingTemplates(std::vector<std::vector<std::string>>& grid,
                                   const std::vector<PostingTemplateRow>& kept, std::string& error);

// A template file as the import reads it: the lines split at ";", the
// first one (the column names) upper-cased, the others sorted with lines
// repeated exactly dropped. A file that starts with the UTF-8 byte-order
// mark is UTF-8 text, any other Windows-1250. Empty lines are left out.
[[nodiscard]] std::vector<std::vector<std::string>> PostingTemplateFileGrid(std::string_view content);

}  // namespace pel::accounting
