/*
 * Gathers halves of pension record sheets for printing and turns their items into the text the
 * form shows. PrintEldpSheets puts the halves into an EldpPrintView and hands that view to the
 * print job. The view answers an item from its own table first; otherwise it takes the base
 * class's text and passes it through the format chosen by key. The print switches live outside
 * these functions, so they are set before the job is made and put back after it has run.
 */
#include "filings/eldp/forms/EldpSheetPrint.h"

#include <algorithm>
#include <set>
#include <vector>

#include "core/app/birth_numbers.h"
#include "core/app/message_box.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/accounting/record_sheets.h"
#include "platform/bytes/computed_items.h"
#include "printtemplates/QjfMemberSet.h"

namespace pel::filings::eldpforms {

namespace pd = payrolldata;

namespace {

// "01.03.2026" (or "1.3.2026") -> "1.3.2026"; no date -> blank.
std::string ShortDate(const std::string& text) {
  const std::string t = core::TrimSpaces(text);
  std::vector<std::string> parts;
  std::size_t from = 0;
  while (true) {
    const std::size_t dot = t.find('.', from);
    parts.push_back(t.substr(from, dot == std::string::npos ? std::string::npos : dot - from));
    if (dot == std::string::npos) break;
    from = dot + 1;
  }
  // Text without exactly three parts, or with a part holding anything but digits, comes back
  // trimmed and otherwise unchanged.
  if (parts.size() != 3) return t;
  std::string out;
  bool any = false;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    std::string p = core::TrimSpaces(parts[i]);
    if (p.find_first_not_of("0123456789") != std::string::npos) return t;
    // An empty or all-zero part becomes "0". The result is blank only when all three parts are
    // zero, as in "00.00.0000"; "00.03.2026" still gives "0.3.2026".
    const std::size_t first = p.find_first_not_of('0');
    p = first == std::string::npos ? std::string("0") : p.substr(first);
    if (p != "0") any = true;
    out += (i == 0 ? "" : ".") + p;
  }
  return any ? out : std::string();
}

std::string Thousands(const std::string& text) {
  std::string digits = core::TrimSpaces(text);
  const bool minus = !digits.empty() && digits[0] == '-';
  // The sign is taken off first so that it does not count as a digit in the grouping: "-30000"
  // becomes "-30 000".
  if (minus) digits.erase(0, 1);
  // Only whole numbers are grouped. Empty text or text with a decimal sign goes back trimmed.
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return core::TrimSpaces(text);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A space goes in where the number of digits still to come is a multiple of three: for
    // "1234567" that is at i = 1 (6 left) and i = 4 (3 left), giving "1 234 567".
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ' ';
    out += digits[i];
  }
  return minus ? "-" + out : out;
}

// Blank for empty text and for zeros alone ("0", "00"); "10" stays, and so does "0.0", because the
// point is not a zero.
std::string BlankWhenZero(const std::string& text) {
  const std::string t = core::TrimSpaces(text);
  return t.find_first_not_of("0") == std::string::npos ? std::string() : t;
}

namespace sheet_items {

// How a half's item is shown on the sheet: the item's text reworked in place.
using Format = void (*)(std::string& text);

void AsDate(std::string& text) { text = ShortDate(text); }
void AsKind(std::string& text) {
  const std::string t = core::TrimSpaces(text);
  // Just a single character is padded; an empty kind stays empty.
  text = t.size() == 1 ? "0" + t : t;
}
void AsBirthNumber(std::string& text) {
  std::string first, second;
  // When the number cannot be split, the text stays exactly as it was.
  if (core::SplitBirthNumber(core::TrimSpaces(text), first, second)) text = core::FormatBirthNumber(false, first, second);
}
// A mark never written is a zero byte, not a mark.
void AsMark(std::string& text) {
  std::string mark = text;
  std::erase(mark, '\0');
  mark = core::TrimSpaces(mark);
  // Whatever is left other than "N" counts as a mark, so "A" prints as "x".
  text = mark.empty() || mark == "N" ? "" : "x";
}
void AsDaysBlankWhenZero(std::string& text) { text = BlankWhenZero(text); }
void AsThousands(std::string& text) { text = Thousands(text); }

// Items with one fixed key. Those numbered by line or month are matched by pattern in FormatOf, so
// a new numbered item belongs there.
constexpr auto kFormats = platform::MakeComputedItems<Format>({
    {"EL213", AsDate},
    {"EL230", AsDate},
    {"EL231", AsDate},
    {"EL232", AsDate},
    {"EL203", AsKind},
    {"EL204", AsBirthNumber},
    {"EL216", AsDaysBlankWhenZero},
    {"EL218", AsDaysBlankWhenZero},
    {"EL217", AsThousands},
});

// The format of an item; nullptr for one shown as it is.
Format FormatOf(std::string_view key) {
  if (const auto* format = kFormats.Find(key)) return format->fn;
  // The line fields: "B22_n" counted, "B25_n" excluded, "B26_n" deducted
  // days, "B24_n" the base; "B3nmm" the month marks.
  if (key.size() == 5 && key[0] == 'B' && key[3] == '_') {
    // "B24_1" yields "24". The length test above admits a single character after the underscore,
    // so a key such as "B24_10" would get no format.
    const std::string_view item = key.substr(1, 2);
    if (item == "22" || item == "25" || item == "26") return AsDaysBlankWhenZero;
    if (item == "24") return AsThousands;
  }
  // The range test on the third character keeps "B30_1" out, which is therefore shown as it is.
  if (key.size() == 5 && key[0] == 'B' && key[1] == '3' && key[2] >= '1' && key[2] <= '3') return AsMark;
  return nullptr;
}

// What a handler in kOwn gets to work with. The text and value are references to the caller's
// outputs, so a handler writes its answer straight into them.
struct Own {
  pd::Type_EvList_obj& half;
  master::Type_Kmen_obj* employee;  // nullptr when the list lacks the half's employee
  std::string_view key;
  std::string& text;
  double& value;
};

// The employee's items read from his master record, false without it.
bool OfEmployee(Own& o) {
  if (o.employee == nullptr) return false;
  o.text = core::TrimSpaces(o.employee->ItemText(o.key));
  int code = 0;
  o.value = core::ValInt(o.text, code);
  return true;
}

// The sheet's items beyond those of the half.
constexpr auto kOwn = platform::MakeComputedItems<bool (*)(Own&)>({
    {"_OsCisId",
     [](Own& o) {
       // Unlike the other items of this table, this one works without a master record: the half's
       // owner number and "K3" stand in. Owner 55 with ID 11 gives "OsCis_55 [11]".
       const std::string number =
           o.employee ? core::TrimSpaces(o.employee->ItemText("Y1a")) : std::to_string(o.half.OwnerNumber());
       const std::string id =
           o.employee ? core::TrimSpaces(o.employee->ItemText("Y1e")) : core::TrimSpaces(o.half.ItemText("K3"));
       o.text = "OsCis_" + number + " [" + id + "]";
       o.value = o.half.OwnerNumber();
       return true;
     }},
    {"Y1e", OfEmployee},
    {"Y10d", OfEmployee},
    {"Zrusen", OfEmployee},
});

}  // namespace sheet_items
}  // namespace

// The personal number is tried both when the half keeps no ID (zero) and when its ID is not found
// in the list. Without a list the result is null.
master::Type_Kmen_obj* EldpSheetEmployee(master::TExtObjectListKmen* employees, pd::Type_EvList_obj& half) {
  if (employees == nullptr) return nullptr;
  const std::int32_t id = half.ItemInteger("K3");
  master::Type_Kmen_obj* e = id != 0 ? employees->FindById(id) : nullptr;
  return e != nullptr ? e : employees->FindByPersonalNumber(half.OwnerNumber());
}

bool EldpPrintView::GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) {
  // The outputs are reset first, so a row out of range or a null half leaves 0 and empty text
  // along with the false result.
  value = 0;
  text.clear();
  if (row < 0 || row >= RowCount(list) || Halves[static_cast<std::size_t>(row)] == nullptr) return false;
  pd::Type_EvList_obj& half = *Halves[static_cast<std::size_t>(row)];
  master::Type_Kmen_obj* employee = EldpSheetEmployee(Employees, half);
  // A key found here never reaches the base class. "Y1e" of a half without an employee therefore
  // gives false instead of some value of the half.
  if (const auto* item = sheet_items::kOwn.Find(key)) {
    sheet_items::Own own{half, employee, key, text, value};
    return item->fn(own);
  }
  if (!EvListTTableIndexFilter::GetRowItemByKey(row, key, list, value, text)) return false;
  // Formatting touches the text alone; the value stays as the base class set it.
  if (const sheet_items::Format format = sheet_items::FormatOf(key)) format(text);
  return true;
}

std::unique_ptr<printtemplates::IReportMemberSet> PrintEldpSheets(pd::TExtObjectListEvList* holder,
                                                                  master::TExtObjectListKmen* employees,
                                                                  EldpPrintOption option, bool with_copy) {
  if (params::TParam* company = params::CompanyParamsOrNull()) company->FillSheetCompanyData();
  EldpPrintView view;
  view.Employees = employees;
  // Declared outside the branch because the view keeps plain pointers to this list's records,
  // which must live until the job has finished.
  std::unique_ptr<pd::TExtObjectListEvList> own;
  if (holder != nullptr) {
    const int n = holder->PrectiIndexOL();
    for (int i = 0; i < holder->CountOf(n); ++i) {
      auto* half = static_cast<pd::Type_EvList_obj*>(holder->GetItemChecked(i, n));
      // The holder's halves keep the order of its current index list; they are not sorted here.
      if (half != nullptr && pd::HasLines(half, n)) view.Halves.push_back(half);
    }
  } else {
    own = std::make_unique<pd::TExtObjectListEvList>();
    // A load with any other result adds no halves and so ends in the message for an empty print.
    if (own->Load(pd::HasLinesNotCancelled) == core::LoadResult::Loaded) {
      own->SortWithCompare(pd::CompareSheetKeys, -1, false);
      for (int i = 0; i < own->Count(); ++i)
        if (pd::Type_EvList_obj* half = own->RecordAt(i, -1)) view.Halves.push_back(half);
    }
  }
  // Leaves before the switches are set, so there is nothing to put back on this path.
  if (view.Halves.empty()) {
    core::ShowInfoBox(kEldpNoSheetsToPrint, 'W');
    return nullptr;
  }
  reports::SetRecordSheetPrintSwitches(with_copy, false);
  auto job = printtemplates::TExtKovraSes::CreateWithFilter(reports::RecordSheetLayoutBuilder(), view);
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  job->SetOutputFile((sp ? sp->GetPrintTemplateDir() : std::string("./PTS/")) + "EvList.pts");
  job->AllowSaveToEmployeeDocuments(true);
  reports::PrepareRecordSheetJob(*job);
  std::unique_ptr<printtemplates::IReportMemberSet> set;
  if (option == EldpPrintOption::BuildForSending) {
    // Members are keyed by the employee ID, which the view reads from the master record through
    // kOwn.
    job->KeyItemName = "Y1e";
    const printtemplates::TMemberSetFactory make =
        printtemplates::MemberSetFactory() ? printtemplates::MemberSetFactory() : printtemplates::NewQjfMemberSet;
    // A failed save drops whatever set was begun, so the caller gets null and not a partial
    // container. The print branch never fills the set and returns null as well.
    if (!job->SaveToQjfFileSet(set, make, 0)) set.reset();
  } else {
    (void)job->Execute(false);
  }
  reports::SetRecordSheetPrintSwitches(false, false);
  return set;
}

}  // namespace pel::filings::eldpforms
