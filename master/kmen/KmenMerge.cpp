#include "master/kmen/KmenMerge.h"

#include <algorithm>
#include <array>
#include <functional>

#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/TKmenStream.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/files/S_Soubor.h"
#include "base/sessions/session_locks.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::master {

namespace {

// The units a save owns: a single field whole, an array by its elements.
template <std::size_t N>
void take_changed(std::span<const Field> fields, const std::array<std::uint8_t, N>& from,
                  const std::array<std::uint8_t, N>& to, std::array<std::uint8_t, N>& into) {
  for (const Field& f : fields) {
    // The label overlays record 0 only; the companion's reference means
    // nothing in another record.
    if (f.type == FieldType::Label || f.type == FieldType::Reference) continue;
    const std::size_t unit = f.is_array() && f.elem > 0 ? f.elem : f.width;
    const std::size_t end = std::min<std::size_t>(static_cast<std::size_t>(f.offset) + f.width, N);
    for (std::size_t at = f.offset; at + unit <= end; at += unit) {
      if (std::equal(from.begin() + at, from.begin() + at + unit, to.begin() + at)) continue;
      std::copy(to.begin() + at, to.begin() + at + unit, into.begin() + at);
    }
  }
}

bool write_afresh(TExtObjectListKmen& list, Type_Kmen_obj& employee,
                  const std::function<void(KmenImage&)>& take_own) {
  TKmenStream* stream = list.FileStream();
  if (list.DataDamaged || stream == nullptr) return false;
  const std::int32_t n = employee.FPos();
  // The read and the write under one lock: one this stream holds already
  // (an editor's record lock, a run's whole-file lock), or one for this
  // write alone.
  bool transient = false;
  if (base::IsNetworkLockingOn() && !stream->HoldsRecord(n)) {
    if (stream->GetLockSlots().size() < 2) {
      if (stream->GetLockSlots().empty()) stream->InitLockSlots(1);
      stream->AddLockSlot();
    }
    if (!stream->LockRecordInSlot(1, n)) {
      platform::show_message("Nelze \"zamknout\"", base::RecordHeldText(), 'W');
      return false;
    }
    transient = true;
  }
  KmenImage fresh;
  bool written = false;
  if (n >= stream->GetRecordCount()) {
    // Not in the file yet: nobody can have changed it.
    fresh = employee.Image();
    written = stream->WriteRecord(fresh, false);
  } else {
    const bool through = stream->GetReadThrough();
    stream->SetReadThrough(true);
    const TReadLockResult read = stream->ReadRecord(fresh, n, false, true);
    stream->SetReadThrough(through);
    if (read == TReadLockResult::Read) {
      take_own(fresh);
      fresh.m().set_u16(kmen::FPOS, static_cast<std::uint16_t>(n));
      written = stream->WriteRecord(fresh, false);
    }
  }
  if (transient) stream->UnlockSlot(1);
  if (written) employee.SetRecord(std::move(fresh), false);
  return written;
}

}  // namespace

void TakeChangedFields(const KmenImage& from, const KmenImage& to, KmenImage& into) {
  take_changed<kmen::kSize>(kmen::kFields, from.rec.bytes(), to.rec.bytes(), into.rec.bytes());
  if (!to.companion && !from.companion) return;
  static const Kmen2Record kZeros{};
  const Kmen2Record& a = from.companion ? *from.companion : kZeros;
  const Kmen2Record& b = to.companion ? *to.companion : kZeros;
  if (a.bytes() == b.bytes()) return;
  if (!into.companion) into.companion = std::make_unique<Kmen2Record>();
  take_changed<kmen2::kSize>(kmen2::kFields, a.bytes(), b.bytes(), into.companion->bytes());
}

bool ReadAfresh(TExtObjectListKmen& list, Type_Kmen_obj& employee) {
  TKmenStream* stream = list.FileStream();
  if (stream == nullptr || employee.FPos() >= stream->GetRecordCount()) return false;
  KmenImage image;
  const bool through = stream->GetReadThrough();
  stream->SetReadThrough(true);
  const TReadLockResult status = stream->ReadRecord(image, employee.FPos(), false, false);
  stream->SetReadThrough(through);
  if (status != TReadLockResult::Read) return false;
  employee.SetRecord(std::move(image), false);
  return true;
}

bool WriteFieldsAfresh(TExtObjectListKmen& list, Type_Kmen_obj& employee, std::span<const Field> fields) {
  const KmenImage mine = employee.Image();
  return write_afresh(list, employee, [&](KmenImage& fresh) {
    for (const Field& f : fields) {
      const auto from = mine.rec.bytes().begin() + f.offset;
      std::copy(from, from + f.width, fresh.rec.bytes().begin() + f.offset);
    }
  });
}

bool WriteOwnChangesAfresh(TExtObjectListKmen& list, Type_Kmen_obj& employee, const KmenImage& opened) {
  const KmenImage mine = employee.Image();
  return write_afresh(list, employee, [&](KmenImage& fresh) { TakeChangedFields(opened, mine, fresh); });
}

}  // namespace pel::master
