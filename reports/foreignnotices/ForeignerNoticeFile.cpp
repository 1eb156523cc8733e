/*
 * Builds the notice file of a file kind from the employees of a table view, and deletes it again
 * when the user agrees to a renewal. A build writes all records through one stream into a
 * temporary file in the target's folder and then renames it, so the target name appears only with
 * the last step. Deleting and building are separate calls: after a confirmed deletion the caller
 * has to start the next build. Failed deletions, records and builds are told to the user in a
 * message box and returned as false.
 */
#include "reports/foreignnotices/ForeignerNoticeFile.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <system_error>

#include "core/files/file_utils.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/foreignnotices/ForeignNotices.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports::foreignnotices {

namespace fs = std::filesystem;

namespace {

// The error code overload does not throw; a path that cannot be examined counts as absent.
bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

bool RemoveOrReport(const std::string& path) {
  if (core::RemoveFileForce(path)) return true;
  core::InformOk("Chyba", "Nepodařilo se smazat soubor\r" + path);
  return false;
}

}  // namespace

NoticeRecordMaker CreateForeignerNoticeRecord = [](tableview::TExtTableIndexFilter& view, int file_kind,
                                                   int notice_kind, std::int32_t position,
                                                   payrolldata::TNastVystCizStream& stream,
                                                   master::Type_Kmen_obj& employee, bool& reported) {
  return view.CreateForeignerNotice(file_kind, notice_kind, reported, position, &stream, employee);
};

std::string BuildingFilePath(const std::string& new_file) {
  const fs::path p(new_file);
  // Staying in the same folder keeps the later rename within one file system. For example,
  // MZ_neNC.DTA is built as .MZ_neNC.DTA.building.
  return (p.parent_path() / ("." + p.filename().string() + ".building")).string();
}

bool BuildForeignerNoticeFile(tableview::TExtTableIndexFilter& view, int file_kind, int notice_kind) {
  const base::TParamSpust_obj& start = base::StartParams();
  const std::string edited = start.GetForeignerNoticeEditedFilePath(file_kind);
  // An edited copy ends the call before anything is deleted, so the user's changes survive. A new
  // file without an edited copy is removed below and built from scratch.
  if (Exists(edited)) return true;
  const std::string target = start.GetForeignerNoticeNewFilePath(file_kind);
  if (!RemoveOrReport(target) || !RemoveOrReport(edited)) return false;
  const std::string building = BuildingFilePath(target);
  // What a build stopped by force left is never taken for a notice file.
  if (!RemoveOrReport(building)) return false;
  bool complete = false;
  try {
    {
      auto stream = payrolldata::TNastVystCizStream::CreateForUpdate(building, 1);
      // The notices go front to back: the writes reach the disk in blocks.
      stream->BeginSequentialWrites();
      master::TExtObjectListKmen* employees = view.EOLKmen.get();
      const int count = employees ? employees->Count() : 0;
      for (int i = 0; i < count; ++i) {
        master::Type_Kmen_obj* employee = employees->RecordAt(i);
        if (employee == nullptr) continue;
        bool reported = false;
        if (!CreateForeignerNoticeRecord(view, file_kind, notice_kind, i, *stream, *employee, reported)) {
          // The maker sets reported when it has already told the user, which keeps one failure
          // from giving two boxes. The box names the target, not the temporary file.
          if (!reported)
            core::InformOk("Chyba", "Nepodařilo se uložit záznam zaměstnance:\rOČ: " +
                                        core::TrimSpaces(employee->ItemTextByCode(2, 0)) + " " +
                                        employee->FullName(false) + "\rdo souboru:\r" + target);
          // The stream is released first because some platforms refuse to delete a file that is
          // still open.
          stream.reset();
          (void)core::RemoveFileForce(building);
          return false;
        }
      }
      // Buffered writes can fail this late; throwing sends that case through the same cleanup and
      // message as a failed rename.
      if (!stream->FlushSequentialWrites()) throw std::runtime_error("the notices did not reach the disk");
    }
    fs::rename(building, target);
    complete = true;
  } catch (const std::exception&) {
    complete = false;
  }
  if (!complete) {
    (void)core::RemoveFileForce(building);
    core::InformOk("Chyba", "Nepodařilo se vytvořit vše správně");
  }
  return complete;
}

// Kind 5 names starts and ends together because both EU/EEA lists live in one file. An unknown
// kind gets the bare question.
std::string RenewalQuestion(int file_kind) {
  std::string text = "Chcete obnovit daty z kmenových údajů a parametrů?";
  switch (file_kind) {
    case 3: text += "\r(Sdělení Nástupu se obnoví údaje všem ze seznamu)"; break;
    case 4: text += "\r(Sdělení Ukončení se obnoví údaje všem ze seznamu)"; break;
    case 5: text += "\r(Informace EU/EHP se obnoví všem Nástupům i Ukončeným současně)"; break;
    default: break;
  }
  return text;
}

bool AskAndDeleteForeignerNoticeFiles(int file_kind) {
  if (core::InformYesNo("Obnovit data?", RenewalQuestion(file_kind), false) != core::mrYes) return false;
  const base::TParamSpust_obj& start = base::StartParams();
  // The second deletion runs only if the first succeeded, so a failure shows one box and leaves
  // the edited copy in place. The caller cannot tell a failed deletion from a No by the result.
  return RemoveOrReport(start.GetForeignerNoticeNewFilePath(file_kind)) &&
         RemoveOrReport(start.GetForeignerNoticeEditedFilePath(file_kind));
}

}  // namespace pel::reports::foreignnotices
