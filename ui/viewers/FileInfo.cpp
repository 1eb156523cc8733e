/*
 * Gathers version values for the running program, shows them in a modal about box, and prints
 * plain lines through the print dialog. TWVersionInfo fills a map of named values, which Value()
 * looks up and the box turns into labels. Values for the program itself come from the Qt
 * application object and PEL_SUITE_VERSION, not from reading the executable.
 */
#include "ui/viewers/FileInfo.h"

#include <QApplication>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>
#include <filesystem>
#include <stdexcept>


#ifndef PEL_SUITE_VERSION
// Used when the build defines no version; ProductVersion() reduces "0" to an empty string.
#define PEL_SUITE_VERSION "0"
#endif

namespace ui {

namespace {
// Names that loadRunningProgram sets to empty first, so that asking for one it has no value for
// gives "" instead of an exception.
constexpr const char* kKeys[] = {"CompanyName",      "FileDescription", "FileVersion",    "InternalName",
                                 "LegalCopyright",   "LegalTradeMarks", "OriginalFileName", "ProductName",
                                 "ProductVersion",   "Comments",        "SpecialBuild",   "PrivateBuild"};
}  // namespace

TWVersionInfo::TWVersionInfo() { loadRunningProgram(); }

// An empty or missing path falls back to the running program; an existing file gets values only if
// it is the program's own executable.
TWVersionInfo::TWVersionInfo(const std::string& file_name) {
  std::error_code ec;
  if (file_name.empty() || !std::filesystem::exists(file_name, ec)) {
    loadRunningProgram();
    return;
  }
  // Without an application object there is no path to compare, and the test below is skipped.
  const std::string self = QCoreApplication::instance() ? QCoreApplication::applicationFilePath().toStdString() : "";
  // Compares the files rather than the path texts, so a link or a relative path to the executable
  // also matches. With the error code a failed comparison gives false instead of throwing.
  if (!self.empty() && std::filesystem::equivalent(file_name, self, ec)) loadRunningProgram();
  // Another file carries no version block here: every value stays empty.
}

void TWVersionInfo::loadRunningProgram() {
  const std::string name =
      QCoreApplication::instance() ? QCoreApplication::applicationName().toStdString() : std::string("Kovra");
  const std::string version = QCoreApplication::instance() && !QCoreApplication::applicationVersion().isEmpty()
                                  ? QCoreApplication::applicationVersion().toStdString()
                                  : std::string(PEL_SUITE_VERSION);
  // Must precede the assignments below, which it would otherwise blank.
  for (const char* k : kKeys) block_[k] = "";
  block_["ProductName"] = "Kovra";
  block_["InternalName"] = name;
  block_["OriginalFileName"] = name;
  block_["FileDescription"] = name;
  block_["FileVersion"] = version;
  block_["ProductVersion"] = PEL_SUITE_VERSION;
  has_block_ = true;
}

// The path only serves to reach a constructor; the given map then replaces the block completely.
// Names absent from that map therefore make Value() throw.
TWVersionInfo TWVersionInfo::FromBlock(std::map<std::string, std::string> block) {
  TWVersionInfo v("/nonexistent/");
  v.block_ = std::move(block);
  v.has_block_ = true;
  return v;
}

// Without a block each name gives an empty string; with one, an unknown name throws. Callers that
// need to go on, such as TAboutBox, catch it.
std::string TWVersionInfo::Value(const std::string& key) const {
  if (!has_block_) return {};
  const auto it = block_.find(key);
  if (it == block_.end()) throw std::runtime_error("Verze Není Přístupná !!!");
  return it->second;
}

std::string TWVersionInfo::ProductVersion() const {
  const std::string v = Value("ProductVersion");
  const std::size_t first = v.find_first_not_of(",.0");
  return first == std::string::npos ? std::string() : v.substr(first);
}

TAboutBox::TAboutBox(const TWVersionInfo& info, const std::string& product_name, const std::string&,
                     QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("AboutBox"));
  setWindowTitle(QString::fromUtf8("Verze"));
  auto* layout = new QVBoxLayout(this);
  // Labels are added to the layout as they are created, so the order of the calls is the order on
  // screen.
  auto label = [&](const char* name, const std::string& text) {
    auto* l = new QLabel(QString::fromStdString(text), this);
    l->setObjectName(QString::fromLatin1(name));
    layout->addWidget(l);
    return l;
  };
  LbNadpis = label("LbNadpis", "Kovra 2026");
  QFont f = LbNadpis->font();
  f.setBold(true);
  f.setPointSize(f.pointSize() + 6);
  LbNadpis->setFont(f);
  std::string product = product_name;
  std::string file_version, product_version;
  // The first value that throws leaves itself and those after it empty, and the box still opens
  // with the bare captions.
  try {
    if (product.empty()) product = info.ProductName();
    file_version = info.FileVersion();
    product_version = info.ProductVersion();
  } catch (const std::runtime_error&) {
  }
  LbProdukt = label("LbProdukt", "Produkt : " + product);
  LbVerzeSouboru = label("LbVerzeSouboru", "Verze souboru :  " + file_version + " ");
  LbVerzeProduktu = label("LbVerzeProduktu", "Verze produktu : " + product_version + " ");
  LbKontakt = label("LbKontakt", "Kovra s.r.o.\nInformační systém mezd a personalistiky");
  BtOk = new QPushButton(QStringLiteral("OK"), this);
  BtOk->setObjectName(QStringLiteral("BtOk"));
  BtOk->setDefault(true);
  layout->addWidget(BtOk);
  connect(BtOk, &QPushButton::clicked, this, &QDialog::accept);
}

void ShowAboutBox(QWidget* owner, const std::string& extra_text, const std::string& product_name,
                  const std::string& file_name) {
  // The box copies the values into its labels while being built and is destroyed when exec()
  // returns.
  const TWVersionInfo info = file_name.empty() ? TWVersionInfo() : TWVersionInfo(file_name);
  TAboutBox box(info, product_name, extra_text, owner);
  box.exec();
}

// The empty arguments select the running program and the product name from its block.
void ShowVersionDialog(QWidget* owner) { ShowAboutBox(owner, {}, {}, {}); }
void ShowVersionDialogWithText(QWidget* owner, const std::string& text) { ShowAboutBox(owner, text, {}, {}); }

// False means the user cancelled the dialog and nothing was printed.
bool PrintLinesAsText(const std::vector<std::string>& lines, QWidget* parent) {
  QPrinter printer;
  printer.setDocName(QString::fromUtf8("Tiskový výstup"));
  QPrintDialog dialog(&printer, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  QTextDocument doc;
  QFont f(QStringLiteral("Courier New"), 10);
  // Equal character widths keep columns aligned with spaces in line; the style hint asks for
  // another monospaced font where Courier New is not installed.
  f.setFixedPitch(true);
  f.setStyleHint(QFont::Monospace);
  doc.setDefaultFont(f);
  QStringList text;
  for (const std::string& l : lines) text << QString::fromStdString(l);
  // Set as plain text, so characters such as < and & in the lines print literally.
  doc.setPlainText(text.join(QLatin1Char('\n')));
  doc.print(&printer);
  return true;
}

}  // namespace ui
