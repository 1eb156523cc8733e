#pragma once
// The kinds of filings of the two portal clients, one row a kind number.
// A kind is stored in the items of both clients' lists (value 17), so its
// number never changes. The clients read their own columns: the sick-leave
// client knows kinds 0 to 19, the e-submission client 0 to 38, and the two
// share a number without always sharing the filing (19 is the other-benefits
// query in one, the end-of-incapacity notice in the other).

namespace pel::clients::store {

inline constexpr int kSickLeaveKindCount = 20;
inline constexpr int kESubmissionKindCount = 39;

// What one client's import takes from a kind: the element it searches for
// ("" for a kind reached only by refining another, or kept for older
// items), the item's type text, the envelope's GovTalk Class and eType.
struct FilingKindImport {
  const char* element = "";
  const char* description = "";
  const char* govtalk_class = "";
  const char* etype = "";
};

struct FilingKind {
  FilingKindImport sick_leave;    // empty from kind 20 on
  FilingKindImport e_submission;
  bool labour_office = false;     // the e-submission client sends it in the labour-office envelope
  const char* list_name = "";     // the e-submission client's item list (value 16 begins with it)
};

// The row of a kind of the e-submission client's range; nothing outside it.
[[nodiscard]] const FilingKind* FindFilingKind(int kind);

}  // namespace pel::clients::store
