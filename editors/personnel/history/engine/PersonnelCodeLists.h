#pragma once
// The personnel code lists by number (nationalities, workplaces, languages,
// schools, professional courses, language levels, medical checks, firms and
// the GUIDs of the JMHZ filing forms): their titles and table forms, the
// holder that reads each list once and keeps it for the screens opened over
// it, and the refresh of a list's file in the personnel archive.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pel::payrolldata {
class TExtObjectListCis;
}

namespace pel::editors::personnel::history {

inline constexpr int kCourseCodeList = 5;
inline constexpr int kExaminationCodeList = 7;
inline constexpr int kFirmCodeList = 8;
inline constexpr int kJmhzGuidCodeList = 10;

struct TPersonnelCodeListInfo {
  int number = 0;
  // Appended to "Personální Číselník - "; for list 10 the whole title.
  const char* title_part = "";
  int form = -1;  // its table form, -1 when it has none
  const char* table_code = "";
};

[[nodiscard]] std::span<const TPersonnelCodeListInfo> PersonnelCodeListTable();
// The row of a number, or null when the number names no list.
[[nodiscard]] const TPersonnelCodeListInfo* FindPersonnelCodeList(int number);
// The screen's title: "Personální Číselník - " and the list's part, the
// GUID title for list 10, " Číselník" for another number below 100 and
// nothing from 100 on; a pick adds "  - výběr".
[[nodiscard]] std::string PersonnelCodeListTitle(int number, bool pick);
// The internal error of a screen whose number gave it no list.
[[nodiscard]] std::string CodeListMissingText(int number, std::string_view table_code);

// The lists a caller's screens share: a list is read from its file the
// first time it is asked for and then kept.
class TPersonnelCodeLists {
 public:
  TPersonnelCodeLists();
  ~TPersonnelCodeLists();
  TPersonnelCodeLists(const TPersonnelCodeLists&) = delete;
  TPersonnelCodeLists& operator=(const TPersonnelCodeLists&) = delete;

  // The list of the number, read now when it is not held; null (after the
  // list's message) when it cannot be read, and for a number without a list.
  [[nodiscard]] payrolldata::TExtObjectListCis* Get(int number);

 private:
  std::array<std::unique_ptr<payrolldata::TExtObjectListCis>, 11> lists_;
};

// Puts the list's file into the personnel archive "PERS.ZIP" when the
// personnel folder holds one (lists 1 to 8; the GUID list of the period's
// folder is no personnel file). True when the archive is up to date.
bool RefreshCodeListInArchive(int number);

// The codes a pick answers from the marked rows' numbers: in their order,
// without the "--" entry's 0 and without repeats.
[[nodiscard]] std::vector<int> ChosenCodes(const std::vector<std::int32_t>& marked);

}  // namespace pel::editors::personnel::history
