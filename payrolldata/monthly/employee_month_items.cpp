/*
 * Keeps an employee's monthly lists in step with two files: the block file and the master record
 * that carries the item count. Loading attaches a holder to the employee and splits the block into
 * lists; saving merges the chosen lists into a freshly read block and then updates the count. A
 * save takes the master record's lock before it reads either file, and puts the old block back if
 * the count cannot be written. TMonthlyItemsHold takes the same lock for as long as a screen shows
 * the employee, and SaveMonthlyItems then leaves it in place. The bulk functions share one open
 * stream across an index list.
 */
#include "payrolldata/monthly/employee_month_items.h"

#include "core/inform/F_Inform.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/TKmenStream.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/files/S_Soubor.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/files/shared_file.h"

namespace pel::payrolldata {

namespace {

// The number and the call's result are dropped, since the messages need just the text. It starts
// out empty, so if the call leaves it alone the message merely lacks that part.
std::string Item(master::Type_Kmen_obj& k, std::string_view key) {
  std::string text;
  double value = 0;
  (void)k.GetItemByKey(key, text, value);
  return text;
}

std::int32_t FPos(const master::Type_Kmen_obj& k) { return k.m().u16(master::kmen::FPOS); }

TKmenMonthlyItems& MakeHolder(master::Type_Kmen_obj& employee, master::TKmenStream* master_stream,
                              const TMsoLinks& links) {
  auto items = std::make_unique<TKmenMonthlyItems>();
  TMsoLinks own = links;
  own.master = &employee;
  items->holder = TExtObjectListMSO::CreateForEmployee(master_stream, own);
  // Taken before the move: afterwards items is null, while the object stays at the same address
  // under the employee's ownership.
  TKmenMonthlyItems& ref = *items;
  employee.SetMonthlyItems(std::move(items));
  return ref;
}

std::unique_ptr<TMSOstream> OpenBlocks() {
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  if (!sp) throw base::TVeryCommonFileStreamException(3, "Chybí parametry spuštění");
  return TMSOstream::Create(platform::resolve_path_case(sp->GetPeriodDataDir(0) + "MZ_MESP.DTA"));
}

void ReportUnreadBlock(master::Type_Kmen_obj& employee) {
  (void)core::InformOk("Chyba", "Nelze načíst měsíční položky zaměstnance\r" + Item(employee, "Y1a") + " " +
                                    employee.FullName(false));
}

}  // namespace

TKmenMonthlyItems* MonthlyItemsOf(const master::Type_Kmen_obj& employee) {
  return dynamic_cast<TKmenMonthlyItems*>(employee.MonthlyItems());
}

core::LoadResult LoadMonthlyItems(master::Type_Kmen_obj& employee, master::TKmenStream* master_stream,
                                  const TMsoLinks& links, const TMonthlyItemSelection& s) {
  // Returning here is why TMonthlyItemsHold::Take frees the lists before loading: with lists still
  // attached, the call would answer Loaded without touching the file.
  if (MonthlyItemsOf(employee)) return core::LoadResult::Loaded;
  TKmenMonthlyItems& items = MakeHolder(employee, master_stream, links);
  return items.holder->LoadEmployeeItems(s.wage_filter, s.deduction_filter, s.deviation_filter, items.wage_items,
                                         items.deductions, items.deviations, s.wage_items, s.deductions,
                                         s.deviations);
}

core::LoadResult LoadAllMonthlyItems(master::Type_Kmen_obj& employee, master::TKmenStream* master_stream,
                                     const TMsoLinks& links) {
  return LoadMonthlyItems(employee, master_stream, links, TMonthlyItemSelection{});
}

core::LoadResult LoadMonthlyItemsFromStream(master::Type_Kmen_obj& employee, master::TKmenStream* master_stream,
                                            TMSOstream& stream, const TMsoLinks& links,
                                            const TMonthlyItemSelection& s) {
  if (MonthlyItemsOf(employee)) return core::LoadResult::Loaded;
  TKmenMonthlyItems& items = MakeHolder(employee, master_stream, links);
  TDosMSORecord block{};
  const bool read = stream.ReadEmployeeBlock(block, FPos(employee), false) != TMonthlyReadResult::NotRead;
  if (!read) {
    // Empty lists rather than whatever the buffer held: a save of them must
    // not put another employee's items into this block.
    block.fill(0);
    ReportUnreadBlock(employee);
  }
  items.holder->SplitEmployeeBlock(block, s.wage_filter, s.deduction_filter, s.deviation_filter, items.wage_items,
                                   items.deductions, items.deviations, s.wage_items, s.deductions, s.deviations);
  return read ? core::LoadResult::Loaded : core::LoadResult::NotLoaded;
}

TExtObjectListMSO* RecreateMonthlyItemList(master::Type_Kmen_obj& employee, int kind) {
  TKmenMonthlyItems* items = MonthlyItemsOf(employee);
  if (!items || kind < 1 || kind > 3) return nullptr;
  // Refers into the holder, which stays in place during this call; what gets replaced below is one
  // of the other three lists.
  const TMsoLinks& h = items->holder->Links();
  TMsoLinks links{.master = &employee};
  std::unique_ptr<TExtObjectListMSO>* slot = nullptr;
  if (kind == 1) {
    links.wage_items = h.wage_items;
    slot = &items->wage_items;
  } else if (kind == 2) {
    links.payees = h.payees;
    links.banks = h.banks;
    links.accounts = h.accounts;
    slot = &items->deductions;
  } else {
    links.deviations = h.deviations;
    slot = &items->deviations;
  }
  *slot = TExtObjectListMSO::CreateForEmployee(nullptr, links);
  return slot->get();
}

bool CheckMonthlyItemLinks(master::Type_Kmen_obj& employee) {
  TKmenMonthlyItems* items = MonthlyItemsOf(employee);
  if (!items || !items->wage_items || !items->deductions || !items->deviations) {
    (void)core::InformOk("Chyba", "Nelze zkontrolovat měsíční položky zaměstnance\r" + Item(employee, "Y1a") + " " +
                                      employee.FullName(false));
    return false;
  }
  const std::pair<TExtObjectListMSO*, const char*> lists[] = {
      {items->wage_items.get(), "Mzdové"}, {items->deductions.get(), "Srážky"}, {items->deviations.get(), "Ochylky"}};
  for (const auto& [list, word] : lists) {
    for (int i = 0; i < list->Count(); ++i) {
      if (static_cast<Type_MSO_obj*>(list->Items(i))->EmployeeId() == employee.EmployeeId()) continue;
      (void)core::InformOk("Interní chyba", std::string("Měsíční položky (") + word +
                                                ") zaměstnance nejsou správně navázány\r" + Item(employee, "Y1a") +
                                                " " + employee.FullName(false) +
                                                "\rNarušena integrita dat - co nejdříve nás informujte");
      return false;
    }
  }
  return true;
}

// Kind 0 saves the three groups together, 1 to 3 a single one. Without attached lists, with a kind
// out of range or with the record not readable or lockable, the function returns false without a
// message of its own; the remaining failures report through failed.
bool SaveMonthlyItems(master::Type_Kmen_obj& employee, int kind) {
  TKmenMonthlyItems* items = MonthlyItemsOf(employee);
  if (!items || kind < 0 || kind > 3) return false;
  const auto failed = [] {
    (void)core::InformOk("Chyba", "Nelze otevřít soubor měsíčních položek\rnebo do něj data uložit");
    return false;
  };
  // A null pointer here means that the group is not part of this save. Kind 2, for example, leaves
  // wages and deviations null, so those groups of the block stay as read. If the chosen list does
  // not exist either, the three are null and the save stops before any lock is taken.
  TExtObjectListMSO* wages = kind == 0 || kind == 1 ? items->wage_items.get() : nullptr;
  TExtObjectListMSO* deductions = kind == 0 || kind == 2 ? items->deductions.get() : nullptr;
  TExtObjectListMSO* deviations = kind == 0 || kind == 3 ? items->deviations.get() : nullptr;
  master::TKmenStream* ms = items->holder->MasterStream();
  if (!ms || (!wages && !deductions && !deviations)) return failed();
  const std::int32_t fpos = FPos(employee);

  // The employee's lock comes first and is held to the end: the block and
  // the count are read and written under it, so that another clerk's save
  // of the same employee (another group of his items, or the same one) is
  // neither overwritten nor mixed in. A screen that shows the employee
  // holds the lock already; otherwise it is taken here and let go at the end.
  const bool held_before = ms->IsRecordLocked(fpos);
  // Used on the failure paths. A lock the caller brought along is left alone, and the second test
  // covers a read that failed before it obtained the lock.
  const auto release = [&] {
    if (!held_before && ms->IsRecordLocked(fpos)) ms->UnlockSlot(0);
  };
  master::KmenImage image;
  const bool through = ms->GetReadThrough();
  ms->SetReadThrough(true);
  const base::TReadLockResult read = ms->ReadRecord(image, fpos, true, true);
  ms->SetReadThrough(through);
  // A record that could not be read, or that another user holds, is not
  // written over; nor is anything else.
  if (read != base::TReadLockResult::Read) {
    release();
    return false;
  }

  // The block as the file holds it now: only the groups this save owns
  // are replaced in it.
  std::unique_ptr<TMSOstream> blocks;
  // Starts zeroed, which is the right content for a block not yet in the file. With a record count
  // of 10, for example, FPOS 10 is not read and the groups are put into an empty block.
  TDosMSORecord before{};
  TDosMSORecord after{};
  try {
    blocks = OpenBlocks();
    blocks->SetReadThrough(true);
    // A block past the end of the file holds nothing yet.
    if (fpos < blocks->GetRecordCount() &&
        blocks->ReadEmployeeBlock(before, fpos, false) == TMonthlyReadResult::NotRead) {
      release();
      return failed();
    }
    // The untouched copy is kept because it is what goes back to the file if the master record
    // cannot be written.
    after = before;
    if (!TExtObjectListMSO::PutEmployeeGroups(fpos, wages, deductions, deviations, after)) {
      release();
      return failed();
    }
  } catch (const base::TCommonException& e) {
    e.Show();
    release();
    return failed();
  }
  int first_free = 0;
  // Type 4 covers the three groups, so the count includes those this save did not touch: storing 3
  // wage items into a block that holds 2 deductions gives 5. Counting the lists in memory would
  // miss what other users stored meanwhile. For this type first_free stays 0 and is not used.
  const int count = CountMonthlyItemEntries(after, 4, first_free);
  image.m().set_u8(master::kmen::MESP, static_cast<std::uint8_t>(count));

  // The block goes before the count, because a failed block write can then end the save with the
  // master record unchanged.
  if (!blocks->WriteEmployeeBlock(after, false)) {
    release();
    return failed();
  }
  if (!ms->WriteRecord(image, !held_before)) {
    // The count could not follow: the block goes back to what it held, so
    // that the save has changed nothing when it reports failure.
    if (!blocks->WriteEmployeeBlock(before, false))
      (void)core::InformOk("Chyba", "Měsíční položky zaměstnance " + Item(employee, "Y1a") + " " +
                                        employee.FullName(false) +
                                        " byly uloženy bez počtu položek v kmeni\rUložte je prosím znovu");
    release();
    return failed();
  }
  // The employee object takes the new image after both writes have succeeded, so a failed save
  // leaves its record in memory as it was.
  employee.SetRecord(std::move(image), false);
  return true;
}

bool WriteMonthlyItems(master::Type_Kmen_obj& employee, TMSOstream& stream) {
  TKmenMonthlyItems* items = MonthlyItemsOf(employee);
  if (!items) return false;
  return items->holder->WriteEmployeeItems(FPos(employee), stream, items->wage_items.get(), items->deductions.get(),
                                           items->deviations.get());
}

void FreeMonthlyItemLists(master::Type_Kmen_obj& employee) { employee.SetMonthlyItems(nullptr); }

// The former lock goes first, because the hold remembers one stream and one position. These are
// set only if the new lock was granted, so Holds agrees with the returned value. Lists in memory
// are dropped either way, including unsaved changes to them. The caller has to look at both
// results: the return value for the lock, loaded for the block.
bool TMonthlyItemsHold::Take(master::TKmenStream& stream, master::Type_Kmen_obj& employee, const TMsoLinks& links,
                             core::LoadResult& loaded) {
  Release();
  const std::int32_t fpos = FPos(employee);
  const bool held = stream.LockRecord(fpos);
  if (held) {
    stream_ = &stream;
    position_ = fpos;
  }
  // Read under the lock: nobody can change them between this read and the
  // screen's save.
  FreeMonthlyItemLists(employee);
  loaded = LoadAllMonthlyItems(employee, &stream, links);
  return held;
}

// Can be called repeatedly, as the cleared pointer makes a second call do nothing. Slot 0 is let
// go only while this record is still locked. The stream is a borrowed pointer that the destructor
// also uses, so it must outlive the hold.
void TMonthlyItemsHold::Release() {
  if (stream_ && stream_->IsRecordLocked(position_)) stream_->UnlockSlot(0);
  stream_ = nullptr;
  position_ = 0;
}

namespace {

}  // namespace

bool FillMonthlyItems(master::TExtObjectListKmen& list, const TMsoLinks& links,
                      const TMonthlyItemSelection& selection, int index_list, int* unread) {
  core::TExtObjectList* employees = list.GetIndexList(index_list);
  // An unknown index list ends the call before the file is opened, and the caller's counter keeps
  // its value.
  if (!employees) return false;
  std::unique_ptr<TMSOstream> stream;
  try {
    stream = OpenBlocks();
  } catch (const base::TCommonException& e) {
    e.Show();
    return false;
  }
  for (int i = 0; i < employees->Count(); ++i) {
    auto* k = static_cast<master::Type_Kmen_obj*>(employees->Items(i));
    if (LoadMonthlyItemsFromStream(*k, list.FileStream(), *stream, links, selection) != core::LoadResult::Loaded &&
        unread != nullptr)
      ++*unread;
  }
  return true;
}

bool UlozVsemMSOopenOnce(master::TExtObjectListKmen& list, int index_list) {
  core::TExtObjectList* employees = list.GetIndexList(index_list);
  if (!employees) return false;
  const auto fail = [] {
    (void)core::InformOk("Chyba", "Nelze pracovat se souborem MSO: \"UlozVsemMSOopenOnce\"");
    return false;
  };
  std::unique_ptr<TMSOstream> stream;
  try {
    stream = OpenBlocks();
    // Every block goes into a copy of the file that replaces it in one
    // step: a failure half-way leaves the month's items as they were.
    stream->BeginStagedRewrite();
    for (int i = 0; i < employees->Count(); ++i) {
      auto* k = static_cast<master::Type_Kmen_obj*>(employees->Items(i));
      // An employee whose lists were not loaded has nothing to write and is passed over; it does
      // not count as a failure.
      if (!MonthlyItemsOf(*k)) continue;
      if (!WriteMonthlyItems(*k, *stream)) {
        stream->DiscardRewrite();
        return false;
      }
    }
  } catch (const base::TCommonException&) {
    if (stream) stream->DiscardRewrite();
    return fail();
  }
  // Until the commit succeeds the real file is untouched, so discarding the copy is all the
  // cleanup a failure needs.
  if (!stream->CommitRewrite()) {
    stream->DiscardRewrite();
    return fail();
  }
  return true;
}

}  // namespace pel::payrolldata
