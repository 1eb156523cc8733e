#pragma once
// What the main window's item list shows: its columns and views, the state
// filter, the date tabs, the search, the date order of the date columns,
// the row chosen when one goes, the user's changes of an item and the
// groups of actions switched off while an operation runs.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "clients/kovralink/SubmissionItems.h"
#include "core/dates/S_DATE.h"

namespace pel::clients::kovralink {

// Columns in the item's value order.
enum ItemColumn : int {
  FieldnazPol, Fieldzdate, Fieldstav, FieldFirma, FieldIdent, FieldPozn, FieldfileIdent, FieldDatsend,
  FieldDatGet, FieldHash, FieldFSize, FieldRealStrage, FieldServer, FieldnextTime, FiTimeDifer, FieldRezerva,
  FieldTypStr, FieldTypNum, kItemColumnCount
};
[[nodiscard]] const char* ColumnCaption(int column);  // empty for 11 and 15
// The text a column shows; the state column's is its number (drawn as the
// state's picture), the next time's is the date-time or empty when 0.
[[nodiscard]] std::string ColumnText(const SubmissionItem& item, int column);

enum class ItemListView { User, AllUser, FullView, SmallView, UzivatelS };
[[nodiscard]] std::vector<int> ViewColumns(ItemListView view);
[[nodiscard]] const char* ViewTitle(ItemListView view);

// The state filter's choices; choice 5 shows every state.
inline constexpr std::array<const char*, 7> kStateFilterTexts = {
    "Připravené k odeslání", "Čekájící na zpracování", "Chybné", "Úspěšně odeslané",
    "Zastavené",             "Všechny",               "Částečně přijaté"};
inline constexpr int kAllStatesChoice = 5;
// The state number the choice shows, by the filter's own table (not the
// state its text names); none for "Všechny" and for a choice outside the list.
[[nodiscard]] std::optional<int> FilterState(int choice);

inline constexpr std::array<const char*, 7> kDateTabCaptions = {
    "Všechny", "Dnešní", "Posl. 7dní", "Aktuální měsíc", "Poslední dva měsíce", "Aktuální rok", "Loňský rok"};
// The texts one of which the import date must contain: d.m.y and dd.mm.y
// of the days, m.y and mm.y of the months, y of the years; none for tab 0.
[[nodiscard]] std::vector<std::string> DatePatterns(int tab, const core::DateTimeParts& today);

// The search: the upper-cased text in value 0, 4, 5, 6 or 7, or else in the
// source XML's text (asked for only then). An empty text shows every item.
[[nodiscard]] bool SearchMatches(const SubmissionItem& item, const std::string& search,
                                 const std::function<std::string()>& source_xml_text);

struct ListFilter {
  int choice = kAllStatesChoice;
  int date_tab = 0;       // only the normal instance filters by date
  bool archive = false;
  std::string search;
};
[[nodiscard]] bool ItemShown(const SubmissionItem& item, const ListFilter& filter, const core::DateTimeParts& today,
                             const std::function<std::string()>& source_xml_text);

// The source XML's bytes as text (UTF-8): Windows-1250 when its first 80
// characters name "1250", UTF-8 otherwise (a byte-order mark read as "?"
// before "<?xml" goes).
[[nodiscard]] std::string ItemXmlText(const std::string& bytes);

// Whether the first 80 characters of a text name "UTF-8" (any case): the
// detail page then saves the text as UTF-8, else in Windows-1250.
[[nodiscard]] bool IsUtf8Declared(const std::string& text);

// The search counter: kept between 999 and 9999999.
[[nodiscard]] int NextSearchCounter(int counter);

// The row to choose before `row` of `count` rows goes: the next one, the
// one before for the last row, none for the only row.
[[nodiscard]] std::optional<int> SelectNeighbourItem(int row, int count);

// The user's changes of an item; each is true when it changed the item.
bool StopItem(SubmissionItem& item);   // 2 -> 6
bool AllowItem(SubmissionItem& item);  // 6 -> 2
enum class ItemEnd { Accepted, Rejected, Restored };
void EndItemProcessing(SubmissionItem& item, ItemEnd end);
bool RenameItem(SubmissionItem& item, const std::string& answer);
[[nodiscard]] std::string RenamePrompt(const SubmissionItem& item);

// Actions by objectName and the groups that switch them.
enum class ActionGroup { All, Import, Sync };
[[nodiscard]] std::vector<std::string> ActionsOfGroup(ActionGroup group);

// The detail page's buttons by file kind 1-8 (object name, caption).
struct DetailButton {
  const char* object_name;
  const char* caption;
};
[[nodiscard]] const DetailButton& DetailButtonOf(int kind);

}  // namespace pel::clients::kovralink
