#include "records/logs/company_log.h"

#include <array>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>
#include <utility>

#include "core/app/current_user.h"
#include "core/dates/S_DATETEXT.h"
#include "base/files/CompanyPeriod.h"
#include "base/start/StartContext.h"
#include "platform/dialogs/dialog_host.h"
#include "base/start/TParamSpust_obj.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_NUM.h"
#include "records/dfd/le_bytes.h"
#include "records/logs/log_record_io.h"
#include "platform/bytes/record.h"
#include "platform/files/shared_file.h"
#include "platform/state/process_state.h"

namespace pel::records {

namespace fl = firmalog;
using logs::Fields;

namespace {

constexpr std::array<const char*, 23> kEventTexts = {
    "Nenastaveno",       "Spuštěno",           "Výpočet",           "Sestavy",
    "Výstupy",           "Před výpočet",       "Další měsíc",       "Měsíc zpět",
    "Změna období",      "Aktuální období",    "Anonymizace",       "Zpět z anonymizace",
    "Anonymní odeslané", "Ukončeno",           "Ukončeno zpět do Mzdy", "Anonymní uloženo",
    "Šifrované odeslané", "Šifrované uloženo", "Pom. výpočet + editace", "Přepnuto Skupina",
    "Zpět ze Skupiny",   "Další měsíc PERS",   "Měsíc zpět PERS"};

constexpr std::array<const char*, 4> kRunModeTexts = {"StandardOK", "PouzeČtení", "PomVypEdit", "AnonymData"};

// Of the file record: the entry's fields, then reserved zeros.
constexpr std::size_t kFirmaLogFileFieldsEnd = firmalog::COMPUTATION_KIND.kOffset + 1;

TCompanyLogSources g_sources;

core::TDateTime system_now() {
  const core::DateTimeParts t = core::NowDateTimeRec();
  const core::TDateTime day = core::PackedDateToDateTime(core::PackDate(t.day, t.month, t.year));
  return day + (t.hour * 3600.0 + t.minute * 60.0 + t.second + t.millisecond / 1000.0) / 86400.0;
}

void system_wait(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

constexpr const char* kContact = "Kontaktujte prosím naši firmu";

}  // namespace

std::string FirmaLogEventText(int code) {
  return code >= 0 && code < static_cast<int>(kEventTexts.size()) ? kEventTexts[static_cast<std::size_t>(code)]
                                                                   : "";
}

std::string FirmaLogRunModeText(int mode) {
  return mode >= 0 && mode < static_cast<int>(kRunModeTexts.size()) ? kRunModeTexts[static_cast<std::size_t>(mode)]
                                                                     : "";
}

// ---- stream -------------------------------------------------------------------

TFirmaLogStream::TFirmaLogStream(const std::string& path, const base::TOpenSpec& spec)
    : base::TExtFixedFileStream(path, spec, kFirmaLogRecordSize) {}

std::unique_ptr<TFirmaLogStream> TFirmaLogStream::CreateShared(const std::string& path) {
  return std::make_unique<TFirmaLogStream>(path, base::TOpenSpec::ForShared());
}

std::unique_ptr<TFirmaLogStream> TFirmaLogStream::CreateForUpdate(const std::string& path, int mode) {
  auto spec = base::TOpenSpec::ForUpdate(mode);
  // Each append writes one record; the file is not worth copying into memory.
  spec.memory_copy = false;
  return std::make_unique<TFirmaLogStream>(path, spec);
}

bool TFirmaLogStream::ReadEntry(TFirmaLogEntry& entry, std::int32_t n) {
  platform::ByteRecord<firmalog::kSize> raw;
  if (!ReadRawRecord(raw.Span(), n)) return false;
  entry.fill(0);
  std::memcpy(entry.data(), raw.Bytes().data(), kFirmaLogFileFieldsEnd);
  auto e = Fields(entry);
  e.UnscrambleFrom(raw, firmalog::SPARE);
  e.UnscrambleFrom(raw, firmalog::LOGIN);
  e.UnscrambleFrom(raw, firmalog::USER_NAME);
  logs::Fields(entry).set(firmalog::ENTRY_NUMBER, n);
  return true;
}

bool TFirmaLogStream::WriteEntry(const TFirmaLogEntry& entry) {
  platform::ByteRecord<firmalog::kSize> raw;
  std::memcpy(raw.Bytes().data(), entry.data(), kFirmaLogFileFieldsEnd);
  const auto e = Fields(entry);
  e.ScrambleInto(raw, firmalog::SPARE);
  e.ScrambleInto(raw, firmalog::LOGIN);
  e.ScrambleInto(raw, firmalog::USER_NAME);
  return WriteRawRecord(raw.Span(), logs::Fields(entry).i32(firmalog::ENTRY_NUMBER));
}

// ---- entry ----------------------------------------------------------------------

Type_FirmaLog_obj::Type_FirmaLog_obj() : Type_DataStdRec_obj(kFirmaLogDfdFile) {}

std::unique_ptr<Type_FirmaLog_obj> Type_FirmaLog_obj::CreateFromRecord(const TFirmaLogEntry& entry) {
  auto obj = std::make_unique<Type_FirmaLog_obj>();
  obj->AssignRecord(entry);
  return obj;
}

core::TDateTime Type_FirmaLog_obj::EntryTime() const { return Fields(entry_).f64(firmalog::TIME); }
std::int32_t Type_FirmaLog_obj::UserId() const { return Fields(entry_).i32(firmalog::USER_ID); }
std::string Type_FirmaLog_obj::UserLogin() const { return Fields(entry_).text(firmalog::LOGIN); }
int Type_FirmaLog_obj::ActionCode() const { return Fields(entry_).u8(firmalog::EVENT); }
std::int32_t Type_FirmaLog_obj::CompanyId() const { return Fields(entry_).i32(firmalog::COMPANY_ID); }
core::TYPOBDOBI Type_FirmaLog_obj::Period() const {
  const auto e = Fields(entry_);
  return core::MakePeriod(e.u8(firmalog::PERIOD_MONTH), e.u16(firmalog::PERIOD_YEAR));
}

std::string Type_FirmaLog_obj::PeriodStateText() const {
  const core::TYPOBDOBI p = Period();
  return core::IntToStrPadLeft("0", p.ROK, 4) + "/" + core::IntToStrPadLeft("0", p.MES, 2) + " " +
         base::ProcessingStateCode(Fields(entry_).u8(firmalog::STATE));
}

std::string Type_FirmaLog_obj::ComputationKindText() const {
  const int kind = Fields(entry_).u8(firmalog::COMPUTATION_KIND);
  return kind == 0 || kind == 3 ? "Všichni" : "Skupina";
}

bool Type_FirmaLog_obj::GetItem(std::string_view key, int code, double& value, std::string& text,
                                int occurrence) {
  const auto e = Fields(entry_);
  switch (code) {
    case 10395: value = 0; text = FirmaLogEventText(e.u8(firmalog::EVENT)); return true;
    case 10396: value = 0; text = PeriodStateText(); return true;
    case 10397: value = 0; text = FirmaLogRunModeText(e.u8(firmalog::RUN_MODE)); return true;
    case 10398: value = 0; text = logs::ApplicationKindName(e.u8(firmalog::APP_KIND)); return true;
    case 10399: value = 0; text = logs::LogTimeText(EntryTime()); return true;
    case 10311: value = e.u8(firmalog::COMPUTATION_KIND); text = ComputationKindText(); return true;
    default: return Type_DataStdRec_obj::GetItem(key, code, value, text, occurrence);
  }
}

bool Type_FirmaLog_obj::SetItemByCode(int code, int occurrence, std::string_view text) {
  if (code == 10395 || code == 10398 || code == 10399) return false;
  return Type_DataStdRec_obj::SetItemByCode(code, occurrence, text);
}

std::string Type_FirmaLog_obj::Description() const {
  const auto e = Fields(entry_);
  std::string out = FirmaLogEventText(e.u8(firmalog::EVENT));
  out += "; " + logs::ApplicationKindName(e.u8(firmalog::APP_KIND));
  out += "; " + PeriodStateText();
  out += "; " + FirmaLogRunModeText(e.u8(firmalog::RUN_MODE));
  out += "; " + ComputationKindText();
  out += "; IČ: " + std::to_string(CompanyId());
  return out;
}

int CompareFirmaLogByTime(core::TObject* a, core::TObject* b) {
  const double ta = static_cast<Type_FirmaLog_obj*>(a)->EntryTime();
  const double tb = static_cast<Type_FirmaLog_obj*>(b)->EntryTime();
  return ta < tb ? -1 : ta > tb ? 1 : 0;
}

// ---- list -------------------------------------------------------------------------

TExtObjectListFirmaLog::TExtObjectListFirmaLog() { InitSortFunctions(); }

TExtObjectListFirmaLog::~TExtObjectListFirmaLog() { CloseFile(); }

void TExtObjectListFirmaLog::InitSortFunctions() {
  sort_functions_ = {core::TItemCompare{}, &CompareFirmaLogByTime};
}

core::LoadResult TExtObjectListFirmaLog::Load(core::TItemFilter filter) {
  if (core::TExtObjectListStream::Load(filter) != core::LoadResult::Loaded) return core::LoadResult::NotLoaded;
  SetFileName(base::StartParams().GetCompanyLogFilePath(0));
  EnsureFileExists();
  OpenShared();
  const std::int32_t count = stream_->GetRecordCount();
  for (std::int32_t n = 0; n < count; ++n) {
    TFirmaLogEntry entry{};
    if (!stream_->ReadEntry(entry, n)) break;
    auto obj = Type_FirmaLog_obj::CreateFromRecord(entry);
    if (filter && !filter(obj.get(), n)) continue;
    Add(std::move(obj));
  }
  CloseFile();
  return core::LoadResult::Loaded;
}

Type_FirmaLog_obj* TExtObjectListFirmaLog::RecordAt(int index) const {
  if (index < 0 || index >= Count()) {
    platform::show_message(platform::kInfoCaption,
                           "CHYBA: Počet prvků FirmaLog je menší než hledaný Index: " + std::to_string(Count() - 1) +
                               " < " + std::to_string(index),
                           'W');
    return nullptr;
  }
  return static_cast<Type_FirmaLog_obj*>(Items(index));
}

void TExtObjectListFirmaLog::CreateNewFile() { stream_ = TFirmaLogStream::CreateForUpdate(GetFileName(), 1); }
void TExtObjectListFirmaLog::OpenForRead() { stream_ = TFirmaLogStream::CreateShared(GetFileName()); }
void TExtObjectListFirmaLog::CloseFile() { stream_.reset(); }

// ---- appending an event ----------------------------------------------------------

void SetCompanyLogSources(TCompanyLogSources sources) { g_sources = std::move(sources); }
void ResetCompanyLogSources() { g_sources = {}; }

std::optional<TFirmaLogEntry> MakeCompanyLogEntry(std::uint8_t event_code) {
  const auto missing = [](const char* what) -> std::optional<TFirmaLogEntry> {
    core::InformOk("Interní programátorská chyba",
                   std::string("Je zapotřebí přidat záznam do Firemního logu a není naplněn objekt ") + what +
                       "\rZáznam nebude přidán. Kontaktujte prosím co nejdříve naši firmu");
    return std::nullopt;
  };
  const std::optional<core::TCurrentUserFacts> user = core::CurrentUserFacts();
  if (!user) return missing("Uživatele");
  base::ICompanyPeriod* company = base::CompanyPeriod();
  if (company == nullptr) return missing("Parametrů firmy");
  const base::TParamSpust_obj* start = base::StartParamsOrNull();
  if (start == nullptr) return missing("Parametrů spuštění");

  TFirmaLogEntry entry{};
  auto e = Fields(entry);
  e.set(firmalog::USER_ID, user->ID);
  e.set(firmalog::TIME, (g_sources.now ? g_sources.now : system_now)());
  e.set(firmalog::EVENT, event_code);
  e.set(firmalog::APP_KIND, static_cast<std::uint8_t>(user->Task == 0 ? 15 : user->Task));
  e.set(firmalog::LOGIN, user->Login);
  e.set(firmalog::USER_NAME, user->Last + " " + user->First);
  e.set(firmalog::COMPANY_ID, company->CompanyIdNumber());
  e.set(firmalog::RUN_MODE, static_cast<std::uint8_t>(start->GetRunMode()));
  e.set(firmalog::PERIOD_MONTH, static_cast<std::uint8_t>(company->PeriodMonth()));
  e.set(firmalog::PERIOD_YEAR, static_cast<std::uint16_t>(company->PeriodYear()));
  e.set(firmalog::STATE, static_cast<std::uint8_t>(start->GetState()));
  e.set(firmalog::COMPUTATION_KIND, static_cast<std::uint8_t>(start->GetKindDigit()));
  return entry;
}

namespace {

bool same_event(const TFirmaLogEntry& a, const TFirmaLogEntry& b) {
  // Everything but the record number.
  return std::memcmp(a.data(), b.data(), fl::ENTRY_NUMBER.kOffset) == 0;
}

}  // namespace

bool AppendCompanyLogEntry(const TFirmaLogEntry& made, const std::string& path, bool once) {
  // The first event of a new year finds no LOG folder yet; making it here
  // keeps the event instead of losing it to two failed opens.
  (void)platform::create_data_folders(std::filesystem::path(path).parent_path().string());

  std::unique_ptr<TFirmaLogStream> stream;
  constexpr int kAttempts = 2;
  for (int attempt = 1; attempt <= kAttempts && !stream; ++attempt) {
    try {
      stream = TFirmaLogStream::CreateForUpdate(path, 1);
    } catch (const std::exception&) {
      // Another user holds the file for its own append; try once more.
      if (attempt < kAttempts) (g_sources.wait ? g_sources.wait : system_wait)(500);
    }
  }
  if (!stream) {
    core::InformOk("Chyba",
                   "Je zapotřebí přidat záznam do Firemního logu\r"
                   "a opakovaně se nedaří soubor otevřít nebo založit.\r"
                   "Buď jej někdo blokuje nebo jiná - neočekávaná chyba.\r" +
                       std::string(kContact));
    return false;
  }

  TFirmaLogEntry entry = made;
  try {
    const std::int32_t count = stream->GetRecordCount();
    if (once) {
      // An action finished after an interruption may have written its event
      // before it was stopped: the same user, time and event count once.
      for (std::int32_t n = count - 1; n >= 0; --n) {
        TFirmaLogEntry held{};
        if (stream->ReadEntry(held, n) && same_event(held, made)) return true;
      }
    }
    logs::Fields(entry).set(firmalog::ENTRY_NUMBER, count);
    if (!stream->WriteEntry(entry)) throw base::TVeryCommonFileStreamException(10, "Chyba zápis na disk");
  } catch (const std::exception&) {
    stream.reset();
    core::InformOk("Chyba", "Nepodařilo se přidat záznam do Firemního logu\r" + FirmaLogEventText(Fields(made).u8(firmalog::EVENT)) +
                                "\r" + kContact);
    return false;
  }
  stream.reset();
  return true;
}

bool AddCompanyLogEvent(std::uint8_t event_code) {
  const std::optional<TFirmaLogEntry> entry = MakeCompanyLogEntry(event_code);
  if (!entry) return false;
  return AppendCompanyLogEntry(*entry, base::StartParams().GetCompanyLogFilePath(0), false);
}

}  // namespace pel::records

namespace pel::records {
namespace {
[[maybe_unused]] const bool kStateRegistered = platform::register_process_state(
    "the company log sources", [] { ResetCompanyLogSources(); }, [] { return !g_sources.now && !g_sources.wait; });
}  // namespace
}  // namespace pel::records
