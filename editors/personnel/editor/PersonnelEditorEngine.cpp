/*
 * Works out the editor's caption and read-only reason from plain values, writes one switch into a
 * master record and refreshes files in an archive. CopyPayslipMailSwitch goes through the list's
 * stream, reads the record anew, changes one byte and writes it back, then puts the stream back as
 * it found it. RefreshArchive works on a copy and hands it to a packer, PackIntoArchive by
 * default. Standard exceptions from the stream or the packer come back as results.
 */
#include "editors/personnel/editor/PersonnelEditorEngine.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "core/archive/zip_helpers.h"
#include "core/files/file_utils.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/KmenRecord.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/TKmenStream.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/files/S_Soubor.h"
#include "params/users/user_rights.h"

namespace pel::editors::personnel {

namespace fs = std::filesystem;

// The first fact that holds wins: archive before OUT before the lock. With state_out and read_only
// both set and period "05/2026" the caption ends in "    OUT  05/2026"; the archive caption shows
// no period.
std::string PersonnelEditorCaption(const TPersonnelCaptionFacts& facts) {
  std::string caption = kPersonnelEditorCaption;
  if (facts.archive) return caption + "    Archívní soubor";
  if (facts.state_out) return caption + "    OUT  " + facts.period;
  if (facts.read_only) return caption + "Lock IN  " + facts.period;
  return caption + "     IN  " + facts.period;
}

std::string AccessReadOnlyReason(std::uint8_t access_state, const std::string& access_message) {
  if (access_state == params::kAccessOk) return "";
  if (access_state == params::kAccessAuxiliary) return kAuxiliaryModeReason;
  // The message on one line: the status bar has room for no more.
  std::string line;
  // Each CR and LF gives a space of its own, so "a\r\nb" becomes "a  b" with two.
  for (char c : access_message) line += (c == '\r' || c == '\n') ? ' ' : c;
  return line;
}

TMailSwitchCopy CopyPayslipMailSwitch(pel::master::TExtObjectListKmen& list, const pel::master::Type_Kmen_obj& employee,
                                      bool by_mail, const std::string& master_path) {
  namespace kmen = pel::master::kmen;
  const bool own_stream = list.FileStream() == nullptr;
  try {
    if (own_stream) list.SetFileStream(pel::master::TKmenStream::CreateWithSecondFile(master_path));
  } catch (const std::exception&) {
    return TMailSwitchCopy::OpenFailed;
  }
  pel::master::TKmenStream* stream = list.FileStream();
  // Whatever happens below, a stream opened here goes again and a borrowed
  // one reads as before.
  const bool through = stream->GetReadThrough();
  struct Restore {
    pel::master::TExtObjectListKmen& list;
    pel::master::TKmenStream* stream;
    bool own, through;
    ~Restore() {
      if (own) list.SetFileStream(nullptr);
      else stream->SetReadThrough(through);
    }
  } restore{list, stream, own_stream, through};

  TMailSwitchCopy result = TMailSwitchCopy::OpenFailed;
  try {
    const std::int32_t n = employee.FPos();
    // Positions 1 to count - 1 pass: with a record count of 2, only position 1 does.
    if (n <= 0 || n >= stream->GetRecordCount()) return TMailSwitchCopy::OpenFailed;
    bool transient = false;
    if (base::IsNetworkLockingOn() && !stream->HoldsRecord(n)) {
      // The lock for this write goes into slot 1, so two slots must exist and slot 0 stays as it
      // is.
      if (stream->GetLockSlots().size() < 2) {
        if (stream->GetLockSlots().empty()) stream->InitLockSlots(1);
        stream->AddLockSlot();
      }
      if (!stream->LockRecordInSlot(1, n)) return TMailSwitchCopy::Held;
      transient = true;
    }
    stream->SetReadThrough(true);
    // The switch is set in a fresh image, not in the employee object, so unsaved changes in memory
    // do not reach the file.
    pel::master::KmenImage fresh;
    if (stream->ReadRecord(fresh, n, false, false) != base::TReadLockResult::Read) {
      result = TMailSwitchCopy::WriteFailed;
    } else {
      fresh.m().set_u8(kmen::VYPLATNILISTKYMAILEM, by_mail ? 1 : 0);
      result = stream->WriteRecord(fresh, false) ? TMailSwitchCopy::Written : TMailSwitchCopy::WriteFailed;
    }
    if (transient) stream->UnlockSlot(1);
  } catch (const std::exception&) {
    return TMailSwitchCopy::OpenFailed;
  }
  return result;
}

bool PackIntoArchive(const std::string& archive, const std::vector<std::string>& files) {
  std::string list;
  for (const std::string& f : files) list += (list.empty() ? "" : "\r") + f;
  return core::ZipFiles(archive, list, true, false, true, "");
}

bool RefreshArchive(const std::string& archive, const std::vector<std::string>& files, const TArchivePacker& packer) {
  const fs::path target = core::NativePath(archive);
  // The copy lies in the target's own folder, so the final rename stays within one file system.
  const fs::path work = target.string() + ".new";
  std::error_code ec;
  fs::remove(work, ec);
  const auto give_up = [&] {
    std::error_code ignored;
    fs::remove(work, ignored);
    return false;
  };
  // A file to pack that is not there would leave its old entry standing in
  // an archive that claims to be refreshed.
  for (const std::string& f : files)
    if (!fs::is_regular_file(core::NativePath(f), ec)) return give_up();
  // Starting from the old archive keeps the entries that are not in the list. With no archive
  // there the copy fails and none is created.
  if (!fs::copy_file(target, work, fs::copy_options::overwrite_existing, ec) || ec) return give_up();
  bool packed = false;
  try {
    packed = packer(work.string(), files);
  } catch (const std::exception&) {
    packed = false;
  }
  if (!packed) return give_up();
  fs::rename(work, target, ec);
  if (ec) return give_up();
  return true;
}

}  // namespace pel::editors::personnel
