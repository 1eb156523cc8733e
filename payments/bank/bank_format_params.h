#pragma once
// The parameters of one bank format (client name and number as the bank gave
// them, file-number interval, output type, targets of the copies ...), kept in
// the format's own file of the bank table folder: its abbreviation + ".TAB",
// one 1171-byte record without a label. TKonkrB creates the file with the
// format's defaults when it is missing, reads it, writes it back, and answers
// the rule functions by which the writers learn what a file header needs.
//
// In memory the parameters are a 320-byte record (Type_KonkrB_obj); from
// record offset 163 on the blocks of the formats overlap and each format
// reads and writes only its own.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "records/dfd/Data_obj.h"

namespace pel::base {
class TCommonFileStream;
}

namespace pel::payments::bank {

inline constexpr std::int32_t kBankParamFileLength = 1171;
inline constexpr std::size_t kBankParamRecordLength = 320;

// The six-digit key number bank formats 8 and 9 (output type 3) use without
// asking; agreed with nobody, so one value for both.
inline constexpr const char* kFixedBankKeyNumber = "000001";

// The characters the backup folder (UB002) and the second medium's folder
// (UB091) hold: SetItemByKey refuses a longer path rather than cut it.
inline constexpr std::size_t kBankFolderLength = 40;

// What keeps a folder out of UB002 or UB091: more characters than the field
// holds, or a letter Windows-1250 lacks (stored, it would be "?", and the
// files would go to a folder nobody typed).
enum class BankFolderFault { kNone, kTooLong, kLetterOutsideCodePage };
[[nodiscard]] BankFolderFault CheckBankFolder(std::string_view folder);
// The clerk's message for a folder CheckBankFolder refuses, naming the field
// (its caption); empty for a folder the field holds.
[[nodiscard]] std::string BankFolderRefusal(std::string_view field, std::string_view folder);
// Where a stored bank folder lies: a relative folder ("KOVRA\DATA\BANKA\")
// below the data root of the installation, so that a folder at any depth fits
// the field; one with a drive, a share or a leading slash or backslash where
// it names. Empty for an empty folder or an unmapped drive.
[[nodiscard]] std::string BankFolderOnDisk(std::string_view stored, std::string_view data_root);
// The same below the data root of the running installation.
[[nodiscard]] std::string BankFolderOnDisk(std::string_view stored);
// The check of a bank folder a clerk typed (trimmed) for the field (its
// caption): refused by CheckBankFolder, missing when required, or not there
// and not made, each with a message; a missing folder is made when the clerk
// agrees.
[[nodiscard]] bool ValidateBankFolderEntry(const std::string& typed, const std::string& field, bool required);

// The items that keep, per kinds bit 0..9, the sort number the kind was last
// exported with.
inline constexpr const char* kProcessedKindItems[10] = {"UB084", "UB085", "UB086", "UB087", "UB088",
                                                        "UB089", "UB111", "UB112", "UB121", "UB123"};

class Type_KonkrB_obj : public records::Type_Data_obj {
 public:
  using Buffer = std::array<std::uint8_t, kBankParamRecordLength>;
  Type_KonkrB_obj() = default;

  [[nodiscard]] const Buffer& RecordBuffer() const { return record_; }
  void SetRecord(const Buffer& r) { record_ = r; }

  // Items of the common part and of the record's own format block by key
  // ("UB001" ...); false for a key the format does not have. "vVarS" is the
  // variable symbol of the NCS orders.
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;
  bool SetItemByKey(std::string_view key, std::string_view text) override;
  // A yes/no item (stored as a Boolean byte); false for a key the format
  // does not have.
  bool SetItemFlag(std::string_view key, bool on);
  [[nodiscard]] std::string ItemText(std::string_view key);
  [[nodiscard]] double ItemValue(std::string_view key);

  [[nodiscard]] std::uint8_t BankType() const { return record_[97]; }
  [[nodiscard]] bool HoldsOnlyDefaults() const;
  // The stored sort numbers of the ten kinds bits (items kProcessedKindItems).
  void CopyTenByteBlock(std::uint8_t (&block)[10]) const {
    for (std::size_t i = 0; i < 10; ++i) block[i] = record_[109 + i];
  }

  // The rule functions; a format a rule does not serve shows "Pro banku (n)
  // není dopsána funkce ..." under "Interní chyba" and answers empty or 0.
  [[nodiscard]] std::string GET_NazKlient();
  [[nodiscard]] std::string GET_CisKlient();
  [[nodiscard]] std::int32_t GET_IntFirst();
  [[nodiscard]] std::int32_t GET_IntLast();
  [[nodiscard]] std::int32_t GET_IntStart();
  [[nodiscard]] std::int32_t GET_CisPobSPB();
  [[nodiscard]] std::int32_t GET_DruhDat();
  [[nodiscard]] std::int32_t GET_KonSymb();
  [[nodiscard]] std::string GET_PevnyKlic();
  [[nodiscard]] std::uint8_t GET_TypVystupu();

  // UB101 zero-filled to 10, then its first 8 characters, ".", characters 9
  // and 10 and "A".
  [[nodiscard]] std::string UB101FileName();

 protected:
  Buffer record_{};
};

class TKonkrB : public Type_KonkrB_obj {
 public:
  // The parameters of a bank format, its file created with the defaults when
  // missing. The folder is the bank table folder of the period unless given;
  // the older NCS file is looked for in old_param_dir (the period's data
  // folder unless given). File errors are the file layer's exceptions.
  explicit TKonkrB(int format, std::string table_dir = {}, std::string old_param_dir = {});
  ~TKonkrB() override;

  [[nodiscard]] const std::string& FilePath() const { return path_; }
  [[nodiscard]] int Format() const { return format_; }

  void FillDefaults(int format);
  void ReadParamsFromFile();
  // Writes the record in place of the file in one step; the file must be
  // open for update (ReopenForBankType).
  void WriteParamsToFile();
  // Reopens the file for update; when that fails (the file layer's
  // exception passes) the object is open for reading again.
  void ReopenForBankType();
  [[nodiscard]] bool IsOpenForUpdate() const { return updating_ && file_ != nullptr; }
  // Reopens the file for update (the file layer's exception when another
  // user holds it) and compares it with what was last read: true when
  // nobody saved it since, the record kept as the caller has it; false when
  // another user did, the record then holding the file as it is now.
  [[nodiscard]] bool TakeForUpdate();
  void ReopenForRead();

  // The 1171 bytes of the file record of the current values.
  [[nodiscard]] std::array<std::uint8_t, kBankParamFileLength> FileRecord() const;

 private:
  void ReadFileRecord(const std::array<std::uint8_t, kBankParamFileLength>& file);
  bool FillFromOldNcsFile();

  int format_;
  std::string path_;
  std::string old_path_;
  bool updating_ = false;
  std::unique_ptr<base::TCommonFileStream> file_;
  // The file record as last read, in the form it would be written.
  std::array<std::uint8_t, kBankParamFileLength> read_image_{};
};

// The other medium with its folder (UB090 with UB091) takes the diskette's
// place: with it chosen, the diskette (UB001, on in a new format's
// parameters) is neither asked for nor written.
// The box ticked without its folder (what a refused folder leaves) chooses
// neither: the export ends with a message rather than ask for a diskette.
[[nodiscard]] bool OtherMediumChosen(Type_KonkrB_obj& params);
[[nodiscard]] bool OtherMediumTicked(Type_KonkrB_obj& params);
[[nodiscard]] bool DisketteChosen(Type_KonkrB_obj& params);

}  // namespace pel::payments::bank
