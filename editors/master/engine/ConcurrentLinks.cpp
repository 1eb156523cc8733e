#include "editors/master/engine/ConcurrentLinks.h"

#include <algorithm>

#include "core/inform/F_Inform.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"

namespace pel::editors::master {

namespace kmen = pel::master::kmen;

namespace {

int MonthIndex(int month, int year) { return year * 12 + month - 1; }

std::string BirthNumberOf(const pel::master::Type_Kmen_obj& r) {
  return core::TrimSpaces(r.m().text(kmen::RODNECIS1)) + core::TrimSpaces(r.m().text(kmen::RODNECIS2));
}

std::string CandidateText(const pel::master::Type_Kmen_obj& record, std::int32_t number, const char* marker) {
  auto& r = const_cast<pel::master::Type_Kmen_obj&>(record);
  return std::to_string(number) + "..." + r.ItemTextByCode(2999, 0) + " " + r.ItemTextByCode(6, 0) +
         (record.WorkStatus() >= 20 ? marker : "");
}

}  // namespace

std::uint8_t RegisterTargetStatus(core::TYPDATUM start, int processed_month, int processed_year) {
  if (core::IsEmptyDate(start)) return 30;
  return MonthIndex(start.MES, start.ROK) == MonthIndex(processed_month, processed_year) + 1 ? 10 : 30;
}

bool MainEmploymentEnded(core::TYPDATUM actual_end, int processed_month, int processed_year) {
  if (core::IsEmptyDate(actual_end)) return false;
  const int end = MonthIndex(actual_end.MES, actual_end.ROK);
  const int processed = MonthIndex(processed_month, processed_year);
  if (end == processed) return true;
  return end == processed - 1 && actual_end.DEN == core::DaysInMonthOfYear(actual_end.ROK, actual_end.MES);
}

bool PreviousEmploymentTakesSuccessor(core::TYPDATUM actual_end, int processed_month, int processed_year) {
  if (core::IsEmptyDate(actual_end)) return false;
  return MonthIndex(actual_end.MES, actual_end.ROK) < MonthIndex(processed_month, processed_year);
}

int FirstFreeConcurrentSlot(const pel::master::Type_Kmen_obj& main) {
  for (int k = 1; k <= kConcurrentSlots; ++k)
    if (main.m().i32(kmen::SOUBEHID, k) == 0) return k;
  return 0;
}

bool MoveConcurrentList(pel::master::Type_Kmen_obj& former_main, pel::master::Type_Kmen_obj& new_main) {
  // The new main employment was one of the former main's concurrent ones:
  // it is not listed as a concurrent employment of itself.
  int to = 1;
  for (int k = 1; k <= kConcurrentSlots; ++k) {
    const std::int32_t id = former_main.m().i32(kmen::SOUBEHID, k);
    if (id == 0) break;
    former_main.m().set_i32(kmen::SOUBEHID, 0, k);
    if (id == new_main.EmployeeId()) continue;
    new_main.m().set_i32(kmen::SOUBEHID, id, to++);
  }
  if (to > kConcurrentSlots) return false;
  new_main.m().set_i32(kmen::SOUBEHID, former_main.EmployeeId(), to);
  return true;
}

void MoveDeductionsFromMain(pel::master::Type_Kmen_obj& former_main, pel::master::Type_Kmen_obj& new_main) {
  const auto from = former_main.m().bytes();
  const auto to = new_main.m().bytes();
  for (const pel::master::Field* block : {static_cast<const pel::master::Field*>(&kmen::SR),
                                          static_cast<const pel::master::Field*>(&kmen::BANKROT)}) {
    std::copy_n(from.begin() + static_cast<std::ptrdiff_t>(block->offset), block->width,
                to.begin() + static_cast<std::ptrdiff_t>(block->offset));
  }
  for (int row = 0; row < static_cast<int>(kmen::SR.count); ++row)
    former_main.m().set_u8(pel::master::Member(kmen::SR, row, pel::master::sr_row::PORADI), 0);
  former_main.m().set_date(pel::master::Member(kmen::BANKROT, 0, pel::master::bankrot::ZACATEK), core::TYPDATUM{});
}

std::optional<TMainCandidates> FillMainEmploymentCandidates(pel::master::TExtObjectListKmen& list,
                                                            const pel::master::Type_Kmen_obj& edited, bool concurrent,
                                                            const std::string& current_text,
                                                            const std::string& birth_number, bool read_only) {
  if (list.SourceKind == 4) return std::nullopt;
  std::string lead = core::TrimSpaces(current_text);
  lead = core::TrimSpaces(lead.substr(0, lead.find('.')));
  int code = 0;
  const std::int32_t parsed = core::ValIntBlankZero(lead, code);
  const std::int32_t number = code == 0 && parsed > 0 ? parsed : 0;
  TMainCandidates c;
  c.items.push_back("0");
  c.text = "0";
  if (!concurrent) return c;
  int found_count = 0;
  const pel::master::Type_Kmen_obj* named = nullptr;
  if (number > 0) {
    named = list.FindByPersonalNumber(number);
    if (named == nullptr) {
      if (!read_only) {
        core::InformOk("Varování", "Zaměstnanci bylo buď změněno osobní číslo nebo\r"
                                   "je chybně navázán na hlavní pracovní poměr");
      }
    } else {
      if (!read_only && BirthNumberOf(*named) != birth_number) {
        core::InformOk("Upozornění", "Rodná čísla vedlejšího a hlavního pracovního poměru si neodpovídají\r"
                                     "Zkontrolujte si údaje hlavního a vedlejšího pracovního poměru");
      }
      if (!read_only && named->WorkStatus() >= 20)
        core::InformOk("Upozornění", "Hlavní pracovní poměr je mimo pracovní stav (>=20)");
      c.items.push_back(CandidateText(*named, number, " [mimo stav]"));
      c.text = c.items.back();
      found_count = 1;
    }
  }
  for (int i = 0; i < list.Count(); ++i) {
    const pel::master::Type_Kmen_obj* r = list.RecordAt(i);
    if (r == nullptr || r == &edited || r == named || r->m().u8(kmen::SOUBEH) != 0) continue;
    if (BirthNumberOf(*r) != birth_number) continue;
    c.items.push_back(CandidateText(*r, r->PersonalNumber(), "[mimo stav]"));
    if (++found_count == 1) c.text = c.items.back();
  }
  if (found_count > 0) c.selected = 1;
  return c;
}

}  // namespace pel::editors::master
