/*
 * Turns a help context number into a page shown from a compiled help file. The viewer completes
 * the file name, checks that the file is there and passes the request to a control. The chmlib
 * window opens the file, looks the number up in the file's own map and has QTextBrowser draw the
 * page. The browser asks for its content back through loadResource, which tries ReadObject on the
 * one file held open before Qt's own lookup.
 */
#include "ui/viewers/HtmlHelp.h"

#include <chm_lib.h>

#include <QCoreApplication>
#include <QUrl>
#include <algorithm>
#include <filesystem>

#include "core/text/S_STR.h"
#include "platform/bytes/le_stream.h"

namespace ui {

bool IsChmFile(const std::string& name) {
  // Only the part from the last full stop counts, in any case: "Navod.CHM" passes, "navod.chm.bak"
  // does not.
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos) return false;
  std::string ext = name.substr(dot);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".chm";
}

VIdiVidaZezuDezore::VIdiVidaZezuDezore(std::shared_ptr<IHtmlHelpControl> control) : control_(std::move(control)) {}

std::string VIdiVidaZezuDezore::CurrentHelpFile() const {
  if (help_file_.empty()) return {};
  // A name with any folder in it, even a relative one, is used as it stands.
  if (std::filesystem::path(help_file_).has_parent_path()) return help_file_;
  // The program's folder can be asked for only while an application object exists; without one the
  // current folder is used.
  const std::string dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath().toStdString() : ".";
  return (std::filesystem::path(dir) / help_file_).string();
}

void VIdiVidaZezuDezore::call(const std::string& file, int command, long number) {
  if (!control_) return;
  // The control is asked twice, as the help windows of the suite always were.
  control_->HtmlHelp(file, command, {}, number);
  control_->HtmlHelp(file, command, {}, number);
}

void VIdiVidaZezuDezore::ShowHelpContext(int context) {
  const std::string f = CurrentHelpFile();
  std::error_code ec;
  if (IsChmFile(f) && std::filesystem::is_regular_file(f, ec)) call(f, HH_HELP_CONTEXT, context);
}

bool ShowHelpFileContext(std::shared_ptr<IHtmlHelpControl>& control, const std::string& file, int context) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return false;
  // Made only once the file is known to exist and stored in the caller's pointer, so later calls
  // reuse the same window.
  if (!control) control = std::make_shared<TChmHelpWindow>();
  VIdiVidaZezuDezore viewer(control);
  viewer.SetHelpFile(file);
  viewer.ShowHelpContext(context);
  return true;
}

// ---- the context map ----------------------------------------------------------------------

std::string ChmContextTopic(const QByteArray& ivb, const QByteArray& strings, long context) {
  platform::le::Reader in(std::string_view(ivb.constData(), static_cast<std::size_t>(ivb.size())));
  const std::uint32_t declared = in.u32();
  if (!in.ok()) return {};
  // The declared length never reads past what the file holds.
  platform::le::Reader entries(in.bytes(std::min<std::size_t>(declared, in.left())));
  // An entry takes 8 bytes, so a declared length of 16 gives two rounds and a shorter rest is
  // ignored. The first entry with the context decides.
  while (entries.left() >= 8) {
    const std::uint32_t topic_context = entries.u32();
    const auto offset = static_cast<qsizetype>(entries.u32());
    if (static_cast<long>(topic_context) != context) continue;
    if (offset >= strings.size()) return {};
    const qsizetype end = strings.indexOf('\0', offset);
    // A name that runs to the end of the table without its zero counts as damage.
    if (end < 0) return {};
    std::string name = strings.mid(offset, end - offset).toStdString();
    // Drops a file prefix: "navod.chm::/pokyny.htm" becomes "/pokyny.htm". A plain "pokyny.htm"
    // gets its slash below.
    if (const std::size_t sep = name.find("::"); sep != std::string::npos) name.erase(0, sep + 2);
    if (name.empty()) return {};
    return name.front() == '/' ? name : "/" + name;
  }
  return {};
}

// ---- the chmlib window -------------------------------------------------------------------

TChmHelpWindow::TChmHelpWindow(QWidget* parent) : QTextBrowser(parent) {
  setObjectName(QStringLiteral("ChmHelpWindow"));
  setOpenLinks(true);
  resize(800, 600);
}

TChmHelpWindow::~TChmHelpWindow() {
  if (chm_) chm_close(chm_);
}

bool TChmHelpWindow::open(const std::string& file) {
  // The viewer sends each request twice; the second finds the file open and does not open it
  // again. After a failed open the stored name is empty, so the next request tries anew.
  if (chm_ && file == open_file_) return true;
  if (chm_) chm_close(chm_);
  chm_ = chm_open(file.c_str());
  open_file_ = chm_ ? file : std::string();
  if (chm_) setWindowTitle(QString::fromStdString(std::filesystem::path(file).filename().string()));
  return chm_ != nullptr;
}

QByteArray TChmHelpWindow::ReadObject(const std::string& path) const {
  if (!chm_) return {};
  chmUnitInfo info{};
  if (chm_resolve_object(chm_, path.c_str(), &info) != CHM_RESOLVE_SUCCESS) return {};
  QByteArray data(static_cast<qsizetype>(info.length), '\0');
  const LONGINT64 got = chm_retrieve_object(chm_, &info, reinterpret_cast<unsigned char*>(data.data()), 0,
                                            static_cast<LONGINT64>(info.length));
  // A short read keeps just the bytes that came, and a failed one gives the empty array that
  // callers take for a missing page.
  data.resize(got > 0 ? static_cast<qsizetype>(got) : 0);
  return data;
}

namespace {
struct FindContext {
  std::string extension;
  std::string found;
};
int find_object(chmFile*, chmUnitInfo* ui, void* context) {
  auto* c = static_cast<FindContext*>(context);
  std::string path = ui->path;
  std::string lower = path;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  if (lower.ends_with(c->extension)) {
    // Success ends the enumeration, so the first match in the file's order is the result.
    c->found = path;
    return CHM_ENUMERATOR_SUCCESS;
  }
  return CHM_ENUMERATOR_CONTINUE;
}
}  // namespace

std::string TChmHelpWindow::findObject(const char* extension) const {
  if (!chm_) return {};
  FindContext c{extension, {}};
  chm_enumerate(chm_, CHM_ENUMERATE_NORMAL, find_object, &c);
  return c.found;
}

void TChmHelpWindow::showObject(const std::string& path) {
  const QByteArray page = ReadObject(path);
  // Checked before setSource, so a missing page neither replaces the current one nor brings up an
  // empty window.
  if (page.isEmpty()) return;
  setSource(QUrl(QStringLiteral("chm:") + QString::fromStdString(path)));
  show();
  raise();
}

QVariant TChmHelpWindow::loadResource(int type, const QUrl& name) {
  QString path = name.path();
  if (!path.startsWith(QLatin1Char('/'))) path.prepend(QLatin1Char('/'));
  const QByteArray data = ReadObject(path.toStdString());
  if (!data.isEmpty()) return data;
  return QTextBrowser::loadResource(type, name);
}

void TChmHelpWindow::HtmlHelp(const std::string& file, int command, const std::string& data_text, long data_number) {
  // Handled before open, because this command comes with an empty file name.
  if (command == HH_CLOSE_ALL) {
    hide();
    return;
  }
  if (!open(file)) return;
  switch (command) {
    case HH_DISPLAY_TOPIC: {
      const std::size_t sep = data_text.find("::");
      showObject(sep == std::string::npos ? "/" + data_text : data_text.substr(sep + 2));
      break;
    }
    case HH_DISPLAY_TOC: showObject(findObject(".hhc")); break;
    case HH_DISPLAY_INDEX: showObject(findObject(".hhk")); break;
    case HH_HELP_CONTEXT: {
      // The file's own context map names the page; a context it does not
      // hold shows the file's first page rather than nothing.
      std::string page = ChmContextTopic(ReadObject("/#IVB"), ReadObject("/#STRINGS"), data_number);
      if (page.empty() || ReadObject(page).isEmpty()) page = findObject(".htm");
      showObject(page);
      break;
    }
    default: break;
  }
}

}  // namespace ui
