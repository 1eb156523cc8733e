#pragma once
// Help of the window programs: compiled HTML help files (.chm). The help
// viewer VIdiVidaZezuDezore hands the help context a window asks for (F1)
// to the help control as command 15 when the current help file is a .chm
// that is there. The control itself is a back end: on this platform the
// .chm is read with chmlib and shown in a text browser; tests record the
// calls.

#include <QTextBrowser>
#include <memory>
#include <string>
#include <vector>

struct chmFile;

namespace ui {

enum THtmlHelpCommand { HH_DISPLAY_TOPIC = 0, HH_DISPLAY_TOC = 1, HH_DISPLAY_INDEX = 2, HH_HELP_CONTEXT = 15,
                        HH_CLOSE_ALL = 18, HH_SYNC = 20 };

// The help control as the viewer calls it.
class IHtmlHelpControl {
 public:
  virtual ~IHtmlHelpControl() = default;
  // file empty for HH_CLOSE_ALL; data is the text of a topic or keyword, or
  // the context number.
  virtual void HtmlHelp(const std::string& file, int command, const std::string& data_text, long data_number) = 0;
};

[[nodiscard]] bool IsChmFile(const std::string& name);

// The page of a help context from a .chm's context map: "/#IVB" (a 32-bit
// length, then pairs of 32-bit context number and offset into "/#STRINGS")
// and "/#STRINGS" (zero-terminated page names). The page as a path inside
// the file ("/pokyny.htm"); empty when the map does not hold the context or
// is damaged.
[[nodiscard]] std::string ChmContextTopic(const QByteArray& ivb, const QByteArray& strings, long context);

class VIdiVidaZezuDezore {
 public:
  // control may be null: every display request is then ignored.
  explicit VIdiVidaZezuDezore(std::shared_ptr<IHtmlHelpControl> control);

  // The help file of the help system; a name without a folder is taken
  // from the program's own folder.
  void SetHelpFile(const std::string& file) { help_file_ = file; }
  [[nodiscard]] std::string CurrentHelpFile() const;

  // The page of a help context of the current help file; nothing at all
  // when the file is not there (no empty help window).
  void ShowHelpContext(int context);

 private:
  void call(const std::string& file, int command, long number);
  std::shared_ptr<IHtmlHelpControl> control_;
  std::string help_file_;
};

// A program's help: the topic of a context from its help file (the
// platform's help window made on first use when none is given); false,
// showing nothing, when the file is not there, so that the caller can say
// there is no help.
inline constexpr const char* kNoHelpFileText = "Nápověda není k dispozici";
[[nodiscard]] bool ShowHelpFileContext(std::shared_ptr<IHtmlHelpControl>& control, const std::string& file,
                                       int context);

// The back end of this platform: a window reading the .chm with chmlib.
class TChmHelpWindow : public QTextBrowser, public IHtmlHelpControl {
  Q_OBJECT
 public:
  explicit TChmHelpWindow(QWidget* parent = nullptr);
  ~TChmHelpWindow() override;
  void HtmlHelp(const std::string& file, int command, const std::string& data_text, long data_number) override;
  // A page of the open file ("/topic.htm"); empty when missing.
  [[nodiscard]] virtual QByteArray ReadObject(const std::string& path) const;
  QVariant loadResource(int type, const QUrl& name) override;

 protected:
  // The file's objects; the window reads them through these alone.
  virtual bool open(const std::string& file);
  [[nodiscard]] virtual std::string findObject(const char* extension) const;

 private:
  void showObject(const std::string& path);
  chmFile* chm_ = nullptr;
  std::string open_file_;
};

}  // namespace ui
