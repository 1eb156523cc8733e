/*
 * Attaches an employee's monthly lists to the employee object, fills them from the employee's
 * block and writes them back along with the item count in the master record. Both ways of loading
 * attach a TKmenMonthlyItems through MakeHolder, and its holder list then does the reading,
 * splitting and saving. The later steps find that object again with MonthlyItemsOf, so a load has
 * to come before recreating, checking, saving or writing. FPOS from the master record numbers both
 * the block and the master record. The bulk functions at the end repeat these steps over an index
 * list through one open stream.
 */
#include "payrolldata/monthly/U_KmenMSO.h"

#include "core/inform/F_Inform.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/TKmenStream.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/files/S_Soubor.h"
#include "params/start/StartContext.h"
#include "params/start/TParamSpust_obj.h"
#include "platform/files/shared_file.h"

namespace pel::payrolldata {

namespace {

std::string Item(master::Type_Kmen_obj& k, std::string_view key) {
  std::string text;
  double value = 0;
  (void)k.GetItemByKey(key, text, value);
  return text;
}

// FPOS is read as an unsigned 16-bit number, so the widened result lies between 0 and 65535 and is
// never negative.
std::int32_t FPos(const master::Type_Kmen_obj& k) { return k.m().u16(master::kmen::FPOS); }

// The links are copied before the master is set, so a caller can pass the same links for one
// employee after another. The three item lists are still null on return; the load that follows
// fills them.
TKmenMonthlyItems& MakeHolder(master::Type_Kmen_obj& employee, master::TKmenStream* master_stream,
                              const TMsoLinks& links) {
  auto items = std::make_unique<TKmenMonthlyItems>();
  TMsoLinks own = links;
  own.master = &employee;
  items->holder = TExtObjectListMSO::CreateForEmployee(master_stream, own);
  TKmenMonthlyItems& ref = *items;
  employee.SetMonthlyItems(std::move(items));
  return ref;
}

void ReportUnreadBlock(master::Type_Kmen_obj& employee) {
  (void)core::InformOk("Chyba", "Nelze načíst měsíční položky zaměstnance\r" + Item(employee, "Y1a") + " " +
                                    employee.FullName(false));
}

}  // namespace

// Null stands both for nothing attached and for an attached object of another type, so one test
// covers the two cases. The employee keeps ownership of the result.
TKmenMonthlyItems* MonthlyItemsOf(const master::Type_Kmen_obj& employee) {
  return dynamic_cast<TKmenMonthlyItems*>(employee.MonthlyItems());
}

core::LoadResult LoadMonthlyItems(master::Type_Kmen_obj& employee, master::TKmenStream* master_stream,
                                  const TMsoLinks& links, const TMonthlyItemSelection& s) {
  // Lists already attached stay as they are, with the given links and selection ignored, so a
  // second load does not discard edits in memory. To read the block again, call
  // FreeMonthlyItemLists first.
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
  // The split runs for an unread block too: its zeroed bytes give the empty lists, and NotLoaded
  // tells the caller that they do not reflect the file.
  items.holder->SplitEmployeeBlock(block, s.wage_filter, s.deduction_filter, s.deviation_filter, items.wage_items,
                                   items.deductions, items.deviations, s.wage_items, s.deductions, s.deviations);
  return read ? core::LoadResult::Loaded : core::LoadResult::NotLoaded;
}

// The new list gets just the links its kind uses (kind 2 takes payees, banks and accounts) and no
// master stream, because saving goes through the holder. The employee owns the list; the returned
// pointer is borrowed. Pointers to the replaced list are dead after the call.
TExtObjectListMSO* RecreateMonthlyItemList(master::Type_Kmen_obj& employee, int kind) {
  TKmenMonthlyItems* items = MonthlyItemsOf(employee);
  if (!items || kind < 1 || kind > 3) return nullptr;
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

// The three lists must exist, but empty ones pass. The check ends at the first mismatch, so one
// call shows at most one message, naming the list concerned.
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

bool SaveMonthlyItems(master::Type_Kmen_obj& employee) {
  TKmenMonthlyItems* items = MonthlyItemsOf(employee);
  if (!items) return false;
  const std::int32_t fpos = FPos(employee);
  if (!items->holder->SaveEmployeeItems(fpos, items->wage_items.get(), items->deductions.get(),
                                        items->deviations.get()))
    return false;
  master::TKmenStream* ms = items->holder->MasterStream();
  if (!ms) return false;
  // The count goes into the record as the file holds it now, read under its
  // lock: a record that could not be read, or that another user holds, is
  // not written over.
  const bool held_before = ms->IsRecordLocked(fpos);
  master::KmenImage image;
  // Read-through is switched on for this one read and then set back to what it was, because the
  // stream is shared and later reads must behave as before.
  const bool through = ms->GetReadThrough();
  ms->SetReadThrough(true);
  const params::TReadLockResult read = ms->ReadRecord(image, fpos, true, true);
  ms->SetReadThrough(through);
  if (read != params::TReadLockResult::Read) return false;
  // A list that does not exist counts as zero. With 3 wage items, 2 deductions and no deviation
  // list, the stored count is 5.
  const auto count = [](const std::unique_ptr<TExtObjectListMSO>& l) { return l ? l->Count() : 0; };
  image.m().set_u8(master::kmen::MESP,
                   static_cast<std::uint8_t>(count(items->wage_items) + count(items->deductions) +
                                             count(items->deviations)));
  if (!ms->WriteRecord(image, !held_before)) return false;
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

namespace {

// The pointer to member picks the list, so one test serves the three functions below. Not loaded,
// list missing and list empty give the same answer, false.
bool HasEntries(const master::Type_Kmen_obj& employee, std::unique_ptr<TExtObjectListMSO> TKmenMonthlyItems::*list) {
  const TKmenMonthlyItems* items = MonthlyItemsOf(employee);
  return items && items->*list && (items->*list)->Count() > 0;
}

}  // namespace

bool HasWageItemEntries(const master::Type_Kmen_obj& e) { return HasEntries(e, &TKmenMonthlyItems::wage_items); }
bool HasDeductionEntries(const master::Type_Kmen_obj& e) { return HasEntries(e, &TKmenMonthlyItems::deductions); }
bool HasDeviationEntries(const master::Type_Kmen_obj& e) { return HasEntries(e, &TKmenMonthlyItems::deviations); }

namespace {

// Missing start parameters throw instead of giving null, so callers use the stream without testing
// it. The file name is appended as it stands, which means the directory text has to end with its
// own separator.
std::unique_ptr<TMSOstream> OpenBlocks() {
  const params::TParamSpust_obj* sp = params::StartParamsOrNull();
  if (!sp) throw params::TVeryCommonFileStreamException(3, "Chybí parametry spuštění");
  return TMSOstream::Create(platform::resolve_path_case(sp->GetPeriodDataDir(0) + "MZ_MESP.DTA"));
}

}  // namespace

// An unreadable block does not stop the run: it is counted and the next employee follows. The
// counter is only added to, so the caller must set its starting value.
bool FillMonthlyItems(master::TExtObjectListKmen& list, const TMsoLinks& links,
                      const TMonthlyItemSelection& selection, int index_list, int* unread) {
  core::TExtObjectList* employees = list.GetIndexList(index_list);
  if (!employees) return false;
  std::unique_ptr<TMSOstream> stream;
  try {
    stream = OpenBlocks();
  } catch (const params::TCommonException& e) {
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
  // Declared outside the try so that the handler can drop the staged copy. It is still null there
  // when opening itself failed, hence the test.
  std::unique_ptr<TMSOstream> stream;
  try {
    stream = OpenBlocks();
    // Every block goes into a copy of the file that replaces it in one
    // step: a failure half-way leaves the month's items as they were.
    stream->BeginStagedRewrite();
    for (int i = 0; i < employees->Count(); ++i) {
      auto* k = static_cast<master::Type_Kmen_obj*>(employees->Items(i));
      if (!MonthlyItemsOf(*k)) continue;
      if (!WriteMonthlyItems(*k, *stream)) {
        stream->DiscardRewrite();
        return false;
      }
    }
  } catch (const params::TCommonException&) {
    if (stream) stream->DiscardRewrite();
    return fail();
  }
  if (!stream->CommitRewrite()) {
    stream->DiscardRewrite();
    return fail();
  }
  return true;
}

}  // namespace pel::payrolldata
