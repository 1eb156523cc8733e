/*
 * Saves one edited half of a two-part record sheet together with its partner, because the stream
 * writes both halves in one call. SaveRecordSheetHalf finds the partner in the loaded list, copies
 * the personal data across if asked, and hands both to WritePair, which puts the odd half first.
 * The file is noted as changed only after a successful write.
 */
#include "reports/insurance/RecordSheetEdit.h"

#include <exception>
#include <string>

#include "core/inform/F_Inform.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"

namespace pel::reports {

using payrolldata::TEvListRecord;
using payrolldata::TExtObjectListEvList;
using payrolldata::Type_EvList_obj;

namespace {

constexpr const char* kSaveFailedText = "List ELDP se nepodařilo uložit. Změny zůstaly neuložené.";

// The two halves in sheet order.
bool WritePair(TExtObjectListEvList& list, const Type_EvList_obj& a, const Type_EvList_obj& b) {
  // A list without a stream answers false here, so the caller reports it like any other failed
  // write.
  payrolldata::TEvListStream* stream = list.GetFileStream();
  if (stream == nullptr) return false;
  // With a numbered 4 the remainder is 0, so b is written first, whatever order the caller passed
  // them in.
  const bool a_first = a.OrderNumber() % 2 == 1;
  TEvListRecord first, second;
  (a_first ? a : b).CopyToRecord(first);
  (a_first ? b : a).CopyToRecord(second);
  try {
    return stream->WriteSheet(first, second);
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

Type_EvList_obj* RecordSheetPartner(TExtObjectListEvList& list, const Type_EvList_obj& half) {
  const std::int32_t key =
      payrolldata::CompanionSheetKey(payrolldata::SheetKey(half.OwnerNumber(), half.OrderNumber()));
  for (int i = 0; i < list.Count(); ++i) {
    // Key and file position must both match; the address test keeps a half from being its own
    // partner.
    auto* other = list.RecordAt(i);
    if (other != nullptr && other != &half &&
        payrolldata::SheetKey(other->OwnerNumber(), other->OrderNumber()) == key &&
        other->FilePosition() == half.FilePosition())
      return other;
  }
  return nullptr;
}

bool SaveRecordSheetHalf(TExtObjectListEvList& list, Type_EvList_obj& half, bool personal_changed) {
  for (int row = 1; row <= 3; ++row) {
    const std::string key = "B30_" + std::to_string(row);
    if (half.ItemText(key) == "-") (void)half.SetItemByKey(key, " ");
  }
  Type_EvList_obj* partner = RecordSheetPartner(list, half);
  if (partner == nullptr) {
    core::InformOk("Chyba", kSaveFailedText);
    return false;
  }
  // Taken before the copy, so that a failed write can undo it in the partner; the edited half
  // keeps its changes.
  const TEvListRecord partner_before = partner->Record();
  if (personal_changed) payrolldata::CopyPersonalData(half, *partner);
  if (!WritePair(list, half, *partner)) {
    // The partner shows what the file still holds.
    partner->CopyFromRecord(partner_before);
    core::InformOk("Chyba", kSaveFailedText);
    return false;
  }
  if (const base::TParamSpust_obj* start = base::StartParamsOrNull()) list.NoteFileChanged(start->GetEldpFilePath());
  return true;
}

}  // namespace pel::reports
