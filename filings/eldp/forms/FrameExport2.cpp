/*
 * Builds the Export menu of the ELDP sheet list and connects it to the export engine. The
 * constructor first completes the bindings, then moves them into the engine, and only then makes
 * the menu entries from the engine's tables. A click goes to the engine by tag, and the engine
 * reaches the grid, the dialogs and the sheets through those bindings.
 */
#include "filings/eldp/forms/FrameExport2.h"

#include <QAction>
#include <QWidget>

#include <string_view>
#include <utility>

#include "filings/eldp/forms/EldpFormOpeners.h"
#include "base/app/AppContext.h"
#include "tableview/forms/GridFrameFactory.h"
#include "tableview/forms/WLForm.h"
#include "ui/dialogs/save_as.h"

namespace pel::filings::eldpforms {

namespace {

using Kind = eldpxml::TExportMenu2Item::Kind;

// The current context's openers of the ELDP windows; none while unset.
const TEldpFormOpeners* Openers() { return base::CurrentAppContext().FindLayerOpeners<TEldpFormOpeners>(); }

bool AskSaveFile(QWidget* parent, std::string& name, std::string& folder, const std::string& extension) {
  return ui::AskSaveAs(parent, name, folder, extension);
}

// The object names of the items, in the order of the engine's table.
constexpr const char* kItemNames[] = {"MenPom0",    "MenAktualizuj", "MenPom1",     "MenSestav",
                                      "MenPom2",    "MenZrusAkt",    "MenZrusVyb",  "PMenPom",
                                      "PMenZrusAkt", "PMenZrusVyb",  "MenXML"};
// Taken by position, separators included, so a choice added to the engine's table needs its name
// here at the same place.
constexpr const char* kXmlNames[] = {"MenXMLVse",     "MenXMLOzn",   "MenXMLAkt",   "MenXMLZatrz",
                                     "MenXMLPom",     "MenXMLZrus",  "MenXMLNezrus"};

}  // namespace


// Each binding is settled in order of priority: the caller's own, then the preset of the context's
// openers, then, for some of them, a default built here.
TExportMenu2::TExportMenu2(tableview::THrprik* form, eldpxml::TExportMenu2Bindings bindings)
    : QMenu(QStringLiteral("Export"), form) {
  setObjectName(QStringLiteral("TExportMenu2"));
  const TEldpFormOpeners* openers = Openers();
  // A copy, so the lambdas below do not depend on the openers staying in place.
  const TEldpExportSource source = openers != nullptr ? openers->export_source : TEldpExportSource{};
  const eldpxml::TExportMenu2Bindings preset =
      openers != nullptr ? openers->export_menu_presets : eldpxml::TExportMenu2Bindings{};
  // Fills a binding only when it is still unset and the preset has one, so a caller's binding is
  // never replaced.
  const auto take = [](auto& mine, const auto& given) {
    if (!mine && given) mine = given;
  };
  take(bindings.data_provider, preset.data_provider);
  take(bindings.action_handler, preset.action_handler);
  take(bindings.marker, preset.marker);
  take(bindings.no_data, preset.no_data);
  take(bindings.ask_file_name, preset.ask_file_name);
  take(bindings.show_protocol, preset.show_protocol);
  take(bindings.processing_year, preset.processing_year);
  take(bindings.export_folder, preset.export_folder);
  take(bindings.today, preset.today);
  take(bindings.client_params, preset.client_params);
  take(bindings.company, preset.company);
  if (!bindings.data_provider && source.sheets) bindings.data_provider = source.sheets;
  if (!bindings.action_handler && form != nullptr) {
    bindings.action_handler = [form](int tag) {
      // The form's handler is looked up at the click, not now, so it may be set or changed after
      // the menu is built.
      if (form->FOnExecuteAction) form->FOnExecuteAction(tag);
    };
  }
  if (!bindings.marker && form != nullptr) {
    // The grid hands every column's text, the fixed one first; the
    // engine's row texts start after it.
    bindings.marker = [form](const std::function<bool(const std::vector<std::string>&)>& is_error_row) {
      // The filter refers to the engine's function by reference, which holds only for the duration
      // of this call.
      form->OznacRadkyFiltr([&is_error_row](const std::vector<std::string>& texts) {
        // Without this test, begin() + 1 would step past the end of an empty row.
        if (texts.empty()) return false;
        // A row of {"1", "55", "2"} is passed on as {"55", "2"}.
        return is_error_row(std::vector<std::string>(texts.begin() + 1, texts.end()));
      });
    };
  }
  if (!bindings.ask_file_name) {
    bindings.ask_file_name = [this](std::string& name, std::string& folder, const std::string& extension) {
      return AskSaveFile(this, name, folder, extension);
    };
  }
  if (!bindings.show_protocol) {
    bindings.show_protocol = [reactivate = source.reactivate](const core::TExtInfotext& protocol,
                                                              const core::TProtocolWindowSettings& settings) {
      (void)core::ProtocolViewer().ShowProtocol(protocol, settings);
      // The list screen's reactivation comes after the ShowProtocol call has returned, and is
      // skipped when the source gives none.
      if (reactivate) reactivate();
    };
  }
  // The bindings are moved away here, so every default has to be filled in above this line.
  engine_ = std::make_unique<eldpxml::TExportMenu2>(std::move(bindings));

  const auto& items = eldpxml::ExportMenu2Items();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const eldpxml::TExportMenu2Item& item = items[i];
    // Entries beyond the name table all share the name "MenItem".
    const QString name = QString::fromLatin1(i < std::size(kItemNames) ? kItemNames[i] : "MenItem");
    if (item.kind == Kind::XmlSubmenu) {
      MenXML = addMenu(QString::fromUtf8(item.caption));
      MenXML->setObjectName(name);
      // The submenu and its action carry the same name, so a lookup for either type finds it.
      MenXML->menuAction()->setObjectName(name);
      MenXML->menuAction()->setData(item.tag);
      Items.push_back(MenXML->menuAction());
      // Skips the placing below: the submenu's action gets no place property.
      continue;
    }
    auto* action = new QAction(QString::fromUtf8(item.caption), this);
    action->setObjectName(name);
    action->setData(item.tag);
    if (item.hint[0] != '\0') {
      action->setToolTip(QString::fromUtf8(item.hint));
      action->setStatusTip(QString::fromUtf8(item.hint));
    }
    // A separator gets a name, a tag and a place like the other entries, but no connection to the
    // engine.
    if (item.kind == Kind::Separator) {
      action->setSeparator(true);
    } else {
      const int tag = item.tag;
      connect(action, &QAction::triggered, this, [this, tag] { engine_->RunAction(tag); });
    }
    // Only the XML submenu stays in the menu itself.
    action->setProperty(tableview::kMenuEntryPlace, item.popup_only ? "popup" : "edit");
    addAction(action);
    Items.push_back(action);
  }
  // Filled only if the engine's table had an entry for the XML submenu.
  const auto& choices = eldpxml::ExportMenu2XmlChoices();
  for (std::size_t i = 0; i < choices.size() && MenXML != nullptr; ++i) {
    const int tag = choices[i].tag;
    // A negative tag stands for a separator; zero is a valid choice.
    QAction* action = tag < 0 ? MenXML->addSeparator() : MenXML->addAction(QString::fromUtf8(choices[i].caption));
    action->setObjectName(QString::fromLatin1(kXmlNames[i]));
    if (tag >= 0) {
      action->setData(tag);
      connect(action, &QAction::triggered, this, [this, tag] {
        engine_->ExportXml(tag);
        // Refreshed after each export, so the entry follows the latest result. BtOznac is created
        // further down, but this runs only on a click.
        if (BtOznac != nullptr) BtOznac->setEnabled(engine_->MarkButtonShown());
      });
    }
    XmlItems.push_back(action);
  }
  // The protocol window has one button of a caller's own, which hands the
  // file to the e-submission client; marking the failed sheets stays here.
  if (MenXML != nullptr) {
    MenXML->addSeparator();
    BtOznac = MenXML->addAction(QString::fromUtf8("Označit chybné listy"));
    BtOznac->setObjectName(QStringLiteral("BtOznac"));
    BtOznac->setEnabled(false);
    // The engine marks the rows through the marker binding, by default the grid's own filter set
    // above.
    connect(BtOznac, &QAction::triggered, this, [this] { (void)engine_->MarkErrorRows(); });
  }
}

void RegisterEldpExportMenu() {
  tableview::TGridFrameFactory::Instance().Register("TExportMenu2", [](const tableview::TFrameRequest& r) -> QWidget* {
    // No bindings are passed, so presets and defaults supply them all. The form becomes the menu's
    // parent and deletes it with itself.
    return new TExportMenu2(r.form);
  });
}

}  // namespace pel::filings::eldpforms
