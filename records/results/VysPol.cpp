#include "records/results/VysPol.h"

#include <algorithm>
#include <array>

#include "core/text/S_NUM.h"
#include "core/text/utf8.h"

namespace pel::records {

namespace {

constexpr std::size_t kMaxKeyChars = 50;

// How a sub-key rescales the stored integer.
struct Scale {
  double divisor = 1;
  int width = 0;
  int decimals = 0;
  bool applies = false;
};

Scale ScaleOfSubKey(std::string_view sub) {
  if (sub == "M_PrumerZP") return {100, 9, 2, true};
  if (sub == "M_SazProNahrPN") return {10000, 9, 4, true};
  if (sub.starts_with("h_")) return {100, 7, 2, true};
  static constexpr std::array<std::string_view, 6> kTenthsOfDays = {
      "pd_DovolenaDny",   "pd_DnyProplDov", "pd_SickDaysNarok",
      "pd_FreeDaysNarok", "pd_DnySickDays", "pd_DnyFreeDays"};
  if (std::find(kTenthsOfDays.begin(), kTenthsOfDays.end(), sub) != kTenthsOfDays.end())
    return {10, 5, 1, true};
  if (sub == "pd_EvidStav" || sub == "pd_PrepStav") return {100, 7, 2, true};
  return {};
}

}  // namespace

std::unique_ptr<Type_VysPol_obj> Type_VysPol_obj::CreateFromRecord(
    std::span<const std::uint8_t, kVysPolRecordSize> record) {
  auto item = std::make_unique<Type_VysPol_obj>();
  item->SetRecord(record);
  return item;
}

void Type_VysPol_obj::SetRecord(std::span<const std::uint8_t, kVysPolRecordSize> record) {
  std::copy(record.begin(), record.end(), record_.Bytes().begin());
}


bool Type_VysPol_obj::GetItemByKey(std::string_view key_in, std::string& text, double& value) {
  const std::string cut = core::utf8_substr(key_in, 0, kMaxKeyChars);
  std::string_view key = cut;
  value = 0;
  text.clear();

  std::string_view sub;
  if (const auto dot = key.find('.'); dot != std::string_view::npos) {
    sub = key.substr(dot + 1);
    key = key.substr(0, dot);
    // Only the value and its first half are kept scaled; other items are plain.
    if (key != "VysHo" && key != "VysPD") sub = {};
  }

  vyspol::ForEachField([&](const auto& f) {
    if (f.key == key) value = record_.get(f);
  });

  text = core::IntToString(core::RoundHalfAwayToInt(value));
  if (!sub.empty()) {
    const Scale scale = ScaleOfSubKey(sub);
    if (scale.applies) {
      value /= scale.divisor;
      text = core::FormatRealFixed(scale.width, scale.decimals, false, value);
    }
  }
  return true;
}

int VysPolTypeToListIndex(int kind) {
  switch (kind) {
    case 1: return 1;
    case 3: return 2;
    case 4: return 3;
    case 5: return 4;
    default: return 0;
  }
}

TVysPolStream::TVysPolStream(const std::string& path, const base::TOpenSpec& spec)
    : base::TExtFixedFileStream(path, spec, kVysPolDiskRecordSize) {}

std::unique_ptr<TVysPolStream> TVysPolStream::CreateForRead(const std::string& path, int mode) {
  return std::make_unique<TVysPolStream>(path, base::TOpenSpec::ForRead(mode));
}

std::unique_ptr<TVysPolStream> TVysPolStream::CreateForUpdate(const std::string& path, int mode) {
  return std::make_unique<TVysPolStream>(path, base::TOpenSpec::ForUpdate(mode));
}

}  // namespace pel::records
