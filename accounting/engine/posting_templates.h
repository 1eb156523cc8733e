#pragma once
// The rules of the posting templates that the POHODA and Syslík outputs
// post under (an abbreviation with a debit and a credit account): the
// duplicate check before a save and the merge of an imported template file
// with the templates kept so far.

#include <optional>
#include <string>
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

}  // namespace pel::accounting
