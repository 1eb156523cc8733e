#include "tools/refresko/engine/U_AktVerze.h"

#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>

#include "core/ini/ini_file.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "params/files/TFixedFileStream.h"
#include "platform/files/shared_file.h"

namespace pel::refresko {
namespace {

struct Fixed {
  const char* code;
  const char* name;
};
constexpr Fixed kTable[kTaskCount + kProgramCount] = {
    {"MZDY", "MZDY"},         {"DAZUD", "Hrubé MZDY"},  {"FONDY", "FONDY"},
    {"BANKY", "BANKY"},       {"VEVEVI", "RIZURI"},     {"SPORITEL", "SPOŘITEL"},
    {"ZDRAVPOJ", "ZDRAVPOJ"}, {"CNZP", "ČNZP"},         {"SUMSES", "SUMSES"},
    {"SETUP", "SETUP"},       {"HALCY", "HALCY"},       {"ISP", "ISP"},
    {"PERS", "PERSONALISTIKA"},
    {"QVX", "Kovra komunikační klient"}, {"Kovrahub", "Kovrahub"}, {"MZDY", "Pelmora"},
    {"KOVRADESK", "Kovradesk"}, {"BANKY", "Paylane"},    {"UPDATER", "Updater"},
    {"TISKORA", "Tiskora"},
};

bool exists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(platform::resolve_path_case(path), ec);
}

}  // namespace

std::string DosDateText(unsigned int stamp) {
  const unsigned day = (stamp >> 16) & 31, month = (stamp >> 21) & 15, year = 1980 + (stamp >> 25);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02u.%02u.%04u", day, month, year);
  return buf;
}

TAktVerzionSet::TAktVerzionSet(const std::string& record_file, bool with_ini) {
  for (int i = 0; i < kTaskCount + kProgramCount; ++i) {
    table_[static_cast<std::size_t>(i)].code = kTable[i].code;
    table_[static_cast<std::size_t>(i)].name = kTable[i].name;
  }
  loaded_ = Load(record_file, with_ini);
}

bool TAktVerzionSet::Load(const std::string& record_file, bool with_ini) {
  bool ok = false;
  if (exists(record_file)) {
    if (record_file_.empty()) record_file_ = record_file;
    ok = LoadRecords(platform::resolve_path_case(record_file));
  } else if (!with_ini) {
    return loaded_ = false;
  }
  if (with_ini) {
    const std::string ini = std::filesystem::path(record_file).replace_extension(".INI").string();
    if (LoadIni(ini)) ok = true;
  }
  return loaded_ = ok;
}

bool TAktVerzionSet::LoadRecords(const std::string& record_file) {
  for (int i = 0; i < kTaskCount; ++i) {
    TVersionEntry& e = table_[static_cast<std::size_t>(i)];
    e.version = "0";
    e.build.clear();
    e.date.clear();
  }
  std::vector<std::string> history;
  bool ok = false;
  try {
    auto in = params::TFixedFileStream::CreateForRead(record_file, 0, kVersionRecordLength);
    const std::int32_t count = in->GetRecordCount();
    std::array<std::uint8_t, kVersionRecordLength> rec{};
    for (std::int32_t n = 0; n < count; ++n) {
      if (!in->ReadRawRecord(rec, n)) continue;  // a record the layer cannot read is passed over
      const int task = rec[0];
      if (task < 1 || task > kTaskCount) {
        history_.clear();
        return false;
      }
      const std::size_t len = std::min<std::size_t>(rec[1], 8);
      // The installers write ASCII version texts; anything else stays byte for byte.
      const std::string text = core::TrimSpaces(std::string(reinterpret_cast<const char*>(&rec[2]), len));
      const unsigned stamp = static_cast<unsigned>(rec[10]) | static_cast<unsigned>(rec[11]) << 8 |
                             static_cast<unsigned>(rec[12]) << 16 | static_cast<unsigned>(rec[13]) << 24;
      TVersionEntry& e = table_[static_cast<std::size_t>(task - 1)];
      e.date = DosDateText(stamp);
      e.version = core::utf8_substr(text, 0, 6);
      e.build = core::TrimSpaces(core::utf8_substr(text, 6, std::string::npos));
      history.insert(history.begin(), e.date + "#" + e.code + "#" + e.version + "#" + e.build);
      ok = true;
    }
  } catch (const std::exception&) {
    history_.clear();
    return false;
  }
  history_ = std::move(history);
  return ok;
}

bool TAktVerzionSet::LoadIni(const std::string& ini_file) {
  for (int i = kTaskCount; i < kTaskCount + kProgramCount; ++i) {
    TVersionEntry& e = table_[static_cast<std::size_t>(i)];
    e.version = "0";
    e.build.clear();
    e.date.clear();
  }
  if (!exists(ini_file)) return true;
  core::IniFile ini;
  if (!ini.Load(platform::resolve_path_case(ini_file))) return false;
  for (int i = kTaskCount; i < kTaskCount + kProgramCount; ++i) {
    TVersionEntry& e = table_[static_cast<std::size_t>(i)];
    e.version = ini.ReadString(e.code, "Verze", "0");
    if (e.version.empty()) e.version = "0";
    e.date = ini.ReadString(e.code, "Datum");
    e.build = ini.ReadString(e.code, "TypInst");
  }
  return true;
}

const TVersionEntry* TAktVerzionSet::Entry(int n) const {
  if (n < 1 || n > kTaskCount + kProgramCount) return nullptr;
  return &table_[static_cast<std::size_t>(n - 1)];
}

std::string TAktVerzionSet::GetTaskVersion(int n) const {
  return loaded_ && n >= 1 && n <= kTaskCount ? Entry(n)->version : "0";
}
std::string TAktVerzionSet::GetTaskCode(int n) const {
  return loaded_ && n >= 1 && n <= kTaskCount ? Entry(n)->code : "";
}
std::string TAktVerzionSet::GetTaskName(int n) const {
  return loaded_ && n >= 1 && n <= kTaskCount ? Entry(n)->name : "";
}
std::string TAktVerzionSet::GetTaskDate(int n) const {
  return loaded_ && n >= 1 && n <= kTaskCount ? Entry(n)->date : "";
}
std::string TAktVerzionSet::GetProgramVersion(int n) const {
  return loaded_ && n >= 1 && n <= kProgramCount ? Entry(kTaskCount + n)->version : "0";
}
std::string TAktVerzionSet::GetProgramCode(int n) const {
  return loaded_ && n >= 1 && n <= kProgramCount ? Entry(kTaskCount + n)->code : "";
}
std::string TAktVerzionSet::GetProgramName(int n) const {
  return loaded_ && n >= 1 && n <= kProgramCount ? Entry(kTaskCount + n)->name : "";
}
std::string TAktVerzionSet::GetProgramDate(int n) const {
  return loaded_ && n >= 1 && n <= kProgramCount ? Entry(kTaskCount + n)->date : "";
}

}  // namespace pel::refresko
