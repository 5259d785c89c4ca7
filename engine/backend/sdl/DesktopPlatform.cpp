/*
 * Answers the engine's platform questions on Linux from local files and environment variables, and
 * starts other programs as child processes. A launch goes one way: the id is checked, the first
 * matching desktop entry is read and parsed into an argument list, and that list is spawned.
 * Parsing and splitting are static functions that work on text alone, while starting programs also
 * changes the list of child process ids. Each spawn, and the destructor, first collects the
 * children that have ended. Failures come back as false, nullopt or -1, with the cause logged in
 * most cases.
 */
#include "engine/backend/sdl/DesktopPlatform.h"

#include <SDL.h>  // Required for: SDL_OpenURL
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include <fmt/format.h>

#include "engine/core/Log.h"

// POSIX leaves this declaration to the program. Spawn passes it on, so a started program gets the
// game's own environment.
extern char** environ;

namespace Engine {

namespace {

constexpr unsigned kRouteUp = 0x1;  // RTF_UP

// Carriage returns count as blanks, so files with CRLF line ends parse the same. A string of
// blanks alone gives an empty one.
std::string Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return std::string(s.substr(first, last - first + 1));
}

/// The escapes of a desktop entry's string values: \s \n \t \r \\; any other pair is kept as
/// it is, for the Exec quoting that comes after.
std::string Unescape(std::string_view value) {
  std::string out;
  for (size_t i = 0; i < value.size(); ++i) {
    // A backslash that ends the value has no partner and is kept as it is.
    if (value[i] != '\\' || i + 1 == value.size()) {
      out += value[i];
      continue;
    }
    switch (const char next = value[++i]) {
      case 's': out += ' '; break;
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case 'r': out += '\r'; break;
      case '\\': out += '\\'; break;
      // Both characters stay, since SplitExec has its own escapes inside quotes. A quoted \\$5 in
      // the file becomes \$5 here and $5 there, and a quoted \$5 passes through unchanged to the
      // same result.
      default: out += '\\'; out += next;
    }
  }
  return out;
}

/// The path of an executable: itself when it names a path, else the first match on $PATH.
bool FindsExecutable(const std::string& program) {
  if (program.empty()) return false;
  if (program.find('/') != std::string::npos) return access(program.c_str(), X_OK) == 0;
  const char* path = std::getenv("PATH");
  // An unset and an empty PATH are treated alike: both fall back to the usual system folders.
  std::istringstream dirs(path && *path ? path : "/usr/local/bin:/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
  }
  return false;
}

bool IsTrue(const std::string& value) { return value == "true"; }

}  // namespace

// =============================================================================================
// [SECTION] Reachability
// =============================================================================================

bool DesktopPlatform::HasUsableRoute(std::string_view routeTable) {
  // The flags are the fourth column, in hexadecimal: 0003 has bit 0x1 set, so the route is up,
  // while 0002 does not. Lines with fewer than four fields or unreadable flags are passed over, so
  // one bad line does not hide a good route after it.
  std::istringstream in{std::string(routeTable)};
  std::string line;
  std::getline(in, line);  // the header
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string iface, destination, gateway, flags;
    if (!(fields >> iface >> destination >> gateway >> flags)) continue;
    if (iface == "lo") continue;
    unsigned value = 0;
    try {
      value = static_cast<unsigned>(std::stoul(flags, nullptr, 16));
    } catch (const std::exception&) {
      continue;
    }
    if (value & kRouteUp) return true;
  }
  return false;
}

NetworkReachability DesktopPlatform::InternetReachability() {
  std::ifstream file("/proc/net/route");
  // A table that cannot be opened counts as no network rather than as an error.
  if (!file) return NetworkReachability::NotReachable;
  std::ostringstream text;
  text << file.rdbuf();
  return HasUsableRoute(text.str()) ? NetworkReachability::ReachableViaLocalAreaNetwork
                                    : NetworkReachability::NotReachable;
}

// =============================================================================================
// [SECTION] Desktop entries
// =============================================================================================

DesktopPlatform::DesktopPlatform() : DesktopPlatform(XdgApplicationDirs()) {}

DesktopPlatform::DesktopPlatform(std::vector<std::string> applicationDirs)
    : dirs_(std::move(applicationDirs)) {}

// Collects only the children that have already ended. Programs still running are neither waited
// for nor stopped.
DesktopPlatform::~DesktopPlatform() { Reap(); }

// The order of the result is the order of the search in Find, so the user's own folder must come
// before the shared ones. Relative paths are ignored, and a relative XDG_DATA_HOME falls back to
// HOME as if it were unset.
std::vector<std::string> DesktopPlatform::XdgApplicationDirs() {
  std::vector<std::string> dirs;
  if (const char* home = std::getenv("XDG_DATA_HOME"); home && *home == '/') {
    dirs.push_back(std::string(home) + "/applications");
  } else if (const char* user = std::getenv("HOME"); user && *user == '/') {
    dirs.push_back(std::string(user) + "/.local/share/applications");
  }
  const char* shared = std::getenv("XDG_DATA_DIRS");
  std::istringstream list(shared && *shared ? shared : "/usr/local/share:/usr/share");
  for (std::string dir; std::getline(list, dir, ':');) {
    if (!dir.empty() && dir[0] == '/') dirs.push_back(dir + "/applications");
  }
  return dirs;
}

// Find builds a file path from the id, so '/' must stay refused. The first character must be a
// letter or digit, which also rules out "..". The casts are needed because isalnum is undefined
// for negative char values.
bool DesktopPlatform::IsValidAppId(std::string_view appId) {
  if (appId.empty() || appId.size() > 255 || !std::isalnum(static_cast<unsigned char>(appId[0]))) {
    return false;
  }
  return std::all_of(appId.begin(), appId.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-';
  });
}

// Reads the value once, character by character, gathering one argument at a time. For example, "my
// app" --open=%f %U gives two arguments, my app and --open=, because a field code inside a longer
// argument vanishes and one standing alone takes its argument with it.
std::optional<std::vector<std::string>> DesktopPlatform::SplitExec(std::string_view exec) {
  static constexpr std::string_view kReserved = "'\\><~|&;$*?#()`\n";
  static constexpr std::string_view kFieldCodes = "fFuUdDnNickvm";
  std::vector<std::string> args;
  std::string arg;
  bool inArg = false;      // something (even "") was written to this argument
  bool onlyField = false;  // the argument is so far made only of field codes
  auto finish = [&] {
    // A quoted "" is a real, empty argument and is kept; an argument left empty by field codes is
    // not.
    if (inArg && !(onlyField && arg.empty())) args.push_back(arg);
    arg.clear();
    inArg = onlyField = false;
  };
  for (size_t i = 0; i < exec.size(); ++i) {
    const char c = exec[i];
    if (c == ' ' || c == '\t') {
      finish();
    } else if (c == '"') {
      inArg = true;
      onlyField = false;
      // Stops on the closing quote without ending the argument, so text that touches the quotes
      // joins it: a"b c"d is the single argument ab cd. Blanks and '%' are ordinary characters in
      // here.
      for (++i;; ++i) {
        if (i >= exec.size()) return std::nullopt;  // not closed
        const char q = exec[i];
        if (q == '"') break;
        if (q == '\\' && i + 1 < exec.size() &&
            std::string_view("\"`$\\").find(exec[i + 1]) != std::string_view::npos) {
          arg += exec[++i];
        } else if (q == '`' || q == '$' || q == '\\') {
          return std::nullopt;  // a shell would read these
        } else {
          arg += q;
        }
      }
    } else if (c == '%') {
      if (i + 1 >= exec.size()) return std::nullopt;
      const char code = exec[++i];
      if (code == '%') {
        arg += '%';
        onlyField = false;
      } else if (kFieldCodes.find(code) != std::string_view::npos) {
        // Only a code that opens the argument sets the mark. In %fabc the letters clear it again
        // and abc is kept.
        if (!inArg) onlyField = true;  // we open no files, links or icons: the code goes
      } else {
        return std::nullopt;
      }
      inArg = true;
    } else if (kReserved.find(c) != std::string_view::npos) {
      return std::nullopt;  // only a shell could make sense of it
    } else {
      arg += c;
      inArg = true;
      onlyField = false;
    }
  }
  finish();
  // A successful split therefore holds at least one argument, the program.
  if (args.empty()) return std::nullopt;
  return args;
}

// Gathers the keys of the main group first and judges them afterwards, so their order in the file
// does not matter. The first failed check gives the reason.
std::optional<DesktopLaunch> DesktopPlatform::ParseEntry(std::string_view text, std::string* why) {
  auto refuse = [why](const char* reason) -> std::optional<DesktopLaunch> {
    if (why) *why = reason;
    return std::nullopt;
  };
  std::map<std::string, std::string> keys;
  std::istringstream in{std::string(text)};
  bool inEntry = false, seenEntry = false;
  for (std::string line; std::getline(in, line);) {
    const std::string trimmed = Trim(line);
    if (trimmed.empty() || trimmed[0] == '#') continue;
    if (trimmed.front() == '[') {
      if (seenEntry && inEntry) break;  // the main group is over
      inEntry = trimmed == "[Desktop Entry]";
      seenEntry = seenEntry || inEntry;
      continue;
    }
    if (!inEntry) continue;
    // Only the first '=' separates, so Exec=env A=1 app keeps env A=1 app as its value.
    const size_t eq = trimmed.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = Trim(std::string_view(trimmed).substr(0, eq));
    if (key.find('[') != std::string::npos) continue;  // a translation
    // emplace does not overwrite, so the first of two equal keys counts.
    keys.emplace(key, Trim(std::string_view(trimmed).substr(eq + 1)));
  }
  if (!seenEntry) return refuse("no [Desktop Entry] group");
  // Looking up a missing key yields an empty string, so an absent Type is refused here and an
  // absent Hidden or Terminal reads as false.
  if (keys["Type"] != "Application") return refuse("not an application");
  if (IsTrue(keys["Hidden"])) return refuse("hidden");
  if (IsTrue(keys["Terminal"])) return refuse("it runs in a terminal");
  if (const std::string tryExec = Unescape(keys["TryExec"]);
      !tryExec.empty() && !FindsExecutable(tryExec)) {
    return refuse("its TryExec program is not installed");
  }
  // The string escapes must be undone before the Exec quoting is read; the other way round,
  // doubled backslashes would be taken for quoting.
  const std::string exec = Unescape(keys["Exec"]);
  if (exec.empty()) return refuse("no Exec line");
  std::optional<std::vector<std::string>> argv = SplitExec(exec);
  if (!argv) return refuse("its Exec line would need a shell");
  return DesktopLaunch{std::move(*argv), Unescape(keys["Path"])};
}

std::optional<DesktopLaunch> DesktopPlatform::Find(const std::string& appId) const {
  // Must come before any path is built from the id.
  if (!IsValidAppId(appId)) {
    Log::Error(fmt::format("Platform: '{}' is not an application id; nothing is looked up", appId));
    return std::nullopt;
  }
  for (const std::string& dir : dirs_) {
    const std::string path = dir + "/" + appId + ".desktop";
    std::ifstream file(path);
    if (!file) continue;
    std::ostringstream text;
    text << file.rdbuf();
    // The first entry of that id wins, even one that hides the application.
    std::string why;
    std::optional<DesktopLaunch> launch = ParseEntry(text.str(), &why);
    if (!launch) Log::Info(fmt::format("Platform: {} does not start: {}", path, why));
    return launch;
  }
  return std::nullopt;
}

// =============================================================================================
// [SECTION] Starting programs and opening links
// =============================================================================================

pid_t DesktopPlatform::Spawn(const DesktopLaunch& launch) {
  // Ended children stay zombies until they are waited for, so each new start clears the earlier
  // ones.
  Reap();
  if (launch.argv.empty()) return -1;
  std::vector<char*> argv;
  // These pointers borrow the strings of launch, which outlive the call. The cast only satisfies
  // the C signature.
  for (const std::string& a : launch.argv) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child reads end of file at once instead of sharing the game's standard input.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (!launch.workingDir.empty()) {
    // Runs in the child, so the game's own working directory does not change.
    posix_spawn_file_actions_addchdir_np(&actions, launch.workingDir.c_str());
  }
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  // Blocked and ignored signals are inherited across exec. Without the empty mask and these
  // defaults, a SIGPIPE ignored by the game would stay ignored in the started program.
  for (int sig : {SIGPIPE, SIGCHLD, SIGINT, SIGTERM, SIGHUP}) sigaddset(&defaults, sig);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  // Its own session: the game's window closing does not take the other program with it.
  posix_spawnattr_setflags(&attr,
                           POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  pid_t pid = -1;
  // Returns the error number itself rather than setting errno, hence strerror(error) below. A name
  // without a slash is searched on PATH.
  const int error = posix_spawnp(&pid, argv[0], &actions, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    Log::Error(fmt::format("Platform: cannot start '{}': {}", launch.argv[0], strerror(error)));
    return -1;
  }
  children_.push_back(pid);
  return pid;
}

// With WNOHANG, waitpid returns at once: 0 while the child runs, its id once it has ended, -1 when
// there is no such child. Ids are dropped in the last two cases, as the system may give a
// collected id to another process.
void DesktopPlatform::Reap() {
  std::erase_if(children_, [](pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) != 0;  // ended (or not ours any more)
  });
}

// True means that the process was started, not that the program went on to run well. An id without
// an entry returns false with no log line; a refused entry is logged by Find.
bool DesktopPlatform::LaunchApp(const std::string& appId) {
  std::optional<DesktopLaunch> launch = Find(appId);
  if (!launch) return false;
  const pid_t pid = Spawn(*launch);
  if (pid < 0) return false;
  Log::Info(fmt::format("Platform: started '{}' ({}, process {})", appId, launch->argv[0], pid));
  return true;
}

// Success means that the link was handed over; whether the handler could show it is not known
// here.
bool DesktopPlatform::OpenUrl(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Error(fmt::format("Platform: cannot open '{}': {}", url, SDL_GetError()));
    return false;
  }
  Log::Info(fmt::format("Platform: opened '{}'", url));
  return true;
}

}  // namespace Engine
