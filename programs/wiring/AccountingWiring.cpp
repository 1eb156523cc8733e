#include "programs/wiring/AccountingWiring.h"

#include "accounting/forms/AccountingCopyForm.h"
#include "accounting/forms/AccountingFileList.h"
#include "accounting/forms/AccountingGroupsBrowser.h"
#include "accounting/forms/AccountingRunWindow.h"
#include "accounting/forms/PostingTemplatesScreen.h"
#include "accounting/forms/RePostedItemsScreen.h"
#include "accounting/loader/accounting_loader.h"

namespace pel::programs {

void InstallAccountingWiring() {
  // The accounting run's files and groups, read-only.
  pel::accounting::RegisterAccountingFileLists();
  pel::accounting::RegisterAccountingGroupsBrowser();
  // The re-posted wage items (forms 171 and 175).
  pel::accounting::RegisterRePostedItemsScreens();
  pel::accounting::RegisterPostingTemplateTable();
  // The accounting run ("W145T") over the company's month, ending with the
  // output of the company's accounting format.
  pel::accounting::RegisterAccountingRunForm({.load_input = pel::accounting::LoadAccountingRunInputOfCompany,
                                              .output = pel::accounting::CompanyOutputStep(),
                                              .open_copy = [](const pel::accounting::AccountingRunInput&) {
                                                (void)pel::accounting::OpenAccountingCopyOfCompany();
                                              }});
  // The copy of the output files ("W128T", form 127).
  pel::accounting::RegisterAccountingCopyForm();
}

}  // namespace pel::programs
