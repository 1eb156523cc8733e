/*
 * Copies one employee's personnel files to the name of another employee ID, reading each source
 * whole into memory and writing the target in one atomic step. The photo goes over byte for byte,
 * while the other kinds pass through CopyStamped, which checks the owner ID in the first record
 * and replaces it before anything is written. The public functions differ only in file kind,
 * record length and owner field. A missing source counts as success, and a failure is told to the
 * user before false is returned.
 */
#include "editors/master/newemployee/PersonnelFileCopy.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/files/file_utils.h"
#include "core/inform/F_Inform.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/bytes/record.h"
#include "platform/files/shared_file.h"
#include "records/layouts/mzvhlab.h"
#include "records/layouts/uzbudhist.h"

namespace pel::editors::master {

namespace {

constexpr int kHistoryKind = 8;
constexpr int kPhotoKind = 9;

// Used for the source files, whose names must match what is on disk; target paths are taken
// straight from the start parameters.
std::string FileOf(std::int32_t employee, int kind) {
  return platform::resolve_path_case(base::StartParams().GetPersonnelEmployeeFilePath(employee, kind));
}

// An unreadable file gives no value, while an empty one gives an empty vector, so callers can tell
// the two apart.
std::optional<std::vector<std::uint8_t>> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  if (in.bad()) return std::nullopt;
  return bytes;
}

// The folder is created first because the new employee may not have one yet. Its result is
// ignored, since the write that follows decides the outcome.
bool PutInPlace(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  (void)platform::create_data_folders(std::filesystem::path(path).parent_path().string());
  return platform::write_file_atomically(path, bytes);
}

// The tail every message of a kind's copy ends with.
std::string NotFilled(int kind) {
  switch (kind) {
    case kHistoryKind: return "Nebude naplněn soubor historie platů a funkcí";
    case 1: return "Nebude naplněn soubor uskutečněných kurzů";
    case 2: return "Nebude naplněn soubor budoucích-neuskutečněných kurzů";
    case 5: return "Nebude naplněn soubor uskutečněných lékařských prohlídek";
    // Stands for kind 6, the one remaining kind that reaches this function.
    default: return "Nebude naplněn soubor budoucích-neuskutečněných lékařských prohlídek";
  }
}

// The file's first record is its label of `Length` bytes whose `owner`
// field names the employee.
template <std::size_t Length, class Owner>
bool CopyStamped(const pel::master::Type_Kmen_obj& source, const pel::master::Type_Kmen_obj& target, int kind,
                 const Owner& owner) {
  const std::int32_t from = source.EmployeeId();
  const std::string source_path = FileOf(from, kind);
  // Not every employee has every file, so a missing one ends the copy quietly and leaves the
  // target alone.
  if (!std::filesystem::is_regular_file(source_path)) return true;
  const std::string target_path = base::StartParams().GetPersonnelEmployeeFilePath(target.EmployeeId(), kind);
  const std::optional<std::vector<std::uint8_t>> read = ReadAll(source_path);
  if (!read) {
    (void)core::InformOk("Info", NotFilled(kind));
    return false;
  }
  // A separate buffer for the new owner ID; the source file itself is not touched.
  std::vector<std::uint8_t> bytes = *read;
  // Whatever the new employee's name held before goes with a refused copy:
  // the name is left without a file, never with another owner's.
  const auto refuse = [&](const std::string& caption, const std::string& text) {
    (void)core::RemoveFileForce(target_path);
    (void)core::InformOk(caption, text);
    return false;
  };
  // The first record names its owner: without it the copy has none.
  if (bytes.size() < Length) return refuse("Info", NotFilled(kind) + "\r" + target_path);
  // The view looks into the buffer and copies nothing, so setting the owner below changes the
  // bytes that get written. The length check above must come first, because taking the first
  // Length bytes of a shorter buffer is undefined.
  platform::ByteView label{std::span(bytes).first(Length)};
  const std::int32_t stamped = label.i32(owner);
  // The ID in the file name and the one in the label must agree. A file named for employee 120
  // whose label says 95 is refused, because stamping it would pass one person's data on as
  // another's.
  if (stamped != from)
    return refuse("Chyba", "Nesouhlasí ID zaměstnance v názvu souboru (" + std::to_string(from) + ")\r" +
                               "a v jeho jmenovce (" + std::to_string(stamped) + ")\r" + source_path + "\r" +
                               NotFilled(kind));
  // Comes after the check and before the write, so the file appears under the new name with the
  // new owner already in it.
  label.set(owner, target.EmployeeId());
  if (!PutInPlace(target_path, bytes)) return refuse("Info", NotFilled(kind) + "\r" + target_path);
  return true;
}

}  // namespace

bool CopyEmployeePhoto(const pel::master::Type_Kmen_obj& source, const pel::master::Type_Kmen_obj& target) {
  const std::string source_path = FileOf(source.EmployeeId(), kPhotoKind);
  if (!std::filesystem::is_regular_file(source_path)) return true;
  const std::optional<std::vector<std::uint8_t>> bytes = ReadAll(source_path);
  // The write is tried only when the read succeeded, and both failures share one message. The
  // photo has no owner label here, so its bytes need no change.
  if (!bytes ||
      !PutInPlace(base::StartParams().GetPersonnelEmployeeFilePath(target.EmployeeId(), kPhotoKind), *bytes)) {
    (void)core::InformOk("Info", "Nebude použito původní foto zaměstnance");
    return false;
  }
  return true;
}

bool CopySalaryFunctionHistory(const pel::master::Type_Kmen_obj& source, const pel::master::Type_Kmen_obj& target) {
  // The history has its own label layout, so its length and owner field come from there and not
  // from the layout used for the other kinds.
  return CopyStamped<payrolldata::mzvhlab::kSize>(source, target, kHistoryKind, payrolldata::mzvhlab::ID_ZAM);
}

bool CopyPersonnelFile(const pel::master::Type_Kmen_obj& source, const pel::master::Type_Kmen_obj& target, int kind) {
  // Any other kind is left uncopied and answers true. The history must go through its own
  // function, because here its label would be read with the wrong layout.
  if (kind != 1 && kind != 2 && kind != 5 && kind != 6) return true;
  return CopyStamped<payrolldata::uzbudhist::kSize>(source, target, kind, payrolldata::uzbudhist::VLASTNIK);
}

}  // namespace pel::editors::master
