#include "accounting/engine/reposted_items.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "accounting/engine/wage_posting.h"
#include "accounting/engine/work_files.h"
#include "platform/bytes/le_bytes.h"
#include "platform/files/shared_file.h"

namespace pel::accounting {

namespace le = ::platform::le;

std::vector<RePostedItem> ReadRePostedItems(const std::string& path) {
  std::vector<RePostedItem> items;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return items;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw AccountingIoError("Chyba přístupu k souboru " + path);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) throw AccountingIoError("Chyba přístupu k souboru " + path);
  if (!bytes.empty() && bytes.size() < kRePostedRecordLength)
    throw AccountingIoError("Soubor " + path + " je poškozen (kratší než jedna věta)");
  const std::size_t count = bytes.size() / kRePostedRecordLength;
  for (std::size_t i = 0; i < count; ++i) {
    const auto* raw = reinterpret_cast<const std::uint8_t*>(bytes.data() + i * kRePostedRecordLength);
    RePostedItem item;
    item.employee_id = le::get_i32(raw + 5);
    item.new_centre = le::get_i32(raw + 9);
    item.wage_item = raw[13];
    item.amount = le::get_i32(raw + 38);
    if (item.employee_id > 0) items.push_back(item);
  }
  return items;
}

void WriteRePostedItems(const std::string& path, const std::vector<RePostedItem>& items) {
  std::vector<std::uint8_t> bytes(items.size() * kRePostedRecordLength, 0);
  for (std::size_t i = 0; i < items.size(); ++i) {
    std::uint8_t* raw = bytes.data() + i * kRePostedRecordLength;
    le::put_i32(raw + 5, items[i].employee_id);
    le::put_i32(raw + 9, items[i].new_centre);
    raw[13] = items[i].wage_item;
    le::put_i32(raw + 38, items[i].amount);
  }
  std::string error;
  if (!::platform::write_file_atomically(path, bytes, &error, ::platform::FileModeRule::DataFile))
    throw AccountingIoError("Chyba přístupu k souboru " + path + (error.empty() ? "" : ": " + error));
}

int AddRePostedItemsFromMonthlyItems(std::int32_t employee_id, std::int32_t posting_centre,
                                     const std::vector<MonthlyWageItem>& monthly, std::vector<RePostedItem>& items) {
  int added = 0;
  for (const MonthlyWageItem& m : monthly) {
    if (m.centre == 0 || m.centre == posting_centre) continue;
    items.push_back({employee_id, m.centre, m.wage_item, m.amount});
    ++added;
  }
  return added;
}

void PostRePostedItems(WagePosting& posting, AccountingRunContext& context, const std::vector<RePostedItem>& items,
                       const std::function<const WageEmployee*(std::int32_t)>& employee, int plant) {
  const WageEmployee* previous = nullptr;
  for (const RePostedItem& item : items) {
    const WageEmployee* e = employee(item.employee_id);
    if (!e || item.new_centre == 0) continue;
    if (e != previous) SetWagePostingKeys(context, *e, plant);
    previous = e;
    posting.PostRePostedItem(*e, item.wage_item, item.amount, item.new_centre);
  }
}

}  // namespace pel::accounting
