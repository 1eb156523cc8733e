#include "platform/process/desktop_browser.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <vector>

namespace platform {
namespace {

std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : s) {
    if (c == sep) {
      if (!cur.empty()) out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

std::string home() { return env("HOME"); }

std::vector<std::string> config_dirs() {
  std::vector<std::string> dirs;
  std::string user = env("XDG_CONFIG_HOME");
  if (user.empty() && !home().empty()) user = home() + "/.config";
  if (!user.empty()) dirs.push_back(user);
  std::string system = env("XDG_CONFIG_DIRS");
  if (system.empty()) system = "/etc/xdg";
  for (const std::string& d : split(system, ':')) dirs.push_back(d);
  return dirs;
}

std::vector<std::string> data_dirs() {
  std::vector<std::string> dirs;
  std::string user = env("XDG_DATA_HOME");
  if (user.empty() && !home().empty()) user = home() + "/.local/share";
  if (!user.empty()) dirs.push_back(user);
  std::string system = env("XDG_DATA_DIRS");
  if (system.empty()) system = "/usr/local/share:/usr/share";
  for (const std::string& d : split(system, ':')) dirs.push_back(d);
  return dirs;
}

// The first desktop entry named for one of the types in a mimeapps.list.
std::string handler_in(const std::string& file) {
  std::ifstream in(file);
  std::string line;
  bool defaults = false;
  std::string html, http;
  while (std::getline(in, line)) {
    line = trim(line);
    if (!line.empty() && line[0] == '[') {
      defaults = line == "[Default Applications]";
      continue;
    }
    if (!defaults) continue;
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = trim(line.substr(0, eq));
    const auto entries = split(trim(line.substr(eq + 1)), ';');
    if (entries.empty()) continue;
    if (key == "text/html" && html.empty()) html = entries[0];
    if (key == "x-scheme-handler/http" && http.empty()) http = entries[0];
  }
  return !html.empty() ? html : http;
}

std::string exec_program(const std::string& desktop_file) {
  std::ifstream in(desktop_file);
  if (!in) return {};
  std::string line;
  bool entry = false;
  while (std::getline(in, line)) {
    line = trim(line);
    if (!line.empty() && line[0] == '[') {
      entry = line == "[Desktop Entry]";
      continue;
    }
    if (!entry || line.rfind("Exec=", 0) != 0) continue;
    std::string exec = trim(line.substr(5));
    std::string program;
    if (!exec.empty() && exec[0] == '"') {
      const auto end = exec.find('"', 1);
      program = exec.substr(1, end == std::string::npos ? std::string::npos : end - 1);
    } else {
      program = exec.substr(0, exec.find(' '));
    }
    if (program.empty() || program[0] == '%') return {};
    return program;
  }
  return {};
}

}  // namespace

std::string default_browser_program() {
  std::string desktop;
  for (const std::string& dir : config_dirs()) {
    desktop = handler_in(dir + "/mimeapps.list");
    if (!desktop.empty()) break;
  }
  if (desktop.empty() || desktop.find('/') != std::string::npos) return {};
  for (const std::string& dir : data_dirs()) {
    const std::string file = dir + "/applications/" + desktop;
    if (::access(file.c_str(), R_OK) == 0) return exec_program(file);
  }
  return {};
}

std::string find_program(const std::string& name) {
  if (name.empty()) return {};
  if (name.find('/') != std::string::npos)
    return ::access(name.c_str(), X_OK) == 0 ? name : std::string();
  for (const std::string& dir : split(env("PATH"), ':')) {
    const std::string path = dir + "/" + name;
    if (::access(path.c_str(), X_OK) == 0) return path;
  }
  return {};
}

}  // namespace platform
