#pragma once
// The "Export" menus of the two health-insurer list screens on the grid
// edit form: TExportMenu3 writes the collective notices of the change list
// (per insurer for all, the marked or the month-chosen rows, or every
// insurer at once), TExportMenu7 the payment overviews. Both carry the
// screen's print items (for the form's "Tisk" menu) and the insurers' web
// portals (the form's third menu entry). The month and insurer folders are
// made below the company export folder; a folder that cannot be made stops
// the export with a message naming it, and nothing is written elsewhere.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QMenu>

#include "filings/healthnotices/forms/HealthNoticeFormOpeners.h"

class QAction;
class QWidget;

namespace ui {
class TInfotextForm;
}
namespace pel::filings::healthnotices::forms {

inline constexpr const char* kCoverSheetQuestion = "Chcete vytisknou průvodní list k exportovanému souboru VZP ?";

// The page each portal item opens (the insurer code, 999 the common
// portal's demo).
[[nodiscard]] std::string InsurerPortalAddress(int code);

// A row test of the grid's marking: the row's texts, the fixed column first.
using TRowTest = std::function<bool(const std::vector<std::string>& row)>;

// What both menus ask of their host. Unset entries fall back to the open
// list screen, the system's dialogs and browser.
struct TInsurerMenuHost {
  std::function<void(int tag)> print;
  std::function<void(const TRowTest& test)> mark_rows;
  std::function<void()> after_export;
  // The save dialog over the proposed path; the chosen path or nullopt.
  std::function<std::optional<std::string>(const std::string& proposed, const std::string& extension)> ask_file;
  std::function<void(const std::string& address)> open_url;
};

// The parts the two menus share: the protocol window kept for the menu's
// lifetime, the failed rows of the last export, the print and portal items.
class TInsurerExportMenu : public QMenu {
 public:
  TInsurerExportMenu(QWidget* parent, const char* object_name, TInsurerMenuHost host);
  ~TInsurerExportMenu() override;

  QAction* MenTiskPom = nullptr;
  QAction* MenTiskSes2 = nullptr;
  QMenu* MenPortal = nullptr;
  QAction* MenPortalVZP = nullptr;
  QAction* MenPortalMVCR = nullptr;
  QAction* MenPortalVoZPCR = nullptr;
  QAction* MenPortalCPZPCR = nullptr;
  QAction* MenPortalOZPCR = nullptr;
  QAction* MenPortalZPSkoda = nullptr;
  QAction* MenPortalRBP = nullptr;
  QAction* MenPortalTest = nullptr;

  // True when the row's second cell names a row that failed the last
  // export (both trimmed, without regard to case).
  [[nodiscard]] bool IsErrorRow(const std::vector<std::string>& row) const;
  void MarkErrorRows();
  [[nodiscard]] const std::vector<std::string>& ErrorRows() const { return error_rows_; }
  // The protocol window, null before the first export.
  [[nodiscard]] ui::TInfotextForm* Protocol() const { return protocol_; }

 protected:
  TInsurerMenuHost host_;
  ui::TInfotextForm* EnsureProtocol();
  // After a run: the error button shown with the failed rows, or hidden.
  void ShowErrors(int error_count, const std::vector<std::string>& failed);
  void AddPrintItem(QAction*& action, const char* name, const char* caption, int tag);
  void AddPortal();

 private:
  ui::TInfotextForm* protocol_ = nullptr;
  std::vector<std::string> error_rows_;
};

// The change notices' menu. The rows come from the data provider with the
// clicked item's tag (0 all, 1 marked, 2 by months or pay dates).
struct TChangeNoticeSource {
  std::function<tableview::TExtTableIndexFilter*(int tag)> export_data;
  // Drops what export_data made current, after the export.
  std::function<void()> restore_view;
  // The cover sheet of the VZP export, wired to the prints.
  std::function<void(TVzpDat& exporter)> print_cover_sheet;
};

class TExportMenu3 : public TInsurerExportMenu {
 public:
  TExportMenu3(QWidget* parent, TChangeNoticeSource source = {}, TInsurerMenuHost host = {});

  // The submenus of the insurers in the menu's order, then all insurers.
  QMenu* MenZP = nullptr;
  QMenu* MenMVCR = nullptr;
  QMenu* MenVoZPCR = nullptr;
  QMenu* MenCPZPCR = nullptr;
  QMenu* MenOZPCR = nullptr;
  QMenu* MenZPSkoda = nullptr;
  QMenu* MenRBP = nullptr;
  QMenu* MenVseDostupne = nullptr;
  QAction* MenTiskSes = nullptr;

  // One insurer (code) or all (0), over the rows of the tag.
  void ExportInsurer(int tag, int code);

 private:
  TChangeNoticeSource source_;
};

class TExportMenu7 : public TInsurerExportMenu {
 public:
  TExportMenu7(QWidget* parent, TOverviewSource source, TInsurerMenuHost host = {});

  QAction* MenZP = nullptr;
  QAction* MenMVCR = nullptr;
  QAction* MenVoZPCR = nullptr;
  QAction* MenCPZPCR = nullptr;
  QAction* MenOZPCR = nullptr;
  QAction* MenZPSkoda = nullptr;
  QAction* MenRBP = nullptr;
  QAction* MenVseDostupne = nullptr;

  void ExportInsurer(int tag, int code);

 private:
  TOverviewSource source_;
  std::unique_ptr<core::TExtInfotext> lines_;
};

// The source the grid form's "TExportMenu7" takes while the overview screen
// is open is the context's overview_source (HealthNoticeFormOpeners.h).

// The save dialog of the menus whose host names none and the print of the
// VZP cover sheet are the context's (THealthNoticeFormOpeners).

// Registers "TExportMenu3" and "TExportMenu7", the menus the grid forms of
// the two list screens ask for.
void RegisterInsurerExportMenus();

}  // namespace pel::filings::healthnotices::forms
