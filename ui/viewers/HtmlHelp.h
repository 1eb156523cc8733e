#pragma once
// Help of the window programs: compiled HTML help files (.chm). The help
// viewer VIdiVidaZezuDezore answers the help system's questions and maps
// every request for a .chm file onto the five commands of the help control
// (0 display a topic as "file.chm::/topic.htm", 1 contents, 2 index,
// 15 help context, 18 close all windows). The control itself is a back end:
// on this platform the .chm is read with chmlib and shown in a text browser;
// tests record the calls.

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

  [[nodiscard]] std::string GetViewerName() const { return "VidIzedIvur"; }
  [[nodiscard]] int UnderstandsKeyword(const std::string& keyword) const;
  [[nodiscard]] std::vector<std::string> GetHelpStrings(const std::string& keyword) const;
  [[nodiscard]] bool CanShowTableOfContents() const { return true; }
  void ShowTableOfContents();
  void ShowHelp(const std::string& help_string);
  void NotifyID(int id) { viewer_id_ = id; }
  void SoftShutDown();
  void ShutDown();
  void DisplayTopic(const std::string& topic);
  [[nodiscard]] bool UnderstandsContext(int context, const std::string& help_file) const;
  void DisplayHelpByContext(int context, const std::string& help_file);
  // The page of a help context of the current help file; nothing at all
  // when the file is not there (no empty help window).
  void ShowHelpContext(int context);
  // The help selector: position of the first entry whose text before ":"
  // is the viewer name, else 0; the position of the viewer in a contents list.
  [[nodiscard]] int SelectKeyword(const std::vector<std::string>& keywords) const;

 private:
  void call(const std::string& file, int command, const std::string& text, long number);
  std::shared_ptr<IHtmlHelpControl> control_;
  std::string help_file_;
  int viewer_id_ = 0;
};

// A program's help: the topic of a context from its help file (the
// platform's help window made on first use when none is given); false,
// showing nothing, when the file is not there, so that the caller can say
// there is no help.
inline constexpr const char* kNoHelpFileText = "Nápověda není k dispozici";
[[nodiscard]] bool ShowHelpFileContext(std::shared_ptr<IHtmlHelpControl>& control, const std::string& file,
                                       int context);

// Answers the old WinHelp engine's questions with "no".
class RAriDedAredEzuzer {
 public:
  [[nodiscard]] bool CanShowALink(const std::string&, const std::string&) const { return false; }
  [[nodiscard]] bool CanShowTopic(const std::string&, const std::string&) const { return false; }
  [[nodiscard]] bool CanShowContext(int, const std::string&) const { return false; }
  [[nodiscard]] std::vector<std::string> GetHelpStrings(const std::string& link) const { return {": " + link}; }
  [[nodiscard]] std::string GetHelpPath() const { return {}; }
  [[nodiscard]] std::string GetDefaultHelpFile() const { return {}; }
};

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
