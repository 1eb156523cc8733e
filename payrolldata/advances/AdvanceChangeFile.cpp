/*
 * Reads and writes the month's advance changes as fixed-length records and links each to its
 * employee. On reading, the amount is parsed from text and the employee looked up by number, so
 * the employee list must be filled before this file is read. On writing, the number and the amount
 * go back, together with item Y11a of the master.
 */
#include "payrolldata/advances/AdvanceChangeFile.h"

#include <filesystem>

#include "core/files/file_utils.h"
#include "core/text/S_NUM.h"
#include "core/codepages/code_pages.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "payrolldata/layouts/PeriodLayouts.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/files/CompanyPeriod.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/bytes/computed_items.h"
#include "platform/bytes/le_bytes.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"

namespace pel::payrolldata {

namespace {

constexpr int kCp1250 = 4;

TPayrollFileSpec AdvanceSpec() {
  return {.file_name = "MZ_ZALOH.DTA", .record_length = kZmenZalohRecordLength, .label_kind = 'Z',
          .display_names = {"Změny záloh", "Změn záloh", "Změnám záloh"},
          .read_error_text = InconsistentReadText("změny záloh"),
          .write_error_text = "Chyba zápisu dat na disk (změny záloh) nebo nekonzistence dat.\rChybný řádek/věta bude "
                              "vynechána a pokračujeme dále.\rInformujte prosím naši firmu"};
}

}  // namespace

bool Type_ZmenZaloh_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  struct Get : platform::ItemAnswer {
    const Type_ZmenZaloh_obj& change;
  };
  // The changed advance; every other item is the employee's.
  static constexpr auto kItems = platform::MakeComputedItems<bool (*)(const Get&)>({
      {"ZmenZ", [](const Get& g) { return g.Number(g.change.amount_); }},
  });
  key = key.substr(0, 50);
  // A key found in the table is answered from this change and does not reach the master record.
  if (const auto* item = kItems.Find(key)) return item->fn(Get{{text, value}, *this});
  text.clear();
  value = 0;
  // A change not yet linked to an employee answers every other key with empty text and 0.
  if (!master_) return true;
  return master_->GetItemByKey(key, text, value);
}

bool Type_ZmenZaloh_obj::SetAmount(std::int32_t amount) {
  // Both ends take six characters, "-99999" and "999999"; 1000000 would need seven.
  if (amount < kAdvanceMinimum || amount > kAdvanceMaximum) return false;
  amount_ = amount;
  return true;
}

TExtObjectListZmenZaloh::TExtObjectListZmenZaloh(master::TExtObjectListKmen& employees)
    : TPayrollRecordList<Type_ZmenZaloh_obj>(AdvanceSpec()), employees_(employees) {}

// Closing belongs here: once the base destructor runs, virtual calls no longer reach this class's
// ReadRecord and WriteRecord.
TExtObjectListZmenZaloh::~TExtObjectListZmenZaloh() { CloseFile(); }

std::unique_ptr<core::TObject> TExtObjectListZmenZaloh::ReadRecord(TPayrollFileStream& stream, std::int32_t n) {
  TVetaZmenZaloh raw;
  if (!stream.ReadRawRecord(raw.Span(), n)) return nullptr;
  int err = 0;
  const std::int32_t amount = core::ValInt(raw.text(zaloh::NOVAZALOHA), err);
  // An amount that does not parse rejects the record; so do an unknown employee and an amount out
  // of range below.
  if (err != 0) return nullptr;
  master::Type_Kmen_obj* master = employees_.FindById(raw.i32(zaloh::ID_ZAM));
  if (!master) return nullptr;
  auto item = std::make_unique<Type_ZmenZaloh_obj>();
  if (!item->SetAmount(amount)) return nullptr;
  // The employee is borrowed through employees_, so it must outlive the change that points to it.
  item->SetMaster(master);
  return item;
}

bool TExtObjectListZmenZaloh::WriteRecord(TPayrollFileStream& stream, std::int32_t n, core::TObject& item) {
  auto& change = static_cast<Type_ZmenZaloh_obj&>(item);
  const std::string amount = std::to_string(change.Amount());
  // Six characters are all the record holds: a longer amount would be cut.
  if (!change.Master() || amount.size() > 6) return false;
  TVetaZmenZaloh raw;
  raw.set(zaloh::ID_ZAM, change.Master()->EmployeeId());
  // The master's item as the record keeps it: six characters of Windows-1250.
  const std::string y11a = core::FromUtf8(kCp1250, core::utf8_substr(core::TrimSpaces(change.Master()->ItemText("Y11a")), 0, 6));
  // Y11a was cut by characters before the conversion, so no multi-byte character is split.
  // ReadRecord does not read this field back.
  raw.set(zaloh::PUVODNIZALOHA, y11a);
  raw.set(zaloh::NOVAZALOHA, amount);
  return stream.WriteRawRecord(raw.Span(), n);
}

Type_ZmenZaloh_obj* TExtObjectListZmenZaloh::FindByEmployeeId(std::int32_t id, int) const {
  // The link is checked first, since a change without a master has no number to compare; the
  // second argument is ignored.
  return FindFirst([id](const Type_ZmenZaloh_obj& c) { return c.Master() && c.Master()->EmployeeId() == id; });
}

bool ResetAdvanceChangesFile(bool with_period) {
  static const TPayrollFileSpec spec = AdvanceSpec();
  return RenewPeriodFileLabel(spec, "ZÁLOH", "Jmenovku souboru změn záloh nelze měnit - jiná chyba", with_period);
}

}  // namespace pel::payrolldata
