/*
 * Loads the month's levy payments into memory, links them to their payees, deduction kinds and
 * banks, and can write them back. Load reads codes through the stream, turns them into pointers
 * into the three lists given to the constructor, and applies the bank filter before the caller's
 * filter. SplitByRecipient then divides the loaded payments into health, social and other; the two
 * Find methods and the second sort order depend on that split. WriteAll needs OpenForWrite first
 * and returns a payment to the position it was read from. The three lists are borrowed and must
 * outlive the payments.
 */
#include "payrolldata/accounting/levy_payments.h"

#include <algorithm>

#include "core/inform/F_Inform.h"
#include "core/text/S_NUM.h"
#include "base/files/CompanyPeriod.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/banks/BankCodeList.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "payrolldata/levies/LevyRecipients.h"
#include "platform/bytes/computed_items.h"
#include "platform/bytes/record.h"
#include "platform/dialogs/dialog_host.h"
#include "records/layouts/odvody.h"
#include "records/layouts/odvodyfile.h"

namespace pel::payrolldata {

namespace {

// Builds the text key of the second sort order from what SplitByRecipient has set: insurer 211
// gives "1211", social recipient 3 gives "2003", a payment in neither group "9000". Health
// therefore sorts before social and social before the rest, whose payments compare as equal.
std::string SplitKey(const Type_Odvody_obj& r) {
  if (r.LevyKind() == 1 && r.HealthLevy) return "1" + core::IntToStrPadLeft("0", r.HealthLevy->InsurerCode(), 3);
  if (r.LevyKind() == 2) return "2" + core::IntToStrPadLeft("0", r.RecipientCode(), 3);
  return "9000";
}

// The constructor shows this and carries on, so code that uses one of the lists still has to check
// its pointer for null.
void NoList(const char* which) {
  platform::show_message(platform::kInfoCaption, std::string("Interní chyba, nealokováno \"zvenku\": ") + which, 'E');
}

}  // namespace

static_assert(odvody::kSize == kOdvodyRecordLength, "a levy in memory is its layout's length");
static_assert(odvodyfile::kSize == kOdvodyFileRecordLength, "a levy in its file is its layout's length");

// ---- record ---------------------------------------------------------------------

Type_Odvody_obj::Type_Odvody_obj(TExtObjectListUcSraz* kinds, TExtObjectListBankPrij* payees,
                                 TExtObjectListBankyC* banks)
    : TFixedStdRec_obj<kOdvodyRecordLength>(kOdvodyDfdFile), kinds_(kinds), payees_(payees), banks_(banks) {}

std::uint16_t Type_Odvody_obj::RecipientCode() const { return Fields().u16(odvody::KZPOO); }
std::int32_t Type_Odvody_obj::Position() const { return Fields().i32(odvody::POZICE); }

// Holds the group chosen by SplitByRecipient: 1 health, 2 social, 0 other. The DRUH of the file
// record is a different value, the deduction kind, and is kept in StoredKind.
void Type_Odvody_obj::SetLevyKind(std::uint8_t kind) { Fields().set(odvody::DRUH, kind); }

namespace {
namespace levy_items {

struct Get {
  Type_Odvody_obj& r;
  std::string_view key;
  std::string& text;
  double& value;
};

// The payee's, the deduction kind's and the bank's items come from the
// records linked; without a link they are empty.
bool OfPayee(Get& g) { return g.r.Payee ? g.r.Payee->GetItemByKey(g.key, g.text, g.value) : true; }
bool OfKind(Get& g) { return g.r.Kind ? g.r.Kind->GetItemByKey(g.key, g.text, g.value) : true; }
bool OfBank(Get& g) { return g.r.Bank ? g.r.Bank->GetItemByKey(g.key, g.text, g.value) : true; }

// GetItemByKey looks here before it asks the record's own layout, so an entry added to this table
// hides a layout item of the same key.
constexpr auto kGet = platform::MakeComputedItems<bool (*)(Get&)>({
    {"PjKod", OfPayee}, {"PjPre", OfPayee}, {"PjCUc", OfPayee}, {"PjSmK", OfPayee}, {"VarS", OfPayee},
    {"KonS", OfPayee},  {"Souct", OfPayee}, {"Pozn", OfPayee},  {"Pj_Uc", OfPayee}, {"PkKod", OfPayee},
    {"PkPre", OfPayee}, {"PkCUc", OfPayee}, {"PkSmK", OfPayee}, {"PkBan", OfPayee}, {"PkPob", OfPayee},
    {"PkIBA", OfPayee}, {"PkSwi", OfPayee}, {"Pk_Uc", OfPayee},
    {"SpecS",
     [](Get& g) {
       // A payment without a payee gets no period symbol either: the text stays empty, and true
       // says that the key is known.
       if (!g.r.Payee) return true;
       const bool ok = g.r.Payee->GetItemByKey(g.key, g.text, g.value);
       // The insurer 211 takes the period as its specific symbol.
       if (g.r.RecipientCode() == 211) {
         // Month 3 of 2026 gives "03" and 2026 % 100 = "26". Only the text is replaced; without a
         // company period the payee's own symbol stays.
         if (base::ICompanyPeriod* period = base::CompanyPeriod())
           g.text = core::IntToStrPadLeft("0", period->PeriodMonth(), 2) +
                    core::IntToStrPadLeft("0", period->PeriodYear() % 100, 2);
       }
       return ok;
     }},
    {"DruhS", OfKind}, {"NazSr", OfKind}, {"SU", OfKind},    {"UcetD", OfKind}, {"Vykon", OfKind},
    {"OsUc1", OfKind}, {"OsUc2", OfKind}, {"OsUc3", OfKind}, {"FakM1", OfKind}, {"FakM2", OfKind},
    {"UcPD", OfKind},  {"UcPMD", OfKind}, {"ZkrSr", OfKind}, {"NUT01", OfKind}, {"NUT02", OfKind},
    {"bcKVy", OfBank},
    {"KZPOO",
     [](Get& g) {
       g.value = g.r.RecipientCode();
       g.text = std::to_string(g.r.RecipientCode());
       return true;
     }},
});

}  // namespace levy_items
}  // namespace

bool Type_Odvody_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  // Both outputs are reset first because the handlers return true for a missing link without
  // touching them; a value left from an earlier key would otherwise pass for this one's.
  text.clear();
  value = 0;
  if (const auto* row = levy_items::kGet.Find(key)) {
    levy_items::Get get{*this, key, text, value};
    return row->fn(get);
  }
  return TFixedStdRec_obj<kOdvodyRecordLength>::GetItemByKey(key, text, value);
}

int Type_Odvody_obj::CompareByRecipientCode(const Type_Odvody_obj& other) const {
  // Padding makes the text order agree with the numeric order for codes up to 999: "007" sorts
  // before "211", while a bare "7" would sort after it.
  const int c = core::IntToStrPadLeft("0", RecipientCode(), 3).compare(core::IntToStrPadLeft("0", other.RecipientCode(), 3));
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// Builds the file record from zeroed bytes, so whatever lies outside the five fields set below is
// written as zero.
void LevyToFileRecord(const Type_Odvody_obj& levy, TOdvodyFileRecord& file) {
  file.fill(0);
  const auto& r = levy.Fields();
  platform::ByteView f{std::span<std::uint8_t>(file)};
  // A linked record takes precedence over the code read from the file, so changing the link
  // changes what is written. With no link the stored code goes back: a stored payee code 40 that
  // matched nobody is written as 40 again.
  f.set(odvodyfile::PRIJEMCE, levy.Payee ? levy.Payee->RecipientCode() : levy.StoredPayeeCode);
  f.set(odvodyfile::BANKA, levy.Bank ? levy.Bank->OutputCode() : levy.StoredBankCode);
  f.set(odvodyfile::KC, r.i32(odvody::KC));
  f.set(odvodyfile::DRUH, levy.Kind ? levy.Kind->GetKind() : levy.StoredKind);
  f.set(odvodyfile::KZPOO, r.u16(odvody::KZPOO));
}

// ---- stream ---------------------------------------------------------------------

int TOdvodyStream::ReadLevy(Type_Odvody_obj& levy, std::int32_t position, bool skip_own_bank) {
  TOdvodyFileRecord raw{};
  try {
    // Position 0 asks for record 1. WriteLevy adds the same 1, and the two must stay in step for a
    // payment to return to its own place.
    if (!ReadRawRecord(raw, position + 1)) return 2;
  } catch (const std::exception&) {
    return 2;
  }
  const platform::ConstByteView f{std::span<const std::uint8_t>(raw)};
  // Decided before anything is put into the levy, so a skipped payment leaves the object as it
  // was.
  if (skip_own_bank && f.u8(odvodyfile::BANKA) <= 1) return 1;
  platform::ByteRecord<odvody::kSize> r;
  r.set(odvody::KC, f.i32(odvodyfile::KC));
  r.set(odvody::KZPOO, f.u16(odvodyfile::KZPOO));
  r.set(odvody::POZICE, position);
  levy.SetRecord(r.Bytes());
  // These codes have no link yet; Load resolves them, and LevyToFileRecord falls back on them.
  levy.StoredKind = f.u8(odvodyfile::DRUH);
  levy.StoredPayeeCode = f.i32(odvodyfile::PRIJEMCE);
  levy.StoredBankCode = f.u8(odvodyfile::BANKA);
  return 0;
}

bool TOdvodyStream::WriteLevy(const Type_Odvody_obj& levy) {
  TOdvodyFileRecord raw;
  LevyToFileRecord(levy, raw);
  try {
    return WriteRawRecord(raw, levy.Position() + 1);
  } catch (const std::exception&) {
    return false;
  }
}

// ---- list -----------------------------------------------------------------------

TExtObjectListOdvody::TExtObjectListOdvody(TExtObjectListUcSraz* kinds, TExtObjectListBankPrij* payees,
                                           TExtObjectListBankyC* banks, std::uint8_t bank_filter, bool skip_own_bank)
    : kinds_(kinds), payees_(payees), banks_(banks), bank_filter_(bank_filter), skip_own_bank_(skip_own_bank) {
  if (!kinds_) NoList("UcSraz");
  if (!payees_) NoList("Příjemci");
  if (!banks_) NoList("BankyC");
  // Without start parameters no file name is set here.
  if (const base::TParamSpust_obj* start = base::StartParamsOrNull()) SetFileName(start->GetHpFilePath());
  InitSortFunctions();
}

TExtObjectListOdvody::~TExtObjectListOdvody() { CloseFile(); }

void TExtObjectListOdvody::InitSortFunctions() {
  // Slot 0 is left empty so that the sort numbers, which start at 1, serve directly as indexes.
  sort_functions_ = {
      nullptr,
      [](core::TObject* a, core::TObject* b) {
        return static_cast<Type_Odvody_obj*>(a)->CompareByRecipientCode(*static_cast<Type_Odvody_obj*>(b));
      },
      [](core::TObject* a, core::TObject* b) {
        const int c = SplitKey(*static_cast<Type_Odvody_obj*>(a)).compare(SplitKey(*static_cast<Type_Odvody_obj*>(b)));
        return c < 0 ? -1 : c > 0 ? 1 : 0;
      },
  };
}

void TExtObjectListOdvody::OpenForRead() {
  stream_ = std::make_unique<TOdvodyStream>(GetFileName(), base::TOpenSpec::ForRead(0));
}
void TExtObjectListOdvody::OpenForWrite() {
  stream_ = std::make_unique<TOdvodyStream>(GetFileName(), base::TOpenSpec::ForUpdate(0));
}
void TExtObjectListOdvody::CloseFile() { stream_.reset(); }

core::LoadResult TExtObjectListOdvody::Load(core::TItemFilter filter) {
  if (core::TExtObjectList::Load(filter) != core::LoadResult::Loaded) return core::LoadResult::NotLoaded;
  Clear();
  health_.clear();
  social_.clear();
  other_.clear();
  // The groups pointed into the records just cleared, so the Find methods refuse to search until
  // SplitByRecipient has run again.
  split_ = false;
  // OpenForRead constructs the new stream before the assignment releases the old one; closing here
  // keeps the file from being open twice.
  CloseFile();
  OpenForRead();
  if (payees_) payees_->ReportCollectedErrors(true, {});
  const std::int32_t count = stream_->LevyCount();
  int index = 0;
  for (std::int32_t p = 0; p < count; ++p) {
    auto levy = std::make_unique<Type_Odvody_obj>(kinds_, payees_, banks_);
    const int read = stream_->ReadLevy(*levy, p, skip_own_bank_ != 0);
    if (read == 1) continue;
    // The load ends at the first unreadable record. Payments already added stay in the list, so a
    // caller must go by the result and not by the count.
    if (read == 2) {
      (void)core::InformOk("Chyba čtení",
                           "Chyba při čtení odvodů z disku. Příkazy do banky nebudou kompletní\r"
                           "Zrušte celou akci a kontaktujte prosím co nejdříve naši firmu");
      if (payees_) payees_->ReportCollectedErrors(false, "Nenašli jsme v tabulce příjemců");
      return core::LoadResult::NotLoaded;
    }
    levy->Kind = kinds_ ? kinds_->FindByKind(levy->StoredKind) : nullptr;
    // Code 0 means that no payee was given, so it is not looked up and cannot be reported as
    // missing from the payee table.
    levy->Payee = payees_ && levy->StoredPayeeCode ? payees_->FindByRecipientCodeReported(levy->StoredPayeeCode) : nullptr;
    levy->Bank = banks_ ? FindBankByOutputCode(*banks_, levy->StoredBankCode) : nullptr;
    // A payment whose bank is unknown belongs to no bank of a filter.
    if (bank_filter_ != 255 && (!levy->Bank || levy->Bank->OutputCode() != bank_filter_)) continue;
    if (!filter || filter(levy.get(), index)) Add(std::move(levy));
    // Counts the payments that pass the bank filter, even those the caller's filter refuses. It is
    // not the file position: if record 0 is skipped as own bank, record 1 reaches the filter with
    // index 0 but keeps Position 1.
    ++index;
  }
  if (payees_) payees_->ReportCollectedErrors(false, "Nenašli jsme v tabulce příjemců");
  return core::LoadResult::Loaded;
}

// Stops at the first failure without undoing earlier writes, so false can leave the file partly
// updated.
bool TExtObjectListOdvody::WriteAll() {
  if (!stream_ || !stream_->IsWritable()) return false;
  for (int i = 0; i < Count(); ++i)
    if (!stream_->WriteLevy(*RecordAt(i))) return false;
  return true;
}

// Puts each payment into exactly one group: code 3 found in the social list goes to social, code
// 211 found in the health list to health. Code 0, a code that is not found and a code whose list
// is null go to the rest. The groups hold borrowed pointers, so the split must be repeated after
// the list's records change.
void TExtObjectListOdvody::SplitByRecipient(TExtObjectListOdvodZdrPoj* health, TExtObjectListOdvodSocPoj* social) {
  health_.clear();
  social_.clear();
  other_.clear();
  for (int i = 0; i < Count(); ++i) {
    auto* r = RecordAt(i);
    const std::uint16_t code = r->RecipientCode();
    // Links from an earlier split are dropped first, as this one may be given other lists or find
    // no match.
    r->HealthLevy = nullptr;
    r->SocialLevy = nullptr;
    r->SetLevyKind(0);
    if (code >= 1 && code <= 5 && social) {
      // The cast loses nothing, since this branch admits only codes 1 to 5.
      if ((r->SocialLevy = social->FindByRecipientCode(static_cast<std::uint8_t>(code)))) {
        r->SetLevyKind(2);
        social_.push_back(r);
        continue;
      }
    } else if (code >= 6 && health) {
      if ((r->HealthLevy = health->FindByInsurerCode(code))) {
        r->SetLevyKind(1);
        health_.push_back(r);
        continue;
      }
    }
    other_.push_back(r);
  }
  split_ = true;
}

// Gives the first match in the health group. A null result comes with a message when the split has
// not run, and silently when the insurer has no payment.
Type_Odvody_obj* TExtObjectListOdvody::FindHealthLevy(std::uint16_t insurer) const {
  if (!split_) {
    (void)core::InformOk("Interní chyba",
                         "Hledá se Kód zdravotní pojišťovny v obecném seznamu odvodů\rInformujte prosím naši firmu");
    return nullptr;
  }
  for (auto* r : health_)
    if (r->HealthLevy && r->HealthLevy->InsurerCode() == insurer) return r;
  return nullptr;
}

// Works as FindHealthLevy does, over the social group and the recipient code of the linked levy.
Type_Odvody_obj* TExtObjectListOdvody::FindSocialLevy(std::uint8_t recipient) const {
  if (!split_) {
    (void)core::InformOk("Interní chyba",
                         "Hledá se Kód ostatních odvodů v obecném seznamu odvodů\rInformujte prosím naši firmu");
    return nullptr;
  }
  for (auto* r : social_)
    if (r->SocialLevy && r->SocialLevy->RecipientCode() == recipient) return r;
  return nullptr;
}

}  // namespace pel::payrolldata
