/*
 * Keeps the bank module's settings in one fixed block and moves its two meaningful bytes between
 * the file and the public fields of TBankParam. The constructor makes sure the file exists; a
 * caller then opens it, reads or writes, and closes it. Reading opens the file by itself when
 * nothing is open, while writing insists on an earlier OpenForUpdate. ReadBankDefaults runs the
 * whole reading path and turns an exception into a message and false.
 */
#include "payrolldata/banks/BankSettings.h"

#include <array>
#include <exception>
#include <filesystem>
#include <stdexcept>

#include "core/inform/F_Inform.h"
#include "base/files/S_Soubor.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/bytes/record.h"
#include "records/layouts/banky.h"

namespace pel::payrolldata {

// The existence check keeps a file that is already there from being zeroed. A short write or a
// failed commit throws, so no object is built over a half-made file.
TBankParam::TBankParam(std::string path) : path_(std::move(path)) {
  if (path_.empty()) path_ = base::StartParams().GetBanksTablePath();
  if (!std::filesystem::exists(path_)) {
    auto file = base::TCommonFileStream::CreateForUpdate(path_, 1);
    const std::array<std::uint8_t, kBankSettingsLength> zeros{};
    file->BeginStagedRewrite();
    file->Seek(0, 0);
    if (file->Write(zeros.data(), kBankSettingsLength) != kBankSettingsLength || !file->CommitRewrite())
      throw base::TVeryCommonFileStreamException(101, "Nepodařilo se založit soubor " + path_);
  }
}

TBankParam::~TBankParam() = default;

void TBankParam::OpenForRead() {
  file_.reset();
  updating_ = false;
  file_ = base::TCommonFileStream::CreateForRead(path_, 0);
}

void TBankParam::OpenForUpdate() {
  // The old stream goes first, and updating_ turns true only after the new one is open; if the
  // open throws, WriteSettings refuses.
  file_.reset();
  updating_ = false;
  file_ = base::TCommonFileStream::CreateForUpdate(path_, 1);
  updating_ = true;
}

void TBankParam::Close() {
  file_.reset();
  updating_ = false;
}

void TBankParam::ReadSettings() {
  if (!file_) OpenForRead();
  std::array<std::uint8_t, kBankSettingsLength> block{};
  file_->Seek(0, 0);
  // A short file throws before either field has changed.
  if (file_->Read(block.data(), kBankSettingsLength) != kBankSettingsLength)
    throw base::TVeryCommonFileStreamException(100, "Chybná délka souboru " + path_);
  const platform::ConstByteView fields{std::span<const std::uint8_t>(block)};
  default_bank = fields.u8(banky::DEFAULTBANK);
  // 56 stays 56, while a stored 7 becomes 0.
  accounting_output = fields.u8(banky::ACCOUNTINGOUTPUT) == kAccountingOutputHelios ? kAccountingOutputHelios : 0;
}

void TBankParam::WriteSettings() {
  // Never through a file that is not (or no longer) open for writing.
  if (!file_ || !updating_) throw std::logic_error("the bank module settings are not open for update: " + path_);
  std::array<std::uint8_t, kBankSettingsLength> block{};
  platform::ByteView fields{std::span<std::uint8_t>(block)};
  fields.set(banky::DEFAULTBANK, default_bank);
  fields.set(banky::ACCOUNTINGOUTPUT, accounting_output);
  file_->BeginStagedRewrite();
  file_->Seek(0, 0);
  if (file_->Write(block.data(), kBankSettingsLength) != kBankSettingsLength || !file_->CommitRewrite())
    throw base::TVeryCommonFileStreamException(101, "Nepodařilo se zapsat soubor " + path_);
}

bool ReadBankDefaults(std::uint8_t& default_bank, std::uint8_t& accounting_output) {
  try {
    TBankParam settings;
    settings.OpenForRead();
    settings.ReadSettings();
    // Assigned only after the read succeeded, which keeps the caller's values on an exception.
    default_bank = settings.default_bank;
    accounting_output = settings.accounting_output;
    settings.Close();
    return true;
  } catch (const std::exception&) {
    core::InformOk("Nekritická chyba",
                   "Nepodařilo se otevřít nebo přečíst obecné nastavení modulu Banky\rNení k dispozici "
                   "přednastavená banka a výstup příkazů do účetnictví");
    return false;
  }
}

}  // namespace pel::payrolldata
