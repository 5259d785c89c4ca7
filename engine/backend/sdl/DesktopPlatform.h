// The desktop platform (Linux): what the machine says, never a request over the network.
// - Reachability: a network route that is up on an interface other than loopback
//   (/proc/net/route); that is "reachable by local network", else not reachable.
// - Installed applications: the standard desktop entries, <dir>/applications/<id>.desktop in
//   $XDG_DATA_HOME (default ~/.local/share) and then $XDG_DATA_DIRS (default
//   /usr/local/share:/usr/share). An application starts from its entry's Exec line, split into
//   arguments by the desktop-entry rules with the field codes (%f, %U...) removed, through
//   posix_spawn: no shell ever reads it, and an Exec line that would need one is refused.
// - Links: SDL_OpenURL (the system's handler, xdg-open), for the software centre's
//   appstream:// pages.
// Only application ids of letters, digits, '.', '_' and '-' are looked up, so an id can name a
// file in an applications folder and nothing else.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Platform.h"

namespace Engine {

/// What starting an installed application needs.
struct DesktopLaunch {
  std::vector<std::string> argv;  ///< the program and its arguments, as exec takes them
  std::string workingDir;         ///< the entry's Path, or empty
};

class DesktopPlatform final : public Platform {
 public:
  DesktopPlatform();  // the applications folders from the environment
  explicit DesktopPlatform(std::vector<std::string> applicationDirs);
  ~DesktopPlatform() override;

  NetworkReachability InternetReachability() override;
  bool LaunchApp(const std::string& appId) override;
  bool OpenUrl(const std::string& url) override;

  /// The folders searched for <id>.desktop, in order.
  const std::vector<std::string>& ApplicationDirs() const { return dirs_; }
  /// How `appId` starts, or nullopt when it is not installed (no entry, hidden, not an
  /// application, for a terminal, its TryExec missing, or an Exec line that needs a shell).
  std::optional<DesktopLaunch> Find(const std::string& appId) const;
  /// Starts `launch` without a shell; the child's process id, or -1 (logged).
  pid_t Spawn(const DesktopLaunch& launch);

  /// The applications folders named by the XDG environment variables.
  static std::vector<std::string> XdgApplicationDirs();
  /// True when a routing table in the format of /proc/net/route has a route that is up on an
  /// interface other than loopback.
  static bool HasUsableRoute(std::string_view routeTable);
  /// Letters, digits, '.', '_' and '-', starting with a letter or digit, at most 255.
  static bool IsValidAppId(std::string_view appId);
  /// The launch of a desktop entry's text; nullopt (with the reason) when it cannot start.
  static std::optional<DesktopLaunch> ParseEntry(std::string_view text, std::string* why = nullptr);
  /// An Exec value split into arguments, field codes removed; nullopt when it needs a shell.
  static std::optional<std::vector<std::string>> SplitExec(std::string_view exec);

 private:
  void Reap();
  std::vector<std::string> dirs_;
  std::vector<pid_t> children_;
};

}  // namespace Engine
