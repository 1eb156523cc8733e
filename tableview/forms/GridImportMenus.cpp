#include "tableview/forms/GridImportMenus.h"

#include <QAction>
#include <QFileDialog>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "core/protocol/ExtInfotext.h"
#include "records/dfd/cp_text.h"
#include "tableview/forms/GridFrameFactory.h"
#include "tableview/forms/WLForm.h"

namespace pel::tableview {

namespace {

constexpr const char* kDefaultFile = "Dat.csv";

// The file's lines without their line ends; false when it cannot be read.
bool ReadLines(const std::string& path, std::vector<std::string>& lines) {
  std::ifstream in(std::filesystem::path(path), std::ios::binary);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(records::Cp1250ToUtf8(line));
  }
  return !in.bad();
}

}  // namespace

TGridImportMenu::TGridImportMenu(THrprik* form, Kind kind, const std::string& actionText, std::string startText,
                                 std::string mainIdent)
    : QMenu(QString::fromUtf8("Import"), form),
      form_(form),
      kind_(kind),
      start_text_(std::move(startText)),
      main_ident_(std::move(mainIdent)) {
  ImportAction = addAction(QString::fromStdString(actionText));
  ImportAction->setObjectName("ImportAction");
  connect(ImportAction, &QAction::triggered, this, [this] { (void)RunImport(); });
}

bool TGridImportMenu::RunImport() {
  if (!form_) return false;
  std::string path;
  if (FChooseFile) {
    path = FChooseFile(Folder, kDefaultFile);
  } else {
    const QString start = QString::fromStdString((std::filesystem::path(Folder) / kDefaultFile).string());
    path = QFileDialog::getOpenFileName(this, QString(), start, QString::fromUtf8("*.csv")).toStdString();
  }
  if (path.empty()) return false;
  auto protocol = std::make_unique<core::TExtInfotext>();
  if (!start_text_.empty()) {
    protocol->AddLine(start_text_, core::kLinePlain);
    protocol->AddLine("Soubor : " + path, core::kLinePlain);
  }
  std::vector<std::string> lines;
  bool done = false;
  if (!ReadLines(path, lines)) {
    // A file that cannot be read changes nothing in the grid.
    protocol->AddLine("Soubor nelze přečíst: " + path, core::kLineErrorEmphasised);
  } else {
    switch (kind_) {
      case Kind::Column: done = form_->NactiDataZeStrings(lines, protocol); break;
      case Kind::ByIdentifier: done = form_->ImportByPayeeCode(lines, protocol, main_ident_); break;
      case Kind::EmployeeList: done = form_->ImportPortalEmployeeList(lines, protocol); break;
    }
  }
  (void)core::ProtocolViewer().ShowProtocol(*protocol, core::TProtocolWindowSettings{});
  return done;
}

void RegisterGridImportMenus() {
  auto& f = TGridFrameFactory::Instance();
  f.Register("TImporttMenu4", [](const TFrameRequest& r) -> QWidget* {
    return new TGridImportMenu(r.form, TGridImportMenu::Kind::Column, "Import dat do editačního sloupce",
                               "Zahájeno načtítání údajů do sloupce");
  });
  f.Register("TImportMenu14", [](const TFrameRequest& r) -> QWidget* {
    return new TGridImportMenu(r.form, TGridImportMenu::Kind::ByIdentifier, "Import údajů",
                               "Zahájeno načtítání údajů dle kódu příjemce", "PjKod");
  });
  f.Register("TImporttMenu9", [](const TFrameRequest& r) -> QWidget* {
    return new TGridImportMenu(r.form, TGridImportMenu::Kind::EmployeeList, "Import CSV souboru seznamu zaměstnanců",
                               "");
  });
}

void UnregisterGridImportMenus() {
  auto& f = TGridFrameFactory::Instance();
  f.Unregister("TImporttMenu4");
  f.Unregister("TImportMenu14");
  f.Unregister("TImporttMenu9");
}

}  // namespace pel::tableview
