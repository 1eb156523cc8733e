#pragma once
// The JMHZ report list screen without its window: the text of a cell, the
// rows the user chose as the report list's current index list for the
// exports and the list's own actions, the records that need the January to
// April 2026 discount correction, and the filing of the DZMH answers into
// the month's folder.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/protocol/ExtInfotext.h"
#include "filings/jmhz/writer/JmhzExportData.h"

namespace pel::records {
class Type_Data_obj;
}
namespace pel::filings {
class Type_JMHZHlas_obj;
class TExtObjectListJMHZHlas26;
}  // namespace pel::filings

namespace pel::filings::jmhz::screens {

inline constexpr const char* kJmhzScreenTitle = "Aktualizace / Export / Tisk sestav JMHZ";
inline constexpr const char* kJmhzNothingChosen = "Výběru neodpovídají žádné položky.";
inline constexpr const char* kJmhzResultsHeading = "Zahájen import výsledků podání do mezd.";
inline constexpr const char* kJmhzResultsUnreadable =
    "Nelze přidat seznam xml výsledků podání JMHZ, kontaktujte Kovra, s.r.o.";

// The form type as the "Typ" column shows it: "Nezadáno" for "0", "Řádné"
// R, "Storno" S, "Opravné" O, any other text as it is.
[[nodiscard]] std::string JmhzFormTypeText(const std::string& code);

// The text of a column key for a report record and the master record of
// its employee (nullptr when the master list lacks it): the master's item
// for the master columns, else for "Y1e" the record's employee ID and for
// "Jmeno" its stored surname (the summary row's caption); "x3E80" the form
// type's text; "xZrus" "ZRUŠ" on a record marked cancelled; any other key
// the record's own item (the items' UTF-8 texts).
[[nodiscard]] std::string JmhzCellText(Type_JMHZHlas_obj& record, const std::string& key,
                                       records::Type_Data_obj* master);

// The row key of the "Y1e" column as the row filter reads it: a bound
// record answers its master's employee ID, an unbound one 0.
[[nodiscard]] std::int32_t JmhzRowKeyValue(Type_JMHZHlas_obj& record);

// Whether the record needs the January to April 2026 correction: bound,
// and its master's "Y2w" is "CZ" or its "Y23a" 2 or 3.
[[nodiscard]] bool JmhzNeedsDiscountFix(Type_JMHZHlas_obj& record);

// The chosen records of a selection code made the report list's current
// index list, in the order of the chosen rows' keys (codes 0 to 5), or all
// records that need the correction (14). The list gets its previous index
// list back, and the selection goes, when the object does; the export
// writer restores through it as well.
class TJmhzChosenRecords : public writer::TJmhzListExportData {
 public:
  TJmhzChosenRecords(TExtObjectListJMHZHlas26& list, int selection_number);
  ~TJmhzChosenRecords() override;
  TJmhzChosenRecords(const TJmhzChosenRecords&) = delete;
  TJmhzChosenRecords& operator=(const TJmhzChosenRecords&) = delete;
  void RestoreIndex() override;

 private:
  TExtObjectListJMHZHlas26& list_;
  bool restored_ = false;
};

// Codes 0 to 5 take the row keys of the chosen rows (`row_keys`, in grid
// order; none: the warning "Výběru neodpovídají žádné položky." and null);
// 14 takes the records needing the correction; other codes give null.
[[nodiscard]] std::unique_ptr<TJmhzChosenRecords> ChooseJmhzRecords(TExtObjectListJMHZHlas26& list, int code,
                                                                    const std::vector<std::int32_t>& row_keys);

// The period a DZMH answer's name carries as "(M_RRRR)": the text between
// the first "(" and the first ")" with "_" at its second place or later;
// false unless the month is 1 to 12 and the year at least 1.
[[nodiscard]] bool JmhzResultPeriodFromName(const std::string& path, int& month, int& year);
// The month's folder of the DZMH answers: the DZMH folder + RR_M + "/".
[[nodiscard]] std::string JmhzResultsFolder(const std::string& dzmh_dir, int year, int month);

// Files the DZMH answers ("*.xml") of the DZMH folder of the processed
// period into the month folders: by the period of their name (only that
// of the processed year), else by their content (the month and year
// elements both, or the submission GUID). Nothing leaves the DZMH folder.
// False when the folder cannot be listed or holds no answer.
bool FileJmhzResults(const std::string& dzmh_dir, int year, int month, const std::string& month_element,
                     const std::string& year_element, const std::string& guid, core::TExtInfotext& protocol,
                     bool& heading_written);

}  // namespace pel::filings::jmhz::screens
