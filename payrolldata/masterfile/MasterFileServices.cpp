/*
 * Looks after the employee master file and the ZIP archives of the personnel and payroll modules.
 * The functions that work on files take their folders from the start parameters, so those must be
 * set up first, and most failures end as a dialog plus a false result. Archive outcomes are judged
 * by whether the file still exists, not by the delete call alone. The master file functions open a
 * stream for one call and close it before an empty file is deleted. The holiday function touches
 * no file: it changes the record it is given.
 */
#include "payrolldata/masterfile/MasterFileServices.h"

#include <limits>

#include "core/archive/zip_helpers.h"
#include "core/files/file_utils.h"
#include "core/inform/F_Inform.h"
#include "core/recordlist/file_creation.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "master/kmen/TKmenStream.h"
#include "params/company/TParam.h"
#include "base/files/TCommonException.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/holiday/HolidayEntitlement.h"
#include "payrolldata/rows/StandingItemRows.h"

namespace pel::payrolldata {

namespace kmen = master::kmen;

namespace {

constexpr char kPersonnelZip[] = "PERS.ZIP";
constexpr char kContactUs[] = "Kontaktujte prosím naši firmu s touto informací. Děkujeme.";

// For the stem "PEARCH" the archive is PEARCH.ZIP and the retired copy PEARCH_.ZIP. The older
// retired copy is deleted first to make room for the move.
bool RetireArchive(const std::string& folder, const std::string& stem, bool delete_only) {
  const std::string archive = folder + stem + ".ZIP";
  const std::string retired = folder + stem + "_.ZIP";
  if (delete_only) {
    (void)core::RemoveFileForce(archive);
    if (core::list_file_exists(archive))
      core::InformOk("Chyba", "Nepodařílo smazat soubor: " + archive + "\r" + kContactUs);
    return true;
  }
  if (!core::RemoveFileForce(retired) || core::list_file_exists(retired)) {
    core::InformOk("Chyba", "Před přejmenováním souboru: " + archive + "\rse nepodařilo smazat soubor: " + retired +
                                "\r" + kContactUs);
    return false;
  }
  // A missing archive ends like a failed move, with the message and false.
  if (core::list_file_exists(archive) && core::MoveFileByCopy(archive, retired)) return true;
  core::InformOk("Chyba", "Nepodařilo se přejmenovat-smazat soubor " + archive + "\r" + kContactUs);
  return false;
}

}  // namespace

bool DiscardPersonnelZip() {
  const std::string path = base::StartParams().GetPersonnelDir() + kPersonnelZip;
  (void)core::RemoveFileForce(path);
  if (!core::list_file_exists(path)) return true;
  core::InformOk("Chyba", "Nepodařilo se přidat změny do souboru: " + path +
                              "\ra následně se tento soubor nepodařilo ani smazat.\r" + kContactUs);
  return false;
}

bool UpdatePersonnelZip(const std::string& path) {
  const std::string folder = base::StartParams().GetPersonnelDir();
  if (!core::list_file_exists(folder + kPersonnelZip)) return true;
  // False is returned even when the discard succeeds, since the change did not get into an
  // archive.
  if (core::ZipFilesToFolder(folder, kPersonnelZip, path, true, false, "")) return true;
  (void)DiscardPersonnelZip();
  return false;
}

bool RetirePersonnelArchiveZip(bool delete_only) {
  return RetireArchive(base::StartParams().GetPersonnelModuleDir(), "PEARCH", delete_only);
}

bool RetirePayrollArchiveZip(bool delete_only) {
  return RetireArchive(base::StartParams().GetModuleDir(0), "MZARCH", delete_only);
}

void SetAnnualHolidayByCategory(master::FieldBytes record) {
  params::TParam* p = params::CompanyParamsOrNull();
  // The field holds tenths of a day, so 205 goes in as 20.5 days and the result is multiplied back
  // to 205. Without company parameters the "P321" value counts as 0.
  const double days = AnnualHolidayDaysByCategory(record.u8(kmen::KATPRODOV),
                                                  core::RoundReal(1, record.i16(kmen::ROCNINAROKDOV) / 10.0),
                                                  p ? p->ItemValue("P321") : 0);
  // The range is checked before the record is written, so a refused value leaves it unchanged. The
  // largest that fits is 32767, or 3276.7 days.
  const std::int32_t tenths = core::RoundHalfAwayToInt(days * 10);
  if (tenths < std::numeric_limits<std::int16_t>::min() || tenths > std::numeric_limits<std::int16_t>::max())
    throw core::RangeError("Roční nárok na dovolenou mimo rozsah: " + std::to_string(tenths));
  record.set_i16(kmen::ROCNINAROKDOV, static_cast<std::int16_t>(tenths));
}

bool CheckMasterFileLength() {
  const std::string path = base::StartParams().GetMasterFilePath();
  if (!core::list_file_exists(path)) return true;
  try {
    bool empty = false;
    bool ok = true;
    {
      // The stream lives only in this block, so it is closed before the file is deleted below.
      auto stream = master::TKmenStream::CreateWithSecondFile(path);
      empty = stream->GetRecordCount() == 0;
      if (!empty) ok = stream->CheckFileLength("kmene");
    }
    if (empty) (void)core::RemoveFileForce(path);
    return ok;
  } catch (const std::exception&) {
    core::InformOk("Chyba", "Nelze zkontrolovat velikost souboru kmene");
    return false;
  }
}

bool CheckMasterFileLabel() {
  const std::string path = base::StartParams().GetMasterFilePath();
  if (!core::list_file_exists(path)) return true;
  try {
    auto stream = master::TKmenStream::CreateWithSecondFile(path);
    return stream->CheckFileLabel('K', true, true);
  } catch (const std::exception&) {
    // Any standard exception while opening or reading becomes this dialog and false, so callers
    // need no handler of their own.
    core::InformOk("Chyba", "Nelze pracovat se souborem kmene");
    return false;
  }
}

// There is no handler here, so an exception from the stream reaches the caller. ok starts as false
// and only a successful label write turns it true.
bool RelabelMasterFile() {
  const std::string path = base::StartParams().GetMasterFilePath();
  if (!core::list_file_exists(path)) return true;
  bool empty = false;
  bool ok = false;
  {
    auto stream = master::TKmenStream::CreateWithSecondFile(path);
    empty = stream->GetRecordCount() == 0;
    if (!empty && stream->CheckFileLength("KMENE")) {
      switch (stream->ReadFileLabel('K', true)) {
        case base::TReadLockResult::Read: {
          // Only the plant and the record length change: the label keeps
          // the period the file belongs to.
          base::ICompanyPeriod* period = base::CompanyPeriod();
          // The label is a reference into the stream: changes made here are what WriteFileLabel
          // then stores.
          base::TFileLabel& label = stream->EnsureLabel('K');
          // Without a company period the plant number in the label stays as it was read.
          if (period) label.PlantNumber = period->PlantNumber();
          label.RecordLength = static_cast<std::uint16_t>(stream->GetRecordLength());
          // The qualified name calls the base stream's version directly, bypassing any override in
          // TKmenStream.
          ok = stream->base::TFixedFileStream::WriteFileLabel('K', true);
          break;
        }
        case base::TReadLockResult::ReadButLocked:
          core::InformOk("Nelze \"zamknout\"", "Se jmenovkou souboru kmene se právě pracuje, data nelze měnit");
          break;
        case base::TReadLockResult::NotRead: break;
      }
    }
  }
  if (empty) {
    (void)core::RemoveFileForce(path);
    return true;
  }
  return ok;
}

}  // namespace pel::payrolldata
