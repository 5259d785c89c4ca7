// Platform: what the engine asks of the system it runs on, answered by the backend that runs the
// world. The desktop backend asks the machine (its network routes, its installed applications,
// its handler of links); the headless backend answers with fixed, repeatable facts and records
// what it was asked to open, so tests and automation see it without anything being started.
//
// Nothing here sends a request over the network. Launching and opening never go through a
// shell: a backend starts a program from its own argument list.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Network.h"

namespace Engine {

class Platform {
 public:
  virtual ~Platform() = default;

  /// How the internet could be reached now; no request is sent.
  virtual NetworkReachability InternetReachability() = 0;
  /// Starts the installed application with this id (a desktop application id on the desktop,
  /// a package identifier on Android). False when it is not installed or could not start.
  virtual bool LaunchApp(const std::string& appId) = 0;
  /// Opens a link with the system's handler. False when nothing could open it.
  virtual bool OpenUrl(const std::string& url) = 0;
  /// True where the store of applications is the Play Store (Android); the desktop has its
  /// software centre, reached by appstream:// links.
  virtual bool UsesPlayStore() const { return false; }

  /// The world's platform: the one its backend installed, or one that reaches nothing, launches
  /// nothing and opens nothing (each refusal logged).
  static Platform& Get();
  /// Installs the platform of the running world (backends call this when they make the world).
  static void Install(std::shared_ptr<Platform> platform);
};

}  // namespace Engine
