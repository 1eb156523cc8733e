/*
 * Converts the employee list and its two ticket indexes between fixed-length file records and
 * memory, saves one employee's tickets through them, and computes the record an export writes for
 * an employee. An employee's IndexPosition leads to his index entry, and the positive slots of
 * that entry are one-based record numbers in a ticket file. The list therefore has to be loaded
 * before an index, and the index keeps a pointer to the list so that saving it can pass new
 * positions and counts back. Ticket data are written first, then the index, then the employee
 * list. The shared save wraps that sequence in the ticket file's save lock and rereads the list
 * and the index under it.
 */
#include "worktickets/files/employees.h"

#include <algorithm>
#include <span>
#include <sstream>
#include <string_view>

#include "core/app/message_box.h"
#include "core/codepages/code_pages.h"
#include "core/statutory/statutory_values.h"
#include "payrolldata/wages/GuaranteedWages.h"
#include "platform/bytes/record.h"
#include "records/layouts/hmzidx.h"
#include "records/layouts/hmzmzdy.h"
#include "worktickets/files/edit_lock.h"

namespace pel::worktickets {

namespace {

// Default stream formatting drops trailing zeros and keeps six significant digits: 12550 gives
// "125.5" and 10000 gives "100". It serves messages and the text dump; stored amounts stay whole
// hundredths.
std::string GeneralNumber(std::int64_t hundredths) {
  std::ostringstream s;
  s << static_cast<double>(hundredths) / 100.0;
  return s.str();
}

}  // namespace

// The buffer starts as zeros, so a byte that no field covers is written as zero. The mark written
// is the constant and not the Mark member, so a record loaded with another mark gets the standard
// one when it is saved.
Bytes Type_DazudNdx_obj::ToRecord() const {
  Bytes r(kEmployeeRecordLength, 0);
  platform::ByteView f{std::span<std::uint8_t>(r)};
  f.set(hmzmzdy::MARK, kEmployeeRecordMark);
  f.set(hmzmzdy::PERSONAL_NUMBER, PersonalNumber);
  // The name is the one text of this file kept in Windows-1250.
  std::string name = core::FromUtf8(core::CodeTable::Windows1250, Name);
  // Windows-1250 has one byte for a character, so this resize pads or cuts to exactly 22
  // characters. It has to follow the conversion: cutting the UTF-8 text by bytes could split an
  // accented letter.
  name.resize(kEmployeeNameWidth, ' ');
  f.set(hmzmzdy::NAME, std::string_view(name));
  f.set(hmzmzdy::PERSONAL_EVALUATION, PersonalEvaluation);
  f.set(hmzmzdy::COST_CENTRE, CostCentre);
  f.set(hmzmzdy::WAGE_SYSTEM, WageSystem);
  f.set(hmzmzdy::TARIFF_GRADE, TariffGrade);
  f.set(hmzmzdy::BIRTH_YEAR, BirthYear);
  f.set(hmzmzdy::WORK_STATUS, WorkStatus);
  f.set(hmzmzdy::CATEGORY, Category);
  f.set(hmzmzdy::CANCELLED, Cancelled);
  f.set(hmzmzdy::HOURLY_WAGE, HourlyWage);
  f.set(hmzmzdy::TIME_TICKETS, TimeTickets);
  f.set(hmzmzdy::PIECE_TICKETS, PieceTickets);
  f.set(hmzmzdy::THIRD_COUNT, ThirdCount);
  f.set(hmzmzdy::AVERAGE_EARNINGS, AverageEarnings);
  f.set(hmzmzdy::FILE_POSITION, FilePosition);
  f.set(hmzmzdy::INDEX_POSITION, IndexPosition);
  f.set(hmzmzdy::DAILY_HOURS, DailyHours);
  f.set(hmzmzdy::EMPLOYEE_ID, EmployeeId);
  f.set(hmzmzdy::DEPARTMENT, Department);
  return r;
}

// The caller must supply 127 readable bytes, since the pointer carries no length. The mark is read
// but not checked, so a zero record is accepted as well.
Type_DazudNdx_obj Type_DazudNdx_obj::FromRecord(const std::uint8_t* r) {
  const platform::ConstByteView f{std::span<const std::uint8_t>(r, kEmployeeRecordLength)};
  Type_DazudNdx_obj e;
  e.Mark = f.i32(hmzmzdy::MARK);
  e.PersonalNumber = f.i32(hmzmzdy::PERSONAL_NUMBER);
  // The padding that ToRecord adds is taken off again, so that a name compares and prints without
  // its trailing spaces.
  std::string name = f.text(hmzmzdy::NAME);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  e.Name = core::ToUtf8(core::CodeTable::Windows1250, name);
  e.PersonalEvaluation = f.i32(hmzmzdy::PERSONAL_EVALUATION);
  e.CostCentre = f.i32(hmzmzdy::COST_CENTRE);
  e.WageSystem = f.u8(hmzmzdy::WAGE_SYSTEM);
  e.TariffGrade = f.u8(hmzmzdy::TARIFF_GRADE);
  e.BirthYear = f.u8(hmzmzdy::BIRTH_YEAR);
  e.WorkStatus = f.u8(hmzmzdy::WORK_STATUS);
  e.Category = f.u8(hmzmzdy::CATEGORY);
  e.Cancelled = f.u8(hmzmzdy::CANCELLED);
  e.HourlyWage = f.i32(hmzmzdy::HOURLY_WAGE);
  e.TimeTickets = f.u8(hmzmzdy::TIME_TICKETS);
  e.PieceTickets = f.u8(hmzmzdy::PIECE_TICKETS);
  e.ThirdCount = f.u8(hmzmzdy::THIRD_COUNT);
  e.AverageEarnings = f.i32(hmzmzdy::AVERAGE_EARNINGS);
  e.FilePosition = f.u16(hmzmzdy::FILE_POSITION);
  e.IndexPosition = f.u16(hmzmzdy::INDEX_POSITION);
  e.DailyHours = f.i32(hmzmzdy::DAILY_HOURS);
  e.EmployeeId = f.i32(hmzmzdy::EMPLOYEE_ID);
  e.Department = f.i32(hmzmzdy::DEPARTMENT);
  return e;
}

// Replaces whatever the list held, and remembers the path for SaveAll. Pointers got earlier from
// FindByPersonalNumber are invalid afterwards.
int TExtObjectListDazudNda::LoadIndexFile(const std::string& path) {
  path_ = path;
  records_.clear();
  const Bytes bytes = ReadOrCreateWholeFile(path_, {});
  // Rounds up, so that an incomplete tail counts as a record: 300 bytes give (300 + 126) / 127 =
  // 3, two full records and a zero one for the remaining 46 bytes.
  const std::size_t count = (bytes.size() + kEmployeeRecordLength - 1) / kEmployeeRecordLength;
  for (std::size_t i = 0; i < count; ++i) {
    Bytes r(kEmployeeRecordLength, 0);
    const std::size_t from = i * kEmployeeRecordLength;
    if (from + kEmployeeRecordLength <= bytes.size()) {
      std::copy(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                bytes.begin() + static_cast<std::ptrdiff_t>(from + kEmployeeRecordLength), r.begin());
    }
    records_.push_back(Type_DazudNdx_obj::FromRecord(r.data()));
  }
  return 0;
}

// The first match wins if a number occurs twice. The pointer leads into the vector and lasts only
// until the records are replaced or the vector grows.
Type_DazudNdx_obj* TExtObjectListDazudNda::FindByPersonalNumber(std::int32_t personal_number) {
  for (auto& e : records_) {
    if (e.PersonalNumber == personal_number) return &e;
  }
  return nullptr;
}

// Builds the whole file image in memory before the write, in the order of the list. The path is
// the one given to the last LoadIndexFile.
bool TExtObjectListDazudNda::SaveAll() const {
  Bytes out;
  out.reserve(records_.size() * kEmployeeRecordLength);
  for (const auto& e : records_) {
    const Bytes r = e.ToRecord();
    out.insert(out.end(), r.begin(), r.end());
  }
  try {
    WriteWholeFile(path_, out);
  } catch (const TWtFileError& error) {
    core::ShowInfoBox("Nelze uložit seznam zaměstnanců " + path_ + "\r" + error.what(), 'E');
    return false;
  }
  return true;
}

// Each record is framed by a line of stars above and below, so two star lines stand between
// neighbours. Amounts and hours go through GeneralNumber and appear in whole units, while counts,
// codes and positions are printed as stored.
std::vector<std::string> TExtObjectListDazudNda::DumpAsText() const {
  std::vector<std::string> lines;
  const std::string stars(45, '*');
  for (const auto& e : records_) {
    lines.push_back(stars);
    lines.push_back("Útvar     : " + std::to_string(e.Department));
    lines.push_back("Os.čís.   : " + std::to_string(e.PersonalNumber));
    lines.push_back("IdZam     : " + std::to_string(e.EmployeeId));
    lines.push_back("Jméno     : " + e.Name);
    lines.push_back("OsOhodHod : " + GeneralNumber(e.PersonalEvaluation));
    lines.push_back("NáklStr   : " + std::to_string(e.CostCentre));
    lines.push_back("MzdSoust  : " + std::to_string(e.WageSystem));
    lines.push_back("TarifSt   : " + std::to_string(e.TariffGrade));
    lines.push_back("Ročník    : " + std::to_string(e.BirthYear));
    lines.push_back("PracStav  : " + std::to_string(e.WorkStatus));
    lines.push_back("KatZprac  : " + std::to_string(e.Category));
    lines.push_back("Zrušen    : " + std::to_string(e.Cancelled));
    lines.push_back("MzdZaHod  : " + GeneralNumber(e.HourlyWage));
    lines.push_back("MespC     : " + std::to_string(e.TimeTickets));
    lines.push_back("MespU     : " + std::to_string(e.PieceTickets));
    lines.push_back("MespKU    : " + std::to_string(e.ThirdCount));
    lines.push_back("PrumZP    : " + GeneralNumber(e.AverageEarnings));
    lines.push_back("FPos      : " + std::to_string(e.FilePosition));
    lines.push_back("PlPos     : " + std::to_string(e.IndexPosition));
    lines.push_back("DenUvaz   : " + GeneralNumber(e.DailyHours));
    lines.push_back(stars);
  }
  return lines;
}

// Position and Changed are not written: the position is implied by where the record stands in the
// file.
Bytes Type_DazudIdx_obj::ToRecord() const {
  Bytes r(kIndexRecordLength, 0);
  platform::ByteView f{std::span<std::uint8_t>(r)};
  f.set(hmzidx::PERSONAL_NUMBER, PersonalNumber);
  f.set(hmzidx::COUNT, Count);
  // The layout numbers its slots from 1 and the array from 0, hence the shift; FromRecord makes
  // the same one.
  for (std::size_t i = 0; i < kIndexSlots; ++i) f.set(hmzidx::SLOT, i + 1, Slots[i]);
  return r;
}

// Needs 585 readable bytes. Position stays 0 and Changed false, so the caller has to set the
// position before the entry can be saved back to its place.
Type_DazudIdx_obj Type_DazudIdx_obj::FromRecord(const std::uint8_t* r) {
  const platform::ConstByteView f{std::span<const std::uint8_t>(r, kIndexRecordLength)};
  Type_DazudIdx_obj e;
  e.PersonalNumber = f.i32(hmzidx::PERSONAL_NUMBER);
  e.Count = f.u8(hmzidx::COUNT);
  for (std::size_t i = 0; i < kIndexSlots; ++i) e.Slots[i] = f.i32(hmzidx::SLOT, i + 1);
  return e;
}

// Follows the order of the employee list, not that of the index file, so entries which no employee
// points to are not loaded. Entries and the damage flag are reset first, which means that a failed
// load leaves at most the entries read before the failure.
int TExtObjectListDazudIdx::LoadFromEmployeeList(TExtObjectListDazudNda* employees) {
  entries_.clear();
  damaged_ = false;
  if (!FileExists(path_)) {
    core::ShowInfoBox("Indexový soubor je poškozen, obnovte jej nabídkou 5.2.6", 'W');
    return 8;
  }
  if (employees == nullptr) {
    core::ShowInfoBox("Lokální chyba...není naplněn kmen", 'W');
    return 4;
  }
  employees_ = employees;
  if (employees->Records().empty()) {
    core::ShowInfoBox("Lokální chyba...kmen neobsahuje data", 'W');
    return 4;
  }
  const Bytes file = ReadWholeFile(path_).value_or(Bytes{});
  for (const auto& e : employees->Records()) {
    const std::size_t p = e.IndexPosition;
    // Position 0 means that the employee has no index entry yet; record 0 of the file is kept out
    // of use for this reason.
    if (p == 0) continue;
    const std::size_t from = p * kIndexRecordLength;
    // A position whose record would start at or behind the end of the file cannot be right. For
    // example, position 3 starts at byte 1755, so a file of 1755 bytes, holding records 0 to 2, is
    // reported as damaged.
    if (from >= file.size()) {
      core::ShowInfoBox("Indexový soubor pravděpodobně poškozen, obnovte jej nabídkou 5.2.6", 'E');
      damaged_ = true;
      return 4;
    }
    if (from + kIndexRecordLength > file.size()) continue;  // a piece of a record: skipped
    auto entry = Type_DazudIdx_obj::FromRecord(file.data() + from);
    // An entry without a number is taken over for the employee who points to it. This happens in
    // memory only, as Changed is set to false below; the number reaches the file when the entry is
    // next changed and saved.
    if (entry.PersonalNumber == 0) {
      entry.PersonalNumber = e.PersonalNumber;
    } else if (entry.PersonalNumber != e.PersonalNumber) {
      core::ShowInfoBox("Indexový soubor je poškozen, obnovte jej nabídkou 5.2.6", 'E');
      damaged_ = true;
      return 4;
    }
    // The position is kept so that SaveAll can overwrite the same record instead of appending
    // another.
    entry.Position = static_cast<std::int32_t>(p);
    entry.Changed = false;
    entries_.push_back(entry);
  }
  return 0;
}

Type_DazudIdx_obj* TExtObjectListDazudIdx::FindByPersonalNumber(std::int32_t personal_number) {
  for (auto& e : entries_) {
    if (e.PersonalNumber == personal_number) return &e;
  }
  return nullptr;
}

// A damaged index is refused before anything is read, because writing through mismatched positions
// could overwrite the entries of other employees. With no changed entry neither file is touched.
bool TExtObjectListDazudIdx::SaveAll() {
  if (damaged_) {
    core::ShowInfoBox("Indexový soubor je poškozen, obnovte jej nabídkou 5.2.6", 'E');
    return false;
  }
  if (std::none_of(entries_.begin(), entries_.end(), [](const auto& e) { return e.Changed; })) return true;
  Bytes file;
  try {
    file = ReadWholeFile(path_).value_or(Bytes{});
  } catch (const TWtFileError&) {
    core::ShowInfoBox("Nelze uložit indexový soubor " + path_, 'E');
    return false;
  }
  // Makes sure that record 0 exists, so that the first entry appended to an empty file gets
  // position 585 / 585 = 1 and not 0, which would mean no entry.
  file.resize(std::max(file.size(), kIndexRecordLength), 0);
  // The changes are made on copies of the entries and employees. If the index cannot be written,
  // the lists in memory keep their old counts and positions and their Changed flags, and the save
  // can be tried again.
  auto entries = entries_;
  auto employees = employees_ != nullptr ? employees_->Records() : std::vector<Type_DazudNdx_obj>{};
  bool written = false;
  for (auto& entry : entries) {
    if (!entry.Changed) continue;
    // Slots rule over the stored count, so whoever edits an entry need not keep Count in step. At
    // most 145 slots can be counted, which fits the byte.
    entry.Count = static_cast<std::uint8_t>(
        std::count_if(entry.Slots.begin(), entry.Slots.end(), [](std::int32_t s) { return s > 0; }));
    auto employee = std::find_if(employees.begin(), employees.end(),
                                 [&](const auto& e) { return e.PersonalNumber == entry.PersonalNumber; });
    if (employee != employees.end()) {
      // A new entry goes behind the last full record: a file of 1755 bytes gives position 3. The
      // file grows within this loop, so the next new entry gets 4.
      if (entry.Position == 0) entry.Position = static_cast<std::int32_t>(file.size() / kIndexRecordLength);
      employee->IndexPosition = static_cast<std::uint16_t>(entry.Position);
      (kind_ == 'c' ? employee->TimeTickets : employee->PieceTickets) = entry.Count;
    }
    // An entry at position 0 whose number is not in the employee list was given no position above,
    // and is passed over here.
    if (entry.Position <= 0) continue;  // record 0 is never an entry
    const std::size_t from = static_cast<std::size_t>(entry.Position) * kIndexRecordLength;
    if (file.size() < from + kIndexRecordLength) file.resize(from + kIndexRecordLength, 0);
    const Bytes r = entry.ToRecord();
    std::copy(r.begin(), r.end(), file.begin() + static_cast<std::ptrdiff_t>(from));
    entry.Changed = false;
    written = true;
  }
  if (!written) return true;
  try {
    WriteWholeFile(path_, file);
  } catch (const TWtFileError&) {
    core::ShowInfoBox("Nelze uložit indexový soubor " + path_, 'E');
    return false;
  }
  // Reached only once the index file is written. The employee list follows, since it carries the
  // new positions and counts, and its result becomes the result of the whole save.
  entries_ = entries;
  if (employees_ != nullptr) {
    employees_->Records() = employees;
    return employees_->SaveAll();
  }
  return true;
}

// An unknown employee, or a number that is not positive, gives an empty list without the ticket
// file being read.
std::vector<Type_HCUM_obj> LoadEmployeeTickets(const std::string& ticket_path, const TWtLabel& label, char kind,
                                               TExtObjectListDazudIdx& index, std::int32_t personal_number) {
  std::vector<Type_HCUM_obj> out;
  const Type_DazudIdx_obj* entry = personal_number > 0 ? index.FindByPersonalNumber(personal_number) : nullptr;
  if (entry == nullptr) return out;
  const TTicketFile file = LoadTicketFile(ticket_path, label, kind);
  // The count is a byte read from the file and may be as high as 255, so it is capped at the 145
  // slots that exist.
  for (std::size_t i = 0; i < std::min<std::size_t>(entry->Count, kIndexSlots); ++i) {
    const std::int32_t n = entry->Slots[i];
    // Slot numbers start at 1, so number n is Records[n - 1]. An empty slot or a number behind the
    // end of the file is skipped.
    if (n <= 0 || static_cast<std::size_t>(n) > file.Records.size()) continue;
    const auto& t = file.Records[static_cast<std::size_t>(n) - 1];
    // The record must carry the employee's own number; a slot that leads to an emptied record or
    // to another employee's ticket adds nothing.
    if (t.PersonalNumber() != 0 && t.PersonalNumber() == personal_number) out.push_back(t);
  }
  return out;
}

// Both refusals come before the ticket file is loaded, so they leave files and memory as they
// were. Calling this directly takes no lock; SaveEmployeeTicketsShared does that around it.
bool SaveEmployeeTickets(const std::string& ticket_path, const TWtLabel& label, char kind,
                         TExtObjectListDazudIdx& index, std::int32_t personal_number,
                         const std::vector<Type_HCUM_obj>& tickets, std::uint8_t user_byte) {
  Type_DazudIdx_obj* entry = personal_number > 0 ? index.FindByPersonalNumber(personal_number) : nullptr;
  if (entry == nullptr) {
    core::ShowInfoBox("Interní chyba (100) při ukládání dat.", 'E');
    return false;
  }
  const auto stored = static_cast<std::size_t>(
      std::count_if(tickets.begin(), tickets.end(), [](const auto& t) { return t.PersonalNumber() != 0; }));
  if (stored > kIndexSlots) {
    core::ShowInfoBox("Zaměstnanci nelze uložit více než 145\n\rOpravte si a zkuste uložit znovu !", 'E');
    return false;
  }
  TTicketFile file = LoadTicketFile(ticket_path, label, kind);
  // The work is done on a copy, and the real entry is replaced only after WriteTicketFile has
  // returned, so a ticket write that throws leaves the index entry unchanged.
  Type_DazudIdx_obj updated = *entry;
  std::size_t n = 0;
  for (const auto& t : tickets) {
    if (t.PersonalNumber() == 0) continue;
    // Existing slots are reused in order before the file grows. With slots 4, 9, 0 and a file of
    // 10 records, three tickets go to records 4, 9 and 11.
    std::int32_t slot = updated.Slots[n];
    if (slot <= 0) {
      slot = static_cast<std::int32_t>(file.Records.size() + 1);
      file.Records.emplace_back();
    } else if (static_cast<std::size_t>(slot) > file.Records.size()) {
      // The slot names a record behind the end of the file, so the file is filled up with empty
      // records as far as that number.
      file.Records.resize(static_cast<std::size_t>(slot));
    }
    file.Records[static_cast<std::size_t>(slot) - 1] = t;
    updated.Slots[n] = slot;
    ++n;
  }
  // The leftover slots must be zeroed, since SaveAll counts the positive ones and would otherwise
  // count tickets that are no longer in the list.
  for (std::size_t i = n; i < kIndexSlots; ++i) updated.Slots[i] = 0;
  updated.Count = static_cast<std::uint8_t>(n);
  updated.Changed = true;
  // Tickets are written before the index, so that the saved index does not point to records which
  // are not in the ticket file yet.
  WriteTicketFile(ticket_path, file, user_byte);
  *entry = updated;
  return index.SaveAll();
}

// The reload replaces the contents of both objects, so changes in them that were not saved before
// the call are lost. Pointers to index entries are invalid afterwards.
bool SaveEmployeeTicketsShared(const std::string& ticket_path, const TWtLabel& label, char kind,
                               TExtObjectListDazudNda& employees, TExtObjectListDazudIdx& index,
                               std::int32_t personal_number, const std::vector<Type_HCUM_obj>& tickets,
                               std::uint8_t user_byte) {
  TWtFileLock save;
  // Waits up to five seconds. The lock belongs to the local object and is released by its
  // destructor on every way out, so it covers both rereads and all the writes.
  if (!save.Lock(ticket_path, kSaveKey, 5000)) {
    core::ShowInfoBox("Soubor " + ticket_path + " právě ukládá jiný uživatel, zkuste uložit znovu.", 'W');
    return false;
  }
  // Assigned in place, so that the records keep their places in memory
  // unless other users added employees meanwhile.
  TExtObjectListDazudNda fresh;
  (void)fresh.LoadIndexFile(employees.FileName());
  employees.Records() = fresh.Records();
  // Must follow the refresh of the employees, because the index is read through their
  // IndexPosition values. A missing or damaged index stops the save here, before any ticket is
  // written.
  if (index.LoadFromEmployeeList(&employees) != 0) return false;
  return SaveEmployeeTickets(ticket_path, label, kind, index, personal_number, tickets, user_byte);
}

// Turns wages into hundredths an hour. The wage system, and for system 0 also the category,
// decides whether they are already hourly or are divided by the hours of the month. The check for
// zero working days comes first and refuses every employee, even one whose wage needs no division.
TExportWages ComputeExportWages(const TExportMasterData& m, int working_days) {
  TExportWages out;
  if (working_days == 0) {
    out.Ok = false;
    out.Message = "Nelze exportovat, nulový počet pracovních dní - opravte si rozvrh!!!";
    return out;
  }
  const double wd = working_days;
  const double a = m.WeeklyHours;
  const double b = m.StatutoryWeeklyHours;
  double divisor = 0;  // hours of the month; 0 leaves both figures 0
  bool as_they_are = false;
  // The wages are taken as hourly already and only scaled to hundredths.
  if (m.WageSystem == 1) {
    as_they_are = true;
  } else if (m.WageSystem == 2 || (m.WageSystem == 0 && (m.Category == 3 || m.Category == 9))) {
    // The statutory hours become the divisor here, so zero hours are refused instead of giving a
    // wage of nothing.
    if (!(b > 0)) {
      out.Ok = false;
      out.Message = "Nelze exportovat, má nulový zákonný úvazek - opravte si!!!";
      return out;
    }
    // For example, 40 hours a week and 21 working days give 40 * 21 / 5 = 168 hours; a monthly
    // wage of 33600 then becomes 200 an hour, stored as 20000.
    divisor = b * wd / 5.0;
  } else if (m.WageSystem == 0) {
    // Full hours from the employee's schedule take precedence; his own weekly hours serve only
    // when the schedule gives none. With neither, the divisor stays 0 and the figures stay 0
    // without a refusal.
    if (m.ScheduleFullHours > 0) {
      divisor = m.ScheduleFullHours;
    } else if (a > 0) {
      divisor = a * wd / 5.0;
    }
  }
  if (as_they_are) {
    out.HourlyWage = static_cast<std::int32_t>(RoundWt(m.TariffWage * 100.0));
    out.PersonalEvaluation = static_cast<std::int32_t>(RoundWt(m.PersonalEvaluation * 100.0));
  } else if (divisor > 0) {
    out.HourlyWage = static_cast<std::int32_t>(RoundWt(m.TariffWage / divisor * 100.0));
    out.PersonalEvaluation = static_cast<std::int32_t>(RoundWt(m.PersonalEvaluation / divisor * 100.0));
  }
  // Categories below 3 use the employee's own weekly hours. The others use the statutory hours if
  // there are any, else the company's: 37.5 statutory against 40 for the company gives 7.5 a day,
  // stored as 750.
  double daily = 0;
  if (m.Category < 3) {
    daily = a / 5.0;
  } else {
    daily = m.CompanyWeeklyHours / 5.0;
    if (b > 0 && b != m.CompanyWeeklyHours) daily = b / 5.0;
  }
  out.DailyHours = static_cast<std::int32_t>(RoundWt(daily * 100.0));
  return out;
}

// A refusal by ComputeExportWages returns at once with its message and an unfilled record. Later
// messages are warnings and leave the record accepted.
TExportRecordResult FillWorkTicketIndexRecord(const TExportMasterData& m, const TExportCompany& company,
                                              std::uint16_t sequence,
                                              const payrolldata::TExtObjectListZarucMzd* guaranteed) {
  TExportRecordResult out;
  const TExportWages wages = ComputeExportWages(m, company.WorkingDays);
  if (!wages.Ok) {
    out.Message = wages.Message;
    return out;
  }
  Type_DazudNdx_obj& r = out.Record;
  r.Mark = kEmployeeRecordMark;
  r.Department = m.Department;
  r.PersonalNumber = m.PersonalNumber;
  // 22 characters, not bytes: the name is cut where a character ends.
  std::size_t characters = 0;
  for (std::size_t i = 0; i < m.Name.size() && characters < kEmployeeNameWidth; ++characters) {
    const auto c = static_cast<unsigned char>(m.Name[i]);
    // The first byte of a UTF-8 character tells its length, so "Č", which starts with 0xC4, takes
    // two bytes but counts as one of the 22 characters.
    const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    r.Name += m.Name.substr(i, n);
    i += n;
  }
  r.EmployeeId = m.EmployeeId;
  r.CostCentre = m.CostCentre;
  r.WageSystem = m.WageSystem;
  r.TariffGrade = m.TariffGrade;
  // Two digits fit the byte: 1985 gives 85 and 2003 gives 3. Adding 100 before the second
  // remainder keeps a negative year from giving a negative result.
  r.BirthYear = static_cast<std::uint8_t>(((m.BirthYear % 100) + 100) % 100);
  r.WorkStatus = m.WorkStatus;
  r.Category = m.Category;
  r.Cancelled = m.Cancelled;
  r.HourlyWage = wages.HourlyWage;
  r.PersonalEvaluation = wages.PersonalEvaluation;
  r.DailyHours = wages.DailyHours;
  // This ties the record to its entry in both indexes. The ticket counts and FilePosition are not
  // set here and stay 0.
  r.IndexPosition = sequence;

  r.AverageEarnings = static_cast<std::int32_t>(RoundWt(m.AverageEarnings * 100.0));
  // The rate is in crowns and is raised in place by the call, while the record already holds the
  // unraised average in hundredths for the comparison below.
  double rate = m.AverageEarnings;
  bool not_found = false;
  try {
    payrolldata::RaiseToGuaranteedWage(guaranteed, m.ActivityKind, m.ActivitySpec, m.GuaranteedGroup, m.Pensioner,
                                       m.StatutoryWeeklyHours, not_found, rate, company.WageClassification,
                                       company.Year);
  } catch (const core::statutory::StatutoryYearMissing&) {
    // The year's statutory table is missing (said when it was looked up):
    // the average stands as earned rather than raised to another year's.
    rate = m.AverageEarnings;
  }
  const auto raised = static_cast<std::int32_t>(RoundWt(rate * 100.0));
  // Both sides are rounded hundredths, so a raise too small to show gives no warning. An average
  // of 150 raised to 165.5 is reported as "150->165.5" and stored as 16550.
  if (raised > r.AverageEarnings) {
    out.Message = "Upozornění - Průměrný hodinový výdělek (38c) v exportu navýšen na sazbu  minimální mzdy " +
                  GeneralNumber(r.AverageEarnings) + "->" + GeneralNumber(raised) + ".";
    r.AverageEarnings = raised;
  }
  // The warning about the group concerns only these activities; for others a group that was not
  // found passes silently.
  const bool guaranteed_kind =
      m.ActivityKind == 0 || (m.ActivityKind == 3 && (m.ActivitySpec == 0 || m.ActivitySpec == 3));
  if (not_found && guaranteed_kind) {
    if (!out.Message.empty()) out.Message += "\r";
    out.Message += "Upozornění - Není správně vyplněná skupina zaručenné mzdy.";
  }
  out.Accepted = true;
  return out;
}

}  // namespace pel::worktickets
