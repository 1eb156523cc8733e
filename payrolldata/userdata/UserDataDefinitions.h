#pragma once
// The company's definitions of the twenty user-defined employee items
// (WP_DUZD.DTA in the personnel data folder: one block of 5020 bytes, twenty
// entries of 251 bytes): per item whether it is in use, its name, and the
// use flag and caption of its short text, long text and two dates. Texts are
// UTF-8 here and single-byte (1250) on disk.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pel::base {
class TCommonFileStream;
}

namespace pel::payrolldata {

inline constexpr int kUserDataItems = 20;
inline constexpr std::int32_t kUserDataDefinitionsSize = 5020;  // the kind duzd
inline constexpr std::int32_t kUserDataEntrySize = 251;

struct TUserDataEntry {
  bool used = false;
  std::string name;  // at most 20 characters
  bool short_text_used = false;
  std::string short_text_caption;  // 20
  bool long_text_used = false;
  std::string long_text_caption;  // 20
  bool date1_used = false;
  std::string date1_caption;  // 15
  bool date2_used = false;
  std::string date2_caption;  // 15
  bool operator==(const TUserDataEntry&) const = default;
};

using TUserDataDefinitionSet = std::array<TUserDataEntry, kUserDataItems>;

// The 5020 bytes of a set: item numbers 1-20, flags, texts padded with
// spaces to their widths (longer ones cut), zeros elsewhere.
[[nodiscard]] std::vector<std::uint8_t> EncodeUserDataDefinitions(const TUserDataDefinitionSet& set);
// Nullopt for a block shorter than 5020 bytes; texts lose trailing spaces.
[[nodiscard]] std::optional<TUserDataDefinitionSet> DecodeUserDataDefinitions(std::span<const std::uint8_t> block);

// The definitions bound to their file.
class TDefUzivData {
 public:
  explicit TDefUzivData(std::string path);
  ~TDefUzivData();

  // 0 loaded, 5 the file could not be created, 8 not opened, 3 not read
  // (each after its message); the set stays empty unless loaded.
  [[nodiscard]] int Load();
  // Opens the existing file for update while others may only read it and
  // reads the set again under that hold (another editor may have saved
  // since the load); false, without a message, when another editor holds
  // it.
  [[nodiscard]] bool OpenForUpdate();
  // Writes the set through the file opened for update; false after
  // "Nepodařilo se zapsat soubor definicí uživatelských dat".
  [[nodiscard]] bool WriteDefinitions();
  void CloseStream();
  [[nodiscard]] bool IsOpenForUpdate() const { return stream_ != nullptr; }
  [[nodiscard]] const std::string& FileName() const { return path_; }

  TUserDataDefinitionSet definitions;

 private:
  std::string path_;
  std::unique_ptr<base::TCommonFileStream> stream_;
};

// The folder's definitions file (the personnel data folder + WP_DUZD.DTA).
[[nodiscard]] std::string UserDataDefinitionsPath();

}  // namespace pel::payrolldata

namespace pel::payrolldata {

// Whether the definitions form may save: an access state above 1 (no edit
// right, period change, anonymous mode, parameters after the computation)
// or a file that another editor holds gives a read-only form, after its
// message. An editable form keeps the file open for update until it closes.
[[nodiscard]] bool OpenUserDataDefinitionsForEditing(TDefUzivData& definitions, int access_state);

}  // namespace pel::payrolldata
