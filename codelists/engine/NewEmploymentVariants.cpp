/*
 * Shows one information message and answers false; neither argument is read, so either pointer may
 * be null.
 */
#include "codelists/engine/NewEmploymentVariants.h"

#include "core/inform/F_Inform.h"

namespace pel::codelists {

bool VymenaSoubehHpp(tableview::TExtTableIndexFilter*, master::Type_Kmen_obj*) {
  (void)core::InformOk("Info", "Zde bude v některé z příštích aktualizací výměna: souběh a hlavní pracovní poměr");
  return false;
}

}  // namespace pel::codelists
