#include "game/common/Master.h"

#include <cstdlib>

#include <fmt/format.h>

namespace Zenk::Common {

namespace {
// Components of an interval, as positive numbers (the sign is not shown in these formats).
struct Parts {
  long long days, hours, minutes, seconds;
};
Parts Split(long long total) {
  total = std::llabs(total);
  return {total / 86400, total / 3600 % 24, total / 60 % 60, total % 60};
}
}  // namespace

std::string Master::ConvertSecond(int seconds) {
  const Parts p = Split(seconds);
  if (seconds < 60) return fmt::format("{:02}", p.seconds);
  if (seconds < 3600) return fmt::format("{:02}:{:02}", p.minutes, p.seconds);
  if (seconds < 86400) return fmt::format("{:02}:{:02}:{:02}", p.hours, p.minutes, p.seconds);
  return fmt::format("{}d {:02}:{:02}:{:02}", p.days, p.hours, p.minutes, p.seconds);
}

std::string Master::ConvertSecond2(int seconds) {
  const Parts p = Split(seconds);
  return fmt::format("{:02}:{:02}", p.minutes, p.seconds);
}

std::string Master::ConvertSecondWithPara(int seconds) {
  const Parts p = Split(seconds);
  if (seconds < 60) return fmt::format("{}s", seconds);
  if (seconds < 3600) return fmt::format("{:02}m {:02}s", p.minutes, p.seconds);
  if (seconds < 86400) return fmt::format("{:02}h {:02}m {:02}s", p.hours, p.minutes, p.seconds);
  return "> 2 days";
}

std::string Master::ConvertMinute(int minutes) {
  if (minutes < 60) return fmt::format("{}m", minutes);
  const int days = minutes / 1440, hours = minutes / 60 % 24, rest = minutes % 60;
  std::string out = minutes < 1440 ? fmt::format("{}h", minutes / 60)
                                   : (hours != 0 ? fmt::format("{}d {}h", days, hours)
                                                 : fmt::format("{}d", days));
  if (rest != 0) out += fmt::format(" {}m", rest);
  return out;
}

Engine::GameObject* Master::GetChildByName(Engine::GameObject* parent, std::string_view childName) {
  return parent ? parent->FindDescendant(childName) : nullptr;
}

std::string Master::ColorRichText(std::string_view st, std::string_view hexaColor) {
  return fmt::format("<color=#{}>{}</color>", hexaColor, st);
}

}  // namespace Zenk::Common
