/*
 * Keeps the fill fraction in range, testing NaN first because std::clamp would let it through.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

namespace eng::ui {

void Image::set_fill_amount(float amount) {
    m_fill = std::isnan(amount) ? 0.f : std::clamp(amount, 0.f, 1.f);
}

} // namespace eng::ui
