// The customer cars the spawners copy: each with a chassis the player and
// other cars run into, a navigation obstacle of the body's size (walking
// paths go round the car while it stands), a front detector, four wheels, a fuel cap (off until
// the car reaches a pump), a fuelling camera and an outline highlight.
#pragma once
#include <string>
#include <vector>

#include "engine/world.h"

namespace content {

// How a model's body is shaped: a saloon has a bonnet, a glasshouse and a
// boot; a hatchback's glasshouse runs down to its tail; a van is a tall box
// with a short bonnet.
enum class BodyStyle { Saloon, Hatchback, Van };

struct CarModel {
    std::string name;
    float length, width, height; // chassis
    float cabin_length, cabin_height, cabin_offset;
    glm::vec4 paint;
    BodyStyle style = BodyStyle::Saloon;
};

// The station's car models: a sedan, a hatchback and a van.
const std::vector<CarModel>& car_models();
eng::Template car_template(const CarModel& model);
std::vector<eng::Template> car_templates();

} // namespace content
