// The shop's catalogue of goods and the goods granted on the first launch.
#pragma once
#include <vector>

#include "game/core/product.h"

namespace content {

enum ProductType { Bakery = 0, Drinks = 1, Snacks = 2 };

struct Catalogue {
    std::vector<game::ProductPtr> products;
    std::vector<game::ProductPtr> firstLaunch;
};

// A fresh catalogue (each gameplay scene authors its own product entries).
Catalogue make_catalogue();

} // namespace content
