/*
 * Reads the per-user revision records and answers whether they take a task's rights for one
 * company. LoadRevisions builds the list: it takes the encoding from the settings file, lets Load
 * decode and filter the records, closes the file and then sorts the kept records into one index
 * list per revised kind. RevisionNarrows works on those index lists alone, so it gives meaningful
 * answers only after LoadRevisions has run. Any trouble while reading ends in the list's damaged
 * flag, which outweighs the records themselves.
 */
#include "launcher/engine/RightsRevisions.h"

#include <exception>

#include "core/ini/ini_file.h"
#include "core/text/S_NUM.h"
#include "core/text/utf8.h"
#include "base/files/S_Soubor.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/bytes/computed_items.h"
#include "platform/bytes/record.h"
#include "records/layouts/revwright.h"

namespace pel::launcher {

using TRevWRightStored = platform::ByteRecord<revwright::kSize>;
static_assert(revwright::kSize == kRevWRightStoredSize, "a revision record is its layout's length");

// The position in kRevisionKinds is the index list number: 3 gives 0, 15 gives 2, 17 gives 4.
// Reordering the array therefore renumbers the lists for both filling and lookup.
int RevisionIndexList(int kind) {
  for (std::size_t i = 0; i < kRevisionKinds.size(); ++i)
    if (kRevisionKinds[i] == kind) return static_cast<int>(i);
  return -1;
}

std::string RevisionSettingsPath(const base::TParamSpust_obj& sp) {
  return sp.GetGlobalWinDir() + kRevisionSettingsFileName;
}

std::string RightsRevisionFilePath(const base::TParamSpust_obj& sp) {
  return sp.GetDataGlobalDir() + kRightsRevisionFileName;
}

// Falls back key by key: the current value of each field is passed as the default, so a settings
// file holding only "UserConstant" changes that one number and keeps the rest.
TRevisionEncoding LoadRevisionEncoding(const std::string& settings_path) {
  TRevisionEncoding e;
  core::IniFile ini;
  if (!ini.Load(settings_path)) return e;
  auto read = [&](const char* name, TRevisionField& f) {
    const std::string prefix(name);
    f.constant = ini.ReadInteger("Encoding", prefix + "Constant", static_cast<long>(f.constant));
    f.multiplier = ini.ReadInteger("Encoding", prefix + "Multiplier", static_cast<long>(f.multiplier));
  };
  read("User", e.user);
  read("Kind", e.kind);
  read("Company", e.company);
  return e;
}

TRevWRightRecord DecodeRevisionRecord(const std::array<std::uint8_t, kRevWRightStoredSize>& s, std::int32_t n,
                                      const TRevisionEncoding& e) {
  // The storing formula solved for the value. With the default user field, user 5 in record 2 is
  // stored as 1987654321 - 5 + 15838 = 1987670154, and 1987654321 - 1987670154 + 15838 gives 5
  // again. The result depends on n, so a record decodes properly only at its own position.
  auto decode = [n](const TRevisionField& f, std::int64_t stored) { return f.constant - stored + f.multiplier * n; };
  TRevWRightStored stored{platform::ForOverwrite{}};
  stored.Bytes() = s;
  TRevWRightRecord r;
  r.UsrID = static_cast<std::int32_t>(decode(e.user, stored.i32(revwright::USER)));
  // Kind and company stay 64-bit until checked; narrowing first would wrap a bad value into a
  // plausible one. With a constant of 300, a stored byte 10 gives 290 and is refused instead of
  // becoming kind 34.
  const std::int64_t kind = decode(e.kind, stored.u8(revwright::TASK));
  const std::int64_t company = decode(e.company, stored.u16(revwright::COMPANY));
  if (kind < 0 || kind > 255)
    throw core::RangeError("REVZRQ.EXE, záznam " + std::to_string(n) + ": úloha " + std::to_string(kind));
  if (company < 0 || company > 65535)
    throw core::RangeError("REVZRQ.EXE, záznam " + std::to_string(n) + ": číslo firmy " + std::to_string(company));
  r.Uloha = static_cast<std::uint8_t>(kind);
  r.Multi = static_cast<std::uint16_t>(company);
  r.Fpos = n;
  return r;
}

// Answers true for an unknown key too; the caller then sees the empty text and 0 set at the start.
bool Type_RevWRight_obj::GetItemByKey(std::string_view key_in, std::string& text, double& value) {
  text.clear();
  value = 0;
  const std::string key = core::utf8_substr(key_in, 0, records::kMaxItemKeyChars);
  struct Get : platform::ItemAnswer {
    const TRevWRightRecord& r;
  };
  static constexpr auto kItems = platform::MakeComputedItems<bool (*)(Get&)>({
      {"UsrID", [](Get& g) { return g.Number(g.r.UsrID); }},
      {"Uloha", [](Get& g) { return g.Number(g.r.Uloha); }},
      {"Multi", [](Get& g) { return g.Number(g.r.Multi); }},
      {"Fpos", [](Get& g) { return g.Number(g.r.Fpos); }},
  });
  if (const auto* item = kItems.Find(key)) {
    Get get{{text, value}, record_};
    (void)item->fn(get);
  }
  return true;
}

TRevWRightStream::TRevWRightStream(const std::string& path, const base::TOpenSpec& spec)
    : base::TExtFixedFileStream(path, spec, kRevWRightStoredSize) {
  // No label: record n lies at byte 13 n.
  SetHeaderSize(kRevWRightStoredSize);
}

TExtObjectListRevWRight::TExtObjectListRevWRight() { InitSortFunctions(); }

TExtObjectListRevWRight::~TExtObjectListRevWRight() { CloseFile(); }

core::TListFileStream* TExtObjectListRevWRight::GetFileStream() const { return stream_.get(); }

void TExtObjectListRevWRight::OpenForRead() {
  // Closing first releases the old stream before the new one opens the file; assignment alone
  // would have both open for a moment.
  CloseFile();
  stream_ = std::make_unique<TRevWRightStream>(GetFileName(), base::TOpenSpec::ForShared());
}

void TExtObjectListRevWRight::CreateNewFile() {
  CloseFile();
  stream_ = std::make_unique<TRevWRightStream>(GetFileName(), base::TOpenSpec::ForNew(0));
}

void TExtObjectListRevWRight::OpenForWrite() {
  CloseFile();
  stream_ = std::make_unique<TRevWRightStream>(GetFileName(), base::TOpenSpec::ForUpdate(0));
}

void TExtObjectListRevWRight::CloseFile() { stream_.reset(); }

core::LoadResult TExtObjectListRevWRight::Load(core::TItemFilter filter) {
  if (TExtObjectListStream::Load(filter) != core::LoadResult::Loaded) return core::LoadResult::NotLoaded;
  OpenForRead();
  const std::int64_t size = stream_->GetSize();
  // A cut record may be one that narrows the user: the file counts as damaged.
  if (size % kRevWRightStoredSize != 0) {
    damaged_ = true;
    platform::show_message("Kritická chyba",
                           std::string("Soubor ") + kRightsRevisionFileName +
                               " není regulérní soubor {délka}\rInformujte nás, nemůžeme zaručit správnou funkci programu",
                           'E');
  }
  // Whole records only: 30 bytes give 2 records, and the 4 left over are not decoded.
  const auto count = static_cast<std::int32_t>(size / kRevWRightStoredSize);
  for (std::int32_t n = 0; n < count; ++n) {
    std::array<std::uint8_t, kRevWRightStoredSize> stored{};
    stream_->ReadAt(stored.data(), kRevWRightStoredSize, static_cast<std::int64_t>(n) * kRevWRightStoredSize);
    // Decoding comes before the filter, so an out-of-range record of another user also stops the
    // load with an exception.
    auto item = std::make_unique<Type_RevWRight_obj>(DecodeRevisionRecord(stored, n, encoding_));
    if (!filter || filter(item.get(), n)) Add(std::move(item));
  }
  return core::LoadResult::Loaded;
}

bool LoadRevisions(std::unique_ptr<TExtObjectListRevWRight>& list, std::int32_t user, const base::TParamSpust_obj& sp) {
  list = std::make_unique<TExtObjectListRevWRight>();
  const std::string path = RightsRevisionFilePath(sp);
  // For user 1, or without the file, the list stays empty and undamaged, and so narrows nothing.
  if (user != 1 && base::FileReallyExists(path, false)) {
    list->SetFileName(path);
    list->SetEncoding(LoadRevisionEncoding(RevisionSettingsPath(sp)));
    try {
      (void)list->Load([user](core::TObject* item, int) {
        const auto* r = dynamic_cast<const Type_RevWRight_obj*>(item);
        return r != nullptr && r->Record().UsrID == user;
      });
    } catch (const std::exception& e) {
      // Records read before the failure are dropped; the damaged flag alone then decides.
      list->Clear();
      list->SetDamaged();
      platform::show_message("Chyba", std::string("Revize práv nelze načíst: ") + e.what(), 'E');
    }
    // Reached after success and failure alike, since an exception leaves the stream open.
    list->CloseFile();
  }
  // Made even for an empty list, so that each number from RevisionIndexList has its list.
  for (std::size_t i = 0; i < kRevisionKinds.size(); ++i) (void)list->CreateEmptyIndexList();
  for (int i = 0; i < list->Count(); ++i) {
    auto* r = dynamic_cast<Type_RevWRight_obj*>(list->Items(i));
    const int index_list = r != nullptr ? RevisionIndexList(r->Record().Uloha) : -1;
    if (index_list >= 0) list->AddToIndexList(r, index_list);
  }
  return true;
}

bool RevisionNarrows(TExtObjectListRevWRight* list, int kind, int company_number) {
  if (list == nullptr) return false;
  // Tested before the kind, so a damaged list narrows even kinds that have no index list.
  if (list->Damaged()) return true;
  // Kinds 0 and 1 are judged by the entries of 15 and 17. If the user has entries for kind 15 with
  // companies 4 and 7, a task of kind 0 keeps its rights on company 7 and loses them on 9.
  const int index_list = RevisionIndexList(kind == 0 ? 15 : kind == 1 ? 17 : kind);
  if (index_list < 0 || !list->CheckIndexListNumber(index_list)) return false;
  core::TExtObjectList* view = list->GetIndexList(index_list);
  if (view->Count() == 0) return false;
  for (int i = 0; i < view->Count(); ++i) {
    const auto* r = dynamic_cast<const Type_RevWRight_obj*>(view->Items(i));
    if (r != nullptr && r->Record().Multi == company_number) return false;
  }
  return true;
}

}  // namespace pel::launcher
