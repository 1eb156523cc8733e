/*
 * Turns the master file's employee records into an in-memory list that is sorted by a key text,
 * addressed by places from 1, and written back as five position fields per record. Reading comes
 * first, since sorting, searching and writing all work on the entries it made. A sort moves
 * entries but not their FPOS, which is how a changed entry finds its record again. A separate
 * index maps schedule ids to record numbers of the schedule file and holds general schedules
 * (1-99) to the rule that id and record number are equal.
 */
#include "kontroly/files/SeznamPracovniku.h"

#include <memory>
#include <utility>

#include "core/codepages/code_pages.h"
#include "core/text/S_NUM.h"
#include "kontroly/base/U_MZPFLB.h"
#include "kontroly/console/WinConsole.h"
#include "kontroly/files/GorvaxFileErrors.h"
#include "kontroly/files/KmenVeta.h"
#include "kontroly/files/PeriodFiles.h"
#include "kontroly/files/QuickSort.h"
#include "kontroly/files/U_WDKJXR.h"

namespace pel::kontroly {

namespace {

// Blanks on the left make byte order equal numeric order for non-negative values that fit the
// width: 42 and 105 at width 6 become "    42" and "   105", and a blank sorts before a digit. A
// longer number is not cut.
std::string Num(std::int64_t v, std::size_t width) {
  std::string s = std::to_string(v);
  if (s.size() < width) s.insert(0, width - s.size(), ' ');
  return s;
}

std::string CodedName(const std::string& name) {
  std::string code = name;
  KODUJCES(code);
  return code;
}

// Keys 13-16 group by parity only, so POSTOU 1 and 3 fall together, while keys 4 and 8 keep them
// apart.
std::string EvenOdd(std::uint8_t flag) { return flag % 2 == 0 ? "0" : "1"; }

}  // namespace

std::string KlicSetrideni(const TMzdyNdxVeta& e, int key_code) {
  // The parts are made only for the key asked for: a list is sorted by its
  // key at the start of every run, and making all seven for each entry
  // cost more than the sort.
  const auto os = [&e] { return Num(e.OSCIS, 6); };
  const auto ut = [&e] { return Num(e.UTVAR, 6); };
  const auto mv = [&e] { return Num(e.MISTOVYPLATY, 6); };
  const auto ns = [&e] { return Num(e.NAKLSTR, 6); };
  const auto zp = [&e] { return Num(e.POJISTOVNA, 3); };
  const auto ps = [&e] { return Num(e.PRACSTAV, 2); };
  // Subtracting from 9 puts higher SOUBEH values first: 2 gives "7" and sorts before 0, which
  // gives "9".
  const auto soub = [&e] { return Num(9 - static_cast<int>(e.SOUBEH), 1); };
  const auto jm = [&e] { return CodedName(e.JMENO); };
  switch (key_code) {
    case 1: return os();
    case 2: return ut() + os();
    case 3: return Num(e.PRACPOMER, 1) + os();
    case 4: return Num(e.POSTOU, 1) + mv() + ut() + os();
    case 5: return jm();
    case 6: return soub() + ns() + jm();
    case 7: return ut() + jm();
    case 8: return Num(e.POSTOU, 1) + mv() + ut() + jm();
    case 9: return soub() + ut() + os();
    case 10: return std::string(e.HFPOS > 0 ? "1" : "2") + os();
    case 11: return mv() + os();
    case 12: return mv() + jm();
    case 13: return EvenOdd(e.POSTOU) + mv() + ut() + os();
    case 14: return EvenOdd(e.POSTOU) + mv() + ut() + jm();
    case 15: return EvenOdd(e.POSTOU) + mv() + os();
    case 16: return EvenOdd(e.POSTOU) + mv() + jm();
    case 17: return zp() + ut() + os();
    case 18: return zp() + jm();
    case 19: return ns() + os();
    case 20: return zp() + os();
    case 21: return mv() + ut() + os();
    case 22: return mv() + ut() + jm();
    case 23: return zp() + ut() + jm();
    case 24: return ps() + os();
    case 25: return ps() + ut() + os();
    case 26: return ps() + jm();
    case 27: return ps() + ut() + jm();
    // The last digit of UTVAR is dropped: UTVAR 123456 with NAKLSTR 678 gives 12345 * 100000 + 678
    // = 1234500678, so 123459 would share that group. The name follows as its stored bytes, not
    // through CodedName as in the other name keys.
    case 28:
      // 64 bits: a six-digit department times 100000 does not fit 32.
      return soub() + Num(static_cast<std::int64_t>(e.UTVAR / 10) * 100000 + e.NAKLSTR, 11) + e.JMENO;
    // With an unknown code all keys are equal, yet the sort may still move entries, because the
    // quicksort swaps equal keys: three entries come out as 3, 2, 1.
    default: return {};
  }
}

// ---- TSeznamPracovniku ------------------------------------------------------------------

void TSeznamPracovniku::NAPLN_MAXPOCETPRACOVNIKU(TKmenFile& kmen) {
  file_records_ = kmen.DataRecordCount();
}

int TSeznamPracovniku::CTI_SEZNAM_PRACOVNIKU_ZE_SOUBORU_KMEN(TKmenFile& kmen) {
  NAPLN_MAXPOCETPRACOVNIKU(kmen);
  entries_.clear();
  idx_pos_ = 0;
  auto buffer = std::make_unique<TKmenRecord>();
  // The last id must be taken from the label before the loop, which hands the same buffer to
  // EmployeeFields.
  kmen.CTIJMENOVKU(*buffer);
  last_id_ = TJmenovka(buffer->bytes()).POZICEMESICE();
  // A list of a few fields per employee: read where the records lie, not
  // each copied whole.
  for (std::int32_t n = 1; n <= file_records_; ++n) {
    const master::StoredFieldBytes mz = kmen.EmployeeFields(n, *buffer);
    if (mz.u8(kmen::PRACSTAV) == ARCHPRACSTAV_K) continue;
    // Tested after the skip of state 40, so archived records do not use up the limit; the 1900th
    // listed employee is the one that throws.
    if (static_cast<int>(entries_.size()) >= MAXPRAC_NDX)
      throw TGorvaxLimitError(
          "Překročen maximální počet pracovníků " + std::to_string(MAXPRAC_NDX) + " (věta " + std::to_string(n) +
          " souboru kmenů, ID " + std::to_string(mz.i32(kmen::ID_ZAM)) +
          ") - výpočet nelze provést. Jeden výpočet zpracuje nejvýše " + std::to_string(MAXPRAC_NDX) +
          " zaměstnanců; větší firmu vypočtěte po skupinách výpočtem za vybrané zaměstnance "
          "(\"Výpočet čistých mezd- Výběr\" nebo zaměstnanci označení v seznamu zaměstnanců), v každé nejvýše " +
          std::to_string(MAXPRAC_NDX) + " zaměstnanců.");
    TMzdyNdxVeta e;
    // The record number, not the place in the list: if record 3 is archived, record 4 becomes
    // entry 3 with FPOS 4.
    e.FPOS = static_cast<std::uint16_t>(n);
    e.VFPOS = mz.i32(kmen::VFPOS);
    e.MZLPOSPRVNINENULMES = mz.i32(kmen::MZLPOSPRVNINENULMES);
    e.HFPOS = mz.u16(kmen::HFPOS);
    e.MESP = mz.u8(kmen::MESP);
    e.UTVAR = mz.i32(kmen::UTVAR);
    e.OSCIS = mz.i32(kmen::OSCIS);
    // The stored key is scrambled; sorting by it needs the letters.
    std::string name = JXRDEKODUJSTR(mz.text_view(kmen::JMENOIDX));
    if (!name.empty()) e.JMENO = std::move(name);
    e.SOUBEH = mz.u8(kmen::SOUBEH);
    e.PRACSTAV = mz.u8(kmen::PRACSTAV);
    e.KATZPRAC = mz.u8(kmen::KATZPRAC);
    e.KALEND = mz.u8(kmen::KALENDAR);
    // Not read from the record, so POSTOU does not separate entries in any sort key until it is
    // set through Entry.
    e.POSTOU = 0;
    e.MISTOVYPLATY = mz.i32(kmen::MISTOVYPLATY);
    e.POJISTOVNA = mz.u8(kmen::POJISTOVNA);
    e.NAKLSTR = mz.i32(kmen::STREDZUCT);
    e.PRACPOMER = mz.u8(kmen::PRACPOMER);
    // A record with this mark still takes an entry; users of the list must pass over it
    // themselves, as KontrolaSouboruProtiKmenum does for the value 1.
    e.ZRUS = mz.u8(kmen::EINDIKACEZRUSENEVETY);
    e.ID_ZAM = mz.i32(kmen::ID_ZAM);
    entries_.push_back(std::move(e));
  }
  return static_cast<int>(entries_.size());
}

// Must cover the same fields as WritePositions. A field written there but missing here could
// change after its record went out, and the final writing would pass over it.
TSeznamPracovniku::TPositions TSeznamPracovniku::PositionsOf(const TMzdyNdxVeta& e) {
  return TPositions{e.FPOS, e.VFPOS, e.MZLPOSPRVNINENULMES, e.HFPOS, e.MESP};
}

namespace {

void WritePositions(master::StoredFieldBytes mz, const TMzdyNdxVeta& e) {
  mz.set_u16(kmen::FPOS, e.FPOS);
  mz.set_i32(kmen::VFPOS, e.VFPOS);
  mz.set_i32(kmen::MZLPOSPRVNINENULMES, e.MZLPOSPRVNINENULMES);
  mz.set_u16(kmen::HFPOS, e.HFPOS);
  mz.set_u8(kmen::MESP, e.MESP);
}

}  // namespace

void TSeznamPracovniku::PIS_SEZNAM_PRACOVNIKU_DO_SOUBORU_KMEN(TKmenFile& kmen, int n) {
  auto buffer = std::make_unique<TKmenRecord>();
  for (int i = 1; i <= n; ++i) {
    const TMzdyNdxVeta& e = Entry(i);
    // A record is skipped only if it was written out, belongs to this very place and got the
    // values the entry still has. Without a prior WritePositionsAsRecordsLeave the tables are
    // empty, the size test fails and each entry is written.
    if (kmen.File().IsWrittenOut(e.FPOS) && e.FPOS < entry_of_record_.size() && entry_of_record_[e.FPOS] == i &&
        written_out_[e.FPOS] == PositionsOf(e))
      continue;
    kmen.ChangeEmployee(e.FPOS, *buffer, [&e](master::StoredFieldBytes mz) { WritePositions(mz, e); });
  }
  // The tables hold for one pass only, and the callback keeps a pointer to this list, so it is
  // taken off the file here.
  entry_of_record_.clear();
  written_out_.clear();
  kmen.File().SetLastChange({});
}

void TSeznamPracovniku::WritePositionsAsRecordsLeave(TKmenFile& kmen, int n) {
  const auto records = static_cast<std::size_t>(kmen.File().RecordCount());
  // Indexed directly by record number, with 0 for no entry, which works because places start at 1:
  // entry 7 with FPOS 9 sets slot 9 to 7. Sorting before the final writing would make these places
  // point to other employees.
  entry_of_record_.assign(records, 0);
  written_out_.assign(records, TPositions{});
  for (int i = 1; i <= n; ++i)
    if (Entry(i).FPOS < records) entry_of_record_[Entry(i).FPOS] = i;
  // Reads the entry at the moment its record leaves, and remembers what was written, so that a
  // later change to the entry shows up as a difference in the final writing.
  kmen.File().SetLastChange([this](std::int32_t fpos, std::span<std::uint8_t> record) {
    const auto at = static_cast<std::size_t>(fpos);
    if (at >= entry_of_record_.size() || entry_of_record_[at] == 0) return;
    const TMzdyNdxVeta& e = Entry(entry_of_record_[at]);
    WritePositions(master::StoredFieldBytes(record), e);
    written_out_[at] = PositionsOf(e);
  });
}

// Strictly ascending: two entries with the same FPOS give false. A list of none or one gives true.
bool TSeznamPracovniku::IsInFileOrder(int n) const {
  for (int i = 2; i <= n && i <= POCETVETIDX(); ++i)
    if (Entry(i).FPOS <= Entry(i - 1).FPOS) return false;
  return true;
}

std::vector<std::int32_t> TSeznamPracovniku::RecordsInOrder(int n) const {
  std::vector<std::int32_t> records;
  for (int i = 1; i <= n && i <= POCETVETIDX(); ++i) records.push_back(Entry(i).FPOS);
  return records;
}

// Changes the list only; the -1 reaches the master file with the position writing. An n beyond the
// list throws through Entry, whereas the searches below stop at its end.
void TSeznamPracovniku::INICIALIZACE_POZICE_VYSTUPU_V_SEZNAMU_PRACOVNIKU(int n) {
  for (int i = 1; i <= n; ++i) Entry(i).VFPOS = -1;
}

// When the id is not found, the current position stays where it was.
bool TSeznamPracovniku::NAJDIVSEZNAMUPRACOVNIKUID(std::int32_t id, int n) {
  for (int i = 1; i <= n && i <= POCETVETIDX(); ++i) {
    if (entries_[static_cast<std::size_t>(i - 1)].ID_ZAM == id) {
      idx_pos_ = i;
      return true;
    }
  }
  return false;
}

// Leaves the current position alone. The 0 for an unknown id cannot be told from a stored number
// of 0.
std::int32_t TSeznamPracovniku::OSOBNICISLO(std::int32_t id, int n) const {
  for (int i = 1; i <= n && i <= POCETVETIDX(); ++i) {
    if (entries_[static_cast<std::size_t>(i - 1)].ID_ZAM == id)
      return entries_[static_cast<std::size_t>(i - 1)].OSCIS;
  }
  return 0;
}

// Sorts the first n entries and leaves the rest in place. The current position is not moved along,
// so afterwards it may stand on another employee.
void TSeznamPracovniku::SETRID_SEZNAM_PRACOVNIKU(int key_code, int n) {
  if (n > POCETVETIDX()) throw core::RangeError("třídění: více vět než v seznamu pracovníků");
  if (n <= 0) return;
  // Keys once per entry; the sort moves them with the entries' places, and
  // the entries themselves (each with its name) move once at the end.
  std::vector<std::string> keys;
  std::vector<int> places;
  keys.reserve(static_cast<std::size_t>(n));
  places.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    keys.push_back(KlicSetrideni(entries_[static_cast<std::size_t>(i)], key_code));
    places.push_back(i);
  }
  // The quicksort stacks the larger part and goes on with the smaller, so the range at least
  // halves with each stacked part; 1899 entries need about 11 places, well within MAXSTACK.
  detail::ConsoleQuickSort(keys, places, n, MAXSTACK);
  std::vector<TMzdyNdxVeta> sorted;
  sorted.reserve(static_cast<std::size_t>(n));
  // places[k] is the old zero-based index of the entry that belongs at k: {2, 0, 1} brings the
  // third entry to the front.
  for (const int p : places) sorted.push_back(std::move(entries_[static_cast<std::size_t>(p)]));
  std::move(sorted.begin(), sorted.end(), entries_.begin());
}

TMzdyNdxVeta& TSeznamPracovniku::Entry(int i) {
  if (i < 1 || i > POCETVETIDX())
    throw core::RangeError("seznam pracovníků: index " + std::to_string(i) + " mimo 1-" +
                           std::to_string(POCETVETIDX()));
  return entries_[static_cast<std::size_t>(i - 1)];
}

const TMzdyNdxVeta& TSeznamPracovniku::Entry(int i) const {
  return const_cast<TSeznamPracovniku*>(this)->Entry(i);
}

// The call to Entry serves as the range check and throws before the position changes.
void TSeznamPracovniku::SetIDX_POS(int i) {
  (void)Entry(i);
  idx_pos_ = i;
}

// ---- TKalendarIdx -------------------------------------------------------------------------

void TKalendarIdx::INITKALENDIDX() {
  // The vector keeps its full size of MAXPRAC_KAL; count_ alone tells how many entries are in use.
  std::fill(entries_.begin(), entries_.end(), Entry{});
  count_ = 0;
  first_of_.clear();
  general_.clear();
  ResetCisloKalendRegister();
}

// Does not check for room, so callers must compare count_ with MAXPRAC_KAL first. For a repeated
// id try_emplace keeps the earlier place, and lookups go on finding the first entry.
void TKalendarIdx::Add(std::int32_t id, std::uint16_t record_number) {
  entries_[static_cast<std::size_t>(count_)] = Entry{id, record_number};
  (void)first_of_.try_emplace(id, count_);
  ++count_;
}

// Callers pass only 1-99, which fits the 8-bit element. A repeated id returns before the
// registration at the end.
void TKalendarIdx::AddGeneral(std::int32_t id) {
  for (std::uint8_t g : general_)
    if (g == id) return;
  if (general_.size() < 99) general_.push_back(static_cast<std::uint8_t>(id));
  PRIPPRIDEJNOVYKALENDARDO_PR(id);
}

void TKalendarIdx::PRECTIKALENDARIDXZDTA(const TPeriodFolders& folders) {
  INITKALENDIDX();
  const std::string path = folders.Data(kSouborRozpd);
  if (!PeriodFileExists(path)) return;
  std::unique_ptr<TPeriodFile> file;
  try {
    file = std::make_unique<TPeriodFile>(path, 199, true, TPeriodFile::Mode::Read);
  } catch (const base::TCommonException& e) {
    std::string code = std::to_string(e.ErrorCode());
    if (code.size() < 3) code.insert(0, 3 - code.size(), ' ');
    HLASKA2("Nejspíše interní chyba, nelze otevřít rozvrhy {IdxDta}", "Kontaktujte nas, chyba č.: " + code, true);
    throw;
  }
  TVetaRozvrhu rec;
  const std::int32_t n = file->DataRecordCount();
  for (std::int32_t number = 1; number <= n; ++number) {
    file->ReadRecord(number, rec);
    const std::int32_t id = rec.i32(payrolldata::rozpd::KALENDAR);
    // A skipped record still counts in the numbering, so entry places and record numbers can
    // differ.
    if (id <= 0) continue;
    if (count_ >= MAXPRAC_KAL)
      throw TGorvaxLimitError("Překročen maximální počet rozvrhů " + std::to_string(MAXPRAC_KAL) +
                              " v souboru rozvrhů - výpočet nelze provést");
    // General schedule 5 must lie in record 5; in record 7 it stops the building here, in record
    // 120 at the next test. Ids from 100 up may lie in any record.
    if (id < 100 && number <= 99 && id != number) {
      BEEP();
      HLASKA("Soubor RozvrhyPD neni regulerni - \"PrectiKalendarIDXzDTA\"!", true);
      return;
    }
    if (id < 100 && number > 99) {
      BEEP();
      HLASKA("Soubor RozvrhyPD neni regulerni - \"PrectiKalendarIDXzDTA\"!", true);
      return;
    }
    Add(id, static_cast<std::uint16_t>(number));
    if (id < 100) AddGeneral(id);
  }
}

bool TKalendarIdx::HLEDEJKALENDARV_IDX(std::int32_t id, std::uint16_t& record_number) const {
  record_number = 0;
  if (id <= 0) return false;
  const auto found = first_of_.find(id);
  if (found == first_of_.end()) return false;
  const Entry& e = entries_[static_cast<std::size_t>(found->second)];
  // Here the answer is true but the record number stays 0, so a caller must look at both before
  // reading a record.
  if (id < 100 && e.KALFPOS != id) {
    BEEP();
    HLASKA("Index RozvrhyPD neni regulerni - \"HledejKalendarV_Idx\"!", true);
    return true;
  }
  record_number = e.KALFPOS;
  return true;
}

void TKalendarIdx::PRIDEJNOVYKALENDARDO_IDX(std::int32_t id, std::uint16_t record_number) {
  if (count_ >= MAXPRAC_KAL)
    throw TGorvaxLimitError("Překročen maximální počet rozvrhů " + std::to_string(MAXPRAC_KAL) +
                            " - rozvrh " + std::to_string(id) + " nelze přidat");
  // Id 12 with record 12 is accepted, as is id 250 with any record. An id of 0 or less takes an
  // entry too, but a lookup refuses such ids.
  if (id <= 0 || id >= 100 || id == record_number) {
    Add(id, record_number);
    if (id > 0 && id < 100) AddGeneral(id);
  } else {
    // Stored with record 0, so unless an earlier entry has the same id, lookups report this
    // schedule as irregular instead of giving a wrong record.
    Add(id, 0);
    BEEP();
    HLASKA("Index RozvrhyPD neni regulerni - \"PridejNovyKalendarDo_Idx\"!", true);
  }
}

}  // namespace pel::kontroly
