#pragma once
// Version values of a program file and the version dialog "Verze".
// The running program's values come from its build-time version block (the
// suite's version and the application's own name and version); other files
// carry no version block on this platform, so all their values are empty.

#include <QDialog>
#include <map>
#include <string>
#include <vector>

class QLabel;
class QPushButton;

namespace ui {

class TWVersionInfo {
 public:
  // The running program.
  TWVersionInfo();
  // The file when it exists, else the running program.
  explicit TWVersionInfo(const std::string& file_name);

  // A value of the block; throws std::runtime_error "Verze Není Přístupná !!!"
  // for a key the block lacks. Without a block every value is empty.
  [[nodiscard]] std::string Value(const std::string& key) const;

  [[nodiscard]] std::string CompanyName() const { return Value("CompanyName"); }
  [[nodiscard]] std::string FileDescription() const { return Value("FileDescription"); }
  [[nodiscard]] std::string FileVersion() const { return Value("FileVersion"); }
  [[nodiscard]] std::string InternalName() const { return Value("InternalName"); }
  [[nodiscard]] std::string LegalCopyright() const { return Value("LegalCopyright"); }
  [[nodiscard]] std::string LegalTradeMark() const { return Value("LegalTradeMarks"); }
  [[nodiscard]] std::string OriginalFileName() const { return Value("OriginalFileName"); }
  [[nodiscard]] std::string ProductName() const { return Value("ProductName"); }
  // Without its leading commas, full stops and zeros ("0,26.1" is 26.1).
  [[nodiscard]] std::string ProductVersion() const;
  [[nodiscard]] std::string Comments() const { return Value("Comments"); }
  [[nodiscard]] std::string SpecialBuild() const { return Value("SpecialBuild"); }
  [[nodiscard]] std::string PrivateBuild() const { return Value("PrivateBuild"); }
  [[nodiscard]] bool HasBlock() const { return has_block_; }

  // A block as a program carries it (tests and tools build their own).
  static TWVersionInfo FromBlock(std::map<std::string, std::string> block);

 private:
  void loadRunningProgram();
  std::map<std::string, std::string> block_;
  bool has_block_ = false;
};

class TAboutBox : public QDialog {
  Q_OBJECT
 public:
  TAboutBox(const TWVersionInfo& info, const std::string& product_name, const std::string& extra_text,
            QWidget* parent = nullptr);
  QLabel *LbNadpis, *LbProdukt, *LbVerzeSouboru, *LbVerzeProduktu, *LbKontakt;
  QPushButton* BtOk;
};

void ShowAboutBox(QWidget* owner, const std::string& extra_text, const std::string& product_name,
                  const std::string& file_name);
void ShowVersionDialog(QWidget* owner);
void ShowVersionDialogWithText(QWidget* owner, const std::string& text);

// Asks for a printer and prints the lines in Courier New 10 points under the
// title "Tiskový výstup"; false when the user cancelled.
bool PrintLinesAsText(const std::vector<std::string>& lines, QWidget* parent);

}  // namespace ui
