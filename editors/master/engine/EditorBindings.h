#pragma once
// The data-field controls of the master-record editor's ten pages: for
// each control its page (0 "Základní údaje" .. 9 "JMHZ údaje"), the group
// box or panel that holds it, its kind, the master item it is bound to (a
// code of definition file 1) and the label beside it. The window is built
// from this table; the controls of the processed month's child rebate are
// bound at opening instead, by the month.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace pel::editors::master {

enum class TControlKind : std::uint8_t { Combo, YesNo, Number, Text, Date };

struct TEditorBinding {
  std::uint8_t page;
  const char* group;
  const char* control;
  TControlKind kind;
  int item;
  const char* label;
};

inline constexpr int kEditorPageCount = 10;
// Captions and object names of the pages, in page order.
inline constexpr const char* kEditorPageCaptions[kEditorPageCount] = {
    "Základní údaje", "Mzdové údaje", "Dovolená a nemocenská", "Průměrné výdělky", "Nápočty",
    "Srážky",         "Osobní údaje", "Děti",                  "Cizinec",          "JMHZ údaje"};
inline constexpr const char* kEditorPageNames[kEditorPageCount] = {
    "S_Zakladni_Udaje", "S_Mzdove_Udaje", "S_Dovolena_a_Nemocenska", "S_Prumerne_vydelky", "S_Napocty",
    "S_Srazky",         "S_Osobni_udaje", "S_Deti",                  "TabSheetCizinec",    "S_TabSheetJMHZ"};

[[nodiscard]] std::span<const TEditorBinding> EditorBindings();
// The item key of a control whose caption does not name its own item: the
// birth number's second part is captioned "2f", the first part's key, and
// is bound to its own item "2g"; the rows of the supplements, the second
// period premium and the month columns are bound to their own elements,
// not to the first row's that their shared caption names; the deduction
// rows and the personal bankruptcy, whose captions carry no key or put it
// after the text, to the fields they show. Empty for every other control.
[[nodiscard]] std::string_view EditorKeyOverride(std::string_view control);
// The override of a control that is bound to no item although its caption
// names a key: the file gives that key to another field.
inline constexpr std::string_view kEditorNoItem = "-";
// The element (from 1) of the array item a control shows, where the file
// keys the whole array once: the twelve months of the weekly hours and the
// hours of the seven child-leave days. 0 for a control bound to its item.
[[nodiscard]] int EditorItemOccurrence(std::string_view control);
// The item key a control is bound by: its override, else the key its
// caption starts with ("12a - Základní mzda", "3j-Souběh", "6l- Požadované"
// and "2t -Do" give "12a", "3j", "6l" and "2t"); empty when the caption
// names none.
[[nodiscard]] std::string EditorItemKey(const TEditorBinding& binding);
// The scale of an item the record keeps in hundredths of an hour
// (pel::master::kmen_items::StoredScale): 100 there, else 1.
[[nodiscard]] int EditorStoredScale(std::string_view item_key);
[[nodiscard]] const TEditorBinding* FindEditorBinding(std::string_view control);

}  // namespace pel::editors::master
