/*
 * Finds the personnel code lists by number, builds their screen titles and loads them on demand.
 * The fixed table kLists decides which numbers exist, and both the titles and
 * TPersonnelCodeLists::Get look a number up there. Get keeps a loaded list in the slot of its
 * number and hands out the same object afterwards. RefreshCodeListInArchive and ChosenCodes work
 * apart from that table.
 */
#include "editors/personnel/history/engine/PersonnelCodeLists.h"

#include <algorithm>

#include "core/recordlist/TExtObjectListStream.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "payrolldata/masterfile/MasterFileServices.h"

namespace pel::editors::personnel::history {

namespace {

// Searched by number, not by position, so the gap at 9 is harmless.
constexpr TPersonnelCodeListInfo kLists[] = {
    {1, "Národnost ", -1, ""},
    {2, "Pracoviště ", 50, "W51T"},
    {3, "Jazyky ", 51, "W52T"},
    {4, "Školy - obory vzdělání ", 52, "W53T"},
    {5, "Odborné kurzy", 53, "W54T"},
    {6, "Jazyky (stupeň znalostí)", 63, "W64T"},
    {7, "Lékařské prohlídky", 64, "W65T"},
    {8, "firmy", 68, "W69T"},
    {10, "GUID identifikátory formulářů JMHZ (999999 je pro souhrn)", 224, "W225T"},
};

}  // namespace

std::span<const TPersonnelCodeListInfo> PersonnelCodeListTable() { return kLists; }

const TPersonnelCodeListInfo* FindPersonnelCodeList(int number) {
  for (const TPersonnelCodeListInfo& l : kLists)
    if (l.number == number) return &l;
  return nullptr;
}

std::string PersonnelCodeListTitle(int number, bool pick) {
  std::string title;
  // From 100 on the title stays empty, so a pick there shows only "  - výběr".
  if (number < 100) {
    const TPersonnelCodeListInfo* l = FindPersonnelCodeList(number);
    if (l == nullptr) title = " Číselník";
    else if (number == kJmhzGuidCodeList) title = l->title_part;
    else title = std::string("Personální Číselník - ") + l->title_part;
  }
  if (pick) title += "  - výběr";
  return title;
}

std::string CodeListMissingText(int number, std::string_view table_code) {
  return "číselník se nenačetl - číselník č. " + std::to_string(number) + " " + std::string(table_code);
}

// Defined here, where the list class is a complete type; the header only declares it, and the
// unique_ptr slots need the full type to delete it.
TPersonnelCodeLists::TPersonnelCodeLists() = default;
TPersonnelCodeLists::~TPersonnelCodeLists() = default;

payrolldata::TExtObjectListCis* TPersonnelCodeLists::Get(int number) {
  // This lookup also guards the index below: the highest table number is 10 and the array has 11
  // slots, so a higher number in the table needs a larger array.
  if (FindPersonnelCodeList(number) == nullptr) return nullptr;
  std::unique_ptr<payrolldata::TExtObjectListCis>& slot = lists_[static_cast<std::size_t>(number)];
  if (!slot) {
    auto list = std::make_unique<payrolldata::TExtObjectListPersCis>(static_cast<std::uint8_t>(number));
    // A failed load leaves the slot empty, so the next call tries to read again.
    if (list->Load(nullptr) != core::LoadResult::Loaded) return nullptr;
    slot = std::move(list);
  }
  // The holder keeps ownership; the pointer is good only while the holder lives.
  return slot.get();
}

bool RefreshCodeListInArchive(int number) {
  if (number < 1 || number > 8) return true;
  return payrolldata::UpdatePersonnelZip(payrolldata::PersonnelCodeListPath(number));
}

std::vector<int> ChosenCodes(const std::vector<std::int32_t>& marked) {
  std::vector<int> codes;
  for (const std::int32_t m : marked)
    if (m != 0 && std::find(codes.begin(), codes.end(), m) == codes.end()) codes.push_back(m);
  return codes;
}

}  // namespace pel::editors::personnel::history
