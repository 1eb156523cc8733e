/*
 * Loads six-byte output records into item objects, for one employee or for a whole file. A block
 * is a header followed by its items: ReadFixed insists on the first four, and MakeItem turns a raw
 * record into an item. LoadForMaster needs a stream set beforehand by UseStream or an open call,
 * while Load opens and closes its own. LoadOutputItemsForMaster lends a caller's stream to a new
 * list and then hands that list to the employee, whose five lists only refer to the items and need
 * an owner beside them.
 */
#include "payrolldata/wagelist/OutputItems.h"

#include <string>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/files/CompanyPeriod.h"
#include "base/files/TCommonException.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/bytes/record.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"
#include "records/layouts/vyspol.h"
#include "records/layouts/vystu.h"

namespace pel::payrolldata {

namespace vystu = vypoc::vystu;
namespace vyspol = records::vyspol;

namespace {

constexpr const char* kVysPolListOutputItemsFile = "MZ_VYSTU.DTA";
constexpr int kFixedItems = 4;
constexpr int kFixedType = 5;
// Looked up by the item's place in the block, so the order here must follow the order of the fixed
// items in the file.
constexpr const char* kFixedNames[kFixedItems] = {"ÚTVAR", "NaklStr", "VykonZuct", "KZAM"};

using DiskRecord = std::array<std::uint8_t, vystu::kSize>;

platform::ConstByteView VysPolListFields(const DiskRecord& d) { return platform::ConstByteView(std::span<const std::uint8_t>(d)); }

void VysPolListInternalError(const std::string& text) {
  platform::dialog_host().show_message(
      platform::Message{"Interní chyba", text, 'E', platform::MessageStyle::InformForm});
}

// Month 0 stands for "no company period open"; items are still made with it.
std::uint8_t VysPolListProcessingMonth() {
  base::ICompanyPeriod* period = base::CompanyPeriod();
  return period ? period->PeriodMonth() : 0;
}

// The caller gives the position: the whole-file load passes the block's header record number, the
// load for one employee passes 0.
std::unique_ptr<records::Type_VysPol_obj> MakeItem(std::int32_t id, std::uint8_t month, const DiskRecord& d,
                                                   std::int32_t position) {
  records::TVysPolRecord r{};
  platform::ByteView item{std::span<std::uint8_t>(r)};
  const platform::ConstByteView disk = VysPolListFields(d);
  item.set(vyspol::VYSID, id);
  item.set(vyspol::VYSME, month);
  item.set(vyspol::VYSKO, disk.u8(vystu::IDENT));
  item.set(vyspol::VYSTP, disk.u8(vystu::TYP));
  item.set(vyspol::VYSVF, position);
  // The value's four bytes as they stand: a days item's two halves with them.
  item.set(vyspol::VYSHO, disk.i32(vystu::HODN));
  return records::Type_VysPol_obj::CreateFromRecord(r);
}

// Record n of a file of `records` records (taken once per block: asking
// the system for the size at every six-byte record was most of a load).
bool ReadDisk(records::TVysPolStream& s, std::int32_t n, DiskRecord& d, std::int32_t records) {
  try {
    // The bound is tested first, so a record past the end is not asked of the stream. A cut file
    // and a failed read both come back as false.
    return n < records && s.ReadRawRecord(d, n);
  } catch (const base::TCommonFileStreamException&) {
    return false;
  }
}

}  // namespace

TKmenOutputItems* OutputItemsOf(const master::Type_Kmen_obj& employee) {
  // The cast is unchecked: whatever is hung on the employee as output item lists must be a
  // TKmenOutputItems. With nothing hung there the result is null.
  return static_cast<TKmenOutputItems*>(employee.OutputItemLists());
}

void FreeOutputItems(master::Type_Kmen_obj& employee) { employee.SetOutputItemLists(nullptr); }

TExtObjectListVysPol::TExtObjectListVysPol(bool owns) { SetOwnsObjects(owns); }
std::unique_ptr<TExtObjectListVysPol> TExtObjectListVysPol::Create() {
  return std::unique_ptr<TExtObjectListVysPol>(new TExtObjectListVysPol(true));
}
TExtObjectListVysPol::~TExtObjectListVysPol() { CloseFile(); }

void TExtObjectListVysPol::OpenForRead() {
  // Also lets go of a stream lent through UseStream; from here on stream_ points at the list's own
  // stream.
  CloseFile();
  own_stream_ = records::TVysPolStream::CreateForRead(GetFileName(), 0);
  stream_ = own_stream_.get();
}
void TExtObjectListVysPol::OpenForWrite() {
  CloseFile();
  own_stream_ = records::TVysPolStream::CreateForUpdate(GetFileName(), 0);
  stream_ = own_stream_.get();
}
void TExtObjectListVysPol::CloseFile() {
  // Cleared before the owned stream goes, so stream_ does not dangle. A lent stream is only
  // forgotten here, not closed.
  stream_ = nullptr;
  own_stream_.reset();
}

// Stops at the first item that is missing or not of type 5 and names it. With a count of 2, items
// 0 and 1 are read and the message names item 2, VykonZuct.
bool TExtObjectListVysPol::ReadFixed(std::int32_t header, int count,
                                     std::array<std::array<std::uint8_t, 6>, 4>& fixed, std::int32_t records) {
  for (int i = 0; i < kFixedItems; ++i) {
    // A block that claims fewer than four items lacks the rest of them: its
    // next records belong to the following employee.
    const bool present =
        i < count && ReadDisk(*stream_, header + 1 + i, fixed[static_cast<std::size_t>(i)], records);
    if (!present || VysPolListFields(fixed[static_cast<std::size_t>(i)]).u8(vystu::TYP) != kFixedType) {
      VysPolListInternalError(std::string("Soubor výstupních položek - CHYBÍ ") + kFixedNames[i]);
      return false;
    }
  }
  return true;
}

bool TExtObjectListVysPol::LoadForMaster(master::Type_Kmen_obj& employee, const core::TItemFilter& filter) {
  const std::int32_t position = employee.m().i32(master::kmen::VFPOS);
  // No stream, a negative position and a position past the end all mean "no items" here: true is
  // returned and the employee's lists stay as they were.
  if (!stream_ || position < 0) return true;
  const std::int32_t records = stream_->GetRecordCount();
  if (position >= records) return true;
  DiskRecord header{};
  if (!ReadDisk(*stream_, position, header, records)) return true;
  const std::int32_t file_id = VysPolListFields(header).i32(vystu::ID_ZAM);
  const std::int32_t id = employee.EmployeeId();
  if (file_id == 0) {
    VysPolListInternalError("VYSPOL - ID_Zam  je nulové");
    return false;
  }
  // Guards against a stale position: the block found there must carry this employee's ID, or its
  // items would be credited to the wrong person.
  if (file_id != id) {
    VysPolListInternalError("Chybný odkaz VFPOS{ID_Zam} nesouhlasí s KMEN{ID_Zam}\r" + std::to_string(file_id) + " : " +
                  std::to_string(id));
    return false;
  }
  const int count = VysPolListFields(header).u8(vystu::POCPOL);
  // A block with fewer than four items is passed over without a message, unlike in Load, where a
  // count of 1 to 3 stops the load.
  if (count <= 3) return true;
  std::array<DiskRecord, 4> fixed{};
  if (!ReadFixed(position, count, fixed, records)) return false;
  auto holder = std::make_unique<TKmenOutputItems>();
  // These lists do not own their entries; an item sits both here and in an owning list, and must
  // be freed only once.
  for (auto& l : holder->lists) l = std::make_unique<core::TObjectList>(false);
  const std::uint8_t month = VysPolListProcessingMonth();
  auto keep = [&](std::unique_ptr<records::Type_VysPol_obj> item) {
    // Byte 6 of the item's record chooses the list. The reference is taken before the item is
    // moved into its owner below, while the pointer can still be read from it.
    holder->lists[static_cast<std::size_t>(records::VysPolTypeToListIndex(item->Record()[6]))]->AddRef(item.get());
    if (OwnsObjects()) {
      Add(std::move(item));
    } else {
      // A view cannot own: the employee's lists keep the entry.
      if (!holder->owner) holder->owner = std::make_unique<core::TObjectList>(true);
      AddRef(item.get());
      holder->owner->Add(std::move(item));
    }
  };
  for (const DiskRecord& d : fixed) keep(MakeItem(id, month, d, 0));
  for (int i = kFixedItems; i < count; ++i) {
    DiskRecord d{};
    if (!ReadDisk(*stream_, position + 1 + i, d, records)) {
      // A block cut off by the end of the file keeps the items read so far: the loop ends, the
      // lists are still hung on the employee and the result is true.
      VysPolListInternalError("Soubor výstupních položek je kratší než blok zaměstnance KMEN{ID_Zam " + std::to_string(id) +
                    "}");
      break;
    }
    auto item = MakeItem(id, month, d, 0);
    // The filter sees the item's index within the block, so its first call gets 4; the fixed items
    // are kept without asking it. A refused item is freed at the end of the pass.
    if (!filter || filter(item.get(), i)) keep(std::move(item));
  }
  employee.SetOutputItemLists(std::move(holder));
  return true;
}

core::LoadResult TExtObjectListVysPol::Load(core::TItemFilter filter) {
  (void)core::TExtObjectList::Load(filter);
  Clear();
  // A file name set beforehand is kept; only an empty one is replaced by the period's default.
  if (GetFileName().empty()) {
    const base::TParamSpust_obj* sp = base::StartParamsOrNull();
    if (sp) SetFileName(platform::resolve_path_case(sp->GetPeriodDataDir(0) + kVysPolListOutputItemsFile));
  }
  try {
    OpenForRead();
  } catch (const base::TCommonException& e) {
    CloseFile();
    e.Show();
    return core::LoadResult::NotLoaded;
  }
  const std::int32_t total = stream_->GetRecordCount();
  const std::uint8_t month = VysPolListProcessingMonth();
  ProgressBegin("Čtení výstupního souboru", 0, total);
  core::LoadResult result = core::LoadResult::Loaded;
  std::int32_t n = 0;
  while (n < total) {
    ProgressStep("", n);
    DiskRecord header{};
    if (!ReadDisk(*stream_, n, header, total)) break;
    const std::int32_t id = VysPolListFields(header).i32(vystu::ID_ZAM);
    const int count = VysPolListFields(header).u8(vystu::POCPOL);
    if (count == 0) {
      // An empty block is its header alone, so the next header is one record on. This test comes
      // before the one for a zero ID, which is therefore allowed in an empty block.
      ++n;
      continue;
    }
    if (id == 0) {
      VysPolListInternalError("VYSPOL - ID_Zam  je nulové");
      // Errors leave the loop by break, not return, so that the progress display is ended and the
      // file closed below.
      result = core::LoadResult::Stopped;
      break;
    }
    std::array<DiskRecord, 4> fixed{};
    if (!ReadFixed(n, count, fixed, total)) {
      result = core::LoadResult::Stopped;
      break;
    }
    for (const DiskRecord& d : fixed) Add(MakeItem(id, month, d, n));
    for (int i = kFixedItems; i < count; ++i) {
      DiskRecord d{};
      if (!ReadDisk(*stream_, n + 1 + i, d, total)) {
        VysPolListInternalError("Soubor výstupních položek je kratší než blok zaměstnance KMEN{ID_Zam " +
                      std::to_string(id) + "}");
        result = core::LoadResult::Stopped;
        break;
      }
      auto item = MakeItem(id, month, d, n);
      if (!filter || filter(item.get(), i)) Add(std::move(item));
    }
    if (result != core::LoadResult::Loaded) break;
    // Steps over the header and its items: a header at 10 with 6 items has the fixed ones at 11 to
    // 14, the others at 15 and 16, and the next header at 17.
    n += 1 + count;
  }
  ProgressEnd();
  CloseFile();
  return result;
}

bool LoadOutputItemsForMaster(master::Type_Kmen_obj& employee, records::TVysPolStream& stream,
                              const core::TItemFilter& filter) {
  // Done first, so that an employee without a block ends up with no lists instead of keeping the
  // earlier ones.
  FreeOutputItems(employee);
  auto owner = TExtObjectListVysPol::Create();
  owner->UseStream(&stream);
  const bool ok = owner->LoadForMaster(employee, filter);
  // The list outlives this call as the owner of the items, while the stream belongs to the caller,
  // so the pointer is taken back.
  owner->UseStream(nullptr);
  // Without lists on the employee the loading list is simply freed here. Otherwise it must live as
  // long as the lists that refer to its items.
  if (TKmenOutputItems* items = OutputItemsOf(employee)) items->owner = std::move(owner);
  return ok;
}

}  // namespace pel::payrolldata
