/*
 * Keeps the notices of one record file in a sorted list and brings received batches into it, for
 * both record generations. Load reads the file in blocks, raises the highest internal ID and, with
 * keys enabled, maps decision numbers to internal IDs. AddReceivedNotices then looks up batch
 * records by a binary search, which needs the list in the order of KeyOrder7, and appends the
 * accepted ones to the file. A replaced duration or cancellation stays in the file with its kind
 * raised by 220 and leaves only the list. Loading comes first, because the later steps use its
 * open stream, map and counter.
 */
#include "sickleave/records/NoticeList.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <vector>

#include "core/codepages/code_pages.h"
#include "core/text/S_STR.h"
#include "base/files/S_Soubor.h"
#include "platform/bytes/le_bytes.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"
#include "platform/files/update_lock.h"
#include "sickleave/records/NoticeKeys.h"
#include "sickleave/records/RecordCopier.h"
#include "sickleave/records/Dpn25Generation.h"
#include "sickleave/records/DpnGeneration.h"

namespace pel::sickleave {
namespace {

// Fillers as wide as a date and a padded identifier. A key part that does not count for a kind is
// filled, not left out, so that the parts after it stay in the same columns.
const std::string kZeroDate = "00000000";
const std::string kZ(38, '0');

std::string date8(std::uint32_t packed) { return PackedDateDigits(packed); }
std::string kind3(int k) { return KindDigits(k); }
std::string pad38(const std::string& id) { return PaddedNotificationId(id); }

// Identifiers, decision numbers and names are held in Windows-1250, while the literals of the
// messages are UTF-8; record texts pass through here before they are joined to a message.
std::string utf8(const std::string& windows1250) { return core::ToUtf8(core::CodeTable::Windows1250, windows1250); }

// The group is 18 characters of decision number, 3 of kind and 8 of date, 29 in all. Only a
// duration counts its date: number "123", kind 2 and 5 March 2024 give fifteen zeros, "123", "002"
// and "20240305", while a start ends in eight zeros whatever its date.
std::string group_key(const std::string& d, int k, std::uint32_t t) {
  return ZeroPadTo18(d) + kind3(k) + (k == kKindDuration ? date8(t) : kZeroDate);
}

template <class R>
std::string group_key(const R& r) {
  return group_key(r.GetDecisionNumber(), r.GetKind(), r.GetSecondDate());
}

int compare_texts(const std::string& a, const std::string& b) { return a < b ? -1 : (b < a ? 1 : 0); }

// A compare by a record's key text: a sort of the list makes each record's
// key once (the list's sort knows a keyed compare) rather than two for
// every comparison, which cost a load of the notice file most of its time.
template <class R>
core::TItemCompare by(std::string (*key)(const R&)) {
  return core::TKeyedCompare{[key](core::TObject* o) { return key(*static_cast<R*>(o)); }, &compare_texts};
}

template <class R>
std::string key_order2(const R& r) { return group_key(r); }
template <class R>
std::string key_order3(const R& r) { return ZeroPadTo18(r.GetDecisionNumber()); }
template <class R>
std::string key_order4(const R& r) { return pad38(r.GetNotificationId()); }

std::string duplicate_line(int k, const std::string& i, const std::string& d) {
  return "Odstraněna duplicitní notifikace (" + KindName(k) + ") ID: " + utf8(i) + " - chyba ČSSZ [Číslo rozhodnutí: " +
         utf8(d) + "]";
}

}  // namespace

template <class Gen>
TNoticeList<Gen>::TNoticeList(const std::string& path) {
  SetFileName(path);
  InitSortFunctions();
}

template <class Gen>
TNoticeList<Gen>::~TNoticeList() { CloseFile(); }

// A duration is told apart by its date and a change by its identifier. Notices of another kind
// with the same decision number compare equal here, whatever their identifiers.
template <class Gen>
std::string TNoticeList<Gen>::KeyOrder5(const Record& r) {
  const int k = r.GetKind();
  std::string key = ZeroPadTo18(r.GetDecisionNumber()) + kind3(k);
  if (k == kKindDuration) return key + date8(r.GetSecondDate()) + kZ;
  if (k == kKindChange) return key + kZeroDate + pad38(r.GetNotificationId());
  return key + kZeroDate + kZ;
}

// Differs from KeyOrder5 only for starts and ends, whose identifiers count here. The highest
// identifier of such a group therefore stands last, which FindStartOrEnd relies on.
template <class Gen>
std::string TNoticeList<Gen>::KeyOrder7(const Record& r) {
  const int k = r.GetKind();
  if (k == kKindStart || k == kKindEnd)
    return ZeroPadTo18(r.GetDecisionNumber()) + kind3(k) + kZeroDate + pad38(r.GetNotificationId());
  return KeyOrder5(r);
}

// The full identity of a notice: its group and, for every kind, its identifier. Two notices are
// the same one when these texts are equal.
template <class Gen>
std::string TNoticeList<Gen>::KeyA(const std::string& d, int k, std::uint32_t t, const std::string& i) {
  return group_key(d, k, t) + pad38(i);
}

// The index is the number of the sort order; an order not set here keeps an empty compare.
template <class Gen>
void TNoticeList<Gen>::InitSortFunctions() {
  sort_functions_.assign(10, core::TItemCompare{});
  sort_functions_[2] = by(&key_order2<Record>);
  sort_functions_[kOrderDecision] = by(&key_order3<Record>);
  sort_functions_[kOrderIdentifier] = by(&key_order4<Record>);
  sort_functions_[kOrderBatch] = by(&TNoticeList<Gen>::KeyOrder5);
  sort_functions_[kOrderStored] = by(&TNoticeList<Gen>::KeyOrder7);
}

template <class Gen>
void TNoticeList<Gen>::Problem(const std::string& text) {
  problems_.push_back(text);
  platform::show_message("Chyba", text, 'E');
}

// Leaves the stream open on success, since saving and appending go through it. The filter decides
// only what enters the list: the highest ID and the decision keys also take in records that it
// refuses.
template <class Gen>
core::LoadResult TNoticeList<Gen>::Load(core::TItemFilter filter) {
  if (TExtObjectListStream::Load(filter) != core::LoadResult::Loaded) return core::LoadResult::NotLoaded;
  problems_.clear();
  Clear();
  EnsureFileExists();
  OpenShared();
  if (const std::string cut = stream_->CheckWholeRecords(); !cut.empty()) {
    // Nothing is loaded, so that no save and no append lands behind a
    // part of a record.
    CloseFile();
    Problem(cut);
    return core::LoadResult::NotLoaded;
  }
  // Another user may append while we read: the records come from the
  // file, and the count is read anew whenever the records counted so far
  // are read, until it grows no more (not after every record: that is a
  // call to the system each). They are read a block at a time, one call to
  // the system a block; a block cut short is continued, and a record that
  // cannot be read at all is read on its own, which says why.
  base::TReadThroughScope from_file(*stream_);
  constexpr std::int32_t kBlock = 64;
  // A pool of record buffers. A record that was read is moved out of its slot, leaving it null,
  // and the next round fills just those slots anew; buffers that a short block did not use serve
  // again.
  std::vector<std::unique_ptr<Record>> block;
  std::vector<Record*> targets;
  std::int32_t counted = stream_->GetRecordCount();
  // The header has no step, because n advances in the inner loop. With 130 records the blocks are
  // 64, 64 and 2; then the count is asked again, and if it is 133 by now, a block of 3 follows.
  for (std::int32_t n = 0; n < counted || (counted = stream_->GetRecordCount()) > n;) {
    const auto want = static_cast<std::size_t>(std::min(kBlock, counted - n));
    targets.clear();
    for (std::size_t j = 0; j < want; ++j) {
      if (j == block.size()) block.push_back(nullptr);
      if (!block[j]) block[j] = std::make_unique<Record>();
      targets.push_back(block[j].get());
    }
    std::int32_t got = ReadNotices(*stream_, n, targets);
    // At least one record was wanted, so block[0] exists. Counting the single read as one record
    // lets n move on.
    if (got == 0) {
      ReadNotice(*stream_, *block[0], n);
      got = 1;
    }
    for (std::int32_t j = 0; j < got; ++j, ++n) {
      std::unique_ptr<Record> record = std::move(block[static_cast<std::size_t>(j)]);
      // Raised before any check, so that IDs of deleted, replaced and even damaged records count
      // too and are not given out again.
      highest_id_ = std::max(highest_id_, record->GetInternalId());
      const std::uint8_t kind = record->GetKind();
      if (!IsKnownKindByte(kind)) {
        Problem("Záznam č. " + std::to_string(n) + " souboru " + GetFileName() + " má neznámý druh " +
                std::to_string(kind) + "; záznam nebyl načten a v souboru zůstává beze změny.");
        continue;
      }
      // Deleted and replaced records, those without a positive internal ID and those with a
      // benefit kind above 6 are passed over without a message.
      if (kind > kKindCancellation || record->GetInternalId() <= 0 || record->GetBenefitKind() > 6) continue;
      // emplace leaves an existing entry alone, so the first record read for a decision number
      // determines its internal ID.
      if (keys_enabled_) keys_.emplace(ZeroPadTo18(record->GetDecisionNumber()), std::to_string(record->GetInternalId()));
      if (filter && !filter(record.get(), Count())) continue;
      Add(std::move(record));
    }
  }
  SortByIndex(0, -1, false);
  return core::LoadResult::Loaded;
}

// Matches employees during the load by wrapping the caller's filter: the matcher sees just the
// records which that filter accepts, before they join the list. Key collection is off meanwhile,
// so this load leaves the map as it was, and the earlier setting returns afterwards.
template <class Gen>
core::LoadResult TNoticeList<Gen>::LoadAndMatchEmployees(core::TItemFilter filter, Matcher& matcher) {
  const bool keys = keys_enabled_;
  keys_enabled_ = false;
  const core::LoadResult result = Load([&filter, &matcher](core::TObject* item, int index) {
    if (filter && !filter(item, index)) return false;
    matcher.AssignEmployee(*static_cast<Record*>(item));
    return true;
  });
  keys_enabled_ = keys;
  return result;
}

template <class Gen>
core::TListFileStream* TNoticeList<Gen>::GetFileStream() const { return stream_.get(); }

template <class Gen>
bool TNoticeList<Gen>::BeginEdit() {
  if (!stream_) return false;
  return Count() == 0 || stream_->LockRecordRange(0, Count() - 1);
}

// Turns an exception from unlocking into false, so the caller has one way to learn of a failure.
template <class Gen>
bool TNoticeList<Gen>::EndEdit() {
  if (!stream_) return false;
  try {
    stream_->UnlockAll();
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

// The old stream is closed first, here and in the other open methods. The assignment alone would
// create the new stream while the old one still held the file.
template <class Gen>
void TNoticeList<Gen>::OpenForRead() {
  CloseFile();
  stream_ = FileStream::CreateForRead(GetFileName(), 0);
}
template <class Gen>
void TNoticeList<Gen>::CreateNewFile() {
  CloseFile();
  stream_ = FileStream::CreateForUpdate(GetFileName(), 1);
}
template <class Gen>
void TNoticeList<Gen>::OpenForWrite() {
  CloseFile();
  stream_ = FileStream::CreateForUpdate(GetFileName(), 0);
}
template <class Gen>
void TNoticeList<Gen>::OpenShared() {
  CloseFile();
  stream_ = FileStream::CreateSharedReadWrite(GetFileName());
}
template <class Gen>
void TNoticeList<Gen>::CloseFile() { stream_.reset(); }

// True means that every modified record was written. One failure does not stop the rest, and
// without an open stream nothing is tried and the answer is false.
template <class Gen>
bool TNoticeList<Gen>::SaveAll() {
  if (!stream_) return false;
  bool all = true;
  for (int i = 0; i < Count(); ++i) {
    Record& r = *At(i);
    if (!r.GetModified()) continue;
    // The flag stays on a record that did not reach the disk, so that the
    // next save tries it again and the screen still knows it is unsaved.
    if (WriteNotice(*stream_, r, false)) {
      r.SetModified(false);
    } else {
      all = false;
    }
  }
  return all;
}

// Call this before Load, because the map is filled only while records are read with the flag on.
// It starts from nothing: earlier keys and the highest ID are dropped.
template <class Gen>
void TNoticeList<Gen>::EnableDecisionKeys() {
  keys_enabled_ = true;
  keys_.clear();
  highest_id_ = 0;
}

// Moves the internal ID from the old decision number to the new one. With keys off there is
// nothing to move and the answer is true; an old number missing from the map is reported and
// changes nothing.
template <class Gen>
bool TNoticeList<Gen>::RenameDecisionKey(const std::string& old_number, const std::string& new_number) {
  if (!keys_enabled_) return true;
  const auto it = keys_.find(ZeroPadTo18(old_number));
  if (it == keys_.end()) {
    platform::show_message("Interní chyba",
                           "Měníme ve \"SL_CisRozh_IntID\" Číslo rozhodnutí, ale původní ve struktuře není", 'E');
    return false;
  }
  // Copied out first, because erase ends the life of the entry.
  std::string id = it->second;
  keys_.erase(it);
  keys_[ZeroPadTo18(new_number)] = std::move(id);
  return true;
}

// Gives a record the next free internal ID, for a decision number that must not be in the map yet.
// A refusal leaves record, map and counter unchanged.
template <class Gen>
bool TNoticeList<Gen>::AssignNewInternalId(Record& record) {
  if (keys_enabled_) {
    const std::string d = ZeroPadTo18(record.GetDecisionNumber());
    if (keys_.contains(d)) {
      platform::show_message("Interní chyba",
                             "Přidáváme do klíčů nové InternID a ono tam již existuje\rUkončete Neschopenky, zkuste "
                             "znovu a případně informujte naši firmu",
                             'E');
      return false;
    }
    // The counter itself is raised only below, hence the + 1: with a highest ID of 41 the map gets
    // "42" and the record 42.
    keys_[d] = std::to_string(highest_id_ + 1);
  }
  ++highest_id_;
  record.SetInternalId(highest_id_);
  return true;
}

// Notices of one decision number share one internal ID: a known number returns its ID, an unknown
// one gets the next and is remembered. The map must hold the stored numbers by then, or a number
// already in the file would be taken for a new one.
template <class Gen>
bool TNoticeList<Gen>::InternalIdFor(const std::string& d, std::int32_t& id) {
  const std::string key = ZeroPadTo18(d);
  const auto it = keys_.find(key);
  if (it == keys_.end()) {
    id = ++highest_id_;
    keys_[key] = std::to_string(id);
    return true;
  }
  const std::string& text = it->second;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
  // The whole text has to be a number: "12x" parses as 12 but stops before the end, so the answer
  // is false.
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// Returns the half-open range of list positions whose records share the group key; both ends are
// equal when there is none. The list must be in the order of KeyOrder7. With five records and the
// group at positions 2 and 3, the search narrows from 0..5 to 0..2 and then to 2, and the walk
// below ends at 4, giving {2, 4}.
template <class Gen>
std::pair<int, int> TNoticeList<Gen>::Group(const std::string& d, int k, std::uint32_t t) const {
  const std::string g = group_key(d, k, t);
  const std::size_t len = g.size();
  // A record's group key begins its order-7 key: where it is as long as
  // g, it alone decides, without the order key's identifier part made for
  // every step of the search.
  const auto compare = [&](const Record& r) {
    const std::string own = group_key(r);
    return own.size() >= len ? own.compare(0, len, g) : KeyOrder7(r).compare(0, len, g);
  };
  int lo = 0;
  int hi = Count();
  while (lo < hi) {  // first record whose group is not below g
    const int mid = (lo + hi) / 2;
    if (compare(*At(mid)) < 0) lo = mid + 1; else hi = mid;
  }
  int end = lo;
  while (end < Count() && compare(*At(end)) == 0) ++end;
  return {lo, end};
}

// Expects the range that Group gave for the same number, kind and date; within it only the
// identifier can still differ.
template <class Gen>
typename TNoticeList<Gen>::Record* TNoticeList<Gen>::FindKeyAIn(std::pair<int, int> group, const std::string& key) const {
  for (int p = group.first; p < group.second; ++p)
    if (KeyA(At(p)->GetDecisionNumber(), At(p)->GetKind(), At(p)->GetSecondDate(), At(p)->GetNotificationId()) == key)
      return At(p);
  return nullptr;
}

// Finds exactly this notice, identifier included, or nullptr.
template <class Gen>
typename TNoticeList<Gen>::Record* TNoticeList<Gen>::FindByKeyA(const std::string& d, int k, std::uint32_t t,
                                              const std::string& i) const {
  return FindKeyAIn(Group(d, k, t), KeyA(d, k, t, i));
}

// Finds the stored notice that stands in the place of the one asked for, even under another
// identifier. An empty identifier asks for the first of the group, as the search for a case's
// employee does.
template <class Gen>
typename TNoticeList<Gen>::Record* TNoticeList<Gen>::FindByKeyB(const std::string& d, int k, std::uint32_t t,
                                              const std::string& i) const {
  const auto [from, to] = Group(d, k, t);
  if (from == to) return nullptr;
  // Only a change keeps its identifier in key B: every other kind is one
  // notice per decision number, kind and date.
  if (k != kKindChange || core::TrimSpaces(i).empty()) return At(from);
  for (int p = from; p < to; ++p)
    if (pad38(At(p)->GetNotificationId()) == pad38(i)) return At(p);
  return nullptr;
}

// Answers two questions: found tells whether this very notice is stored, the result is the notice
// of the group with the highest identifier. The result can be set while found is false, which
// means that another notice of the kind is there.
template <class Gen>
typename TNoticeList<Gen>::Record* TNoticeList<Gen>::FindStartOrEnd(const std::string& d, int k, std::uint32_t t, const std::string& i,
                                                  bool& found) const {
  // One search of the group serves both looks.
  const auto [from, to] = Group(d, k, t);
  found = FindKeyAIn({from, to}, KeyA(d, k, t, i)) != nullptr;
  // The newest notice of the decision number and kind: the list is in
  // order 7, identifiers ascending.
  return from == to ? nullptr : At(to - 1);
}

// Marks the notices of each cancelled decision number, in the batch in memory and in the list also
// on disk. The batch must be sorted by decision number and then by kind, so that a cancellation,
// the highest kind, stands behind the notices it cancels. True also when there is nothing to
// cancel; false when the locks were refused or a write failed.
template <class Gen>
bool TNoticeList<Gen>::ApplyCancellations(TNoticeList& batch, NoticeProtocol* protocol) {
  std::vector<std::string> cancelled;  // normalised decision numbers
  for (int b = batch.Count() - 1; b >= 0; --b) {
    Record& c = *batch.At(b);
    if (c.GetKind() != kKindCancellation || c.GetCancelled()) continue;
    const std::string d = ZeroPadTo18(c.GetDecisionNumber());
    // Walks back over the neighbours with the same number. An earlier cancellation among them gets
    // marked as well, so the outer loop passes over it later.
    for (int p = b - 1; p >= 0 && ZeroPadTo18(batch.At(p)->GetDecisionNumber()) == d; --p)
      batch.At(p)->SetCancelled(true);
    if (std::find(cancelled.begin(), cancelled.end(), d) == cancelled.end()) cancelled.push_back(d);
  }
  if (cancelled.empty()) return true;
  std::vector<Record*> marked;
  std::vector<std::int32_t> numbers;
  for (int s = 0; s < Count(); ++s) {
    Record& r = *At(s);
    // Records already marked as deleted (200 to 206) stay as they are.
    if (r.GetKind() >= kKindDeletedOffset && r.GetKind() <= kKindDeletedOffset + kKindCancellation) continue;
    if (std::find(cancelled.begin(), cancelled.end(), ZeroPadTo18(r.GetDecisionNumber())) == cancelled.end()) continue;
    r.SetCancelled(true);
    marked.push_back(&r);
    numbers.push_back(r.GetRecordNumber());
  }
  if (marked.empty()) return true;
  // All records are locked in one call before the first write, so a refused lock means that none
  // was written.
  if (!stream_ || !stream_->LockRecordList(numbers)) return false;
  std::string previous;
  bool ok = true;
  for (std::size_t m = 0; m < marked.size(); ++m) {
    const std::string d = ZeroPadTo18(marked[m]->GetDecisionNumber());
    if (!WriteNotice(*stream_, *marked[m], false)) {
      ok = false;
      continue;
    }
    marked[m]->SetModified(false);
    // One line per decision number, at its first record that was written, and not one per record.
    if ((m == 0 || d != previous) && protocol)
      protocol->Info("Rozhodnutím ČSSZ stornovány notifikace s číslem rozhodnutí = " +
                     utf8(marked[m]->GetDecisionNumber()));
    previous = d;
  }
  stream_->UnlockAll();
  return ok;
}

// Takes a received batch into file and list. Refused records are deleted from the batch, so that
// it ends up holding the accepted ones. The result is one line for each added notice, or nullopt
// when none was added. The stream must be open, the list in the order of KeyOrder7 and the map
// filled.
template <class Gen>
std::optional<std::vector<std::string>> TNoticeList<Gen>::AddReceivedNotices(TNoticeList& batch,
                                                                                Matcher* matcher,
                                                                                NoticeProtocol* protocol) {
  auto error = [protocol](const std::string& text) {
    if (protocol) protocol->Error(text);
  };
  // New records wait here until the loop ends, so the searches run over the stored list in its
  // order, undisturbed by additions.
  std::vector<std::unique_ptr<Record>> added;
  std::string previous_key;
  int b = 0;
  while (b < batch.Count()) {
    Record& r = *batch.At(b);
    // Number and identifier are copies, because drop deletes the record and the messages may still
    // need them.
    const std::string d = r.GetDecisionNumber();
    const int k = r.GetKind();
    const std::uint32_t t = r.GetSecondDate();
    const std::string i = r.GetNotificationId();
    const std::string key = KeyA(d, k, t, i);
    // After the deletion the next record stands at b, so each refusal continues without raising b.
    auto drop = [&] { batch.Delete(b); };
    // Only the record just before is compared, so repeats are found when the batch order puts them
    // side by side.
    if (key == previous_key) {
      error(duplicate_line(k, i, d));
      drop();
      continue;
    }
    previous_key = key;
    Record* s = nullptr;
    // Several starts or ends of one number may be stored side by side. One that is already there
    // is dropped without a message; otherwise s is the newest, for the comparison below.
    if (k == kKindStart || k == kKindEnd) {
      bool found = false;
      s = FindStartOrEnd(d, k, t, i, found);
      if (found) {
        drop();
        continue;
      }
    } else {
      s = FindByKeyB(d, k, t, i);
    }
    if (s) {
      // Padded to equal width, identifiers made of digits compare by value: "9" comes before "10".
      const int cmp = compare_texts(pad38(i), pad38(s->GetNotificationId()));
      if (cmp < 0) {
        // The received notice is older than the stored one. It is dropped if the list already has
        // it, else it is stored next to the newer one.
        if (k != kKindChange && FindByKeyA(d, k, t, i)) {
          drop();
          continue;
        }
      } else if (cmp == 0) {
        error(duplicate_line(k, i, d));
        drop();
        continue;
      } else {
        // A newer duration or cancellation takes the place of the stored one, whose record must be
        // locked to be marked. A newer start or end leaves the old record in place.
        const bool replaces = k == kKindDuration || k == kKindCancellation;
        if (replaces && !stream_->LockRecord(s->GetRecordNumber())) {
          error("Nepodařilo se zamknout původní notifikaci (" + KindName(s->GetKind()) + ") ID: " +
                utf8(s->GetNotificationId()) + " [Číslo rozhodnutí: " + utf8(d) +
                "], která má být nahrazena notifikací ID: " + utf8(i) +
                ". Tato nová notifikace nebude také uložena, původní zůstává");
          drop();
          continue;
        }
        // Runs while s is still in the list and keeps its own kind; further down it may be marked
        // and deleted.
        if (k >= kKindStart && k <= kKindEnd) {
          Gen::TakeOverReplaced(r, *s);
        }
        if (replaces) {
          const std::uint8_t old_kind = s->GetKind();
          // A duration becomes 222 and a cancellation 226, kinds that Load passes over. If the
          // write fails, the old kind is put back so that the record in the list keeps its
          // meaning.
          s->SetKind(static_cast<std::uint8_t>(old_kind + kKindReplacedOffset));
          const bool written = WriteNotice(*stream_, *s, false);
          stream_->UnlockAll();
          if (!written) {
            s->SetKind(old_kind);
            error("Novou notifikaci nelze uložit (" + KindName(old_kind) + ") ID: " + utf8(s->GetNotificationId()) +
                  "Nepodařilo se zapsat na disk [Číslo rozhodnutí: " + utf8(d) + "]");
            drop();
            continue;
          }
          Delete(IndexOf(s));
        }
      }
    }
    // Store R behind the end of the file.
    std::int32_t n = -1;
    // Supplies in n the number of the record to write. Once this has succeeded, the failing ID
    // below and the write both release the locks before going on.
    if (!detail::ReserveRecordAtEnd(*stream_, 0, n)) {
      error("Novou notifikaci nelze uložit (" + KindName(k) + ") ID: " + utf8(i) +
            "Nepodařilo se zamknout záznam pro novou notifikaci [Číslo rozhodnutí: " + utf8(d) + "]");
      drop();
      continue;
    }
    std::int32_t id = 0;
    if (!InternalIdFor(d, id)) {
      stream_->UnlockAll();
      platform::show_message("Interní chyba",
                             "Novou notifikaci nelze uložit (" + KindName(k) + ") ID: " + utf8(i) + ".\r" +
                                 "V existujících klíčích interních ID a Čísel rozhodnutí není Interní ID číslem.\r" +
                                 "Chybovou hlášku si prosím opište a informujte co nejdříve naši firmu, děkujeme.",
                             'E');
      error("Novou notifikaci nelze uložit (" + KindName(k) + ") ID: " + utf8(i) +
            ": interní ID čísla rozhodnutí " + utf8(d) + " není číslo");
      drop();
      continue;
    }
    r.SetInternalId(id);
    // The list gets a record of its own, as r stays in the batch. Both carry the internal ID, set
    // just before.
    auto stored = std::make_unique<Record>(r.RecordBuffer());
    stored->SetRecordNumber(n);
    // A notice other than a start takes over the employee linked to a stored notice of its number,
    // the start being asked first; 0 means no link. The matcher runs afterwards and so sees the
    // employee taken over.
    if (k != kKindStart) {
      const Record* c = FindByKeyB(d, kKindStart, 0, "");
      if (!c && k != kKindDuration) c = FindByKeyB(d, kKindDuration, 0, "");
      if (!c && k != kKindEnd) c = FindByKeyB(d, kKindEnd, 0, "");
      if (c && c->GetEmployeeId() != 0) stored->SetEmployeeId(c->GetEmployeeId());
    }
    if (matcher) matcher->AssignEmployee(*stored);
    const bool written = WriteNotice(*stream_, *stored, false);
    stream_->UnlockAll();
    if (!written) {
      error("Novou notifikaci nelze uložit (" + KindName(k) + ") ID: " + utf8(i) +
            "Nepodařilo se zapsat na disk [Číslo rozhodnutí: " + utf8(d) + "]");
      drop();
      continue;
    }
    added.push_back(std::move(stored));
    ++b;
  }
  if (added.empty()) return std::nullopt;
  std::vector<std::string> lines;
  // While no index file exists, the unread notices already in the list are gathered first, so that
  // the new index does not begin with the received ones alone. With an index on disk this step
  // adds nothing.
  std::vector<std::string> unread;
  (void)CollectUnreadEntries(unread, false);
  for (auto& a : added) {
    lines.push_back("Přidána notifikace " + KindName(a->GetKind()) + "(" + utf8(a->GetNotificationId()) + ")" +
                    " ID:" + std::to_string(a->GetInternalId()) + " " + utf8(a->EmployeeName()));
    unread.push_back(a->GetNotificationId() + "=" + std::to_string(a->GetInternalId()));
    Add(std::move(a));
  }
  if (!unread_path_.empty() && !MergeUnreadIndex(unread) && protocol)
    protocol->Error("Seznam nepřečtených notifikací " + unread_path_ + " nelze zapsat");
  return lines;
}

// Appends "identifier=internal ID" lines for the notices that count as unread and tells whether it
// added one. An existing index file stops it unless force is set. Current states and attachments
// are left out, as are notices without an identifier.
template <class Gen>
bool TNoticeList<Gen>::CollectUnreadEntries(std::vector<std::string>& lines, bool force) const {
  if (unread_path_.empty()) return false;
  std::error_code ec;
  if (!force && std::filesystem::exists(unread_path_, ec)) return false;
  bool any = false;
  for (int i = 0; i < Count(); ++i) {
    const Record& r = *At(i);
    const int k = r.GetKind();
    const bool kind = k == kKindStart || k == kKindDuration || k == kKindEnd || k == kKindChange ||
                      k == kKindCancellation;
    if (!kind || r.GetNotificationId().empty() || !Gen::CountsAsUnread(r)) continue;
    lines.push_back(r.GetNotificationId() + "=" + std::to_string(r.GetInternalId()));
    any = true;
  }
  return any;
}

// Joins lines to the unread index without losing or doubling entries. False means nothing to join,
// no path, no lock or a file error; true without a write means that the index already held every
// line.
template <class Gen>
bool TNoticeList<Gen>::MergeUnreadIndex(const std::vector<std::string>& lines) const {
  if (lines.empty() || unread_path_.empty()) return false;
  // Users' read marks go into the same index as they close the list: the
  // entries join the index as it is now, under its lock.
  const platform::UpdateLock lock(unread_path_);
  if (!lock.locked()) return false;
  std::set<std::string> index;
  std::error_code ec;
  if (std::filesystem::exists(unread_path_, ec)) {
    std::ifstream in(unread_path_, std::ios::binary);
    // An index that exists but cannot be read ends the merge, here and after the loop. Going on
    // with a partial set would write the file back without the entries not read.
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
      // The file is opened in binary mode, so the "\r" of each line end is removed by hand here
      // and written by hand below.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!line.empty()) index.insert(line);
    }
    if (in.bad()) return false;
  }
  const std::size_t before = index.size();
  index.insert(lines.begin(), lines.end());
  // A set takes a line only once, so an unchanged size means that there was nothing new.
  if (index.size() == before) return true;
  std::vector<std::uint8_t> bytes;
  for (const std::string& l : index) {
    bytes.insert(bytes.end(), l.begin(), l.end());
    bytes.push_back('\r');
    bytes.push_back('\n');
  }
  return platform::write_file_atomically(unread_path_, bytes);
}

// The member templates are defined in this source file, so other units can link only the
// generations instantiated here.
template class TNoticeList<dpn25::Generation>;
template class TNoticeList<dpn::Generation>;

}  // namespace pel::sickleave
