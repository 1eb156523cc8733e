/*
 * Runs the export for all funds: it keeps one writer per fund number, hands each its deductions,
 * lets them write into one joint payment file and then copies the results to their destinations.
 * NaplnData must create the writers first, since the other steps skip numbers without one.
 * ExportAllFunds decides from the protocol and the user's answer whether anything is copied. A
 * failed run ends by removing the funds file.
 */
#include "payments/funds/engine/FundExport.h"

#include <filesystem>

#include "core/app/message_box.h"
#include "core/inform/F_Inform.h"
#include "core/protocol/ExtInfotext.h"
#include "base/files/TFixedFileStream.h"
#include "payments/funds/engine/FundWriters.h"
#include "payrolldata/accounting/fund_table.h"
#include "platform/files/shared_file.h"

namespace pel::payments {

namespace fs = std::filesystem;

namespace {

// Removes the file, once more without a read-only mark when the first try
// fails; true when no file is left.
bool RemoveFile(const std::string& path) {
  std::error_code ec;
  // Looks at the entry itself and not at a link's target, so a dangling link still counts as a
  // file to remove.
  if (!fs::exists(fs::symlink_status(path, ec))) return true;
  if (fs::remove(path, ec)) return true;
  fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, ec);
  ec.clear();
  fs::remove(path, ec);
  return !fs::exists(fs::symlink_status(path, ec));
}

}  // namespace

TFondy_obj::TFondy_obj(const TFundEnvironment& env) : TKonkrF(0, env) {}

TFondy_obj::~TFondy_obj() = default;

// Fund n sits in slot n - 1. Null means either a number outside 1 to 40 or a fund with no writer,
// and callers treat both alike.
TKonkrF* TFondy_obj::Writer(int fund) const {
  return fund >= 1 && fund <= 40 ? writers_[static_cast<std::size_t>(fund - 1)].get() : nullptr;
}

// Fund 0 means all numbers from 1 to 40. Existing writers are kept, so a repeated call only fills
// gaps. After a false result the writers made so far remain.
bool TFondy_obj::NaplnData(int fund, payrolldata::TExtObjectListSpolFond& companies) {
  const int first = fund == 0 ? 1 : fund;
  const int last = fund == 0 ? 40 : fund;
  for (int n = first; n <= last; ++n) {
    if (n < 1 || n > 40 || Writer(n)) continue;
    payrolldata::Type_SpolFond_obj* company = companies.FindByFundNumber(n);
    if (!company) continue;
    try {
      std::unique_ptr<TKonkrF> writer = CreateFundWriter(n, env_);
      if (!writer) {
        (void)core::InformOk("Interní chyba", "Nalezeno nepoužité číslo fondu: " + std::to_string(n) + "\r" +
                                                   "ve funkci: U_KonkrF-TFondy_obj.NaplnData-case");
        continue;
      }
      writer->SetFundCompany(company);
      // The exception leads to the same message and false result as any other failure here. The
      // writer is stored only after its parameters are open, so a slot does not hold a
      // half-prepared one.
      if (!writer->OpenParamFile()) throw std::runtime_error("parameters");
      writers_[static_cast<std::size_t>(n - 1)] = std::move(writer);
    } catch (const std::exception&) {
      (void)core::InformOk("Chyba", "Nalezeno nepoužité číslo fondu: " + std::to_string(n) + "\r" +
                                        "ve funkci: U_KonkrF-TFondy_obj.NaplnData-case");
      return false;
    }
  }
  return true;
}

void TFondy_obj::LoadFundDeductions(int fund) {
  TKonkrF* w = Writer(fund);
  // A list that is already set is kept, so a later change of the file is not picked up by calling
  // this again.
  if (!w || w->FundDeductionList()) return;
  auto list = std::make_unique<TExtObjectListFondDSes>(fund, env_.data_dir);
  list->Load();
  w->SetFundDeductionList(std::move(list));
}

// The lists hold the caller's pointers, so the deductions must live as long as the lists are used.
// An existing list is appended to, so repeating the call without releasing the lists enters the
// deductions twice.
void TFondy_obj::DistributeDeductions(const std::vector<TFundDeduction*>& deductions) {
  for (TFundDeduction* d : deductions) {
    if (d->fund_number == 0) continue;
    if (d->fund_number > 40) break;
    TKonkrF* w = Writer(d->fund_number);
    if (!w) continue;
    if (!w->Deductions()) w->CreateDeductionList();
    w->Deductions()->push_back(d);
  }
  // Gives the remaining writers a list as well, so that having no deductions looks different from
  // not having been distributed.
  for (const auto& w : writers_)
    if (w && !w->Deductions()) w->CreateDeductionList();
}

void TFondy_obj::ReleaseDeductionLists() {
  for (const auto& w : writers_)
    if (w) w->FreeDeductionList();
}

std::string TFondy_obj::OutputFileName(int) { return env_.funds_file; }

// The whole joint file is read into memory before the target is touched, so a read error leaves
// the previous funds file as it was.
bool TFondy_obj::CopyToMedium() {
  std::vector<std::uint8_t> bytes;
  try {
    auto stream = base::TFixedFileStream::CreateForRead(OutputPath(1), 0, kJointPaymentRecordLength);
    if (stream->GetSize() % kJointPaymentRecordLength != 0) return false;
    const std::int32_t n = stream->GetRecordCount();
    bytes.resize(static_cast<std::size_t>(n) * kJointPaymentRecordLength);
    for (std::int32_t i = 0; i < n; ++i)
      if (!stream->ReadRawRecord(
              std::span<std::uint8_t>(bytes.data() + static_cast<std::size_t>(i) * kJointPaymentRecordLength,
                                      kJointPaymentRecordLength),
              i))
        return false;
  } catch (const std::exception&) {
    return false;
  }
  std::error_code ec;
  fs::create_directories(fs::path(env_.funds_file).parent_path(), ec);
  return platform::write_file_atomically(env_.funds_file, std::span<const std::uint8_t>(bytes));
}

bool TFondy_obj::ExportAllFunds() {
  bool result = true;
  core::TExtInfotext protocol;
  core::TProtocolWindowSettings window;
  window.caption = "Protokol chyb";
  window.show_error_filter = true;
  TJointPaymentFile joint(OutputPath(1));
  bool joint_failed = !joint.Create();

  if (!joint_failed) {
    try {
      // A fund that fails does not stop the others, so the protocol gathers the findings of all.
      // An exception does stop the loop and is handled as a failure of the joint file.
      for (int n = 1; n <= 40; ++n)
        if (TKonkrF* w = Writer(n); w && !w->ExportFund(protocol, joint)) result = false;
    } catch (const std::exception&) {
      joint_failed = true;
    }

    bool copy = true;
    const std::string hint = std::string("v protokolu chyb klikněte na ") + "\"Zobraz pouze chybné\"";
    if (protocol.HasErrorLines()) {
      result = false;
      copy = false;
      (void)core::InformOk("Info", "Vaše data nejsou ve správném formátu nebo obsahují chyby\r" + hint);
      (void)core::ProtocolViewer().ShowProtocol(protocol, window);
    } else if (protocol.HasOnlyWarnings()) {
      result = false;
      (void)core::InformOk("Info", "Vaše data nejsou v doporučeném formátu - obsahují Varování\r" + hint);
      (void)core::ProtocolViewer().ShowProtocol(protocol, window);
      copy = core::InformYesNo("Chcete pokračovat?", "Chcete pokračovat i přes varování (bez opravy nedostatků) ?",
                               false) == 6;
      // Continuing despite warnings must restore the result, otherwise the joint copy is skipped
      // and the funds file removed below.
      if (copy) result = true;
    }
    // Has to come before the copying, because CopyToMedium reads this same file back. It also runs
    // after an exception in the loop above.
    if (!joint.Close()) joint_failed = true;
    if (joint_failed) copy = false;

    if (copy) {
      try {
        for (int n = 1; n <= 40; ++n) {
          if (TKonkrF* w = Writer(n)) {
            w->ClearDisketteSkipped();
            if (!w->CopyToMedium()) result = false;
          }
        }
        // The joint file goes last and only if every step before it succeeded, so the funds file
        // is not replaced after a fund's copy failed.
        if (result && !CopyToMedium()) result = false;
      } catch (const std::exception&) {
        result = false;
        (void)core::InformOk("Chyba", "Došlo k chybě při kopii souborů pro fondy\rKontaktujte prosím naši firmu");
      }
    }
  }
  if (joint_failed) {
    result = false;
    (void)core::InformOk("Chyba", "Nelze vytvořit soubor " + joint.Path() + "\rKontaktujte prosím naši firmu");
  }

  if (result) {
    (void)core::InformOk("Vytvořeno", "Soubory byly zpracovány");
  } else if (!RemoveFile(env_.funds_file)) {
    (void)core::InformOk("Chyba",
                         "Došlo k chybám, soubor pro fondy byl vytvořen neúplný,\r"
                         "ale při jeho mazání došlo k chybě. Sestavy nemusí být OK !\r"
                         "Odstraňte problémy ve fondech a vytvořte je znovu");
  }
  return result;
}

}  // namespace pel::payments
