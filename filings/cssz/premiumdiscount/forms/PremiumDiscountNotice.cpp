/*
 * Connects the notice to the editor and to a save dialog by installing two callbacks. The first
 * copies the editor's entry into the run's record object and shows the form; the second lets the
 * user choose where the export goes.
 */
#include "filings/cssz/premiumdiscount/forms/PremiumDiscountNotice.h"

#include <QFileDialog>
#include <QString>

#include <filesystem>
#include <string>
#include <utility>

#include "editors/master/engine/DiscountNoticeCommand.h"
#include "filings/cssz/premiumdiscount/OzuspojExport.h"
#include "filings/cssz/premiumdiscount/forms/F_OZUSPOJ23.h"

namespace pel::filings {

void RegisterPremiumDiscountNotice(TOzuspojFormShow show) {
  if (!show) show = ShowOzuspojForm;
  (void)editors::master::SetDiscountNoticeOpener(
      [show = std::move(show)](const editors::master::TDiscountNoticeEntry& entry,
                               tableview::TExtTableIndexFilter* filter, master::Type_Kmen_obj& record) {
        // Must come before the form is shown: its constructor reads the record object to preset
        // the controls.
        FillOzuspojRecFromEditor(CreateOzuspojRecObj(), entry);
        show(filter, record);
      });
  (void)SetOzuspojSaveChooser([](std::string& name, std::string& folder, const std::string& extension) {
    // Both spellings of the extension: names on this system are case-sensitive.
    const QString ext = QString::fromStdString(extension);
    // The extension "xml" gives the filter "xml (*.XML *.xml)".
    const QString filter = ext + " (*." + ext.toUpper() + " *." + ext.toLower() + ")";
    const QString chosen = QFileDialog::getSaveFileName(nullptr, {}, QString::fromStdString(folder + name), filter,
                                                        nullptr, QFileDialog::DontConfirmOverwrite);
    // A cancelled dialog leaves name and folder as they were.
    if (chosen.isEmpty()) return false;
    const std::filesystem::path path(chosen.toStdString());
    name = path.filename().string();
    // The slash is needed because folder and name are joined without a separator, as in the call
    // above.
    folder = path.parent_path().string() + "/";
    return true;
  });
}

}  // namespace pel::filings
