#pragma once
// What the main window's query list shows: its columns and views, the
// state and date filters and the date order of the date columns, and the
// user's changes of one item (stop, release, end by hand, rename).

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "clients/store/QueryList.h"
#include "core/dates/S_DATE.h"

namespace pel::clients::zorvik {

// Columns in the item's value order.
enum QueryColumn : int {
  FieldnazPol, Fieldzdate, Fieldstav, FieldFirma, FieldIdent, FieldPozn, FieldfileIdent, FieldDatsend,
  FieldDatGet, FieldHash, FieldFSize, FieldRealStrage, FieldServer, FieldnextTime, FiTimeDifer, FieldRezerva,
  FieldTypStr, FieldTypNum, FieldPredano, FieldErrorNumber, kQueryColumnCount
};

struct QueryColumnInfo {
  const char* name;
  const char* caption;
  int width;  // 0: the view's own
};
[[nodiscard]] const QueryColumnInfo& ColumnInfo(int column);
// The text a column shows for the item; the state column's is its number
// (drawn as the state's picture).
[[nodiscard]] std::string ColumnText(const store::QueryItem& item, int column);

enum class QueryListView { User, Full, AllUser, UzivatelS, Test, Small };
[[nodiscard]] std::vector<int> ViewColumns(QueryListView view);

// The state filter's entries by position; position 4 shows every state.
inline constexpr std::array<const char*, 6> kStateFilterTexts = {
    "Čekájící na zpracování", "Chybné", "Připravené k odeslání", "Úspěšně odeslané", "Všechny", "Zastavené"};
inline constexpr int kAllStatesPosition = 4;
[[nodiscard]] std::optional<int> FilterState(int position);

inline constexpr std::array<const char*, 6> kDateTabCaptions = {
    "   Všechny  ", "Minulé roky", "Aktuální rok", "Poslední dva měsíce", "Aktuální měsíc", "Dnešní"};
// Whether the load-date text passes the date tab: a test of substrings
// ("1.2026" is found in "11.2026" too, as users know the list to work).
[[nodiscard]] bool DateTabShows(int tab, const std::string& load_text, const core::DateTimeParts& today);
[[nodiscard]] bool ItemShown(const store::QueryItem& item, int tab, int state_position,
                             const core::DateTimeParts& today);

// A date column's text as a date-time: trimmed, hyphens removed, empty is
// 0; "d.m.yyyy[ h:mm[:ss]]". None when it cannot be read.
[[nodiscard]] std::optional<double> ReadDateTimeText(const std::string& text);
// -1, 0, 1 by date-time; none when either text cannot be read (then the
// texts' own order holds).
[[nodiscard]] std::optional<int> CompareDateTexts(const std::string& a, const std::string& b);
[[nodiscard]] inline bool IsDateColumn(int column) { return column == Fieldzdate || column == FieldDatsend; }

// The list's state kept between runs in the INI file "Main" of the client
// folder, section "TFmNacti": the detailed view's check mark, the active
// view and the sort column (a column of that view, -1 none). A file that is
// missing or damaged, or values that fit no view, give the defaults.
inline constexpr const char* kViewStateFile = "Main";
inline constexpr const char* kViewStateSection = "TFmNacti";
struct ListViewState {
  bool detailed = false;
  int sort_column = -1;
  bool descending = false;
  bool operator==(const ListViewState&) const = default;
};
[[nodiscard]] ListViewState ReadListViewState(const std::string& file);
bool WriteListViewState(const std::string& file, const ListViewState& state);

// Item changes by hand; each is true when it changed the item.
bool FreezeItem(store::QueryItem& item);  // state 2 -> 6
bool EnableItem(store::QueryItem& item);  // state 6 -> 2
inline constexpr const char* kEndProcessingQuestion =
    "Opravdu chcete ukončit zpracování položky ? \n\r(!!! Provádějte pouze pokud už máte doklad o výsledku "
    "podání této položky\n\ra nechcete čekat na výsledek přes datové rozhraní !!!)";
void EndItemProcessing(store::QueryItem& item, bool successful);
bool RenameItem(store::QueryItem& item, const std::string& answer);
[[nodiscard]] std::string RenamePrompt(const store::QueryItem& item);

// Whether the answer to the monthly query `answered` (its trimmed name,
// "M2026-11_A" or "N2026-11_B") makes the item of `item_name` superfluous:
// another name that begins with the answered name's first eight
// characters, or holds "_" and its characters 2 to 9 (trimmed) after its
// fifth character. Only a name with a month ("YYYY-MM") after its letter
// stands for a month: a renamed query named "M" would otherwise take every
// item with an underscore with it.
[[nodiscard]] bool SupersededByMonthAnswer(const std::string& item_name, const std::string& answered);

}  // namespace pel::clients::zorvik
