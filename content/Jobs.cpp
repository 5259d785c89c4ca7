/*
 * Keeps the mini-games in one constant table and hands it out in two ways: whole, as a span to
 * loop over, or as a pointer to one row found by a key. Both refer to the same static array, so no
 * row is copied and the results stay valid for the whole run. The rows hold the registration
 * functions without calling them, so reading the table registers nothing.
 */
#include "content/Jobs.h"

#include <array>

#include "content/doctor/DoctorContent.h"
#include "content/fireman/FireManContent.h"
#include "content/order1/OrderGame1Content.h"
#include "content/order2/OrderGame2Content.h"
#include "content/pilot/PilotContent.h"
#include "content/police/PoliceContent.h"
#include "content/teacher/TeacherContent.h"
#include "game/shell/MasterManager.h"

namespace Content {

namespace {

using Game::Scripts::MasterManager;
using Skin = Game::Scripts::Anim::CharacterSkin;

// The shop job starts order game 1, whose second half (order game 2) ends in the shop outfit.
constexpr std::array<Job, 7> kJobs = {{
    {"teacher",
     MasterManager::TEACHER,
     "Teacher game",
     "JobTeacher",
     Skin::Teacher,
     Teacher::RegisterTeacherContent,
     {"TeacherClassroom"}},
    {"police",
     MasterManager::POLICE,
     "Police game",
     "JobPolice",
     Skin::Police,
     Police::RegisterPoliceContent,
     {"PoliceStreet"}},
    {"pilot",
     MasterManager::PILOT,
     "Pilot game",
     "JobPilot",
     Skin::TrainDriver,
     Pilot::RegisterPilotContent,
     {"PilotAirport", "PilotCabin"}},
    {"shop",
     MasterManager::ORDER1,
     "Order game 1",
     "JobShop",
     Skin::Supermarket,
     OrderGame1::RegisterOrderGame1Content,
     {"Order1Shop"}},
    {"firefighter",
     MasterManager::FIREMAN,
     "FireMan game",
     "JobFireman",
     Skin::Fireman,
     FireMan::RegisterFireManContent,
     {"FiremanStreet"}},
    {"doctor",
     MasterManager::DOCTOR,
     "Doctor game",
     "JobDoctor",
     Skin::Doctor,
     Doctor::RegisterDoctorContent,
     {"DoctorClinic"}},
    {"shop counter",
     MasterManager::ORDER2,
     "Order game 2",
     "",
     Skin::Supermarket,
     OrderGame2::RegisterOrderGame2Content,
     {"Order2Shop", "Order2Aisle"}},
}};

}  // namespace

std::span<const Job> Jobs() { return kJobs; }

// Compares whole strings, case included, with both keys of each row and returns the first match.
// So "shop" finds the order game 1 row and not "shop counter", and "Teacher" finds nothing. A new
// row needs a name and a level id that no earlier row uses, or it cannot be found by them.
const Job* FindJob(std::string_view nameOrLevelId) {
  for (const Job& job : kJobs) {
    if (job.name == nameOrLevelId || job.levelId == nameOrLevelId) return &job;
  }
  return nullptr;
}

}  // namespace Content
