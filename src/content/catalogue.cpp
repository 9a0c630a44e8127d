/*
 * Builds a new set of products on every call, with the first-launch goods picked from that same
 * set.
 */
#include "content/catalogue.h"

namespace content {
namespace {
game::ProductPtr product(int id, ProductType type, std::string name, int price) {
    auto p = std::make_shared<game::Product>();
    // Ids restart at 0 within each type, so a product is identified by type and id together.
    p->data->productID = id;
    p->data->productType = type;
    p->productName = name;
    p->productIcon = "icon_" + name;
    p->price = price;
    return p;
}
} // namespace

Catalogue make_catalogue() {
    Catalogue c;
    c.products = {
        product(0, Bakery, "Bread", 5), product(1, Bakery, "Croissant", 8), product(2, Bakery, "Donut", 6),
        product(0, Drinks, "Water", 3), product(1, Drinks, "Cola", 4),      product(2, Drinks, "Juice", 7),
        product(0, Snacks, "Chips", 4), product(1, Snacks, "Chocolate", 5),
    };
    // These are positions in the list above, so inserting or reordering products changes what is
    // granted.
    c.firstLaunch = {c.products[1], c.products[4], c.products[6]}; // croissant, cola, chips
    return c;
}

} // namespace content
