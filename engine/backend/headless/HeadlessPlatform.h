// The headless platform: fixed, repeatable facts instead of the machine's. The network is
// reachable (tests and the automation front end switch it off with
// Network::SetReachabilityOverride), the installed applications are the ones a test names, and
// nothing is started or opened: every launch and link is recorded instead.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/core/Platform.h"

namespace Engine {

class HeadlessPlatform final : public Platform {
 public:
  NetworkReachability InternetReachability() override {
    return NetworkReachability::ReachableViaLocalAreaNetwork;
  }
  /// True (and recorded) for an application a test marked installed.
  bool LaunchApp(const std::string& appId) override;
  /// Recorded; always opens.
  bool OpenUrl(const std::string& url) override;

  /// Marks an application as installed (LaunchApp then starts it).
  void SetInstalled(const std::string& appId) { installed_.insert(appId); }
  /// The applications started, in order.
  const std::vector<std::string>& Launched() const { return launched_; }
  /// The links opened, in order.
  const std::vector<std::string>& Opened() const { return opened_; }

  /// The running world's headless platform, or null when its backend is another.
  static HeadlessPlatform* Current();

 private:
  std::set<std::string> installed_;
  std::vector<std::string> launched_;
  std::vector<std::string> opened_;
};

}  // namespace Engine
