/*
 * Holds the refunds of the annual settlement in memory, turns them into file records and back,
 * orders them for lists, pays them out through the month's deduction batch and anonymises their
 * texts. ReadRefundFile and RefundFileBytes walk a whole file and leave the texts of a record to
 * FromFileRecord and ToFileRecord. TransferPeriodRefunds reads that file and passes the list, with
 * the company parameters behind IRefundTransferParams, to TransferRefunds, which asks the user,
 * writes the batch and then sets the transfer mark. The parameter record is locked before the
 * first item is written. The anonymising works on raw bytes through a table of offsets, so
 * different record layouts can share it.
 */
#include "payrolldata/reconciliation/ReconciliationRefunds.h"

#include <cstring>
#include <exception>
#include <filesystem>
#include <stdexcept>

#include "core/anonym/anon_placeholders.h"
#include "core/app/current_user.h"
#include "core/codepages/code_pages.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/czech_collator.h"
#include "core/text/utf8.h"
#include "params/company/TParam.h"
#include "base/files/S_Soubor.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/files/shared_file.h"
#include "payrolldata/layouts/PeriodLayouts.h"
#include "payrolldata/pattern/payroll_file.h"

namespace pel::payrolldata {

namespace {

}  // namespace

std::string Type_VypRZD_obj::ComposedItem(int item) const {
  const platform::ConstByteView f = Fields();
  const std::string first = f.text(vyprzd::JMENO), surname = f.text(vyprzd::PRIJMENI);
  // A blank title or a stored "0" counts as no title; any other brings its own comma. Titles
  // "Ing." and "0" make item 5354 "Surname First, Ing.".
  const auto title = [](const std::string& text) {
    const std::string t = core::TrimSpaces(text);
    return t.empty() || t == "0" ? std::string() : ", " + t;
  };
  switch (item) {
    case 5352: return first + " " + surname;
    case 5353: return f.text(vyprzd::RC1) + "/" + f.text(vyprzd::RC2);
    case 5354: return surname + " " + first + title(f.text(vyprzd::TITUL_PRED)) + title(f.text(vyprzd::TITUL_ZA));
    case 5355: return surname + " " + first;
    default: return {};
  }
}

// The numbers listed here have to match the cases of ComposedItem: one left out is reported as not
// found, and one listed without a case would return true with an empty text. `value` comes back as
// 0 either way, since these items are texts.
bool Type_VypRZD_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  return ComposedItemByKey(*this, key, {5352, 5353, 5354, 5355}, text, value);
}

namespace {

constexpr int kRefundNameKeyWidth = 48;

// Item 5355 starts with the surname, so refunds order by surname and then by first name. Trimming
// first keeps stray leading spaces from moving a name to the front.
std::string NameKey(const Type_VypRZD_obj& refund) {
  return core::PadRightToWidth(" ", core::TrimRepeated(" ", refund.ComposedItem(5355), true, true),
                               kRefundNameKeyWidth);
}

}  // namespace

std::string RefundSortKeyNumberName(const Type_VypRZD_obj& refund) {
  // Leading zeros make the text order follow the number: department 7 becomes "000007" and sorts
  // before 12 as "000012", while a plain "12" would come before "7".
  return core::IntToStrPadLeft("0", refund.Fields().i32(vyprzd::STREDISKO), 6) + NameKey(refund);
}

std::string RefundSortKeyName(const Type_VypRZD_obj& refund) { return NameKey(refund); }

// Both keys are built anew for each comparison. A 0 means equal keys, not the same refund: two
// employees of one name in one department compare equal, so a sort that must keep their order has
// to be a stable one.
int CompareRefundsByNumberName(const Type_VypRZD_obj& a, const Type_VypRZD_obj& b) {
  return core::SharedCzechCollator().compare(RefundSortKeyNumberName(a), RefundSortKeyNumberName(b));
}

int CompareRefundsByName(const Type_VypRZD_obj& a, const Type_VypRZD_obj& b) {
  return core::SharedCzechCollator().compare(RefundSortKeyName(a), RefundSortKeyName(b));
}

bool RefundMatchesIdAt(int index, std::span<const std::int32_t> ids, const Type_VypRZD_obj& refund) {
  // Valid indexes run from 0 to ids.size() - 1, so an empty `ids` raises the error for every
  // index.
  if (index < 0 || static_cast<std::size_t>(index) >= ids.size())
    throw core::RangeError("Index mimo rozsah: " + std::to_string(index));
  return refund.EmployeeId() == ids[static_cast<std::size_t>(index)];
}

namespace {

// The texts kept without their trailing spaces; the entries of the
// children, spouses and supporting persons keep their names and birth
// numbers so too.
template <const auto& F, class... I>
void TrimRightText(platform::ByteView f, I... idx) {
  // Leading spaces stay in place. With an index the field is one entry of a repeated group,
  // counted from 1; without one it is a single field of the record.
  if constexpr (sizeof...(I) == 0)
    f.set(F, core::TrimRepeated(" ", f.text(F), false, true));
  else
    f.set(F, idx..., core::TrimRepeated(" ", f.text(F, idx...), false, true));
}

template <const auto& Rc1, const auto& Rc2, const auto& First, const auto& Surname>
void TrimRightEntries(platform::ByteView f, int count) {
  for (int i = 1; i <= count; ++i) {
    TrimRightText<Rc1>(f, i);
    TrimRightText<Rc2>(f, i);
    TrimRightText<First>(f, i);
    TrimRightText<Surname>(f, i);
  }
}

}  // namespace

// Works on a copy, so the refund in memory keeps its trimmed texts while the file gets the padded
// ones. FromFileRecord undoes the padding; a field padded here has to be trimmed there, or its
// spaces would show up in names and keys.
std::array<std::uint8_t, kVypRzdFileRecordLength> Type_VypRZD_obj::ToFileRecord(std::int32_t number) const {
  Type_VypRZD_obj copy = *this;
  platform::ByteView f = copy.Fields();
  f.set(vyprzd::CISLO_VETY, number);
  // Trimmed on both sides and padded: surname and titles (the title before
  // keeps ten characters in the file).
  const auto pad = [&](const auto& field, int stored) {
    // Trimming comes before the cut, so leading spaces do not use up the stored characters. A
    // title before the name of 12 characters loses its last two here.
    const std::string t = core::TrimSpaces(f.text(field));
    f.set(field, core::PadRightToWidth(" ", core::utf8_substr(t, 0, stored), stored));
  };
  pad(vyprzd::PRIJMENI, 28);
  pad(vyprzd::TITUL_PRED, 10);
  pad(vyprzd::TITUL_ZA, 15);
  f.set(vyprzd::RC1, core::PadRightToWidth(" ", f.text(vyprzd::RC1), 6));
  f.set(vyprzd::RC2, core::PadRightToWidth(" ", f.text(vyprzd::RC2), 4));
  TrimRightText<vyprzd::JMENO>(f);
  TrimRightText<vyprzd::ADRESA>(f);
  TrimRightText<vyprzd::PSC>(f);
  std::array<std::uint8_t, kVypRzdFileRecordLength> out{};
  // The copy stops just before CISLO_VETY, so the record number does not reach the file; on
  // reading it is given again from the record's position. Bytes of `out` past that offset, if
  // there are any, stay zero.
  std::memcpy(out.data(), copy.rec_.data(), vyprzd::CISLO_VETY.kOffset);
  return out;
}

void Type_VypRZD_obj::FromFileRecord(const std::uint8_t* file_record, std::int32_t number) {
  // Clearing matters when the object is reused: the bytes from CISLO_VETY on do not come from the
  // file and would otherwise keep their old values.
  rec_.fill(0);
  std::memcpy(rec_.data(), file_record, vyprzd::CISLO_VETY.kOffset);
  platform::ByteView f = Fields();
  f.set(vyprzd::CISLO_VETY, number);
  TrimRightText<vyprzd::JMENO>(f);
  TrimRightText<vyprzd::ADRESA>(f);
  TrimRightText<vyprzd::PSC>(f);
  const auto trim = [&](const auto& field) { f.set(field, core::TrimSpaces(f.text(field))); };
  trim(vyprzd::PRIJMENI);
  trim(vyprzd::TITUL_PRED);
  trim(vyprzd::TITUL_ZA);
  trim(vyprzd::RC1);
  trim(vyprzd::RC2);
  TrimRightEntries<vyprzd::DITE_RC1, vyprzd::DITE_RC2, vyprzd::DITE_JMENO, vyprzd::DITE_PRIJMENI>(f, 12);
  TrimRightEntries<vyprzd::MANZEL_RC1, vyprzd::MANZEL_RC2, vyprzd::MANZEL_JMENO, vyprzd::MANZEL_PRIJMENI>(f, 2);
  TrimRightEntries<vyprzd::OSOBA_RC1, vyprzd::OSOBA_RC2, vyprzd::OSOBA_JMENO, vyprzd::OSOBA_PRIJMENI>(f, 3);
}

// The list is emptied before the file is opened, so a failure leaves no refunds of an earlier
// call. An empty file is valid and gives true with no refunds; a file of 2927 * 3 + 1 bytes is
// refused as a whole, not read up to its last full record.
bool ReadRefundFile(const std::string& path, std::vector<Type_VypRZD_obj>& refunds) {
  refunds.clear();
  std::string bytes;
  try {
    auto stream = base::TCommonFileStream::CreateForRead(path, 0);
    bytes.resize(static_cast<std::size_t>(stream->GetSize()));
    if (!bytes.empty()) stream->ReadExact(bytes.data(), static_cast<std::int32_t>(bytes.size()));
  } catch (const std::exception&) {
    return false;
  }
  if (bytes.size() % kVypRzdFileRecordLength != 0) return false;
  const std::size_t n = bytes.size() / kVypRzdFileRecordLength;
  refunds.resize(n);
  for (std::size_t i = 0; i < n; ++i)
    refunds[i].FromFileRecord(reinterpret_cast<const std::uint8_t*>(bytes.data()) + i * kVypRzdFileRecordLength,
                              static_cast<std::int32_t>(i));
  return true;
}

std::vector<std::uint8_t> RefundFileBytes(const std::vector<Type_VypRZD_obj>& refunds) {
  std::vector<std::uint8_t> out;
  out.reserve(refunds.size() * kVypRzdFileRecordLength);
  for (std::size_t i = 0; i < refunds.size(); ++i) {
    // The number is the place in the list, the same one ReadRefundFile gives the record when it
    // reads the file back.
    const auto rec = refunds[i].ToFileRecord(static_cast<std::int32_t>(i));
    out.insert(out.end(), rec.begin(), rec.end());
  }
  return out;
}

}  // namespace pel::payrolldata

// ---- the transfer ------------------------------------------------------------------
namespace pel::payrolldata {

namespace {

// A refund goes into the batch as a deduction item of the monthly items' form.
static_assert(kDeductionItemLength == mesp::kSize);

constexpr const char* kWhoAsked =
    "(Přihrají se jen ty s nastaveným zúčtováním a zadaným zpracováním v měsíci u zaměstnaců jenž požádali.)";

const TPayrollFileSpec& ItemsSpec() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const TPayrollFileSpec spec{.file_name = "MZ_MESPS.DTA", .record_length = kDeductionItemLength,
                                     .label_kind = 'M',
                                     .display_names = {"Měsíční položky", "Měsíčních položek", "Měsíčním položkám"}};
  return spec;
}

// The user number stored with each deduction item; 2 is used when there are no facts about a
// signed-in user.
std::uint8_t SignedInUser() {
  const auto facts = core::CurrentUserFacts();
  return facts ? static_cast<std::uint8_t>(facts->ID) : 2;
}

}  // namespace

// All checks and the question come before the batch is created, so a refusal there leaves neither
// a file nor a lock behind. After that the order is: create the batch, lock the parameters, write
// label and items, close the batch, write the mark. A return of 0 covers refusals, failures and a
// month with nothing worth paying alike; the messages tell them apart where there is one.
int TransferRefunds(const std::vector<Type_VypRZD_obj>& refunds, IRefundTransferParams& params,
                    const std::string& items_path) {
  if (refunds.empty()) {
    core::InformOk("Info", std::string("Přihrání vratek není možné, nevznikly žádné přeplatky\r") +
                               "(Přihrávají se jen ty s nastaveným zúčtováním a zadaným zpracováním v měsíci u "
                               "zaměstnaců jenž požádali.)");
    return 0;
  }
  if (params.IsStateOut()) {
    core::InformOk("Info", "Pro přihrání vratek musí být úloha MZDY před výpočtem");
    return 0;
  }
  // A batch already waiting is not extended or replaced; the user has to take it over first.
  if (std::filesystem::exists(items_path)) {
    core::InformOk("Info", "Dávka měsíčních srážek v nabídce 1.2.2 již existuje.\rNejdříve ji přihrajte...");
    return 0;
  }
  // A mark from an earlier transfer does not forbid another one, it changes the question into a
  // warning that the refunds would be paid again.
  const bool again = params.TransferMark() == 1;
  const int answer =
      again ? core::InformYesNo("Znovu přihrát?",
                                std::string("P O Z O R !! Vratky daně již byly přihrány do souboru měsíčních "
                                            "položek\rOpravdu chcete přihrát vratky daně do programu MZDY opět?\r") +
                                    kWhoAsked,
                                false)
            : core::InformYesNo("Přihrát vratky daně?",
                                "Přihrát vratky daně do programu MZDY ?\r(Přihrají se jen ty s nastaveným "
                                "zúčtováním a zadaným zpracováním v měsíci u zaměstnaců jenž požádali..)",
                                false);
  if (answer != core::mrYes) return 0;
  const std::uint8_t month = params.Month();
  // A refund is due when its processing month is the current month and the employee has asked for
  // the settlement; a request month of 0 means no request. The same test picks the records in the
  // writing loop, so the check beforehand and the loop agree.
  const auto due = [month](const Type_VypRZD_obj& r) { return r.ProcessingMonth() == month && r.RequestMonth() != 0; };
  bool any = false;
  for (const auto& r : refunds) any = any || due(r);
  if (!any) {
    core::InformOk("Info", "Přihrání vratek není možné, nemáte pro tento měsíc zadané žádné položky k zúčtování.");
    return 0;
  }

  int count = 0;
  bool locked = false, failed = false, created = false;
  const auto remove_batch = [&] {
    std::error_code ec;
    std::filesystem::remove(items_path, ec);
  };
  try {
    auto stream = TPayrollFileStream::CreateNew(ItemsSpec(), items_path, 0);
    created = true;
    if (!params.ReadLocked()) {
      // The stream is closed before the file is removed, because an open file cannot be deleted on
      // every platform. There is no lock to release on this path.
      stream.reset();
      remove_batch();
      return 0;
    }
    locked = true;
    // The label of an item file carries 1 in its extra byte.
    if (!stream->WriteLabel()) throw std::runtime_error("label");
    // The extra byte is set in the label held in memory, so the label has to be written a second
    // time to reach the file. The qualified call names the base class's writer and passes over any
    // override.
    stream->Label()->Byte(9) = 1;
    if (!stream->base::TExtFixedFileStream::WriteFileLabel('M', false)) throw std::runtime_error("label");
    // Records are numbered from 1 and the number rises with each item, not with each employee: one
    // who gets both tax and bonus takes two records.
    std::int32_t n = 1;
    const std::uint8_t user = SignedInUser();
    for (const auto& r : refunds) {
      if (!due(r)) continue;
      const std::int64_t t = r.TaxToRefund(), b = r.BonusToPay();
      // The limit applies to the sum, not to each part. Tax 40 and bonus 20 make 60 and both are
      // written; tax 50 alone is skipped. With tax -30 and bonus 100 the sum is 70, so both items
      // go in, the first with the opposite sign.
      if (!(t + b > 50 && (t != 0 || b != 0))) continue;
      const auto write = [&](std::uint16_t kind, std::int64_t amount) {
        TVetaMesp item;
        item.set(mesp::ID_ZAM, r.EmployeeId());
        // The batch holds deductions, so money paid to the employee is entered as a negative one:
        // a refund of 1200 is stored as -1200.
        item.set(mesp::KC, static_cast<std::int32_t>(-amount));
        item.set(mesp::ZADAL, user);
        item.set(mesp::DRUHSRAZ, kind);
        item.set(mesp::VERITEL, kRefundCreditor);
        if (!stream->WriteRawRecord(item.Bytes(), n++)) throw std::runtime_error("write");
      };
      if (t != 0) write(kRefundTaxKind, t);
      if (b != 0) write(kRefundBonusKind, b);
      ++count;
    }
    // The batch is closed before the mark is written, so the mark never stands for a file still
    // being written. When something throws earlier, unwinding closes the stream before the handler
    // runs.
    stream.reset();
  } catch (const std::exception&) {
    failed = true;
  }
  if (!failed && count > 0) {
    // IRefundTransferParams has WriteTransferMark release the lock, so the flag is dropped first
    // and the Unlock below is not called on this path.
    locked = false;
    if (!params.WriteTransferMark()) {
      // Without the mark a later transfer would not warn that the refunds
      // were paid already: the batch goes, and the user is told why.
      remove_batch();
      core::InformOk("Chyba",
                     "Značku přenosu vratek se nepodařilo zapsat do parametrů firmy.\rDávka srážek byla zrušena, "
                     "vratky daně nebyly přihrány");
      return 0;
    }
  }
  if (locked) params.Unlock();
  // Without a failure, a count of 0 means that the due refunds all stayed at or below the limit.
  // The batch with nothing but a label is then removed without a message, and the mark stays as it
  // was.
  if (failed || count == 0) {
    // Only a batch this run created is removed, never one that appeared
    // meanwhile.
    if (created) remove_batch();
    if (failed)
      core::InformOk("Chyba",
                     "Nepodařilo se otevřít soubor měsíčních položek po dokladech (srážky)\rNEBO již existuje - v tom "
                     "případě přihrajte do kmene\rNEBO se do něj nepodařilo zapsat.\rVratky daně se nepodařilo "
                     "přihrát");
    return 0;
  }
  core::InformOk("Info", "Přenos vratek daně do programu MZDY ukončen(" + std::to_string(count) +
                             " zaměstnanců)\rPřihrajte doklad srážek nabídkou 1.2.2");
  return count;
}

// Each field is replaced when it is filled and left alone otherwise, so the copy shows the same
// gaps as the original. The employee ID itself is not changed; the placeholders are derived from
// it.
void AnonymiseReconciliationTexts(std::span<std::uint8_t> record, const RefundAnonLayout& at) {
  using core::AnonFieldFilled;
  using core::AnonPutField;
  const auto filled = [&](std::size_t offset, std::size_t max) { return AnonFieldFilled(record, offset, max); };
  const std::string id = std::to_string(platform::ConstByteView(std::span<const std::uint8_t>(record)).I32(at.employee_id));
  std::string key;
  // Padding with X to ten characters lets the two birth-number parts be cut out below: "1234567"
  // becomes "1234567XXX" and gives "123456" and "7XXX". `key` passes through this call before the
  // name and title placeholders use it, so the call has to stay ahead of them.
  const std::string replacement = core::PadRightToWidth("X", core::GetAnonymizedReplacement(id, key), 10);

  // The first part decides for both: when it is empty, the second is not touched either.
  if (filled(at.birth1, 6)) {
    AnonPutField(record, at.birth1, 6, core::PadRightToWidth(" ", replacement.substr(0, 6), 6));
    AnonPutField(record, at.birth2, 4, core::PadRightToWidth(" ", replacement.substr(6, 4), 4));
  }
  if (filled(at.first_name, 28)) AnonPutField(record, at.first_name, 28, core::AnonFirstNamePlaceholder(key, true, at.first_name_width));
  if (filled(at.surname, 28)) AnonPutField(record, at.surname, 28, core::AnonSurnamePlaceholder(key, true, 28));
  if (filled(at.title1, 15)) AnonPutField(record, at.title1, 15, core::AnonTitlePlaceholder(key, 10));
  if (filled(at.title2, 15)) AnonPutField(record, at.title2, 15, core::AnonTitlePlaceholder(key, 15));
  if (filled(at.note, 254)) {
    const std::string note = core::BuildAnonPlaceholder("Poznámka ", id, at.note_kamenicky, at.note_width);
    if (at.note_kamenicky) AnonPutField(record, at.note, 254, note);
    else core::AnonPutField1250(record, at.note, 254, note);
  }
  if (filled(at.address, 55))
    core::AnonPutField1250(record, at.address, 55, core::BuildAnonPlaceholder("Adresa ", id, false, 55));
  if (filled(at.postcode, 6)) AnonPutField(record, at.postcode, 6, "XXX XX");

  const core::AnonReplacementMaps* maps = core::CurrentAnonReplacementMaps();
  for (int i = 1; i <= 12; ++i) {
    // Start of the child's entry; child 3 begins 2 * 127 = 254 bytes after child 1. Within an
    // entry the birth-number parts lie at 1 and 8, the first name at 17 and the surname at 38.
    const std::size_t child = at.children + 127 * static_cast<std::size_t>(i - 1);
    const std::string index = std::to_string(i);
    if (filled(child + 1, 6)) {
      // A child keeps the first part (the birth date); the suffix is the one
      // the master file gave the same child, so both files name it alike.
      const std::string old = core::PadLeftToWidth("0", core::TrimSpaces(core::AnonFieldBytes(record, child + 1, 6)), 6) +
                              core::TrimSpaces(core::AnonFieldBytes(record, child + 8, 4));
      // Used when there are no maps, the child is not in them or the entry is shorter than ten
      // characters. `old` has to be read before the suffix is written over the field. A first part
      // "51203" with "0417" is looked up as "0512030417", and characters 7 to 10 of the entry
      // found become the new suffix.
      std::string suffix = "XXXX";
      if (maps)
        if (auto it = maps->AnonChildBirthNumberMap.find(old);
            it != maps->AnonChildBirthNumberMap.end() && it->second.size() >= 10)
          suffix = it->second.substr(6, 4);
      AnonPutField(record, child + 8, 4, suffix);
    }
    const bool kam = at.child_names_kamenicky;
    const auto put_name = [&](std::size_t offset, std::size_t max, const std::string& text) {
      if (kam) AnonPutField(record, offset, max, text);
      else core::AnonPutField1250(record, offset, max, text);
    };
    // The child's number goes into the placeholder so that the children of one employee can be
    // told apart.
    if (filled(child + 17, 20)) put_name(child + 17, 20, core::AnonFirstNamePlaceholder(key, kam, 0, index));
    if (filled(child + 38, 35)) put_name(child + 38, 35, core::AnonSurnamePlaceholder(key, kam, 0, index));
  }
}

void AnonymiseRefundRecord(std::span<std::uint8_t> record) { AnonymiseReconciliationTexts(record, kRefundAnonLayout); }

// ---- the transfer of the period ----------------------------------------------------

bool TCompanyRefundTransferParams::IsStateOut() { return params::CompanyParams().IsStateOut(); }

std::uint8_t TCompanyRefundTransferParams::Month() { return params::CompanyParams().GetMonth(); }

std::uint8_t TCompanyRefundTransferParams::TransferMark() { return params::CompanyParams().ItemByte("P310"); }

// Any result but Read, and any exception, counts as not locked, which makes TransferRefunds
// withdraw the batch it has just created.
bool TCompanyRefundTransferParams::ReadLocked() {
  try {
    return params::CompanyParams().ReadRecord(true) == base::TReadLockResult::Read;
  } catch (const std::exception&) {
    return false;
  }
}

bool TCompanyRefundTransferParams::WriteTransferMark() {
  params::TParam& p = params::CompanyParams();
  // The record is written only if the item was accepted. An exception releases the lock here,
  // since the caller no longer does so after asking for the mark.
  try {
    return p.SetItemByKey("P310", "1") && p.WriteRecord(true);
  } catch (const std::exception&) {
    p.Unlock();
    return false;
  }
}

void TCompanyRefundTransferParams::Unlock() { params::CompanyParams().Unlock(); }

// Without start parameters there are no paths to work with and the transfer ends silently.
int TransferPeriodRefunds() {
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  if (sp == nullptr) return 0;
  std::vector<Type_VypRZD_obj> refunds;
  const std::string path = platform::resolve_path_case(sp->GetTaxReconciliationDir() + "RZ25VRD.DTA");
  std::error_code ec;
  // A missing file is no error at this point: the list stays empty and TransferRefunds tells the
  // user that there are no overpayments. A file that exists but cannot be read stops the transfer
  // here, so it is not mistaken for an empty one.
  if (std::filesystem::exists(path, ec) && !ReadRefundFile(path, refunds)) {
    core::InformOk("Chyba", "Nelze načíst soubor vratek ročního zúčtování " + path);
    return 0;
  }
  TCompanyRefundTransferParams company;
  return TransferRefunds(refunds, company, sp->GetMonthlyItemsFilePathS());
}

}  // namespace pel::payrolldata
