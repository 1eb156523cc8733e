/*
 * Turns a month's deduction records into per-fund payment records and stores them in a
 * fixed-length file. FundDeductionsOfMonth picks the rows that belong to a fund company; the list
 * then has one record filled and checked per deduction, and findings go to the protocol while a
 * false result travels back up. Totals are a snapshot taken by ComputeTotals, so they must be
 * recomputed after records are added or changed. SaveAll and Load share one byte layout and must
 * change together. The payment symbols and FOsCi are not part of that layout, so a loaded record
 * has them empty or zero.
 */
#include "payments/funds/engine/FundDeductions.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <utility>

#include "core/app/birth_numbers.h"
#include "core/protocol/ExtInfotext.h"
#include "core/text/S_STR.h"
#include "core/text/czech_collator.h"
#include "core/text/utf8.h"
#include "base/files/TCommonException.h"
#include "base/files/TFixedFileStream.h"
#include "payments/funds/engine/FundEnvironment.h"
#include "payrolldata/accounting/fund_code_list.h"
#include "payrolldata/accounting/fund_table.h"
#include "payrolldata/deductions/DeductionRecords.h"
#include "payrolldata/taxamounts/Creditors.h"
#include "payrolldata/pattern/payroll_file.h"
#include "platform/bytes/computed_items.h"
#include "platform/bytes/record.h"
#include "platform/files/shared_file.h"
#include "records/layouts/fonddses.h"

namespace pel::payments {

namespace {

// Kind 24, for example, gives item 89, which FillFromDeduction stores in FDrMp. A kind without a
// case gives 0. The results must stay below 256, because the caller narrows them to one byte.
int ContributionItemOfKind(int kind) {
  switch (kind) {
    case 15: return 87;
    case 24: return 89;
    case 74: return 88;
    default: return 0;
  }
}

bool IsOneOfFondDSes(int n, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), n) != set.end(); }

}  // namespace

// The result owns the new deductions, but each one keeps a plain pointer to its master record, so
// the master records must outlive the returned list.
std::vector<std::unique_ptr<TFundDeduction>> FundDeductionsOfMonth(const payrolldata::TExtObjectListSrazky& rows) {
  std::vector<std::unique_ptr<TFundDeduction>> out;
  for (int i = 0; i < rows.Count(); ++i) {
    const payrolldata::Type_Srazky_obj* row = rows.RecordAt(i);
    if (!row) continue;
    payrolldata::Type_SpolFond_obj* company = nullptr;
    if (const payrolldata::Type_Veritel_obj* creditor = row->Creditor()) company = creditor->GetFund();
    // Second way to the company, for a row with no linked creditor or whose creditor has no fund:
    // the creditor number is looked up as a fund code. The lookup takes 16 bits, hence the cast.
    if (!company && row->CreditorList() && row->CreditorList()->GetFundList())
      company = row->CreditorList()->GetFundList()->FindByFundCode(static_cast<std::uint16_t>(row->CreditorNumber()));
    if (!company) continue;
    auto d = std::make_unique<TFundDeduction>();
    d->amount = row->Amount();
    // The computation books the employer's contribution of a fund kind to
    // the deduction's balance.
    d->contribution = row->Remaining();
    d->kind = row->DeductionKind();
    d->reference = row->DocumentNumber();
    d->master = row->Master();
    d->employee_id = row->EmployeeId();
    d->fund_number = company->FundNumber();
    out.push_back(std::move(d));
  }
  return out;
}

namespace {
namespace fund_items {

// Carries the record and the caller's two output variables into a table entry. Both are held by
// reference, so a Row must not outlive the GetItemByKey call that builds it.
struct Row {
  const Type_FondDSes_obj& o;
  std::string& text;
  double& value;

  // Leaves value alone; it stays 0 because GetItemByKey clears it before the lookup. Returning
  // true lets each table entry be a single expression.
  bool str(std::string s) const {
    text = std::move(s);
    return true;
  }
  // Sets both outputs, so an amount of 1500 comes back as value 1500 and text "1500". The one-byte
  // fields widen to 32 bits on the way in and are therefore printed as numbers, not as characters.
  bool number(std::int32_t v) const {
    value = v;
    text = std::to_string(v);
    return true;
  }
};

using Fn = bool (*)(const Row&);

// The entries capture nothing, which is what lets them convert to the plain function pointer Fn. A
// new field becomes reachable by key here first; a key absent from the table goes to the base
// class.
constexpr auto kItems = platform::MakeComputedItems<Fn>({
    {"FKres", [](const Row& r) { return r.str(r.o.FKres); }},
    {"FPrij", [](const Row& r) { return r.str(r.o.FPrij); }},
    {"FRc1", [](const Row& r) { return r.str(r.o.FRc1); }},
    {"FRc2", [](const Row& r) { return r.str(r.o.FRc2); }},
    {"FCsml", [](const Row& r) { return r.str(r.o.FCsml); }},
    {"FSrVS", [](const Row& r) { return r.str(r.o.FSrVS); }},
    {"FSrSS", [](const Row& r) { return r.str(r.o.FSrSS); }},
    {"FPrVS", [](const Row& r) { return r.str(r.o.FPrVS); }},
    {"FPrSS", [](const Row& r) { return r.str(r.o.FPrSS); }},
    {"FPrKr", [](const Row& r) { return r.str(r.o.FPrKr()); }},
    {"FRodC", [](const Row& r) { return r.str(r.o.FRc1 + "/" + r.o.FRc2); }},
    {"FRCBL", [](const Row& r) { return r.str(r.o.FRCBL()); }},
    {"FSraz", [](const Row& r) { return r.number(r.o.FSraz); }},
    {"FPris", [](const Row& r) { return r.number(r.o.FPris); }},
    {"FIDza", [](const Row& r) { return r.number(r.o.FIDza); }},
    {"FOsCi", [](const Row& r) { return r.number(r.o.FOsCi); }},
    {"FDrSr", [](const Row& r) { return r.number(r.o.FDrSr); }},
    {"FDrMp", [](const Row& r) { return r.number(r.o.FDrMp); }},
});

}  // namespace fund_items
}  // namespace

bool Type_FondDSes_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  value = 0;
  text.clear();
  if (const auto* item = fund_items::kItems.Find(key)) return item->fn(fund_items::Row{*this, text, value});
  return records::Type_Data_obj::GetItemByKey(key, text, value);
}

// Does not change the record, so it can be run again at any time. A check number other than 1 or 2
// passes without a line.
bool Type_FondDSes_obj::CheckContract(int check, core::TExtInfotext& protocol) const {
  const std::string name = FPrKr();
  if (check == 1 && FCsml.empty()) {
    protocol.AddLine(name + ": nemá vyplněno \"Číslo smlouvy\"", core::kLineError);
    return false;
  }
  // Length is counted in UTF-8 characters, not bytes, so an accented letter counts as one.
  if (check == 2 && core::utf8_length(FCsml) != 10) {
    protocol.AddLine(name + ": nemá \"Číslo smlouvy\" na deset číslic", core::kLineError);
    return false;
  }
  return true;
}

// A finding clears ok but does not return, so one pass can report several problems of the same
// record. The order matters: the personal items come first because every later message starts with
// the name, and the contract number must be settled before the symbols are built from it.
bool Type_FondDSes_obj::FillFromDeduction(int fund, bool per_employee, core::TExtInfotext& protocol,
                                          const TFundDeduction& d, int fund_kind, const std::string& company_id) {
  bool ok = true;
  FSraz = d.amount;
  FPris = d.contribution;
  FDrSr = d.kind;
  FDrMp = static_cast<std::uint8_t>(ContributionItemOfKind(d.kind));
  // The 50-character cut happens before the ten-character test below, so it limits how much of a
  // long reference the error line can show.
  const std::string contract = core::utf8_substr(core::TrimSpaces(d.reference), 0, 50);

  if (d.master) {
    FKres = d.master->ItemText("Y104b");
    FPrij = d.master->ItemText("Y104a");
    // Y2h decides which pair of items supplies the birth number: nonzero takes Y2i and Y2j, zero
    // takes Y2f and Y2g. Both halves must come from the same pair.
    if (d.master->ItemInteger("Y2h") != 0) {
      FRc1 = d.master->ItemText("Y2i");
      FRc2 = d.master->ItemText("Y2j");
    } else {
      FRc1 = d.master->ItemText("Y2f");
      FRc2 = d.master->ItemText("Y2g");
    }
    FOsCi = d.master->ItemInteger("Y1a");
    FIDza = d.employee_id;
  } else {
    FKres = FPrij = "xxx";
    FRc1 = "000000";
    FRc2 = "000";
    FOsCi = FIDza = 0;
    protocol.AddLine("Kontaktujte naši firmu: Nenaplněn odkaz na kmenová data ve větě srážek", core::kLineError);
    ok = false;
  }
  const std::string name = FPrKr();

  // The permitted kinds depend on fund_kind, whereas fund appears just in the message.
  if (!payrolldata::FundKindDeductionKinds(fund_kind).contains(d.kind)) {
    protocol.AddLine(name + ": má \"Druh srážky\" (" + std::to_string(d.kind) +
                         " ), který není určen pro zpracování ve fondu č. (" + std::to_string(fund) + ")",
                     core::kLineError);
    ok = false;
  }

  // An empty contract number also passes here and is reported by CheckContract at the end. The
  // plain line puts the employee's name into the protocol even when nothing is wrong.
  if (core::utf8_length(contract) <= 10) {
    FCsml = contract;
    protocol.AddLine(name, core::kLinePlain);
  } else if (d.master) {
    // A non-empty replacement keeps the final check from also reporting the contract number as not
    // filled in.
    FCsml = "000";
    protocol.AddLine(name + ": má \"Číslo smlouvy\" delší než 10 znaků (" + contract + ")", core::kLineError);
    ok = false;
  }

  const std::string birth = FRc1 + FRc2;
  if (per_employee) {
    // These are exactly the funds whose case in the switch below puts the birth number into a
    // symbol. A fund that starts or stops using it there has to be changed in this list too.
    if (IsOneOfFondDSes(fund, {4, 5, 7, 9, 16, 21, 23, 24, 25, 28})) {
      std::string errors;
      if (!core::IsValidBirthNumber(birth, errors)) {
        protocol.AddLine(name + " " + errors + " " + birth, core::kLineError);
        ok = false;
      }
    }
    // The texts are built before set is entered, so when one of them is refused none of the four
    // symbols is assigned, and the refusal becomes an error line instead of ending the run.
    try {
      const std::string& C = FCsml;
      // Called on demand, so a bad company ID is reported just for funds that use it. i10 insists
      // on digits and drops surplus leading zeros, while i8 pads whatever text it is given.
      const auto i10 = [&] { return fundtext::CompanyIdNumber(company_id, 10); };
      const auto i8 = [&] { return fundtext::CompanyIdText(company_id, 8); };
      // Mind the argument order: the two VS texts come first, then the two SS texts, each pair
      // with the FSr field before the FPr field.
      const auto set = [&](std::string sr_vs, std::string pr_vs, std::string sr_ss, std::string pr_ss) {
        FSrVS = std::move(sr_vs);
        FPrVS = std::move(pr_vs);
        FSrSS = std::move(sr_ss);
        FPrSS = std::move(pr_ss);
      };
      switch (fund) {
        case 2: case 27: set(C, C, "", "999900"); break;
        case 4: case 23: set(C, C, birth, "333"); break;
        // With birth number 8001011234, company ID 12345678 and contract 555, FSrVS is 8001011234,
        // FPrVS 0012345678, FSrSS 555 and FPrSS 8001011234.
        case 5: case 25: set(birth, i10(), C, birth); break;
        case 6: case 20: case 22: case 26: set(C, C, "", i8()); break;
        case 7: {
          // Contract 12345 gives 0000012345 in both VS symbols, while FCsml itself keeps the short
          // form.
          const std::string padded = fundtext::ZeroPadded(C, 10, "Číslo smlouvy");
          set(padded, padded, birth, birth);
          break;
        }
        case 9: case 24: case 28: set(C, C, birth, i10()); break;
        // The prefix and the eight-digit ID make ten characters: company ID 1234567 gives
        // 8801234567.
        case 11: case 13: set(C, C, "", "88" + fundtext::CompanyIdNumber(company_id, 8)); break;
        case 16: set(C, C, birth, "777"); break;
        case 17: set(C, C, "3333355555", "4444466666"); break;
        case 21: set(C, i10(), birth, birth); break;
        // A fund without a case keeps its symbols empty and is not an error.
        default: break;
      }
    } catch (const TFundFieldError& e) {
      protocol.AddLine(name + ": " + e.what(), core::kLineError);
      ok = false;
    }
  } else if (fund == 26) {
    std::string errors;
    if (!core::IsValidBirthNumber(birth, errors)) {
      protocol.AddLine("Chybné rodné číslo " + name + " " + errors + " " + birth, core::kLineError);
      ok = false;
    }
  }

  // The length check runs only after the filled-in check has passed, so an empty number gets one
  // error line and not two.
  if (!CheckContract(1, protocol)) ok = false;
  else if (per_employee && fund == 17 && !CheckContract(2, protocol)) ok = false;
  return ok && d.master != nullptr;
}

// ---- list ---------------------------------------------------------------------------

std::string FundDeductionsPath(int fund, const std::string& data_dir) {
  // Joined without a separator, so data_dir must already end with one.
  return data_dir + payrolldata::FundShortName(fund) + "_F.DTA";
}

TExtObjectListFondDSes::TExtObjectListFondDSes(int fund, const std::string& data_dir)
    : fund_(fund), path_(FundDeductionsPath(fund, data_dir)) {}

Type_FondDSes_obj* TExtObjectListFondDSes::RecordAt(int index) const {
  return index >= 0 && index < Count() ? items_[static_cast<std::size_t>(index)].get() : nullptr;
}

// Appends to what the list already holds and leaves it unsorted; a second call on the same list
// adds its records after the first ones. The pointers must not be null.
bool TExtObjectListFondDSes::FillFromDeductions(const std::vector<TFundDeduction*>& deductions, bool per_employee,
                                                core::TExtInfotext& protocol, int fund_kind,
                                                const std::string& company_id) {
  bool ok = true;
  for (const TFundDeduction* d : deductions) {
    auto r = std::make_unique<Type_FondDSes_obj>();
    if (!r->FillFromDeduction(fund_, per_employee, protocol, *d, fund_kind, company_id)) ok = false;
    Add(std::move(r));
  }
  ComputeTotals();
  return ok;
}

// Starts from zero, so it can be repeated safely. Records with FSraz 500, 0 and -20 give a first
// sum of 500 and a count of 1. The sums are 64-bit, so many 32-bit amounts can be added without
// overflow.
void TExtObjectListFondDSes::ComputeTotals() {
  sum1_ = sum2_ = 0;
  count1_ = count2_ = 0;
  for (const auto& r : items_) {
    if (r->FSraz > 0) {
      sum1_ += r->FSraz;
      ++count1_;
    }
    if (r->FPris > 0) {
      sum2_ += r->FPris;
      ++count2_;
    }
  }
}

// Padding gives each part of the key a fixed place, so a short surname does not run straight into
// the first name. Records with equal keys keep their earlier order.
void TExtObjectListFondDSes::SortByName() {
  const auto key = [](const Type_FondDSes_obj& r) {
    return core::PadRightToWidth(" ", r.FPrij, 28) + core::PadRightToWidth(" ", r.FKres, 20) +
           core::PadLeftToWidth("0", r.FRc1, 6) + core::PadRightToWidth(" ", r.FRc2, 4);
  };
  const auto& collator = core::SharedCzechCollator();
  std::stable_sort(items_.begin(), items_.end(),
                   [&](const auto& a, const auto& b) { return collator.compare(key(*a), key(*b)) < 0; });
}

bool TExtObjectListFondDSes::SaveAll() const {
  // Zero-filled, so bytes that no field writes are the same in every save.
  std::vector<std::uint8_t> bytes(items_.size() * kFondDSesFileRecordLength, 0);
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const Type_FondDSes_obj& r = *items_[i];
    platform::ByteView e(std::span<std::uint8_t>(bytes.data() + i * kFondDSesFileRecordLength, kFondDSesFileRecordLength));
    e.set(fonddses::FKRES, core::TrimSpaces(r.FKres));
    e.set(fonddses::FPRIJ, core::TrimSpaces(r.FPrij));
    e.set(fonddses::FRC1, r.FRc1);
    e.set(fonddses::FRC2, r.FRc2);
    e.set(fonddses::FSRAZ, r.FSraz);
    e.set(fonddses::FPRIS, r.FPris);
    e.set(fonddses::FCSML, core::TrimSpaces(r.FCsml));
    e.set(fonddses::FIDZA, r.FIDza);
    e.set(fonddses::FDRSR, r.FDrSr);
    e.set(fonddses::FDRMP, r.FDrMp);
  }
  std::error_code ec;
  // The error code is not looked at: if the folder could not be made, the write below fails and
  // its result tells the caller.
  std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
  return platform::write_file_atomically(path_, std::span<const std::uint8_t>(bytes));
}

// Replaces the current contents. The old records are dropped before the file is opened, so after
// an exception the list does not return to its former state.
void TExtObjectListFondDSes::Load() {
  items_.clear();
  const std::string path = platform::resolve_path_case(path_);
  if (!std::filesystem::exists(path)) {
    ComputeTotals();
    return;
  }
  auto stream = base::TFixedFileStream::CreateForRead(path, 0, kFondDSesFileRecordLength);
  // Two records make 398 bytes and pass; 400 bytes leave a remainder of 2 and are refused before
  // any record is read.
  if (stream->GetSize() % kFondDSesFileRecordLength != 0)
    throw base::TCommonException(
        8, "Soubor " + path_ + " není celý ze vět po " + std::to_string(kFondDSesFileRecordLength) + " bajtech");
  const std::int32_t n = stream->GetRecordCount();
  // One buffer serves all records, which works because each field is copied into the record before
  // the next read.
  std::array<std::uint8_t, kFondDSesFileRecordLength> b{};
  for (std::int32_t i = 0; i < n; ++i) {
    if (!stream->ReadRawRecord(b, i)) throw base::TCommonException(8, "Chyba čtení z disku: " + path_);
    auto r = std::make_unique<Type_FondDSes_obj>();
    const platform::ConstByteView e{std::span<const std::uint8_t>(b)};
    r->FKres = core::TrimSpaces(e.text(fonddses::FKRES));
    r->FPrij = core::TrimSpaces(e.text(fonddses::FPRIJ));
    r->FRc1 = e.text(fonddses::FRC1);
    r->FRc2 = e.text(fonddses::FRC2);
    r->FSraz = e.i32(fonddses::FSRAZ);
    r->FPris = e.i32(fonddses::FPRIS);
    r->FCsml = core::TrimSpaces(e.text(fonddses::FCSML));
    r->FIDza = e.i32(fonddses::FIDZA);
    r->FDrSr = e.u8(fonddses::FDRSR);
    r->FDrMp = e.u8(fonddses::FDRMP);
    Add(std::move(r));
  }
  SortByName();
  ComputeTotals();
}

}  // namespace pel::payments
