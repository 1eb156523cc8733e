/*
 * Reads, writes and checks the monthly file, whose records hold three groups of fixed-length
 * entries, and answers lookups of item names and deviation kinds. A record passes through Compact
 * on its way in and out, so used entries stand at the front of their group in memory and on disk
 * alike. ReadMonthlyBlock and WriteMonthlyBlock carry that path for a given stream; TDosMSOstream
 * and TExtObjectListDosMSO build on them for single records and the whole file. The number kept in
 * a block at CISVETY decides where it is written, not its place in a list. The name tables are
 * searched by position, so their order is part of their meaning.
 */
#include "payrolldata/monthly/month_input_file.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <unordered_map>

#include "core/app/current_user.h"
#include "core/files/file_utils.h"
#include "core/text/utf8.h"
#include "master/kmen/TKmenStream.h"
#include "payrolldata/layouts/PeriodLayouts.h"
#include "base/files/CompanyPeriod.h"
#include "base/sessions/session_locks.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/bytes/computed_items.h"
#include "platform/bytes/record.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"

namespace pel::payrolldata {

namespace le = platform::le;

namespace {

// The groups lie one after another, so entry e of group g, both from 0, starts at g * kGroupBytes
// + e * kMonthlyEntryLength.
constexpr std::size_t kGroupBytes = kMonthlyGroupEntries * kMonthlyEntryLength;

void ShowDosMSO(const std::string& caption, const std::string& text, char kind = 'E') {
  platform::dialog_host().show_message(
      platform::Message{caption, text, kind, platform::MessageStyle::InformForm});
}

// Gives an empty path when there are no start parameters; the file checks below treat that like a
// file that does not exist.
std::string PeriodFile(const char* name) {
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  return sp ? platform::resolve_path_case(sp->GetPeriodDataDir(0) + name) : std::string();
}

// The groups a file type uses (bit g-1 for group g).
int GroupsOfType(int type) {
  // Type 1 gives 2, which is bit 1 and so group 2; types 2 and 6 give group 3, type 3 gives group
  // 1, and type 4 gives 7, the three together. Type 5 has a file name further down but no groups
  // here, so its count comes out as 0.
  switch (type) {
    case 1: return 2;
    case 2:
    case 6: return 4;
    case 3: return 1;
    case 4: return 7;
    default: return 0;
  }
}

// Closes the gaps inside each group while keeping the order, and entries do not move to another
// group. With places 1 and 3 used and 2 empty, the result has them at 1 and 2 and zeros behind.
// The target is cleared first, so it must not overlap the source.
void Compact(std::span<const std::uint8_t> from, std::span<std::uint8_t> to) {
  std::fill(to.begin(), to.end(), 0);
  for (int g = 0; g < 3; ++g) {
    int next = 0;
    for (int e = 0; e < kMonthlyGroupEntries; ++e) {
      const auto entry = from.subspan(g * kGroupBytes + e * kMonthlyEntryLength, kMonthlyEntryLength);
      if (IsEmptyMonthlyItemEntry(entry)) continue;
      std::copy(entry.begin(), entry.end(), to.begin() + g * kGroupBytes + next * kMonthlyEntryLength);
      ++next;
    }
  }
}

// The place in the table, counted from 1, is the number HourItemIndex answers: h_Nemoc is 2 and
// h_Rezerva78 is 78. Inserting or removing a name shifts the numbers behind it, so the reserve
// names must keep their places.
constexpr std::array<const char*, 80> kHourItems = {
    "h_Materska",
    "h_Nemoc",
    "h_OCR",
    "h_UrazNeprac",
    "h_UrazPrac",
    "h_Karantena",
    "h_Prostoje",
    "h_NahrPrace",
    "h_Dovolena",
    "h_VolnoPlacPrac",
    "h_StudiumPlac",
    "h_VolnoPlacOrga",
    "h_Refundace",
    "h_ZakVolnoNepl",
    "h_Absence",
    "h_MimVolnoNepl",
    "h_Trest",
    "h_StudiumNepl",
    "h_MimoEvStav",
    "h_Vojna",
    "h_RodDovol",
    "h_HodSoNe2",
    "h_HodSoNe1",
    "h_Prescas1",
    "h_Prescas2",
    "h_Prescas3",
    "h_SvatekSmena",
    "h_SvatekPresc1",
    "h_SvatekPresc2",
    "h_HodUkol",
    "h_HodSmena",
    "h_Hod2smena",
    "h_Hod3smena",
    "h_Hod4Smena",
    "h_HodNoc",
    "h_HodCelkem",
    "h_HodPrekPocasi",
    "h_HodVyluky",
    "x_h_HodNahrKarantena",
    "h_HodPohotovost",
    "h_SvatekNepl",
    "h_SvatekPlac",
    "h_ZFPDskutecny",
    "h_HodNevybrDov",
    "h_ZFPDplny",
    "h_HodPlacKS",
    "h_SkutUvazVMes",
    "h_HodNahrVolna",
    "h_HodProNahrVolno",
    "h_HodSvatekNemoc",
    "h_HodPohotNaPrac",
    "h_HodSupl",
    "h_HodNeplacOCR",
    "h_ZakonUvazVMes",
    "h_HodPrvni3DnyNem",
    "h_HodNeplNemBezSv",
    "h_HodPlacNahrPN",
    "h_HodZtizProstred",
    "h_OdpracDobaKonto",
    "h_OdprHodKonto",
    "h_FondPDPriKontu",
    "h_SjednanyFondPD",
    "h_StanovenyFondPD",
    "h_HodSickDays",
    "h_HodNahrVolSv",
    "h_HodFreeDays",
    "h_HodNahr60B",
    "h_HodNahr80B",
    "h_HodNahr100B",
    "h_HodNahrOstB",
    "h_Otcovska",
    "h_CerpDov2020",
    "h_HodNadZkrUvazek",
    "h_HodAkceDeti",
    "h_DovLonskaHod",
    "h_AktZustatDov",
    "h_SumaTydUvaz",
    "h_Rezerva78",
    "h_Rezerva79",
    "h_Rezerva80",
};
// Numbered like the hour table, but the two agree only at the start: Refundace is 13 in both,
// while Otcovska is 29 here and 71 among the hours. An index is valid just for the table it came
// from.
constexpr std::array<const char*, 60> kCalendarDayItems = {
    "KD_Materska",
    "KD_Nemoc",
    "KD_OCR",
    "KD_UrazNeprac",
    "KD_UrazPrac",
    "KD_Karantena",
    "KD_Prostoje",
    "KD_NahrPrace",
    "KD_Dovolena",
    "KD_VolnoPlacPrac",
    "KD_StudiumPlac",
    "KD_VolnoPlacOrga",
    "KD_Refundace",
    "KD_ZakVolnoNepl",
    "KD_Absence",
    "KD_MimVolnoNepl",
    "KD_Trest",
    "KD_StudiumNepl",
    "KD_MimoEvStav",
    "KD_Vojna",
    "KD_RodDovol",
    "KD_SvatekPlac",
    "KD_ZFPDskutecny",
    "KD_KDPredVstupem",
    "KD_Studujici",
    "KD_MzdSoust_HrBrig",
    "KD_JKP",
    "KD_SkladbaMzd",
    "KD_Otcovska",
    "KD_JePojisten",
    "KD_NastupMD",
    "KD_NeplNemoc",
    "KD_NeplOCR",
    "KD_DruhCinnosti",
    "KD_SpecCinnosti",
    "KD_DoplNemoc",
    "KD_PrekPocasi",
    "KD_Vyluky",
    "KD_UplatneniSlevy",
    "KD_Pohlavi",
    "KD_StupenZPS",
    "KD_TypZamSP",
    "KD_VylouceneDny",
    "KD_Soubeh",
    "KD_DnyPojEL",
    "KD_DnyVyloucEL",
    "KD_DnyMDVyloucEL",
    "KD_KontoPD",
    "KD_Rezerva49",
    "KD_Rezerva50",
    "KD_SrazitPojistneSoc",
    "KD_NevyloucDoba",
    "KD_NevyloucDobaPoNar",
    "KD_NevyloucDobaMD",
    "KD_RodStav",
    "KD_ZamKonMes",
    "KD_DuvodSlevaPojKod",
    "KD_DnyPlacenPN",
    "KD_Rezerva59",
    "KD_Rezerva60",
};
// Otcovska is 52 in this table. The first 21 places follow the calendar-day order, though place 9
// is spelled pd_DovolenaDny here and KD_Dovolena there.
constexpr std::array<const char*, 60> kWorkingDayItems = {
    "pd_Materska",
    "pd_Nemoc",
    "pd_OCR",
    "pd_UrazNeprac",
    "pd_UrazPrac",
    "pd_Karantena",
    "pd_Prostoje",
    "pd_NahrPrace",
    "pd_DovolenaDny",
    "pd_VolnoPlacPrac",
    "pd_StudiumPlac",
    "pd_VolnoPlacOrga",
    "pd_Refundace",
    "pd_ZakVolnoNepl",
    "pd_Absence",
    "pd_MimVolnoNepl",
    "pd_Trest",
    "pd_StudiumNepl",
    "pd_MimoEvStav",
    "pd_Vojna",
    "pd_RodDovol",
    "pd_SvatekPlac",
    "pd_ZFPDskutecny",
    "pd_Pocet2sm",
    "pd_Pocet3sm",
    "pd_Pocet4sm",
    "pd_PocetNeprac",
    "pd_PocetOdprDnu",
    "pd_EvStav",
    "pd_SvatekNepl",
    "pd_DnyPlacKS",
    "pd_PracStav",
    "pd_TarifTrida",
    "pd_EvidStav",
    "pd_PrepStav",
    "pd_TarifSt",
    "pd_PrekPocasi",
    "pd_Vyluky",
    "pd_Funkce",
    "pd_Pojistovna",
    "pd_DnyProplDov",
    "pd_KatZuct",
    "pd_DelenaSmena",
    "pd_PocMesOdstup",
    "pd_Rezerva45",
    "pd_Rezerva46",
    "pd_Rezerva47",
    "pd_DnyStravne",
    "pd_SickDaysNarok",
    "pd_FreeDaysNarok",
    "pd_KatZprac",
    "pd_Otcovska",
    "pd_CerpDov2020",
    "pd_NeodprZHMZDY",
    "pd_AktZustatDovDny",
    "pd_Duchodce",
    "pd_Rezerva57",
    "pd_Rezerva58",
    "pd_DnySickDays",
    "pd_DnyFreeDays",
};

// Finds the place of a name, counted from 1, so that 0 is free to mean not found. The comparison
// is exact, including upper and lower case.
template <std::size_t N>
int IndexIn(const std::array<const char*, N>& table, std::string_view name) {
  const std::string key = core::utf8_substr(name, 0, 50);
  for (std::size_t i = 0; i < N; ++i)
    if (key == table[i]) return static_cast<int>(i) + 1;
  return 0;
}

}  // namespace

// Types run from 1 to 6; any other number gives an empty name. Type 4 is the file with the three
// groups, the one the rest of this code opens.
std::string MonthlyItemsFileName(int type) {
  static const char* const names[] = {"MZ_MESPM.DTA", "MZ_MESPS.DTA", "MZ_MESPO.DTA",
                                      "MZ_MESP.DTA",  "MZ_MESPP.DTA", "MZ_MESPE.DTA"};
  return type >= 1 && type <= 6 ? names[type - 1] : std::string();
}

// The entry is copied into a TVetaMesp because the test for a free entry lives there. The span
// must hold at least kMonthlyEntryLength bytes.
bool IsEmptyMonthlyItemEntry(std::span<const std::uint8_t> entry) {
  TVetaMesp e;
  std::copy_n(entry.begin(), kMonthlyEntryLength, e.Bytes().begin());
  return e.IsFree();
}

void ClearMonthlyItemEntry(std::span<std::uint8_t> entry) {
  std::fill(entry.begin(), entry.begin() + kMonthlyEntryLength, 0);
}

// Counts the used entries in the groups of a type. For the single-group types first_free is the
// first empty place counted from 1, or kMonthlyGroupEntries + 1 when the group is full. With
// places 1, 2 and 4 used and 3 empty, type 2 gives a count of 3 and first_free 3. For types 4 and
// 5 first_free stays 0.
int CountMonthlyItemEntries(std::span<const std::uint8_t> record, int type, int& first_free) {
  const int groups = GroupsOfType(type);
  const bool single = type == 1 || type == 2 || type == 3 || type == 6;
  first_free = 0;
  int count = 0;
  for (int g = 0; g < 3; ++g) {
    if (!(groups & (1 << g))) continue;
    int free_at = 0;
    for (int e = 0; e < kMonthlyGroupEntries; ++e) {
      const auto entry = record.subspan(g * kGroupBytes + e * kMonthlyEntryLength, kMonthlyEntryLength);
      if (IsEmptyMonthlyItemEntry(entry)) {
        if (free_at == 0) free_at = e + 1;
      } else {
        ++count;
      }
    }
    if (single) first_free = free_at == 0 ? kMonthlyGroupEntries + 1 : free_at;
  }
  return count;
}

void CompactMonthlyRecordForMemory(const TMonthlyFileRecord& file, TDosMSORecord& memory) {
  platform::ByteView block{std::span<std::uint8_t>(memory)};
  // The record number is taken out before the copy and put back after it, so the block in memory
  // keeps its own number whatever the compaction writes.
  const std::int32_t n = block.i32(dosmso::CISVETY);
  Compact(file, std::span(memory).first(kMonthlyRecordLength));
  block.set(dosmso::CISVETY, n);
}

void CompactMonthlyRecordForFile(const TDosMSORecord& memory, TMonthlyFileRecord& file) {
  Compact(std::span(memory).first(kMonthlyRecordLength), file);
}

// True when both files are missing or when both exist with the same record count; an item file of
// zero length is removed and passes as well. One file without the other is reported, as are
// differing counts.
bool CheckMonthlyItemsMatchMaster() {
  const std::string m = PeriodFile("MZ_MESP.DTA");
  const std::string k = PeriodFile("MZ_KMEN.DTA");
  const bool k_exists = !k.empty() && std::filesystem::exists(k);
  if (m.empty() || !std::filesystem::exists(m)) {
    if (k_exists) {
      ShowDosMSO("Chyba", "Soubor měsíčních položek neexistuje a soubor kmene ano");
      return false;
    }
    return true;
  }
  std::int32_t m_count = 0;
  try {
    auto ms = std::make_unique<TDosMSOstream>(m);
    if (ms->GetFileSize() == 0) {
      // The stream is closed first, so that this function does not hold the file open while it is
      // being removed.
      ms.reset();
      (void)core::RemoveFileForce(m);
      return true;
    }
    if (!ms->CheckFileLength("měsíčních položek")) return false;
    m_count = ms->GetRecordCount();
  } catch (const std::exception&) {
    ShowDosMSO("Chyba", "Nelze zkontrolovat velikost souboru měsíčních položek");
    return false;
  }
  if (!k_exists) {
    ShowDosMSO("Chyba", "Soubor kmene neexistuje a soubor měsíčních položek ano");
    return false;
  }
  std::int32_t k_count = 0;
  try {
    auto ks = master::TKmenStream::CreateWithSecondFile(k);
    k_count = ks->GetRecordCount();
  } catch (const std::exception&) {
    ShowDosMSO("Chyba", "Nelze zkontrolovat velikost souboru souboru měsíčních položek\rkvůli problému s "
                  "otevřením kmene, či zjišťění velikosti obou souborů");
    return false;
  }
  // The message puts the master count first: 120 <> 118 means that the master has two records more
  // than the item file.
  if (k_count != m_count) {
    ShowDosMSO("Chyba", "Soubor kmene má jinou velikost než soubor měsíčních položek\r" + std::to_string(k_count) +
                      " <> " + std::to_string(m_count));
    return false;
  }
  return true;
}

// Reads the file label under a lock, changes it and writes it back. A missing or empty file needs
// no label and counts as success. A label locked elsewhere gives a warning and leaves the file as
// it is.
bool RelabelMonthlyItemsFile(bool with_period) {
  const std::string m = PeriodFile("MZ_MESP.DTA");
  if (m.empty() || !std::filesystem::exists(m)) return true;
  try {
    auto s = std::make_unique<TDosMSOstream>(m);
    if (s->GetFileSize() == 0) {
      s.reset();
      (void)core::RemoveFileForce(m);
      return true;
    }
    if (!s->CheckFileLength("MESP")) return false;
    const base::TReadLockResult read = s->ReadFileLabel('M', true);
    if (read == base::TReadLockResult::ReadButLocked) {
      ShowDosMSO("Nelze \"zamknout\"", "Se jmenovkou souboru mespol se právě pracuje, data nelze měnit", 'W');
      return false;
    }
    if (read != base::TReadLockResult::Read) return false;
    base::TFileLabel& label = s->EnsureLabel('M');
    if (base::ICompanyPeriod* period = base::CompanyPeriod()) {
      // with_period governs the period alone; the plant number is renewed in either case. Without
      // a company period the label keeps both.
      if (with_period) period->UpdateFileLabelPeriod(label);
      label.PlantNumber = period->PlantNumber();
    }
    label.KindLetter = 'M';
    // This is the header's length, the same value the stream gets as its header size, and not the
    // length of a monthly record.
    label.RecordLength = static_cast<std::uint16_t>(kMonthlyHeaderLength);
    return s->WriteFileLabel('M', true);
  } catch (const base::TCommonException& e) {
    e.Show();
    return false;
  }
}

// ---- record, stream, list ----------------------------------------------------------

std::int32_t Type_DosMSO_obj::RecordNumber() const {
  return platform::ConstByteView(std::span<const std::uint8_t>(record_)).i32(dosmso::CISVETY);
}
// Group and position count from 1, and anything outside throws. The span points into this object's
// own record, so writing through it changes the record, and it must not be used after the object
// is gone.
std::span<std::uint8_t> Type_DosMSO_obj::Entry(int group, int position) {
  if (group < 1 || group > 3 || position < 1 || position > kMonthlyGroupEntries)
    throw std::out_of_range("monthly entry outside its group");
  return platform::ByteView(std::span<std::uint8_t>(record_)).writable_bytes(dosmso::POLOZKA, group, position);
}

TDosMSOstream::TDosMSOstream(const std::string& path)
    : base::TExtFixedFileStream(path, base::TOpenSpec::ForSharedReadWrite(path, true), kMonthlyRecordLength) {
  SetHeaderSize(kMonthlyHeaderLength);
}

// Brings record n from the file into the memory layout. On NotRead, out is left as it was.
// ReadButLocked still delivers the contents, with a warning, so a caller that means to write must
// test for Read and not just for success.
TMonthlyReadResult ReadMonthlyBlock(base::TExtFixedFileStream& stream, TDosMSORecord& out, std::int32_t n, bool lock) {
  TMonthlyFileRecord f{};
  TMonthlyReadResult result = TMonthlyReadResult::NotRead;
  try {
    if (lock) {
      const bool through = stream.GetReadThrough();
      stream.SetReadThrough(true);
      // The cast relies on both enumerations giving the same numbers to the same outcomes; a
      // change to one has to be made in the other.
      result = static_cast<TMonthlyReadResult>(stream.ReadRecordAndLock(f, n));
      stream.SetReadThrough(through);
      if (result == TMonthlyReadResult::ReadButLocked) ShowDosMSO("Nelze \"zamknout\"", base::RecordHeldText(), 'W');
    } else {
      result = stream.ReadRawRecord(f, n) ? TMonthlyReadResult::Read : TMonthlyReadResult::NotRead;
    }
  } catch (const base::TCommonException& e) {
    e.Show();
    return TMonthlyReadResult::NotRead;
  }
  if (result == TMonthlyReadResult::NotRead) return result;
  CompactMonthlyRecordForMemory(f, out);
  // Set after the compaction, which keeps the number out had before; without this line a later
  // write would go to the wrong record.
  platform::ByteView(std::span<std::uint8_t>(out)).set(dosmso::CISVETY, n);
  return result;
}

// The target comes from the number inside the block, so a block never given its number must not be
// passed here. With unlock set, the record has to be locked in slot 0 already; otherwise the write
// is refused before the file is touched.
bool WriteMonthlyBlock(base::TExtFixedFileStream& stream, const TDosMSORecord& block, bool unlock) {
  const std::int32_t n = platform::ConstByteView(std::span<const std::uint8_t>(block)).i32(dosmso::CISVETY);
  if (unlock && !stream.IsRecordLockedInSlot(0, n)) {
    ShowDosMSO("Interní chyba", "Nastaveno \"Odemknout\" a není zamknuto");
    return false;
  }
  TMonthlyFileRecord f{};
  CompactMonthlyRecordForFile(block, f);
  try {
    return unlock ? stream.WriteRecordAndUnlock(f, n) : stream.WriteRawRecord(f, n);
  } catch (const base::TCommonException& e) {
    e.Show();
    return false;
  }
}

// The record object is changed only if something was read, so after NotRead it still holds its
// former contents.
TMonthlyReadResult TDosMSOstream::ReadRecord(Type_DosMSO_obj& record, std::int32_t n, bool lock) {
  TDosMSORecord r{};
  const TMonthlyReadResult result = ReadMonthlyBlock(*this, r, n, lock);
  if (result != TMonthlyReadResult::NotRead) record.SetRecord(r);
  return result;
}

bool TDosMSOstream::WriteRecord(const Type_DosMSO_obj& record, bool unlock) {
  return WriteMonthlyBlock(*this, record.Record(), unlock);
}

TExtObjectListDosMSO::TExtObjectListDosMSO() { InitSortFunctions(); }
TExtObjectListDosMSO::~TExtObjectListDosMSO() { CloseFile(); }
void TExtObjectListDosMSO::CloseFile() { stream_.reset(); }

// Replaces the list with the file's records. The filter is withheld from the base call because it
// is applied below, once a record has been read. The stream stays open afterwards, since SaveAll
// writes through it.
core::LoadResult TExtObjectListDosMSO::Load(core::TItemFilter filter) {
  (void)core::TExtObjectList::Load(nullptr);
  Clear();
  CloseFile();
  SetFileName(PeriodFile("MZ_MESP.DTA"));
  try {
    stream_ = std::make_unique<TDosMSOstream>(GetFileName());
  } catch (const base::TCommonException& e) {
    e.Show();
    return core::LoadResult::NotLoaded;
  }
  // A record cut off at the end is damage, not a shorter month.
  if (stream_->GetFileSize() > 0 && !stream_->CheckFileLength("měsíčních položek")) return core::LoadResult::NotLoaded;
  const std::int32_t count = stream_->GetRecordCount();
  // Numbers start at 1, so a count of 5 means records 1 to 4. The filter gets the place from 0,
  // counting rejected records too. One failed read clears the list, so that a part of the month is
  // not taken for the whole.
  for (std::int32_t n = 1; n < count; ++n) {
    auto r = std::make_unique<Type_DosMSO_obj>();
    if (stream_->ReadRecord(*r, n, false) != TMonthlyReadResult::Read) {
      Clear();
      return core::LoadResult::NotLoaded;
    }
    if (!filter || filter(r.get(), n - 1)) Add(std::move(r));
  }
  return core::LoadResult::Loaded;
}

// Writes the records one at a time without a staged copy: if the third fails, the first two are
// already in the file. Records the filter rejected are not in the list, so their blocks stay
// untouched. Needs the stream from Load.
bool TExtObjectListDosMSO::SaveAll() {
  if (!stream_) return false;
  for (int i = 0; i < Count(); ++i)
    if (!stream_->WriteRecord(*static_cast<Type_DosMSO_obj*>(Items(i)), false)) return false;
  return true;
}

Type_DosMSO_obj* TExtObjectListDosMSO::FindByRecordNumber(std::int32_t n) const {
  for (int i = 0; i < Count(); ++i)
    if (static_cast<Type_DosMSO_obj*>(Items(i))->RecordNumber() == n) return static_cast<Type_DosMSO_obj*>(Items(i));
  return nullptr;
}

// ---- deviation kinds ---------------------------------------------------------------

const std::array<TDeviationKind, kDeviationKinds>& DeviationKindTable() {
  // Built at the first call and shared from then on. The kind at position p is found at index p -
  // 1.
  static const std::array<TDeviationKind, kDeviationKinds> table = BuiltInDeviationKinds();
  return table;
}

std::unique_ptr<Type_Odchylka_obj> Type_Odchylka_obj::CreateForKind(int position) {
  if (position < 1 || position > kDeviationKinds) throw std::out_of_range("deviation kind outside 1-74");
  auto o = std::make_unique<Type_Odchylka_obj>();
  o->code_ = DeviationKindTable()[static_cast<std::size_t>(position - 1)].code;
  o->position_ = static_cast<std::uint8_t>(position);
  return o;
}

namespace {

// Carries the inputs and the caller's two result variables to the handlers below. text and value
// are references, so a handler answers by assigning to them.
struct DeviationItem {
  std::int16_t code;
  std::uint8_t position;
  const TDeviationKind* kind;  // none outside the table
  std::string& text;
  double& value;
};

// The items of a deviation kind by their keys.
constexpr auto kDeviationItems = platform::MakeComputedItems<void (*)(const DeviationItem&)>({
    {"OdKod",
     [](const DeviationItem& d) {
       d.value = d.code;
       d.text = std::to_string(d.code);
     }},
    // The day deviations (positions 1-27) and the hour ones told apart.
    {"OdZkr",
     [](const DeviationItem& d) {
       // Position 5 gives "C: " and position 28 gives "H: " before the short name. The cut at 23
       // characters includes this prefix, which leaves 20 for the name.
       d.text = core::utf8_substr((d.position >= 1 && d.position <= 27 ? "C: " : "H: ") +
                                      (d.kind ? d.kind->short_name : std::string()),
                                  0, 23);
     }},
    {"OdTxt", [](const DeviationItem& d) { d.text = d.kind ? d.kind->text : std::string(); }},
    {"VOdK",
     [](const DeviationItem& d) {
       // Drops the thousands: code 1021 becomes 21.
       d.value = d.code % 1000;
       d.text = std::to_string(d.code % 1000);
     }},
});

}  // namespace

// Any other key answers empty, and still as found.
bool Type_Odchylka_obj::GetItemByKey(std::string_view full_key, std::string& text, double& value) {
  const std::string_view key = full_key.substr(0, 50);
  // Both results are cleared first because a handler may set just one of them: OdTxt, for example,
  // fills the text and leaves the value at 0.
  text.clear();
  value = 0;
  const TDeviationKind* kind =
      position_ >= 1 && position_ <= kDeviationKinds ? &DeviationKindTable()[position_ - 1] : nullptr;
  if (const auto* item = kDeviationItems.Find(key)) item->fn(DeviationItem{code_, position_, kind, text, value});
  return true;
}

std::string Type_Odchylka_obj::GetAbbreviation() { return ItemText("OdZkr"); }

TExtObjectListOdchylky::TExtObjectListOdchylky() { InitSortFunctions(); }

core::LoadResult TExtObjectListOdchylky::Load(core::TItemFilter filter) {
  (void)core::TExtObjectList::Load(filter);
  Clear();
  // The list comes from the built-in table, with no file involved, so loading cannot end as
  // NotLoaded. The filter sees places counted from 0.
  for (int p = 1; p <= kDeviationKinds; ++p) {
    auto o = Type_Odchylka_obj::CreateForKind(p);
    if (!filter || filter(o.get(), p - 1)) Add(std::move(o));
  }
  return core::LoadResult::Loaded;
}

Type_Odchylka_obj* TExtObjectListOdchylky::GetItem(int index, int index_list) {
  return static_cast<Type_Odchylka_obj*>(GetItemChecked(index, index_list));
}

Type_Odchylka_obj* TExtObjectListOdchylky::FindByCode(std::int16_t code, int index_list) {
  core::TExtObjectList* list = GetIndexList(index_list);
  if (!list) return nullptr;
  for (int i = 0; i < list->Count(); ++i)
    if (static_cast<Type_Odchylka_obj*>(list->Items(i))->GetCode() == code)
      return static_cast<Type_Odchylka_obj*>(list->Items(i));
  return nullptr;
}

// ---- lookups -------------------------------------------------------------------------

namespace {

// A table's names indexed once (the first place of a name winning as the
// search finds it); a name longer than the cut goes the search's way.
// Hashed: the names are asked for per cell of a month's payslips.
using NameIndex = std::unordered_map<std::string_view, int>;
// emplace does not replace an existing key, which is what lets the first place win. The keys are
// views of string literals, which live as long as the program, so the index holds no dangling
// names.
template <std::size_t N>
NameIndex IndexOf(const std::array<const char*, N>& table) {
  NameIndex m;
  for (std::size_t i = 0; i < N; ++i) m.emplace(table[i], static_cast<int>(i) + 1);
  return m;
}
template <std::size_t N>
int Found(const NameIndex& index, const std::array<const char*, N>& table, std::string_view name) {
  // The size is in bytes while the cut in IndexIn is in characters, so a name with accented
  // letters may take the slow way without needing to; the answer is the same.
  if (name.size() > 50) return IndexIn(table, name);
  const auto it = index.find(name);
  return it != index.end() ? it->second : 0;
}

}  // namespace

// The index is built once, at the first call. h_Nemoc gives 2, an unknown name 0, so test for 0
// before using the result as a place.
int HourItemIndex(std::string_view name) {
  static const NameIndex index = IndexOf(kHourItems);
  return Found(index, kHourItems, name);
}
int CalendarDayItemIndex(std::string_view name) {
  static const NameIndex index = IndexOf(kCalendarDayItems);
  return Found(index, kCalendarDayItems, name);
}
int WorkingDayItemIndex(std::string_view name) {
  static const NameIndex index = IndexOf(kWorkingDayItems);
  return Found(index, kWorkingDayItems, name);
}

// The second value matters for code 1021 alone: with 7 the answer is true, with 6 false. Codes
// 1007 to 1018 are included at both ends, while 1019 and 1036 are not covered.
bool IsDeviationScheduleChecked(int code, int second_value) {
  if ((code >= 1007 && code <= 1018) || code == 1035 || code == 1037 || code == 1038 || code == 1042 ||
      code == 1045)
    return true;
  return code == 1021 && second_value == 7;
}

}  // namespace pel::payrolldata
