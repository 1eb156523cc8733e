#include "records/logs/event_log.h"

#include <array>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include "core/inform/F_Inform.h"
#include "platform/files/shared_file.h"

#include "core/text/S_NUM.h"
#include "base/start/StartContext.h"
#include "platform/dialogs/dialog_host.h"
#include "base/start/TParamSpust_obj.h"
#include "records/dfd/le_bytes.h"
#include "platform/bytes/record.h"
#include "records/logs/log_record_io.h"

namespace pel::records {

namespace kl = kovralog;

namespace {

constexpr std::array<const char*, 7> kEventTexts = {
    "Nenastaveno", "Přihlášení", "Odhlášení", "Spuštění", "Ukončení", "Chybné přihlaš. jméno",
    "Chybné přihlaš. heslo"};

// Of the file record: the entry's fields, then reserved zeros.
constexpr std::size_t kKovraLogFileFieldsEnd = kovralog::TASK_TEXT.kOffset + kovralog::TASK_TEXT.kWidth;
constexpr std::uint16_t kNoCompany = 65535;

}  // namespace

std::string KovraLogEventText(int event) {
  return event >= 0 && event < static_cast<int>(kEventTexts.size()) ? kEventTexts[static_cast<std::size_t>(event)]
                                                                    : "";
}

TKovraLogStream::TKovraLogStream(const std::string& path, const base::TOpenSpec& spec)
    : base::TExtFixedFileStream(path, spec, kKovraLogRecordSize) {}

std::unique_ptr<TKovraLogStream> TKovraLogStream::CreateShared(const std::string& path) {
  return std::make_unique<TKovraLogStream>(path, base::TOpenSpec::ForShared());
}

std::unique_ptr<TKovraLogStream> TKovraLogStream::CreateForUpdate(const std::string& path, int mode) {
  return std::make_unique<TKovraLogStream>(path, base::TOpenSpec::ForUpdate(mode));
}

bool TKovraLogStream::ReadEntry(TKovraLogEntry& entry, std::int32_t n) {
  platform::ByteRecord<kovralog::kSize> raw;
  if (!ReadRawRecord(raw.Span(), n)) return false;
  entry.fill(0);
  std::memcpy(entry.data(), raw.Bytes().data(), kKovraLogFileFieldsEnd);
  auto e = logs::Fields(entry);
  e.UnscrambleFrom(raw, kovralog::LOGIN);
  e.UnscrambleFrom(raw, kovralog::USER_NAME);
  e.UnscrambleFrom(raw, kovralog::TASK_TEXT);
  logs::Fields(entry).set(kovralog::ENTRY_NUMBER, n);
  return true;
}

bool TKovraLogStream::WriteEntry(const TKovraLogEntry& entry) {
  platform::ByteRecord<kovralog::kSize> raw;
  std::memcpy(raw.Bytes().data(), entry.data(), kKovraLogFileFieldsEnd);
  const auto e = logs::Fields(entry);
  e.ScrambleInto(raw, kovralog::LOGIN);
  e.ScrambleInto(raw, kovralog::USER_NAME);
  e.ScrambleInto(raw, kovralog::TASK_TEXT);
  return WriteRawRecord(raw.Span(), logs::Fields(entry).i32(kovralog::ENTRY_NUMBER));
}

bool AddProgramLogEvent(const base::TParamSpust_obj& sp, const TProgramLogEvent& event) {
  const std::uint16_t year = event.year == 0 ? base::kProcessingYear : event.year;
  const std::string path = sp.GetProgramLogFilePath(year);
  (void)platform::create_data_folders(std::filesystem::path(path).parent_path().string());

  // One appender at a time holds the file; the others wait for it.
  std::unique_ptr<TKovraLogStream> stream;
  constexpr int kAttempts = 4;
  for (int attempt = 1; attempt <= kAttempts && !stream; ++attempt) {
    try {
      stream = TKovraLogStream::CreateForUpdate(path, 1);
    } catch (const std::exception&) {
      if (attempt < kAttempts) std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
  }
  if (!stream) {
    core::InformOk("Chyba",
                   "Je zapotřebí přidat záznam do Kovra-log\r"
                   "a opakovaně se nedaří soubor otevřít nebo založit.\r"
                   "Buď jej někdo blokuje nebo jiná - neočekávaná chyba.\r"
                   "Kontaktujte prosím naši firmu");
    return false;
  }

  TKovraLogEntry entry{};
  auto e = logs::Fields(entry);
  e.set(kovralog::USER_ID, event.user_id);
  e.set(kovralog::TIME, logs::LogClockNow());
  e.set(kovralog::EVENT, static_cast<std::uint8_t>(event.event));
  e.set(kovralog::APP_KIND, static_cast<std::uint8_t>(event.kind == 0 ? 15 : event.kind));
  e.set(kovralog::LOGIN, event.login);
  e.set(kovralog::USER_NAME, event.last_name + " " + event.first_name);
  e.set(kovralog::YEAR, year);
  e.set(kovralog::COMPANY, static_cast<std::uint16_t>(event.company));
  e.set(kovralog::TASK_TEXT, event.text.empty() ? KovraLogEventText(event.event) : event.text);
  try {
    logs::Fields(entry).set(kovralog::ENTRY_NUMBER, stream->GetRecordCount());
    if (!stream->WriteEntry(entry)) throw base::TVeryCommonFileStreamException(10, "Chyba zápis na disk");
  } catch (const std::exception&) {
    stream.reset();
    core::InformOk("Chyba", "Nepodařilo se přidat záznam do Kovra-log\r" + KovraLogEventText(event.event) +
                                "\rKontaktujte prosím naši firmu");
    return false;
  }
  return true;
}

Type_KovraLog_obj::Type_KovraLog_obj() : Type_DataStdRec_obj(kKovraLogDfdFile) {}

std::unique_ptr<Type_KovraLog_obj> Type_KovraLog_obj::CreateFromRecord(const TKovraLogEntry& entry) {
  auto obj = std::make_unique<Type_KovraLog_obj>();
  obj->AssignRecord(entry);
  return obj;
}

core::TDateTime Type_KovraLog_obj::EntryTime() const { return logs::Fields(entry_).f64(kovralog::TIME); }
std::int32_t Type_KovraLog_obj::UserId() const { return logs::Fields(entry_).i32(kovralog::USER_ID); }
std::string Type_KovraLog_obj::UserLogin() const { return logs::Fields(entry_).text(kovralog::LOGIN); }
int Type_KovraLog_obj::ActionCode() const { return logs::Fields(entry_).u8(kovralog::EVENT); }
std::string Type_KovraLog_obj::UserName() const { return logs::Fields(entry_).text(kovralog::USER_NAME); }
std::string Type_KovraLog_obj::TaskText() const { return logs::Fields(entry_).text(kovralog::TASK_TEXT); }
std::uint16_t Type_KovraLog_obj::Year() const { return logs::Fields(entry_).u16(kovralog::YEAR); }
std::uint16_t Type_KovraLog_obj::CompanyNumber() const { return logs::Fields(entry_).u16(kovralog::COMPANY); }

std::string Type_KovraLog_obj::CompanyText() const {
  const std::uint16_t company = CompanyNumber();
  return company == kNoCompany ? std::string() : core::IntToStrPadLeft("0", company, 3);
}

std::string Type_KovraLog_obj::ApplicationName() const {
  const int kind = logs::Fields(entry_).u8(kovralog::APP_KIND);
  return kind >= 20 ? "KOVRA" : logs::ApplicationKindName(kind);
}

bool Type_KovraLog_obj::GetItem(std::string_view key, int code, double& value, std::string& text,
                                int occurrence) {
  switch (code) {
    case 10407: value = CompanyNumber(); text = CompanyText(); return true;
    case 10497: value = 0; text = KovraLogEventText(ActionCode()); return true;
    case 10498: value = 0; text = ApplicationName(); return true;
    case 10499: value = 0; text = logs::LogTimeText(EntryTime()); return true;
    default: return Type_DataStdRec_obj::GetItem(key, code, value, text, occurrence);
  }
}

bool Type_KovraLog_obj::SetItemByCode(int code, int occurrence, std::string_view text) {
  if (code >= 10497 && code <= 10499) return false;
  return Type_DataStdRec_obj::SetItemByCode(code, occurrence, text);
}

std::string Type_KovraLog_obj::Description() const {
  const int event = ActionCode();
  const std::string year = std::to_string(Year());
  const std::string sep = "; ";
  switch (event) {
    case 1:
    case 2:
      return KovraLogEventText(event) + sep + "verze " + year + sep + ApplicationName() + sep + "uživatel: " +
             UserName();
    case 3:
    case 4:
      return KovraLogEventText(event) + sep + year + sep + ApplicationName() + sep + CompanyText() + sep +
             TaskText();
    case 5:
    case 6:
      return KovraLogEventText(event) + sep + "verze " + year + sep + ApplicationName();
    default:
      return "verze " + year + sep + ApplicationName() + sep + CompanyText() + sep + "neznámá akce č. " +
             std::to_string(event);
  }
}

int CompareKovraLogByTime(core::TObject* a, core::TObject* b) {
  const double ta = static_cast<Type_KovraLog_obj*>(a)->EntryTime();
  const double tb = static_cast<Type_KovraLog_obj*>(b)->EntryTime();
  return ta < tb ? -1 : ta > tb ? 1 : 0;
}

TExtObjectListKovraLog::TExtObjectListKovraLog() { InitSortFunctions(); }
TExtObjectListKovraLog::~TExtObjectListKovraLog() { CloseFile(); }

void TExtObjectListKovraLog::InitSortFunctions() {
  sort_functions_ = {core::TItemCompare{}, &CompareKovraLogByTime};
}

core::LoadResult TExtObjectListKovraLog::Load(core::TItemFilter filter) {
  return LoadYear(std::move(filter), base::kProcessingYear);
}

core::LoadResult TExtObjectListKovraLog::LoadYear(core::TItemFilter filter, std::uint16_t year) {
  if (core::TExtObjectListStream::Load(filter) != core::LoadResult::Loaded) return core::LoadResult::NotLoaded;
  SetFileName(base::StartParams().GetProgramLogFilePath(year));
  EnsureFileExists();
  OpenShared();
  const std::int32_t count = stream_->GetRecordCount();
  for (std::int32_t n = 0; n < count; ++n) {
    TKovraLogEntry entry{};
    if (!stream_->ReadEntry(entry, n)) break;
    auto obj = Type_KovraLog_obj::CreateFromRecord(entry);
    if (filter && !filter(obj.get(), n)) continue;
    Add(std::move(obj));
  }
  CloseFile();
  return core::LoadResult::Loaded;
}

core::LoadResult TExtObjectListKovraLog::LoadAllYears(core::TItemFilter filter) {
  for (std::uint16_t year = kFirstLoggedYear; year <= base::kProcessingYear; ++year)
    if (LoadYear(filter, year) != core::LoadResult::Loaded) return core::LoadResult::NotLoaded;
  return core::LoadResult::Loaded;
}

Type_KovraLog_obj* TExtObjectListKovraLog::RecordAt(int index) const {
  if (index < 0 || index >= Count()) {
    platform::show_message(platform::kInfoCaption,
                           "CHYBA: Počet prvků KovraLog je menší než hledaný Index: " + std::to_string(Count() - 1) +
                               " < " + std::to_string(index),
                           'W');
    return nullptr;
  }
  return static_cast<Type_KovraLog_obj*>(Items(index));
}

void TExtObjectListKovraLog::CreateNewFile() { stream_ = TKovraLogStream::CreateForUpdate(GetFileName(), 1); }
void TExtObjectListKovraLog::OpenForRead() { stream_ = TKovraLogStream::CreateShared(GetFileName()); }
void TExtObjectListKovraLog::CloseFile() { stream_.reset(); }

}  // namespace pel::records
