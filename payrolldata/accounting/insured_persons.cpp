/*
 * Reads fixed-length records of insurance periods into a list, orders them by insurer and then by
 * person number or name, and writes the list back as a whole file. The records hold only day and
 * month, so the year given to the list is passed to the stream and completes each date on reading.
 * Load notes in partial_ whether a record was left out by the filter or by a read failure, and
 * SaveAll then refuses to write. Items not stored in the record itself come from the linked master
 * record.
 */
#include "payrolldata/accounting/insured_persons.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/dates/S_DATETEXT.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/czech_collator.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/accounting/list_guards.h"
#include "platform/bytes/computed_items.h"
#include "platform/bytes/record.h"
#include "records/layouts/seznampoj.h"

namespace pel::payrolldata {

namespace {

// SaveAll spaces its records by kSeznamPojRecordLength while InsuredToFileRecord copies
// seznampoj::kSize bytes, so a difference would make records overlap or leave gaps.
static_assert(seznampoj::kSize == kSeznamPojRecordLength);
using SeznamPojRecord = platform::ByteRecord<seznampoj::kSize>;

std::string Two(int n) { return core::IntToStrPadLeft("0", n, 2); }

}  // namespace

// ---- record ---------------------------------------------------------------------

bool Type_SeznamPoj_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  struct Get {
    const TWVetaSeznamPoj& r;
    std::string& text;
    double& value;
  };
  // The lambdas capture nothing and so convert to plain function pointers, which lets the table be
  // constexpr; the record and both outputs reach them through Get.
  static constexpr auto kItems = platform::MakeComputedItems<void (*)(Get&)>({
      {"DatOd", [](Get& g) { g.text = core::DateToDotText(g.r.DatOd); }},
      {"DatDo", [](Get& g) { g.text = core::DateToDotText(g.r.DatDo); }},
      {"Poj",
       [](Get& g) {
         g.value = g.r.Poj;
         g.text = std::to_string(g.r.Poj);
       }},
      {"OsCis", [](Get& g) { g.value = g.r.OsCis; }},
  });
  // Needed because an item may set just one output: the dates fill only the text, OsCis only the
  // value.
  text.clear();
  value = 0;
  if (const auto* item = kItems.Find(key)) {
    Get get{record_, text, value};
    item->fn(get);
    return true;
  }
  // Every other item is the employee's, from the master record when linked.
  return master_ ? master_->GetItemByKey(key, text, value) : true;
}

// Zero padding makes text order equal number order: insurer 111, person 42, start 1 March gives
// "111000000420301". This holds up to three and eight digits. The month precedes the day,
// otherwise 1 April would sort before 31 March.
int CompareByInsurerAndNumber(core::TObject* a, core::TObject* b) {
  const auto key = [](core::TObject* o) {
    const TWVetaSeznamPoj& r = static_cast<Type_SeznamPoj_obj*>(o)->Record();
    return core::IntToStrPadLeft("0", r.Poj, 3) + core::IntToStrPadLeft("0", r.OsCis, 8) + Two(r.DatOd.MES) +
           Two(r.DatOd.DEN);
  };
  const int c = key(a).compare(key(b));
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// The names come through ItemText from the master record; without one they are blank and the item
// sorts ahead of named ones of the same insurer. Padding to 28 and 20 characters keeps the parts
// of the key in fixed columns.
int CompareByInsurerAndName(core::TObject* a, core::TObject* b) {
  const auto key = [](core::TObject* o) {
    auto* r = static_cast<Type_SeznamPoj_obj*>(o);
    const TWVetaSeznamPoj& d = r->Record();
    return core::IntToStrPadLeft("0", d.Poj, 3) + core::PadRightToWidth(" ", core::TrimSpaces(r->ItemText("Y104a")), 28) +
           core::PadRightToWidth(" ", core::TrimSpaces(r->ItemText("Y104b")), 20) + Two(d.DatOd.MES) + Two(d.DatOd.DEN);
  };
  // Czech order differs from byte order, for example "ch" follows "h", so a plain string compare
  // would misplace names.
  const int c = core::SharedCzechCollator().compare(key(a), key(b));
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// The caller provides room for seznampoj::kSize bytes at file. The year of both dates is dropped.
void InsuredToFileRecord(const TWVetaSeznamPoj& r, std::uint8_t* file) {
  SeznamPojRecord rec;
  rec.set(seznampoj::OS_CIS, r.OsCis);
  rec.set(seznampoj::MES_OD, r.DatOd.MES);
  rec.set(seznampoj::MES_DO, r.DatDo.MES);
  rec.set(seznampoj::DEN_OD, r.DatOd.DEN);
  rec.set(seznampoj::DEN_DO, r.DatDo.DEN);
  rec.set(seznampoj::POJ, r.Poj);
  std::memcpy(file, rec.Bytes().data(), seznampoj::kSize);
}

// ---- stream ---------------------------------------------------------------------

TSeznamPojStream::TSeznamPojStream(const std::string& path, const base::TOpenSpec& open, std::uint16_t year)
    : base::TExtFixedFileStream(path, open, kSeznamPojRecordLength), year_(year) {
  SetHeaderSize(0);
}

TSeznamPojStream::~TSeznamPojStream() = default;

std::unique_ptr<TSeznamPojStream> TSeznamPojStream::CreateForRead(const std::string& path, std::uint16_t year) {
  return std::make_unique<TSeznamPojStream>(path, base::TOpenSpec::ForRead(0), year);
}

std::int32_t TSeznamPojStream::InsuredCount() { return std::max(0, GetRecordCount() - 1); }

// The record is cleared first, so no earlier values remain after a failure. A failed read returns
// false silently, whereas a bad date shows its own message before returning false.
bool TSeznamPojStream::ReadRecord(std::int32_t n, TWVetaSeznamPoj& record) {
  record = TWVetaSeznamPoj{};
  SeznamPojRecord raw;
  try {
    if (!ReadRawRecord(raw.Span(), n + 1)) return false;
  } catch (const std::exception&) {
    return false;
  }
  // The year decides whether a date exists, 29 February being valid in 2024 but not in 2023, so
  // the stream must be given the year its file belongs to.
  const auto date = [&](int day, int month, const char* which, core::TYPDATUM& d) {
    if (core::TryPackDate(day, month, year_, true, d)) return true;
    (void)core::InformOk("Chyba", std::string("Čtení dat seznamu pojištěnců. Chybné datum ") + which + ":\r" +
                                      Two(day) + "." + Two(month) + "." + std::to_string(year_));
    return false;
  };
  if (!date(raw.u8(seznampoj::DEN_OD), raw.u8(seznampoj::MES_OD), "OD", record.DatOd)) return false;
  if (!date(raw.u8(seznampoj::DEN_DO), raw.u8(seznampoj::MES_DO), "DO", record.DatDo)) return false;
  record.Poj = raw.u16(seznampoj::POJ);
  record.OsCis = raw.i32(seznampoj::OS_CIS);
  return true;
}

// ---- list -----------------------------------------------------------------------

TExtObjectListSeznamPoj::TExtObjectListSeznamPoj(std::uint16_t year) : year_(year) {
  // Without start parameters no file name is set here.
  if (const base::TParamSpust_obj* start = base::StartParamsOrNull()) SetFileName(start->GetSezpFilePath());
  InitSortFunctions();
}

TExtObjectListSeznamPoj::~TExtObjectListSeznamPoj() { CloseFile(); }

void TExtObjectListSeznamPoj::InitSortFunctions() {
  // The position is the sort number: 1 sorts by person number, 2 by name, and 0 has no compare
  // function.
  sort_functions_ = {nullptr, CompareByInsurerAndNumber, CompareByInsurerAndName};
}

void TExtObjectListSeznamPoj::OpenForRead() {
  // Closing first releases the old stream before the same path is opened again; the assignment
  // alone would do it only afterwards.
  CloseFile();
  stream_ = TSeznamPojStream::CreateForRead(GetFileName(), year_);
}

void TExtObjectListSeznamPoj::CloseFile() { stream_.reset(); }

core::LoadResult TExtObjectListSeznamPoj::Load(core::TItemFilter filter) {
  if (core::TExtObjectList::Load(filter) != core::LoadResult::Loaded) return core::LoadResult::NotLoaded;
  Clear();
  partial_ = false;
  OpenForRead();
  const std::int32_t count = stream_->InsuredCount();
  for (std::int32_t n = 0; n < count; ++n) {
    TWVetaSeznamPoj record;
    if (!stream_->ReadRecord(n, record)) {
      (void)core::InformOk("Info",
                           "Na základě předchozí chyby nebudou následující data v pořádku nebo kompletní\r"
                           "Kontaktujte prosím naši firmu");
      // Records read before the failure stay in the list, so this flag is what keeps SaveAll from
      // replacing the file with that shorter list.
      partial_ = true;
      return core::LoadResult::NotLoaded;
    }
    auto item = std::make_unique<Type_SeznamPoj_obj>(record);
    // The filter receives the position in the file, which runs ahead of the list position once an
    // item has been rejected.
    if (!filter || filter(item.get(), n))
      Add(std::move(item));
    else
      partial_ = true;
  }
  return core::LoadResult::Loaded;
}

bool TExtObjectListSeznamPoj::SaveAll() {
  if (partial_) return RefuseFilteredSave("Záznamy seznamu pojištěnců");
  // The complete file is built in memory, in the list's present order, before the old one is
  // touched. Record i starts at i times the record length.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(Count()) * kSeznamPojRecordLength);
  for (int i = 0; i < Count(); ++i)
    InsuredToFileRecord(static_cast<Type_SeznamPoj_obj*>(Items(i))->Record(),
                        bytes.data() + static_cast<std::size_t>(i) * kSeznamPojRecordLength);
  // Load leaves its read stream open on this same path, so it has to be released before the file
  // is rewritten.
  CloseFile();
  return RewriteListFile(GetFileName(), bytes,
                         "Při zakládání souboru pro seznam pojištěnců\rnebo při zápisu do něj došlo k chybě.\r"
                         "Akce bude zrušena");
}

}  // namespace pel::payrolldata
