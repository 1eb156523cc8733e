/*
 * Gives installed companies a new name, and on request a new company ID and division, taken from
 * prepared parameter files. ChangeCompanyIdentity loads the prepared and the installed companies
 * as two lists and pairs them by ID text and a second number, which come from the prepared entry
 * or, when the ID changes, from the user. WriteIdentity then stores the new values in the matched
 * company's own record. The prepared file is removed only after a successful write, so a skipped
 * or failed entry is there for the next run.
 */
#include "tools/halvex/identity.h"

#include <cmath>
#include <cstdint>
#include <optional>

#include "core/files/file_utils.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_NUM.h"
#include "params/company/ParamLayout.h"
#include "params/company/TParamStream.h"
#include "params/company/Type_Param_obj.h"
#include "base/start/TParamSpust_obj.h"
#include "tools/halvex/slot_list.h"

namespace pel::halvex {

namespace {

// The two name lines adjoin in the record: 498 + 71 = 569, where the second begins.
constexpr params::Item kNameLine1{498, 71};  // MODNAZEVORG1
constexpr params::Item kNameLine2{569, 31};  // MODNAZEVORG2

// Asks for a number and has it confirmed: "Ne" asks again, "Storno" or a
// cancelled input gives nothing.
template <typename Confirm>
std::optional<long long> AskConfirmed(const std::string& prompt, int digits, double upper, const std::string& caption,
                                      Confirm confirm_text) {
  for (;;) {
    bool ok = false;
    const long double value = core::AskNumber("Zadejte", prompt, digits, 0, 0, upper, 0, ok);
    if (!ok) return std::nullopt;
    // The input comes back as floating point; rounding keeps a value such as 26.9999 from being
    // cut to 26.
    const auto number = static_cast<long long>(std::llround(value));
    const int answer = core::InformYesNoCancel(caption, confirm_text(number), true);
    if (answer == core::mrYes) return number;
    if (answer != core::mrNo) return std::nullopt;
  }
}

// The key by which an installed company is looked up. The ID is text because it is compared with
// CompanyIdText(), so leading zeros count.
struct Search {
  std::string id_text;
  int division = 0;
};

std::optional<Search> AskFormerIdentity(const SlotEntry& pending) {
  Search s;
  // The upper bound is the largest int32_t, the type the number is cast to below.
  const auto id = AskConfirmed(
      "Zadejte původní IČ pro firmu s novým IČ: " + pending.CompanyIdText() + " a novou Divizí: " +
          core::IntToString(pending.Division()),
      10, 2147483647.0, "Je IČ správně?", [&](long long n) {
        const std::string shown = core::IntToString(static_cast<std::int32_t>(n));
        return n < 100000000 ? "Je IČ: " + shown + " zadáno správně?"
                             : "Dané IČ: " + shown + " je delší jak 8 znaků. Jste si jistí, že je to v pořádku?";
      });
  if (!id) return std::nullopt;
  // 123456 becomes "00123456", while 1234567890 keeps its ten digits.
  s.id_text = *id < 100000000 ? core::IntToStrPadLeft("0", *id, 8) : core::IntToString(static_cast<std::int32_t>(*id));
  const auto division = AskConfirmed(
      "Zadejte původní divizi (pokud jsme neřekli jinak, tak zadejte 0): ", 3, 255.0, "Je Divize správně?",
      [](long long n) { return "Je Divize: " + core::IntToString(static_cast<std::int32_t>(n)) + " zadána správně?"; });
  // Cancelling the division also discards the ID already confirmed; the caller then skips this
  // company.
  if (!division) return std::nullopt;
  s.division = static_cast<int>(*division);
  return s;
}

// Writes the new identity into the company's parameter file; false when the
// file could not be opened or written.
bool WriteIdentity(const SlotEntry& company, const SlotEntry& pending, bool change_id) {
  // Starts from the installed company's full record, so fields not set below keep their values.
  params::ParamRecord memory{};
  company.record->StoreRecordToBuffer(memory);
  const std::string name = params::MemText(pending.record->Record(), params::item::P001);
  params::SetMemText(memory, params::item::P001, name);
  params::SetMemText(memory, kNameLine1, name);
  params::SetMemText(memory, kNameLine2, "");
  try {
    auto stream = params::TParamStream::CreateForUpdate(company.start->GetParamFilePath());
    stream->AllowNameWrite();
    // A plain rename never asks the stream for permission to write the ID. With change_id the
    // division goes into two fields, which must stay equal.
    if (change_id) {
      stream->AllowIdWrite();
      params::SetMemI32(memory, params::item::P002, pending.CompanyId());
      params::SetMemU8(memory, params::item::Q005, pending.Division());
      params::SetMemU8(memory, params::item::P007, pending.Division());
    }
    return stream->WriteRecord(memory, false);
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

bool ChangeCompanyIdentity(const std::string& root, const std::string& command, bool change_id,
                           bool& write_failed) {
  TExtObjectListParams pending(true, root, root);
  (void)pending.Load(true);
  TExtObjectListParams installed(false, root, root);
  (void)installed.Load(true);
  bool result = false;
  for (int i = 0; i < pending.Count(); ++i) {
    SlotEntry& p = *pending.Item(i);
    // A rename leaves ID and division alone, so the prepared entry's own values already identify
    // the installed company.
    Search search{p.CompanyIdText(), p.Division()};
    if (change_id) {
      const auto asked = AskFormerIdentity(p);
      if (!asked) continue;
      search = *asked;
    }
    SlotEntry* match = nullptr;
    // The search ends at the first match, so of several companies with the same key the earliest
    // in the list is changed.
    for (int k = 0; k < installed.Count() && !match; ++k) {
      SlotEntry* e = installed.Item(k);
      const int second = command == "J" ? e->Division() : e->PlantNumber();
      if (e->CompanyIdText() == search.id_text && second == search.division) match = e;
    }
    if (!match) {
      (void)core::InformOk("Chyba", "Na disku nebyla nalezena firma s danými údaji\rIČ: " + search.id_text + "\r" +
                                        "Divize: " + core::IntToString(search.division));
      continue;
    }
    // Tested before anything is written, so a company in state OUT keeps its old identity. Like a
    // missing match, this does not set write_failed.
    if (match->IsStateOut()) {
      (void)core::InformOk("Info", "Firma: " + match->Name() + "\r" + "je ve stavu po výpočtu mezd.\r" +
                                       "Instalujte ZNOVU dle pokynů: ve stavu PŘED výpočtem\r" +
                                       "Vraťte se prosím před výpočet !!");
      continue;
    }
    // Set before the write, so the caller still checks the companies when the write fails;
    // write_failed reports that separately.
    result = true;
    const std::string old_name = match->Name();
    const std::string new_name = p.Name();
    if (!WriteIdentity(*match, p, change_id)) {
      // The prepared file is all the installation has of the new identity:
      // it stays for the next run.
      write_failed = true;
      (void)core::InformOk("Chyba", "Soubor: " + match->start->GetParamFilePath() + "\r" + "se nepodařilo uložit");
      continue;
    }
    if (change_id)
      (void)core::InformOk("Info", "Firmě: " + old_name + "\r" + "byl změněno IČ: " + search.id_text + " => " +
                                       core::IntToString(p.CompanyId()) + "\r" + "a Divize: " +
                                       core::IntToString(search.division) + " => " +
                                       core::IntToString(p.Division()) + "\r" + "pod názvem: " + new_name);
    else
      (void)core::InformOk("Info", "Název firmy: " + old_name + "\r" + "byl změněn: " + new_name);
    (void)core::RemoveFileForce(p.start->GetGlobalExeDir() + "PARAML" + core::IntToString(p.number) + ".DTA");
  }
  return result;
}

}  // namespace pel::halvex
