#include "payrolldata/masterfile/MasterFileServices.h"

#include "core/archive/zip_helpers.h"
#include "core/files/file_utils.h"
#include "core/inform/F_Inform.h"
#include "core/recordlist/file_creation.h"
#include "params/start/StartContext.h"
#include "params/start/TParamSpust_obj.h"

namespace pel::payrolldata {

namespace {

constexpr char kPersonnelZip[] = "PERS.ZIP";
constexpr char kContactUs[] = "Kontaktujte prosím naši firmu s touto informací. Děkujeme.";

}  // namespace

bool DiscardPersonnelZip() {
  const std::string folder = params::StartParams().GetPersonnelDir();
  const std::string path = folder + kPersonnelZip;
  (void)core::RemoveFileForce(path);
  if (!core::list_file_exists(path)) return true;
  core::InformOk("Chyba", "Nepodařilo se přidat změny do souboru: " + path +
                              "\ra následně se tento soubor nepodařilo ani smazat.\r" + kContactUs);
  return false;
}

bool UpdatePersonnelZip(const std::string& path) {
  const std::string folder = params::StartParams().GetPersonnelDir();
  if (!core::list_file_exists(folder + kPersonnelZip)) return true;
  if (core::ZipFilesToFolder(folder, kPersonnelZip, path, true, false, "")) return true;
  (void)DiscardPersonnelZip();
  return false;
}

}  // namespace pel::payrolldata
