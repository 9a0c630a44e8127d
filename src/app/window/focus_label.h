// The text beside the aiming dot: the key that uses what the player looks at
// and what it is ("E  Nozzle"), so a newcomer sees what pressing E will do.
#pragma once
#include <string>

namespace app::window {

// "" when nothing usable is in focus.
std::string focus_label();
// What a player calls the equipment of a class ("FuelNozzle" -> "Nozzle");
// the class name itself for a class the table does not know.
std::string equipment_name(const std::string& class_name);

} // namespace app::window
