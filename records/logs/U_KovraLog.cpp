#include "records/logs/U_KovraLog.h"

#include <array>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include "core/inform/F_Inform.h"
#include "platform/files/shared_file.h"

#include "core/text/S_NUM.h"
#include "params/start/StartContext.h"
#include "platform/dialogs/dialog_host.h"
#include "params/start/TParamSpust_obj.h"
#include "records/dfd/le_bytes.h"
#include "records/logs/log_record_io.h"

namespace pel::records {

namespace kl = kovralog;

namespace {

constexpr std::array<const char*, 7> kEventTexts = {
    "Nenastaveno", "Přihlášení", "Odhlášení", "Spuštění", "Ukončení", "Chybné přihlaš. jméno",
    "Chybné přihlaš. heslo"};

constexpr int kLoginWidth = 21;
constexpr int kNameWidth = 50;
constexpr int kTaskWidth = 50;
constexpr std::size_t kFileFieldsEnd = 139;
constexpr std::uint16_t kNoCompany = 65535;

}  // namespace

std::string KovraLogEventText(int event) {
  return event >= 0 && event < static_cast<int>(kEventTexts.size()) ? kEventTexts[static_cast<std::size_t>(event)]
                                                                    : "";
}

TKovraLogStream::TKovraLogStream(const std::string& path, const params::TOpenSpec& spec)
    : params::TExtFixedFileStream(path, spec, kKovraLogRecordSize) {}

std::unique_ptr<TKovraLogStream> TKovraLogStream::CreateShared(const std::string& path) {
  return std::make_unique<TKovraLogStream>(path, params::TOpenSpec::ForShared());
}

std::unique_ptr<TKovraLogStream> TKovraLogStream::CreateForUpdate(const std::string& path, int mode) {
  return std::make_unique<TKovraLogStream>(path, params::TOpenSpec::ForUpdate(mode));
}

bool TKovraLogStream::ReadEntry(TKovraLogEntry& entry, std::int32_t n) {
  std::array<std::uint8_t, kKovraLogRecordSize> raw{};
  if (!ReadRawRecord(raw, n)) return false;
  entry.fill(0);
  std::memcpy(entry.data(), raw.data(), kFileFieldsEnd);
  logs::ReadScrambledShortString(raw.data() + kl::kLogin, entry.data() + kl::kLogin, kLoginWidth);
  logs::ReadScrambledShortString(raw.data() + kl::kUserName, entry.data() + kl::kUserName, kNameWidth);
  logs::ReadScrambledShortString(raw.data() + kl::kTaskText, entry.data() + kl::kTaskText, kTaskWidth);
  le::put_i32(entry.data() + kl::kRecordNumber, n);
  return true;
}

bool TKovraLogStream::WriteEntry(const TKovraLogEntry& entry) {
  std::array<std::uint8_t, kKovraLogRecordSize> raw{};
  std::memcpy(raw.data(), entry.data(), kFileFieldsEnd);
  logs::WriteScrambledShortString(entry.data() + kl::kLogin, raw.data() + kl::kLogin, kLoginWidth);
  logs::WriteScrambledShortString(entry.data() + kl::kUserName, raw.data() + kl::kUserName, kNameWidth);
  logs::WriteScrambledShortString(entry.data() + kl::kTaskText, raw.data() + kl::kTaskText, kTaskWidth);
  return WriteRawRecord(raw, le::get_i32(entry.data() + kl::kRecordNumber));
}

bool AddProgramLogEvent(const params::TParamSpust_obj& sp, const TProgramLogEvent& event) {
  const std::uint16_t year = event.year == 0 ? params::kProcessingYear : event.year;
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
  le::put_i32(entry.data() + kl::kUserId, event.user_id);
  logs::PutDouble(entry.data() + kl::kTime, logs::LogClockNow());
  entry[kl::kEvent] = event.event;
  entry[kl::kAppKind] = event.kind == 0 ? 15 : event.kind;
  logs::PutShortString(entry.data() + kl::kLogin, kLoginWidth, event.login);
  logs::PutShortString(entry.data() + kl::kUserName, kNameWidth, event.last_name + " " + event.first_name);
  le::put_u16(entry.data() + kl::kYear, year);
  le::put_u16(entry.data() + kl::kCompany, event.company);
  logs::PutShortString(entry.data() + kl::kTaskText, kTaskWidth,
                       event.text.empty() ? KovraLogEventText(event.event) : event.text);
  try {
    le::put_i32(entry.data() + kl::kRecordNumber, stream->GetRecordCount());
    if (!stream->WriteEntry(entry)) throw params::TVeryCommonFileStreamException(10, "Chyba zápis na disk");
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

core::TDateTime Type_KovraLog_obj::EntryTime() const { return logs::GetDouble(entry_.data() + kl::kTime); }
std::int32_t Type_KovraLog_obj::UserId() const { return le::get_i32(entry_.data() + kl::kUserId); }
std::string Type_KovraLog_obj::UserLogin() const {
  return logs::GetShortString(entry_.data() + kl::kLogin, kLoginWidth);
}
std::string Type_KovraLog_obj::UserName() const {
  return logs::GetShortString(entry_.data() + kl::kUserName, kNameWidth);
}
std::string Type_KovraLog_obj::TaskText() const {
  return logs::GetShortString(entry_.data() + kl::kTaskText, kTaskWidth);
}
std::uint16_t Type_KovraLog_obj::Year() const { return le::get_u16(entry_.data() + kl::kYear); }
std::uint16_t Type_KovraLog_obj::CompanyNumber() const { return le::get_u16(entry_.data() + kl::kCompany); }

std::string Type_KovraLog_obj::CompanyText() const {
  const std::uint16_t company = CompanyNumber();
  return company == kNoCompany ? std::string() : core::IntToStrPadLeft("0", company, 3);
}

std::string Type_KovraLog_obj::ApplicationName() const {
  const int kind = entry_[kl::kAppKind];
  return kind >= 20 ? "KOVRA" : logs::ApplicationKindName(kind);
}

bool Type_KovraLog_obj::GetItem(std::string_view key, int code, double& value, std::string& text,
                                int occurrence) {
  switch (code) {
    case 10407: value = CompanyNumber(); text = CompanyText(); return true;
    case 10497: value = 0; text = KovraLogEventText(entry_[kl::kEvent]); return true;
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
  const int event = entry_[kl::kEvent];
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
  return LoadYear(std::move(filter), params::kProcessingYear);
}

core::LoadResult TExtObjectListKovraLog::LoadYear(core::TItemFilter filter, std::uint16_t year) {
  if (core::TExtObjectListStream::Load(filter) != core::LoadResult::Loaded) return core::LoadResult::NotLoaded;
  SetFileName(params::StartParams().GetProgramLogFilePath(year));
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
  for (std::uint16_t year = kFirstLoggedYear; year <= params::kProcessingYear; ++year)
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
