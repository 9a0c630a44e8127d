// What a shop product is (on each product object) and what a customer asks
// for (on each customer): its name and price. Product_Adder links an object
// to its catalogue entry.
#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/object.h"
#include "game/core/product.h"

namespace game {

class bakeryProducts : public eng::Component {
  public:
    bakeryProducts() = default;
    explicit bakeryProducts(std::string name) : nameP(std::move(name)) {}

    std::string nameP;
    float price = 0.f;
    float weight = 0.f;
    glm::vec3 endPoint{0.f};
    bool startMove = false; // not used
};

class Product_Adder : public eng::Component {
  public:
    Product product;
};

} // namespace game
