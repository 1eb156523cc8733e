#pragma once
// What the label record at the start of a period's data file says, as the
// data-file viewer shows it beside the usual file columns: the period, the
// state (IN or OUT), the plant with a kind-dependent byte and a plain
// description with a kind-dependent number. The known files are a fixed
// table; a file of another name has no label to show.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pel::exchange::viewers {

struct TKnownDataFile {
  char kind = '*';  // '*': the file has no label to show
  std::string name;
  std::string description;
};
// The 42 known files, searched from the first entry.
[[nodiscard]] const std::vector<TKnownDataFile>& KnownDataFiles();
// The entry of a file name (any case); names beginning with "MZ_HMZ" are
// kind 'H' "Datový soubor"; none for an unknown file.
[[nodiscard]] std::optional<TKnownDataFile> FindKnownDataFile(const std::string& name);

// The texts of a file's extra columns.
struct TInfoSouboObj {
  std::string name;         // upper case, at most 20 characters
  std::string plant;        // "Podnik ( ID1 )", at most 10 characters
  std::string period;       // MM/YYYY
  std::string state;        // "IN" or "OUT"
  std::string description;  // "Popis ( ID2 )", at most 40 characters
};

// The extra columns of a file of the folder: only ".DTA" files (any case)
// that exist and are known get them; a file without a readable 13-byte
// label (shorter, unreadable) gets its name and description only.
[[nodiscard]] std::optional<TInfoSouboObj> ReadDataFileInfo(const std::string& folder, const std::string& file_name);

// The information of each file read once while the viewer lives.
class TSeznamInfoSouboObj {
 public:
  explicit TSeznamInfoSouboObj(std::string folder) : folder_(std::move(folder)) {}
  [[nodiscard]] const TInfoSouboObj* Find(const std::string& file_name);
  [[nodiscard]] const std::string& Folder() const { return folder_; }

 private:
  std::string folder_;
  std::map<std::string, std::optional<TInfoSouboObj>> known_;
};

// The files the viewer lists: the folder's files matching "*.dta;*.dat"
// in any case, no folders, sorted by name.
[[nodiscard]] std::vector<std::string> ListedDataFiles(const std::string& folder);

}  // namespace pel::exchange::viewers
